#include "reports/Estadisticas.h"

#include "users/ErrorFichero.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace teclavia {
namespace {

[[noreturn]] void FalloSistema(int numero)
{
    throw ErrorFichero(QString::fromLocal8Bit(std::strerror(numero)));
}

// The test seam: a step made to fail leaves the error number the system would.
bool Inyectado(const char* paso, int numero)
{
    if (!FalloInyectado(paso))
        return false;
    errno = numero;
    return true;
}

void EscribirTodo(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype quedan = bytes.size();
    while (quedan > 0) {
        const ssize_t n = Inyectado("escribir", ENOSPC) ? -1 : ::write(fd, p, size_t(quedan));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FalloSistema(errno);
        }
        p += n;
        quedan -= n;
    }
}

} // namespace

QString NombreFicheroEstadisticas()
{
    return QStringLiteral("Estad\u00EDsticas.txt");
}

QByteArray CabeceraEstadisticas()
{
    return QByteArrayLiteral("Unidad  Lecci\xF3n  Ejercicio  Intentos");
}

QByteArray LineaEstadisticas(const Posicion& p, std::uint16_t intentos)
{
    char linea[64];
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

void EscribirFicheroEntero(const QString& ruta, const QByteArray& contenido)
{
    const QByteArray destino = QFile::encodeName(ruta);
    const QByteArray temporal = destino + ".tmp";
    const int fd = Inyectado("crear", EACCES)
                       ? -1
                       : ::open(temporal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        FalloSistema(errno);
    try {
        EscribirTodo(fd, contenido);
        if (::fsync(fd) != 0)
            FalloSistema(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporal.constData());
        throw;
    }
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temporal.constData());
        FalloSistema(e);
    }
    if (Inyectado("renombrar", EACCES) || std::rename(temporal.constData(), destino.constData()) != 0) {
        const int e = errno;
        ::unlink(temporal.constData());
        FalloSistema(e);
    }
    // The rename itself reaches the disk with the directory.
    const int dir = ::open(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace teclavia
