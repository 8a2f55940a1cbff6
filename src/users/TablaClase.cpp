/*
 * Builds the class table. CeldasClase turns the rows into text cells, a header row first, with
 * blank cells wherever data is missing, so every row has the same number of columns. TablaClase
 * encodes those same cells as CSV through Campo, which guards cells that look like formulas and
 * quotes only where needed.
 */
#include "users/TablaClase.h"

#include "common/Texto1252.h"

#include <cmath>

namespace teclavia {
namespace {

// Rounds down to whole seconds, and the hours have no upper limit or padding: 3725000 ms gives
// "1:02:05".
QString Duracion(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QByteArray Campo(const QString& texto)
{
    QByteArray c = texto.toUtf8();
    // The apostrophe goes on before the quoting test, so "-5" becomes '-5 and stays unquoted.
    if (!c.isEmpty() && QByteArray("=+-@\t\r").contains(c.front()))
        c.prepend('\'');
    const bool comillas = c.contains(',') || c.contains('"') || c.contains(';') || c.contains('\n') ||
                          c.contains('\r') || c.startsWith(' ') || c.endsWith(' ');
    if (!comillas)
        return c;
    // Inner quotes are doubled, so a"b becomes "a""b".
    c.replace('"', "\"\"");
    return '"' + c + '"';
}

} // namespace

QList<int> CompletadosPorUnidad(const DatosConfiguracion& datos, int unidades)
{
    QList<int> cuenta;
    for (int u = 1; u <= unidades; ++u) {
        int n = 0;
        // Counts every exercise with a nonzero completion mark across all lessons of the unit;
        // list index 0 holds unit 1.
        for (int l = 1; l <= kLecciones; ++l)
            for (int e = 1; e <= kEjercicios; ++e)
                n += datos.Completado(u, l, e) != 0 ? 1 : 0;
        cuenta << n;
    }
    return cuenta;
}

QList<QStringList> CeldasClase(const QList<FilaClase>& filas, bool progresoPorAlumno, int unidades)
{
    QStringList cabecera{QStringLiteral("Usuario")};
    for (int u = 1; u <= unidades; ++u)
        cabecera << QStringLiteral("Unidad %1 (completados)").arg(u);
    cabecera << QStringLiteral("Tiempo practicado") << QStringLiteral("Última práctica")
             << QStringLiteral("Velocidad reciente (pulsaciones por minuto)") << QStringLiteral("Acierto reciente (%)")
             << QStringLiteral("Progreso");
    QList<QStringList> tabla{cabecera};
    for (const FilaClase& f : filas) {
        QStringList fila{Desde1252(f.nombre)};
        for (int u = 0; u < unidades; ++u)
            fila << (u < f.completados.size() ? QString::number(f.completados[u]) : QString());
        const ResumenAlumno& r = f.resumen;
        if (r.intentos > 0) {
            fila << Duracion(r.milisegundosPracticados)
                 << (r.ultimaPractica.isValid() ? r.ultimaPractica.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                                : QString())
                 << QString::number(std::lround(r.velocidadReciente))
                 << QString::number(std::lround(r.aciertoReciente));
        } else {
            // Four blanks stand in for the time, last practice, speed and accuracy columns, so the
            // progress column stays last.
            fila << QString() << QString() << QString() << QString();
        }
        fila << (progresoPorAlumno ? QStringLiteral("propio") : QStringLiteral("compartido"));
        tabla << fila;
    }
    return tabla;
}

QByteArray TablaClase(const QList<FilaClase>& filas, bool progresoPorAlumno, int unidades)
{
    // The UTF-8 byte order mark lets a spreadsheet read accented names and headers correctly.
    QByteArray csv("\xEF\xBB\xBF");
    for (const QStringList& fila : CeldasClase(filas, progresoPorAlumno, unidades)) {
        QByteArrayList campos;
        for (const QString& celda : fila)
            campos << Campo(celda);
        csv += campos.join(',') + "\r\n";
    }
    return csv;
}

QString AvisoProgresoCompartido()
{
    return QStringLiteral("El progreso es compartido: los ejercicios completados son los de la instalación, "
                          "los mismos para todos los usuarios.");
}

} // namespace teclavia
