// The settings file: the 3936 bytes of the record followed by the checksum
// trailer. Saving goes through the atomic writer, so the last good file is
// never destroyed. A damaged file is kept under a dated name of its own
// before it is replaced. Every file-system failure throws ErrorFichero.
#pragma once

#include "common/ErrorFichero.h"
#include "users/DatosConfiguracion.h"

#include <QString>
#include <QStringList>

namespace teclavia {

// Writes and seals the record atomically. On failure the old file is whole.
void EscribirConfiguracion(const QString& ruta, const DatosConfiguracion& datos,
                           const InyectorFallos& fallos = {});

// Reads up to 3936 bytes from the start of the file into the record;
// returns how many were read.
qint64 LeerConfiguracion(const QString& ruta, DatosConfiguracion& datos);

// What a look at the stored settings file found. Only a definite "no such
// file" is a missing file: a link whose target is absent (an unmounted
// medium) is a file that could not be read, as is any other failure.
struct LecturaConfiguracion {
    bool falta = false;   // no file at all at the path
    bool sellado = false; // trailer present and the sums agree
    qint64 leidos = 0;    // bytes of the record read (sealed files only)
    DatosConfiguracion datos{};
};

// Looks at, verifies and reads the stored file in one pass. Any failure
// throws ErrorFichero with the system's error number (interrupted calls are
// retried); the file is never changed.
LecturaConfiguracion LeerConfiguracionGuardada(const QString& ruta);

// Where a session that cannot be saved in its own file goes: beside it,
// ruta + ".sesion-AAAAMMDD-HHMMSS".
QString RutaSesionAparte(const QString& ruta);

// How many dated backups of damaged files are kept, the newest ones.
constexpr int kCopiasDeSeguridad = 5;

// Copies the file about to be replaced by the defaults to a new file beside
// it, ruta + ".AAAAMMDD-HHMMSS.N.bak", N one more than the newest backup's
// (the next one when that name is taken), and drops the oldest backups
// beyond kCopiasDeSeguridad: the order is N's, whatever the clock did.
// Returns the backup's path. An earlier backup is never overwritten.
QString GuardarCopiaDeSeguridad(const QString& ruta, const InyectorFallos& fallos = {});

// The backups of that file, oldest first (those of older versions, without
// N, before all others).
QStringList CopiasDeSeguridad(const QString& ruta);

// Creates the directory with its parents, owner-only; the result is not tested.
void CrearDirectorioDe(const QString& ruta);

} // namespace teclavia
