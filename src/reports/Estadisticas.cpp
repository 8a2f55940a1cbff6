/*
 * Builds the statistics listing in memory and hands it to the atomic writer. ContenidoEstadisticas
 * starts with the header, then adds one formatted line per exercise that RecorrerEjercicios
 * visits, ending each line with CR LF. EscribirFicheroEntero writes those bytes exactly as given.
 */
#include "reports/Estadisticas.h"

#include "common/EscrituraAtomica.h"

#include <cstdio>

namespace teclavia {

QString NombreFicheroEstadisticas()
{
    return QStringLiteral("Estadísticas.txt");
}

QByteArray CabeceraEstadisticas()
{
    return QByteArrayLiteral("Unidad  Lecci\xF3n  Ejercicio  Intentos");
}

QByteArray LineaEstadisticas(const Posicion& p, std::uint16_t intentos)
{
    char linea[64];
    // A 64-byte buffer holds the four fields with room to spare. For example, unit 1, lesson 2,
    // exercise 3 and 4 attempts put each digit in the last column of its field, so the "1" sits in
    // column 6.
    std::snprintf(linea, sizeof linea, "%6u  %7u  %9u  %8u", unsigned(p.unidad), unsigned(p.leccion),
                  unsigned(p.ejercicio), unsigned(intentos));
    return QByteArray(linea);
}

QByteArray ContenidoEstadisticas(const DatosConfiguracion& datos, int numUnidades, int numLecciones)
{
    QByteArray texto = CabeceraEstadisticas() + "\r\n";
    RecorrerEjercicios(numUnidades, numLecciones, [&](const Posicion& p) {
        texto += LineaEstadisticas(p, datos.Intentos(p.unidad, p.leccion, p.ejercicio));
        texto += "\r\n";
        return true;
    });
    return texto;
}

void EscribirFicheroEntero(const QString& ruta, const QByteArray& contenido, const InyectorFallos& fallos)
{
    OpcionesEscritura opciones;
    opciones.que = QStringLiteral("las estadísticas");
    opciones.fallos = fallos;
    EscribirFicheroAtomico(ruta, contenido, opciones);
}

} // namespace teclavia
