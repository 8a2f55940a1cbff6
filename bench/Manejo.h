// Driving the real main window as a learner does: its keys by physical
// key (native scan code, so the window's own translation runs), its menu
// commands, and the lesson dialog to choose an exercise.
#pragma once

#include "ayuda/ManejoVentana.h"
#include "common/Texto1252.h"
#include "lessons/Encabezado.h"
#include "lessons/TfrmLecciones.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using pruebas::Control;
using pruebas::EnviarTecla;
using pruebas::Orden;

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
