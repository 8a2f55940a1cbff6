// How the program ends when the login is given up: at once, with no handler
// of the main window running, so nothing is saved after the logout's own
// save. Tests put their own ending in its place.
#pragma once

namespace teclavia {

using FinPrograma = void (*)();

// The real ending never returns; one put by a test may.
void TerminarPrograma();
void EstablecerFinPrograma(FinPrograma fin); // nullptr: the real one

} // namespace teclavia
