// A failing file operation: it ends the operation in progress and carries
// the system's text for the error up to the command that started it.
#pragma once

#include <QString>
#include <stdexcept>

namespace teclavia {

class ErrorFichero : public std::runtime_error {
public:
    explicit ErrorFichero(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Test seam: when set, called before each step of a file write with the
// step's name; returning true makes that step fail as the system would.
using InyectorFallos = bool (*)(const char* paso);
void EstablecerInyectorFallos(InyectorFallos inyector);
bool FalloInyectado(const char* paso);

} // namespace teclavia
