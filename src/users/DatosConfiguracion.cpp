/*
 * Fills the record with its defaults: medium letter size, the other preferences off, and every
 * completed flag and attempt count zeroed.
 */
#include "users/DatosConfiguracion.h"

#include <cstring>

namespace teclavia {

void PonerConfiguracionPorDefecto(DatosConfiguracion& d)
{
    d.Reservado0 = 1;
    d.Reservado1 = 0;
    d.Manos = 0;
    d.TecladoPintado = 0;
    d.SonidoTecla = 0;
    d.SonidoLeccion = 0;
    d.TamanoLetra = 1;
    std::memset(d.Completed, 0, sizeof d.Completed);
    std::memset(d.Attempts, 0, sizeof d.Attempts);
}

} // namespace teclavia
