#include "prefs/DuracionOnda.h"

#include <QFile>
#include <QtEndian>

namespace teclavia {

std::optional<qint64> DuracionOnda(const QByteArray& cabecera, qint64 tamanoFichero)
{
    if (cabecera.size() < 12 || !cabecera.startsWith("RIFF") || cabecera.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(cabecera.constData());
    quint32 bytesPorSegundo = 0;
    for (qint64 pos = 12; pos + 8 <= cabecera.size();) {
        const QByteArray id = cabecera.mid(pos, 4);
        const quint32 largo = qFromLittleEndian<quint32>(b + pos + 4);
        const qint64 datos = pos + 8;
        if (id == "fmt " && datos + 12 <= cabecera.size())
            bytesPorSegundo = qFromLittleEndian<quint32>(b + datos + 8);
        if (id == "data") {
            if (bytesPorSegundo == 0)
                return std::nullopt;
            // A header that claims more than the file holds plays what is there.
            const qint64 bytes = std::min<qint64>(largo, std::max<qint64>(0, tamanoFichero - datos));
            return (bytes * 1000 + bytesPorSegundo - 1) / bytesPorSegundo;
        }
        pos = datos + largo + (largo & 1);
    }
    return std::nullopt;
}

std::optional<qint64> DuracionOndaDeFichero(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DuracionOnda(f.read(4096), f.size());
}

} // namespace teclavia
