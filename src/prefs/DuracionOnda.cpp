/*
 * Finds how long a wave file plays by walking its RIFF chunks to the data chunk, and opens the
 * first usable path of a list. OndaAbierta reads the file's first 4096 bytes with pread and passes
 * them, with the size from fstat, to DuracionOnda. A failure at any step leaves its errno in
 * error_ and the descriptor closed.
 */
#include "prefs/DuracionOnda.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teclavia {

std::optional<qint64> DuracionOnda(const QByteArray& cabecera, qint64 tamanoFichero)
{
    if (cabecera.size() < 12 || !cabecera.startsWith("RIFF") || cabecera.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(cabecera.constData());
    quint32 bytesPorSegundo = 0;
    // Each chunk starts with a 4-byte id and a little-endian 4-byte length.
    for (qint64 pos = 12; pos + 8 <= cabecera.size();) {
        const QByteArray id = cabecera.mid(pos, 4);
        const quint32 largo = qFromLittleEndian<quint32>(b + pos + 4);
        const qint64 datos = pos + 8;
        // Bytes per second lie 8 bytes into the fmt data, after the format tag, channel count and
        // sample rate.
        if (id == "fmt " && datos + 12 <= cabecera.size())
            bytesPorSegundo = qFromLittleEndian<quint32>(b + datos + 8);
        if (id == "data") {
            if (bytesPorSegundo == 0)
                return std::nullopt;
            // A header that claims more than the file holds plays what is there.
            const qint64 bytes = std::min<qint64>(largo, std::max<qint64>(0, tamanoFichero - datos));
            // Rounded up: 88200 bytes at 176400 per second give 500 ms, and one byte more gives
            // 501.
            return (bytes * 1000 + bytesPorSegundo - 1) / bytesPorSegundo;
        }
        // An odd length carries a pad byte: a length of 5 puts the next chunk 6 bytes after the
        // data start.
        pos = datos + largo + (largo & 1);
    }
    return std::nullopt;
}

std::optional<qint64> DuracionOndaDeFichero(const QString& ruta)
{
    return OndaAbierta({ruta}).duracion();
}

OndaAbierta::OndaAbierta(const QStringList& rutas)
{
    for (const QString& ruta : rutas) {
        // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
        do
            fd_ = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        while (fd_ < 0 && errno == EINTR);
        error_ = fd_ < 0 ? errno : 0;
        // Only a missing path moves on to the next; any other failure keeps this path, so the
        // error belongs to it.
        if (error_ != ENOENT && error_ != ENOTDIR) {
            ruta_ = ruta;
            break;
        }
    }
    if (fd_ < 0) {
        if (error_ == ENOTDIR)
            error_ = ENOENT;
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        error_ = errno;
    else if (S_ISDIR(st.st_mode))
        error_ = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error_ = EINVAL;
    if (error_) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // A data chunk beyond the first 4096 bytes is not found, and then there is no length.
    QByteArray cabecera(4096, Qt::Uninitialized);
    ssize_t n;
    do
        n = ::pread(fd_, cabecera.data(), size_t(cabecera.size()), 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        error_ = errno;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    cabecera.truncate(n);
    duracion_ = DuracionOnda(cabecera, st.st_size);
}

OndaAbierta::~OndaAbierta()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace teclavia
