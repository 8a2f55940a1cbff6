// The built-in exercise catalogue: the units, lessons and exercises of the
// grid (common/Rejilla.h), as Windows-1252 bytes generated at build time from
// the sources in catalogo/. Lookups and scans in catalogue order; no state, no parsing.
#pragma once

#include "common/Rejilla.h"

#include <cstdint>
#include <string_view>

namespace teclavia {

// Index (unit-1)*kLecciones + (lesson-1); empty when the slot holds no lesson.
extern const std::string_view TitulosLecciones[kUnidades * kLecciones];
// Index ((unit-1)*kLecciones + (lesson-1))*kEjercicios*2 + (exercise-1)*2 + k;
// k 0 title, 1 text.
extern const std::string_view Ejercicios[kUnidades * kLecciones * kEjercicios * 2];

struct Posicion {
    std::uint16_t unidad = 1, leccion = 1, ejercicio = 1;
    friend bool operator==(const Posicion&, const Posicion&) = default;
};

std::string_view TituloLeccion(int unidad, int leccion);
std::string_view TituloEjercicio(int unidad, int leccion, int ejercicio);
std::string_view TextoEjercicio(int unidad, int leccion, int ejercicio);
inline bool ExisteEjercicio(int unidad, int leccion, int ejercicio)
{
    return !TextoEjercicio(unidad, leccion, ejercicio).empty();
}
bool UnidadTieneEjercicios(int unidad, int numLecciones);

// Visits every existing exercise in catalogue order: units outermost,
// exercises innermost. The callback returns false to stop early.
template <class F>
void RecorrerEjercicios(int numUnidades, int numLecciones, F&& visitar)
{
    for (int u = 1; u <= numUnidades; ++u)
        for (int l = 1; l <= numLecciones; ++l)
            for (int e = 1; e <= kEjercicios; ++e)
                if (ExisteEjercicio(u, l, e))
                    if (!visitar(Posicion{std::uint16_t(u), std::uint16_t(l), std::uint16_t(e)}))
                        return;
}

} // namespace teclavia
