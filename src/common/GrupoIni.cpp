#include "common/GrupoIni.h"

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
        if (limpia.startsWith('['))
            dentro = limpia == cabecera && !hallado;
        if (dentro)
            hallado = true;
        else
            (hallado ? despues : antes) += linea;
        inicio = fin;
    }
    if (!antes.isEmpty() && !antes.endsWith('\n'))
        antes += '\n';
    return antes + cabecera + '\n' + lineas + despues;
}

} // namespace teclavia
