#include "about/AbridorEnlaces.h"

#include <QDesktopServices>

namespace teclavia {
namespace {
AbridorEnlaces abridor = nullptr;
}

bool AbrirEnlace(const QUrl& direccion)
{
    return abridor ? abridor(direccion) : QDesktopServices::openUrl(direccion);
}

void EstablecerAbridorEnlaces(AbridorEnlaces a)
{
    abridor = a;
}

} // namespace teclavia
