// The settings-and-progress record: five preferences and, for every
// position of the catalogue grid, a completed flag and an attempts count.
// Its memory image is the data part of the settings file, byte for byte
// (little-endian), so its layout is fixed and checked below.
#pragma once

#include "common/Rejilla.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace teclavia {

struct DatosConfiguracion {
    std::uint8_t Reservado0;        // written as 1 by the defaults, never read
    std::uint8_t Reservado1;        // written as 0 by the defaults, never read
    std::uint8_t Reservado2[50];    // carried unchanged
    std::uint8_t Manos;             // 0 no, 1 plain hands, 2 painted hands
    std::uint8_t TecladoPintado;    // 0 no, 1 yes
    std::uint8_t SonidoTecla;       // boolean byte
    std::uint8_t SonidoLeccion;     // boolean byte
    std::uint16_t TamanoLetra;      // 0 small, 1 medium, 2 large
    std::uint8_t Reservado3[98];    // carried unchanged
    std::uint8_t Completed[kUnidades][kLecciones][kEjercicios];
    std::uint16_t Attempts[kUnidades][kLecciones][kEjercicios];

    std::uint8_t& Completado(int u, int l, int e) { return Completed[u - 1][l - 1][e - 1]; }
    std::uint8_t Completado(int u, int l, int e) const { return Completed[u - 1][l - 1][e - 1]; }
    std::uint16_t& Intentos(int u, int l, int e) { return Attempts[u - 1][l - 1][e - 1]; }
    std::uint16_t Intentos(int u, int l, int e) const { return Attempts[u - 1][l - 1][e - 1]; }
    // One more attempt, wrapping from 65535 to 0.
    void SumarIntento(int u, int l, int e) { Intentos(u, l, e) = std::uint16_t(Intentos(u, l, e) + 1); }
};

static_assert(std::endian::native == std::endian::little, "the record is stored little-endian");
static_assert(sizeof(DatosConfiguracion) == 3936);
static_assert(offsetof(DatosConfiguracion, Manos) == 52);
static_assert(offsetof(DatosConfiguracion, TecladoPintado) == 53);
static_assert(offsetof(DatosConfiguracion, SonidoTecla) == 54);
static_assert(offsetof(DatosConfiguracion, SonidoLeccion) == 55);
static_assert(offsetof(DatosConfiguracion, TamanoLetra) == 56);
static_assert(offsetof(DatosConfiguracion, Completed) == 156);
static_assert(offsetof(DatosConfiguracion, Attempts) == 1416);

constexpr std::size_t kTamanoDatosConfiguracion = sizeof(DatosConfiguracion);

// The defaults: reserved bytes left alone but for bytes 0 and 1.
void PonerConfiguracionPorDefecto(DatosConfiguracion& d);

} // namespace teclavia
