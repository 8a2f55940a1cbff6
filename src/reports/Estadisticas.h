// The statistics listing: the attempts count of every exercise of the
// catalogue as fixed-width Windows-1252 text with CR LF line ends, and its
// writing to disk. Knows nothing of windows.
#pragma once

#include "common/ErrorFichero.h"
#include "lessons/Catalogo.h"
#include "users/DatosConfiguracion.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace teclavia {

// "Estadísticas.txt", as the file system spells it.
QString NombreFicheroEstadisticas();

// The header, without line end: "Unidad  Lección  Ejercicio  Intentos".
QByteArray CabeceraEstadisticas();

// One line without line end: unit, lesson, exercise and attempts right-aligned
// in fields of 6, 7, 9 and 8 characters, two spaces apart, so each number ends
// under the last letter of its header word.
QByteArray LineaEstadisticas(const Posicion& p, std::uint16_t intentos);

// The whole file: the header and one line per existing exercise in catalogue
// order, every line ended by CR LF.
QByteArray ContenidoEstadisticas(const DatosConfiguracion& datos, int numUnidades, int numLecciones);

// Replaces the file at ruta with contenido through the atomic writer, so a
// failure never leaves half a listing. Throws ErrorFichero.
void EscribirFicheroEntero(const QString& ruta, const QByteArray& contenido, const InyectorFallos& fallos = {});

} // namespace teclavia
