/*
 * Sonido returns the output set by EstablecerSalidaSonido or, while none is set, a desktop output
 * made on first use.
 */
#include "common/Pitido.h"

#include <memory>

namespace teclavia {
namespace {
SalidaSonido* actual = nullptr;
}

SalidaSonido& Sonido()
{
    static const std::unique_ptr<SalidaSonido> escritorio(CrearSalidaSonidoEscritorio());
    return actual ? *actual : *escritorio;
}

void EstablecerSalidaSonido(SalidaSonido* salida)
{
    actual = salida;
}

} // namespace teclavia
