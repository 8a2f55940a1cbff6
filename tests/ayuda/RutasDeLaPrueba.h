#pragma once
// Where this build keeps what the suites use, fixed when it is configured.
// They live in one small file of their own so that no suite's source holds
// a path of the build: a compiler cache then serves the suites to a clone
// anywhere, and only this file is compiled again.
#include <QString>

namespace pruebas {

QString RutaFuentes();        // the source tree
QString RutaBinarios();       // the build tree
QString RutaPrograma();       // the program built
QString RutaGenerador();      // the catalogue generator built
QString RutaModuloProgreso(); // the "Mi progreso" module built
QString RutaPaquetes();       // where the Debian package is made

} // namespace pruebas
