/*
 * Replaces one [group] of an INI file's text and copies every other line byte for byte.
 * GuardarGrupoIni reads the whole file, passes it through PonerGrupoIni and hands the result to
 * the atomic writer.
 */
#include "common/GrupoIni.h"

#include "common/EscrituraAtomica.h"

#include <QFile>
#include <cerrno>

namespace teclavia {

QByteArray PonerGrupoIni(const QByteArray& ini, const QByteArray& grupo, const QByteArray& lineas)
{
    const QByteArray cabecera = '[' + grupo + ']';
    QByteArray antes, despues;
    bool dentro = false, hallado = false;
    qsizetype inicio = 0;
    while (inicio < ini.size()) {
        qsizetype fin = ini.indexOf('\n', inicio);
        fin = fin < 0 ? ini.size() : fin + 1;
        const QByteArray linea = ini.mid(inicio, fin - inicio);
        const QByteArray limpia = linea.trimmed();
        // Lines before the group go to antes and lines after it to despues, while the group's own
        // lines are dropped; a repeated header of the same group is kept. "a=1\n[x]\nb=2\n[y]"
        // with x and "b=5\n" gives "a=1\n[x]\nb=5\n[y]".
        if (limpia.startsWith('['))
            dentro = limpia == cabecera && !hallado;
        if (dentro)
            hallado = true;
        else
            (hallado ? despues : antes) += linea;
        inicio = fin;
    }
    // A group that was not there lands at the end, on a line of its own.
    if (!antes.isEmpty() && !antes.endsWith('\n'))
        antes += '\n';
    return antes + cabecera + '\n' + lineas + despues;
}

void GuardarGrupoIni(const QString& ruta, const QByteArray& grupo, const QByteArray& lineas, const QString& que,
                     const InyectorFallos& fallos)
{
    QByteArray actual;
    QFile f(ruta);
    if (f.exists()) {
        // Cleared first so that RazonSistema reports this open's failure.
        errno = 0;
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorFichero(QStringLiteral("No se ha podido leer %1: %2. El fichero no se ha modificado.")
                                   .arg(ruta, RazonSistema(errno)));
        actual = f.readAll();
    }
    OpcionesEscritura opciones;
    opciones.que = que;
    opciones.fallos = fallos;
    EscribirFicheroAtomico(ruta, PonerGrupoIni(actual, grupo, lineas), opciones);
}

} // namespace teclavia
