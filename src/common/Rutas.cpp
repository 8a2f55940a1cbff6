#include "common/Rutas.h"

#include "common/EscrituraAtomica.h"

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

bool DirectorioDelSistema(const QString& programa)
{
    const QString limpio = QDir::cleanPath(QDir(programa).absolutePath()) + QLatin1Char('/');
    for (const char* prefijo : {"/usr/", "/bin/", "/sbin/", "/lib/", "/lib64/", "/opt/", "/etc/", "/boot/"})
        if (limpio.startsWith(QLatin1String(prefijo)))
            return true;
    // Installed elsewhere: its data directory sits beside it.
    return QFileInfo::exists(DirectorioDatos(programa) + QStringLiteral("bien.wav"));
}

QString DirectorioListados(const QString& programa, const QString& documentos, const QString& nombre)
{
    // Answers for the real user, not from the permission bits: root may
    // write anywhere, and a read-only mount refuses everyone.
    if (documentos.isEmpty() ||
        (!DirectorioDelSistema(programa) && QFileInfo(programa).isWritable() && NombreAjeno(programa + nombre).isEmpty()))
        return programa;
    QDir().mkpath(documentos); // a failure shows when the listing is written
    return documentos;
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
