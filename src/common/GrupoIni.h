// One group of an INI file replaced as text, the rest of the file kept byte
// for byte: the options file holds the settings of more than one part of
// the program, each writing only its own group.
#pragma once

#include <QByteArray>

namespace teclavia {

// 'ini' with the group [grupo] (its header and lines up to the next group)
// replaced by 'lineas' (each ending in '\n'); appended when it was not there.
QByteArray PonerGrupoIni(const QByteArray& ini, const QByteArray& grupo, const QByteArray& lineas);

} // namespace teclavia
