#include "common/Rutas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace teclavia {

QString DirectorioInstalacion()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Teclavia/");
}

QString DirectorioPrograma()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString DirectorioDatos(const QString& dirPrograma)
{
    // The install layout decides the relative place (GNUInstallDirs).
    return QDir::cleanPath(dirPrograma + QStringLiteral("/" TECLAVIA_DATOS_RELATIVOS)) + QLatin1Char('/');
}

QString DirectorioDocumentos()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
}

QString DirectorioListados(const QString& programa, const QString& documentos)
{
    // Answers for the real user, not from the permission bits: root may
    // write anywhere, and a read-only mount refuses everyone.
    if (documentos.isEmpty() || QFileInfo(programa).isWritable())
        return programa;
    QDir().mkpath(documentos); // a failure shows when the listing is written
    return documentos;
}

QString BuscarFichero(const QString& nombre, const QStringList& directorios)
{
    for (const QString& dir : directorios)
        if (!dir.isEmpty() && QFileInfo::exists(dir + nombre))
            return dir + nombre;
    return {};
}

QString NombreFicheroConfiguracion(const QString& nombrePrograma)
{
    const QString nombre = QFileInfo(nombrePrograma).fileName();
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto <= 0)
        return nombre + QStringLiteral(".cfg");
    return nombre.left(punto) + QStringLiteral(".cfg");
}

} // namespace teclavia
