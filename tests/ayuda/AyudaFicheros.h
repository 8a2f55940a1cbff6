// Helpers of every suite that touches files, with no window: whole files
// as bytes, an operation run as an ordinary user, and injected write faults.
#pragma once

#include "common/ErrorFichero.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace pruebas {

// A fault injector that makes the step of a file write with this name fail
// as the system would, with that error number (see common/ErrorFichero.h).
teclavia::InyectorFallos FallarEnPaso(const QByteArray& paso, int numero);

// Whole files as bytes.
QByteArray LeerFichero(const QString& ruta);
bool EscribirFichero(const QString& ruta, const QByteArray& bytes);

// Runs 'operacion' in a child process that has given up root, since file
// permissions bind only ordinary users. Returns its exit status: the
// operation's result, 1 when it threw ErrorFichero (whose text lands in
// *error), 3 when there is no user "nobody", -1 when it died.
int ComoNadie(const std::function<int()>& operacion, QString* error = nullptr);

// Hands a directory to the user of ComoNadie (when running as root), so
// that user may write there; the permission bits stay as they are.
bool DarANadie(const QString& ruta);

} // namespace pruebas
