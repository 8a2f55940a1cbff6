// The program's named colours. The finger colours stay with the key table
// they paint (ColorDedo, app/DisposicionTeclado.h).
#pragma once

#include <QColor>

namespace teclavia {

// The face of a function key whose command is available.
inline constexpr QColor kGrisMedio(160, 160, 164);
// A lit light (Caps Lock).
inline constexpr QColor kVerdeLuz(0, 255, 0);
// The ground of the key symbols drawn on an opaque box.
inline constexpr QColor kPlata(0xC0, 0xC0, 0xC0);
// The graph's bars: completed and pending exercises.
inline constexpr QColor kVerdeGrafico(0, 128, 0);
inline constexpr QColor kRojoGrafico(255, 0, 0);

// The desktop's button-face colour: the panels' own face and an unavailable
// function key. Read from the application's palette when asked.
QColor ColorCaraBoton();

} // namespace teclavia
