// What every dialog of the program shares: its name, caption, border and
// the program's font ("MS Sans Serif", 8 pt, 11 px).
#pragma once

#include <QFont>
#include <QString>

class QDialog;

namespace teclavia {

QFont FuentePrograma(int pixeles = 11, bool negrita = false);

enum class Marco {
    MenuDeSistema, // fixed border, system menu and close box
    SinBotones,    // fixed border, a title bar without buttons
    Redimensionable,
};

void PrepararDialogo(QDialog* dialogo, const char* nombre, const QString& titulo,
                     Marco marco = Marco::MenuDeSistema);

} // namespace teclavia
