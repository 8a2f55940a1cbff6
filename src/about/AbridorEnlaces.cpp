/*
 * Hands the address to the desktop's URL handler and returns whether it opened.
 */
#include "about/AbridorEnlaces.h"

#include <QDesktopServices>

namespace teclavia {

bool AbrirEnlace(const QUrl& direccion)
{
    return QDesktopServices::openUrl(direccion);
}

} // namespace teclavia
