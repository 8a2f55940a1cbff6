#include "users/FicheroConfiguracion.h"

#include "users/ErrorFichero.h"
#include "users/TCheckSum.h"

#include <QDir>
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

void Sincronizar(const QString& ruta, bool directorio)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    const int fd = ::open(nativa.constData(), directorio ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        FalloSistema(errno);
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0 && !directorio)
        FalloSistema(e);
}

} // namespace

void CrearDirectorioDe(const QString& ruta)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
}

void EscribirConfiguracion(const QString& ruta, const DatosConfiguracion& datos)
{
    const QString temporal = ruta + QStringLiteral(".tmp");
    try {
        QFile f(temporal);
        if (FalloInyectado("crear") || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorFichero(f.errorString().isEmpty() ? QStringLiteral("Permission denied") : f.errorString());
        const qint64 escritos = FalloInyectado("escribir")
                                    ? -1
                                    : f.write(reinterpret_cast<const char*>(&datos), sizeof datos);
        if (escritos < 0 || !f.flush())
            throw ErrorFichero(f.errorString().isEmpty() ? QStringLiteral("Disk full") : f.errorString());
        f.close();
        if (escritos != qint64(sizeof datos))
            throw ErrorFichero(QStringLiteral("Disk full")); // an unsealed file would be lost anyway
        SellarFichero(temporal);
        Sincronizar(temporal, false);
        if (FalloInyectado("renombrar") ||
            std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0)
            FalloSistema(FalloInyectado("renombrar") ? EACCES : errno);
        Sincronizar(QFileInfo(ruta).absolutePath(), true);
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
}

qint64 LeerConfiguracion(const QString& ruta, DatosConfiguracion& datos)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorFichero(f.errorString());
    const qint64 leidos = f.read(reinterpret_cast<char*>(&datos), sizeof datos);
    if (leidos < 0)
        throw ErrorFichero(f.errorString());
    return leidos;
}

void GuardarCopiaDeSeguridad(const QString& ruta)
{
    const QString copia = ruta + QStringLiteral(".bak");
    if (std::rename(QFile::encodeName(ruta).constData(), QFile::encodeName(copia).constData()) != 0)
        FalloSistema(errno);
}

} // namespace teclavia
