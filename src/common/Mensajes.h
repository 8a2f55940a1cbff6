// The joining rule of the program's message boxes: up to five texts, the
// empty ones left out, the rest separated by a blank line.
#pragma once

#include <QByteArray>

namespace teclavia {

QByteArray UnirMensaje(const QByteArray& t1, const QByteArray& t2 = {},
                       const QByteArray& t3 = {}, const QByteArray& t4 = {},
                       const QByteArray& t5 = {});

// Headings of error and warning messages (Windows-1252 bytes).
QByteArray CabeceraError();
QByteArray CabeceraAtencion();

} // namespace teclavia
