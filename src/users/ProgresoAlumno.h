// Progress per learner, an administrator's option: each logged-in user's
// record in a settings file of its own in the installation folder, with the
// same layout and writer as the installation's. The option lives in the
// aids' options file, so the settings file keeps its bytes and meaning.
#pragma once

#include "common/ErrorFichero.h"

#include <QByteArray>
#include <QString>

namespace teclavia {

// The file name of a user's own progress: the name with ".cfg". Bytes that
// could leave the folder or upset a file name ('/', '\\', '%', control
// characters, the code page's undefined bytes) are written as %XX, so
// every name gets a file of its own. A name that would give the
// installation's own file ('propio', "teclavia.cfg") gets a '%' before
// ".cfg", which no other name produces.
QString NombreFicheroAlumno(const QByteArray& nombre, const QString& propio);

// The same inside the installation folder (which ends with '/').
QString RutaProgresoAlumno(const QString& instalacion, const QByteArray& nombre, const QString& propio);

// Whether each user has a progress of their own; off when the options file
// is missing, unreadable or says nothing.
bool LeerProgresoPorAlumno(const QString& rutaOpciones);

// Stores the option in the options file, keeping every other setting in it;
// through the atomic writer, throws ErrorFichero.
void GuardarProgresoPorAlumno(const QString& rutaOpciones, bool activo, const InyectorFallos& fallos = {});

} // namespace teclavia
