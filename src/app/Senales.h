// The end requests that come from outside the window: SIGTERM, SIGHUP and
// SIGINT (a service manager, a closed terminal, Ctrl+C, the end of the
// desktop session). The handler only writes a byte to a pipe; the event
// loop wakes on it and runs the action on its own thread.
#pragma once

#include <functional>

class QObject;

namespace teclavia {

// Installs the handlers; 'accion' runs on the event loop for each request.
void AlPedirFin(QObject* contexto, std::function<void()> accion);

} // namespace teclavia
