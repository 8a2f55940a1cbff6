// How long a wave file plays, read from its header: the data chunk's length
// over the format's bytes per second. Knows nothing of sound output.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace teclavia {

// Milliseconds, rounded up; nothing when the bytes are no wave it can read.
std::optional<qint64> DuracionOnda(const QByteArray& cabecera, qint64 tamanoFichero);
std::optional<qint64> DuracionOndaDeFichero(const QString& ruta);

} // namespace teclavia
