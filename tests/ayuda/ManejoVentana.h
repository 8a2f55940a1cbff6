// Driving the real main window as a learner does, shared by the window
// suites and the benchmarks: its controls and actions by object name, and
// its keys by physical key (native scan code), so the window's own
// translation runs.
#pragma once

#include "app/TablaTeclas.h"
#include "app/TfrmTeclavia.h"
#include "app/TraduccionTeclas.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>

namespace pruebas {

// A control, action, menu or timer of the window by its object name.
template <class T = QWidget>
T* Control(const teclavia::TfrmTeclavia& w, const char* nombre)
{
    T* c = w.findChild<T*>(QString::fromLatin1(nombre));
    if (!c)
        qFatal("no control %s", nombre);
    return c;
}

// Runs the command of a menu entry (or of the window's own action).
inline void Orden(const teclavia::TfrmTeclavia& w, const char* accion)
{
    Control<QAction>(w, accion)->trigger();
}

// One key event, down or up, of the physical key that gives this virtual
// key code, with its modifiers, as the keyboard sends it.
inline void EnviarTecla(QObject* destino, std::uint16_t codigo, bool pulsada, std::uint8_t mods = 0)
{
    using namespace teclavia;
    const int evdev = EvdevDeCodigoVirtual(codigo);
    if (evdev == 0)
        qFatal("no physical key gives code %d", int(codigo));
    Qt::KeyboardModifiers m;
    if (mods & kMayus)
        m |= Qt::ShiftModifier;
    if (mods & kControl)
        m |= Qt::ControlModifier;
    if (mods & kAlt)
        m |= Qt::AltModifier;
    const bool simple = (codigo >= 'A' && codigo <= 'Z') || (codigo >= '0' && codigo <= '9');
    QKeyEvent e(pulsada ? QEvent::KeyPress : QEvent::KeyRelease, simple ? int(codigo) : 0, m,
                quint32(evdev + 8), 0, 0);
    QCoreApplication::sendEvent(destino, &e);
}

} // namespace pruebas
