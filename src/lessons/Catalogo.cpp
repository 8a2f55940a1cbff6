#include "lessons/Catalogo.h"

namespace teclavia {

std::string_view TituloLeccion(int unidad, int leccion)
{
    return TitulosLecciones[(unidad - 1) * 12 + (leccion - 1)];
}

std::string_view TituloEjercicio(int unidad, int leccion, int ejercicio)
{
    return Ejercicios[(unidad - 1) * 360 + (leccion - 1) * 30 + (ejercicio - 1) * 2];
}

std::string_view TextoEjercicio(int unidad, int leccion, int ejercicio)
{
    return Ejercicios[(unidad - 1) * 360 + (leccion - 1) * 30 + (ejercicio - 1) * 2 + 1];
}

bool UnidadTieneEjercicios(int unidad, int numLecciones)
{
    for (int l = 1; l <= numLecciones; ++l)
        for (int e = 1; e <= kEjerciciosPorLeccion; ++e)
            if (ExisteEjercicio(unidad, l, e))
                return true;
    return false;
}

} // namespace teclavia
