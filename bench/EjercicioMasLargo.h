// The longest exercise of the catalogue (5.12.1, 1456 characters), the one
// the typing benchmarks use.
#pragma once

#include "lessons/Catalogo.h"

inline teclavia::Posicion EjercicioMasLargo()
{
    teclavia::Posicion larga{};
    std::size_t maximo = 0;
    teclavia::RecorrerEjercicios(teclavia::kUnidades, teclavia::kLecciones, [&](const teclavia::Posicion& p) {
        const std::size_t n = teclavia::TextoEjercicio(p.unidad, p.leccion, p.ejercicio).size();
        if (n > maximo) {
            maximo = n;
            larga = p;
        }
        return true;
    });
    return larga;
}
