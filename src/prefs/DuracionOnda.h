// How long a wave file plays, read from its header: the data chunk's length
// over the format's bytes per second; and opening a wave file to play it.
// Knows nothing of sound output.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <optional>

namespace teclavia {

// Milliseconds, rounded up; nothing when the bytes are no wave it can read.
std::optional<qint64> DuracionOnda(const QByteArray& cabecera, qint64 tamanoFichero);
std::optional<qint64> DuracionOndaDeFichero(const QString& ruta);

// A sound file opened to be played, or the reason it cannot be: the first
// of the paths that exists is taken; only a regular file is kept open (a
// FIFO, a device or a folder is refused without waiting on it), and its
// length is read from its header. Opening may still wait on a file system
// that does not answer: never open one on the window's thread.
class OndaAbierta {
public:
    explicit OndaAbierta(const QStringList& rutas);
    ~OndaAbierta();
    OndaAbierta(const OndaAbierta&) = delete;
    OndaAbierta& operator=(const OndaAbierta&) = delete;

    int error() const { return error_; } // errno, 0 when the file is open; ENOENT: none exists
    QString ruta() const { return ruta_; } // the one taken; empty when none exists
    int descriptor() const { return fd_; }
    std::optional<qint64> duracion() const { return duracion_; }

private:
    void Abrir(const QString& ruta);

    QString ruta_;
    int fd_ = -1;
    int error_ = ENOENT;
    std::optional<qint64> duracion_;
};

} // namespace teclavia
