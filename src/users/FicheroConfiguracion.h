// The settings file: the 3936 bytes of the record followed by the checksum
// trailer. Saving never destroys the last good file: the sealed file is
// written under a temporary name beside it, flushed to disk and renamed
// over the old one. Every file-system failure throws ErrorFichero.
#pragma once

#include "users/DatosConfiguracion.h"

#include <QString>

namespace teclavia {

// Writes and seals the record atomically. On failure the old file is whole.
void EscribirConfiguracion(const QString& ruta, const DatosConfiguracion& datos);

// Reads up to 3936 bytes from the start of the file into the record;
// returns how many were read.
qint64 LeerConfiguracion(const QString& ruta, DatosConfiguracion& datos);

// Keeps a file about to be replaced by the defaults as ruta + ".bak".
void GuardarCopiaDeSeguridad(const QString& ruta);

// Creates the directory with its parents; the result is not tested.
void CrearDirectorioDe(const QString& ruta);

} // namespace teclavia
