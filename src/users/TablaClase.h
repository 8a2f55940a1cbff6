// The class table of the users administration: one row per user with the
// exercises completed per unit and what the attempts' history says of
// them, as UTF-8 CSV a spreadsheet opens. Pure: the rows come in, the
// bytes go out.
#pragma once

#include "common/ResumenAlumno.h"
#include "users/DatosConfiguracion.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace teclavia {

struct FilaClase {
    QByteArray nombre;       // Windows-1252, as in the users file
    QList<int> completados;  // per unit from 1; empty when the progress could not be read
    ResumenAlumno resumen;   // intentos == 0: no history, those columns stay blank
};

// Exercises marked completed in each unit 1..unidades.
QList<int> CompletadosPorUnidad(const DatosConfiguracion& datos, int unidades);

// The table as shown: the header row, then one row per user. A shared
// progress is said in the last column of every row.
QList<QStringList> CeldasClase(const QList<FilaClase>& filas, bool progresoPorAlumno, int unidades);

// The same as CSV: UTF-8 with its byte order mark, comma-separated, lines
// ending in CR LF, fields quoted where needed, and a field a spreadsheet
// would take for a formula (= + - @, a tab or CR first) made plain text
// by a leading apostrophe.
QByteArray TablaClase(const QList<FilaClase>& filas, bool progresoPorAlumno, int unidades);

// What the message says of a shared progress.
QString AvisoProgresoCompartido();

} // namespace teclavia
