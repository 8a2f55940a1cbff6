// Opening a web address in the user's browser, behind a seam so that tests
// can put a launcher of their own (one that fails, say).
#pragma once

#include <QUrl>

namespace teclavia {

// Returns false when no browser could be started.
using AbridorEnlaces = bool (*)(const QUrl& direccion);

bool AbrirEnlace(const QUrl& direccion);
// nullptr: back to the desktop's default browser.
void EstablecerAbridorEnlaces(AbridorEnlaces abridor);

} // namespace teclavia
