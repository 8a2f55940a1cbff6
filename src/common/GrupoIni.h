// One group of an INI file replaced as text, the rest of the file kept byte
// for byte: the options file holds the settings of more than one part of
// the program, each writing only its own group.
#pragma once

#include "common/ErrorFichero.h"

#include <QByteArray>
#include <QString>

namespace teclavia {

// 'ini' with the group [grupo] (its header and lines up to the next group)
// replaced by 'lineas' (each ending in '\n'); appended when it was not there.
QByteArray PonerGrupoIni(const QByteArray& ini, const QByteArray& grupo, const QByteArray& lineas);

// The file at 'ruta' with that group replaced, through the atomic writer;
// 'que' names the settings in its messages. A file that is there but cannot
// be read is left as it is (ErrorFichero), since the other groups would go.
void GuardarGrupoIni(const QString& ruta, const QByteArray& grupo, const QByteArray& lineas, const QString& que,
                     const InyectorFallos& fallos);

} // namespace teclavia
