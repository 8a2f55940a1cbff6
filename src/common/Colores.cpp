/*
 * Reads the desktop's button-face colour from the application palette.
 */
#include "common/Colores.h"

#include <QApplication>
#include <QPalette>

namespace teclavia {

QColor ColorCaraBoton()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace teclavia
