#include "common/Rutas.h"

#include <QCoreApplication>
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

QString NombreFicheroConfiguracion(const QString& nombrePrograma)
{
    const QString nombre = QFileInfo(nombrePrograma).fileName();
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto <= 0)
        return nombre + QStringLiteral(".cfg");
    return nombre.left(punto) + QStringLiteral(".cfg");
}

} // namespace teclavia
