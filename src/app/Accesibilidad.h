// What a screen reader hears of the main window's own widgets: each key
// panel by the name a person gives its key, the lights with their state,
// the headline and the clock by their text, and the two exercise texts as
// text that can be read and that announces what is typed. Qt's standard
// widgets describe themselves; this covers the program's painted ones.
#pragma once

class QString;
class QWidget;

namespace teclavia {

// Makes the accessibility layer describe the program's widgets (once).
void InstalarAccesibilidad();

// Says a change a sighted learner sees at once (the exercise, a run
// starting or ending, a new attempt), whatever has the reader's focus.
void Anunciar(QWidget* ventana, const QString& texto);

// Moves the reader's focus to a widget the keyboard does not reach: an
// exercise text, while the window takes the keys for it.
void EnfocarAccesible(QWidget* w);

// A widget that comes and goes (the exercise texts, the clock, the
// keyboard) is in a screen reader's review each time it is shown.
void SeguirApariciones(QWidget* w);

// The widget has the reader's focus: it was the last one given it, it is
// shown and its window has the keyboard.
bool EnFocoLector(const QWidget* w);

} // namespace teclavia
