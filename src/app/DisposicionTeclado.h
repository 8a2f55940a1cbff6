// The on-screen keyboard as data: every key panel with its place, size,
// caption or symbol, font, and the virtual key codes that press it; the
// finger colours of the painted keyboard. The window builds itself from
// these tables.
#pragma once

#include "common/SimboloTecla.h"

#include <QRect>
#include <QRgb>
#include <cstdint>
#include <span>
#include <string_view>

namespace teclavia {

enum class FuenteTecla : std::uint8_t { Normal, Grande, GrandeSubrayada };

struct DefinicionTecla {
    const char* nombre;
    QRect rect;               // inside PanelTeclado
    const char* titulo = "";  // UTF-8 caption, or empty
    Simbolo simbolo = Simbolo::Ninguno;
    QRect caja = {};          // picture box inside the key
    const char* caracteres = ""; // UTF-8: unshifted then shifted, for DosCaracteres
    FuenteTecla fuente = FuenteTecla::Normal;
};

std::span<const DefinicionTecla> TeclasDelTeclado(); // the 105 key panels

// Panels pressed by a virtual key code (none for keys outside the table).
std::span<const char* const> PanelesDeCodigo(std::uint16_t codigo);

enum class Dedo : std::uint8_t { Pulgar, Indice, Corazon, Anular, Menique };
struct TeclaPintada {
    const char* nombre;
    Dedo dedo;
};
std::span<const TeclaPintada> TeclasPintadas(); // the 55 painted keys

// The finger colours, shared by the painted keys and the coloured hands
// picture, which teaches them. The thumbs' dark blue is a fixed colour: the
// desktop's own colours differ between themes, the picture does not.
constexpr QRgb ColorDedo(Dedo dedo)
{
    switch (dedo) {
    case Dedo::Pulgar: return qRgb(0x00, 0x00, 0x80);
    case Dedo::Indice: return qRgb(0x00, 0xFF, 0xFF);
    case Dedo::Corazon: return qRgb(0x00, 0xFF, 0x00);
    case Dedo::Anular: return qRgb(0xFF, 0xFF, 0x00);
    case Dedo::Menique: return qRgb(0xFF, 0x00, 0x00);
    }
    return 0;
}

// The function-key panels whose click runs a command.
inline constexpr const char* kTeclasDeFuncion[] = {"btnF1", "btnF5", "btnF6", "btnF7",
                                                   "btnF8", "btnF9", "btnF10"};

} // namespace teclavia
