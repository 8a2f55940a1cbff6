// The aids a learner may turn on, beyond the program's plain behaviour:
// every one is off until chosen, and they live in a file of their own
// beside the settings file ("opciones.ini"), so the settings file keeps its
// size and meaning.
#pragma once

#include "common/ErrorFichero.h"

#include <QString>

namespace teclavia {

struct Ayudas {
    bool teclaSiguiente = false;    // the next key marked, with its finger and chord
    bool posicion = false;          // the next character of the text to copy marked
    bool errores = false;           // after a wrong verdict, the wrong characters marked
    bool erroresAlEscribir = false; // ... and as they are typed
    bool velocidad = false;         // speed and accuracy in every verdict
    int letraGrande = 0;            // 0: the three written sizes; else the size in pixels
    bool historial = false;         // every counted attempt kept in historial.sqlite, and "Mi progreso..."
    bool operator==(const Ayudas&) const = default;
};

// The letter sizes beyond the largest written one, in pixels.
inline constexpr int kLetrasGrandes[] = {16, 20, 24};

QString RutaOpciones(const QString& instalacion); // instalacion ends with '/'

// Missing or unreadable: every aid off. Values out of range count as off.
Ayudas LeerAyudas(const QString& ruta);

// Through the atomic writer; throws ErrorFichero.
void GuardarAyudas(const QString& ruta, const Ayudas& ayudas, const InyectorFallos& fallos = {});

} // namespace teclavia
