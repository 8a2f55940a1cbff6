// The on-screen keyboard's key panels built from its table, with their
// captions, symbols and fonts: the main window's keyboard, and any picture
// of it (the keys coloured by a learner's mistakes).
#pragma once

class QWidget;

namespace teclavia {

// One panel per key of the table, named and placed as the table says,
// children of 'padre'.
void CrearPanelesTeclado(QWidget* padre);

} // namespace teclavia
