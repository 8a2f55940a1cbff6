// The vector symbols a panel can draw in place of a caption. Plain data, so
// the keyboard's tables and the panel that draws them can share it.
#pragma once

#include <cstdint>

namespace teclavia {

enum class Simbolo : std::uint8_t {
    Ninguno,
    DosCaracteres,   // unshifted at the bottom left, shifted at the top right
    Tabulador,
    MayusculasHueca, // hollow up arrow of the Shift keys
    LogoVentana,
    MenuRaton,
    Borrar,          // long left arrow
    Intro,           // return arrow, down then left
    FlechaIzquierda,
    FlechaAbajo,
    FlechaDerecha,
    FlechaArriba,
};

} // namespace teclavia
