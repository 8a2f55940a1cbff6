// The joining rule of the program's message boxes: up to five texts, the
// empty ones left out, the rest separated by a blank line.
#pragma once

#include <QString>

namespace teclavia {

QString UnirMensaje(const QString& t1, const QString& t2 = {}, const QString& t3 = {},
                    const QString& t4 = {}, const QString& t5 = {});

// Headings of error and warning messages.
QString CabeceraError();
QString CabeceraAtencion();

} // namespace teclavia
