// Qt's own texts in Spanish: the standard buttons of message boxes
// ("Aceptar", "Cancelar") and the edit boxes' context menu ("Deshacer",
// "Pegar"), from the translations the desktop installs beside Qt.
#pragma once

class QCoreApplication;

namespace teclavia {

// Installs Qt's Spanish translation in the application; false when the
// translation is not installed, and Qt's English texts stay.
bool CargarTraduccionQt(QCoreApplication& aplicacion);

} // namespace teclavia
