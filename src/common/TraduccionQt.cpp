/*
 * Loads Qt's own Spanish texts from Qt's translations directory and installs them in the
 * application, which owns the translator as its parent.
 */
#include "common/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace teclavia {

bool CargarTraduccionQt(QCoreApplication& aplicacion)
{
    // The interface is Spanish whatever the desktop's language.
    auto* traductor = new QTranslator(&aplicacion);
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On a failed load the translator is deleted at once instead of lingering under the
        // application.
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

} // namespace teclavia
