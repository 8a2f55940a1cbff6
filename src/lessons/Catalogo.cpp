/*
 * Looks up lesson and exercise titles and texts in the generated arrays by slot number and tests
 * for units that contain exercises.
 */
#include "lessons/Catalogo.h"

namespace teclavia {
namespace {

// Each exercise takes two slots, title then text. Unit 1, lesson 1, exercise 2 gives slot 2, so
// its text is at 3. The arguments are not range-checked.
int Ranura(int unidad, int leccion, int ejercicio)
{
    return ((unidad - 1) * kLecciones + (leccion - 1)) * kEjercicios * 2 + (ejercicio - 1) * 2;
}

} // namespace

std::string_view TituloLeccion(int unidad, int leccion)
{
    return TitulosLecciones[(unidad - 1) * kLecciones + (leccion - 1)];
}

std::string_view TituloEjercicio(int unidad, int leccion, int ejercicio)
{
    return Ejercicios[Ranura(unidad, leccion, ejercicio)];
}

std::string_view TextoEjercicio(int unidad, int leccion, int ejercicio)
{
    return Ejercicios[Ranura(unidad, leccion, ejercicio) + 1];
}

// Returns true at the first existing exercise found.
bool UnidadTieneEjercicios(int unidad, int numLecciones)
{
    for (int l = 1; l <= numLecciones; ++l)
        for (int e = 1; e <= kEjercicios; ++e)
            if (ExisteEjercicio(unidad, l, e))
                return true;
    return false;
}

} // namespace teclavia
