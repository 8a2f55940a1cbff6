/*
 * Builds the program's font and gives each dialog its object name, caption, window border and that
 * font.
 */
#include "common/Dialogo.h"

#include <QDialog>

namespace teclavia {

QFont FuentePrograma(int pixeles, bool negrita)
{
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(pixeles);
    fuente.setBold(negrita);
    return fuente;
}

void PrepararDialogo(QDialog* dialogo, const char* nombre, const QString& titulo, Marco marco)
{
    dialogo->setObjectName(QString::fromLatin1(nombre));
    dialogo->setWindowTitle(titulo);
    // Redimensionable calls no setWindowFlags, so the dialog keeps whatever window flags it
    // already had.
    if (marco == Marco::MenuDeSistema)
        dialogo->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    else if (marco == Marco::SinBotones)
        dialogo->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialogo->setFont(FuentePrograma());
}

} // namespace teclavia
