// Opening a web address in the user's browser. The main window takes the
// opener as one of its services, so that tests can put a launcher of their
// own (one that fails, say).
#pragma once

#include "common/Servicios.h"

namespace teclavia {

// The desktop's default browser.
bool AbrirEnlace(const QUrl& direccion);

} // namespace teclavia
