// What a screen reader hears of the main window's own widgets: each key
// panel by the name a person gives its key, the lights with their state,
// the headline and the clock by their text, and the two exercise texts as
// text that can be read and that announces what is typed. Qt's standard
// widgets describe themselves; this covers the program's painted ones.
#pragma once

namespace teclavia {

// Makes the accessibility layer describe the program's widgets (once).
void InstalarAccesibilidad();

} // namespace teclavia
