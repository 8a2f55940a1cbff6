// Driving the real main window as a learner does: its keys by physical
// key (native scan code, so the window's own translation runs), its menu
// commands, and the lesson dialog to choose an exercise.
#pragma once

#include "app/TablaTeclas.h"
#include "app/TfrmTeclavia.h"
#include "app/TraduccionTeclas.h"
#include "common/Texto1252.h"
#include "lessons/Encabezado.h"
#include "lessons/TfrmLecciones.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

template <class T = QWidget>
T* Control(const teclavia::TfrmTeclavia& w, const char* nombre)
{
    T* c = w.findChild<T*>(QString::fromLatin1(nombre));
    if (!c) {
        std::fprintf(stderr, "no control %s\n", nombre);
        std::exit(2);
    }
    return c;
}

inline void Orden(const teclavia::TfrmTeclavia& w, const char* accion)
{
    Control<QAction>(w, accion)->trigger();
}

// One key event of the key that gives this virtual key code.
inline void EnviarTecla(QWidget* w, std::uint16_t codigo, bool pulsada, std::uint8_t mods = 0)
{
    using namespace teclavia;
    Qt::KeyboardModifiers m;
    if (mods & kMayus)
        m |= Qt::ShiftModifier;
    if (mods & kControl)
        m |= Qt::ControlModifier;
    if (mods & kAlt)
        m |= Qt::AltModifier;
    QKeyEvent e(pulsada ? QEvent::KeyPress : QEvent::KeyRelease, 0, m,
                quint32(EvdevDeCodigoVirtual(codigo) + 8), 0, 0);
    QApplication::sendEvent(w, &e);
}

// Chooses the exercise in the lesson dialog (F5).
inline void IrA(teclavia::TfrmTeclavia& w, const teclavia::Posicion& p)
{
    using namespace teclavia;
    const QString buscado = Desde1252(TextoEntradaLista(p));
    QTimer eligiendo;
    QObject::connect(&eligiendo, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<TfrmLecciones*>(QApplication::activeModalWidget())) {
            auto* lista = d->findChild<QListWidget*>(QStringLiteral("chkTemas"));
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->text() == buscado)
                    lista->setCurrentRow(i);
            d->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
        }
    });
    eligiendo.start(0);
    Orden(w, "menuAbrir");
}
