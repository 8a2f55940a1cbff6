// How the program ends when the login is given up: at once, with no handler
// of the main window running, so nothing is saved after the logout's own
// save. The main window takes its ending as one of its services, so tests
// can put their own in its place.
#pragma once

#include "common/Servicios.h"

namespace teclavia {

[[noreturn]] void TerminarPrograma();

} // namespace teclavia
