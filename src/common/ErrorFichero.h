// A failing file operation: it ends the operation in progress and carries
// up to the command that started it the whole message for the learner (in
// Spanish: what failed, on which file, what was kept), the system's error
// number and the step of a write that failed.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace teclavia {

class ErrorFichero : public std::runtime_error {
public:
    // Renombrar: the old file could not be replaced (the rename failed, or
    // the file is one the learner may not write).
    enum class Paso { Otro, Crear, Escribir, Sellar, Renombrar };
    explicit ErrorFichero(const QString& texto, int numero = 0, Paso paso = Paso::Otro)
        : std::runtime_error(texto.toStdString()), numero_(numero), paso_(paso)
    {
    }
    QString texto() const { return QString::fromStdString(what()); }
    int numero() const { return numero_; } // errno, 0 when the system gave none
    Paso paso() const { return paso_; }

private:
    int numero_;
    Paso paso_;
};

// The system's reason for an error number, in Spanish where the program
// knows it (starting in lower case, without a full stop); the system's own
// text otherwise.
QString RazonSistema(int numero);

// Test seam, handed to the functions that write files: called before each
// step of a write with the step's name; a nonzero answer makes that step
// fail as the system would, with that error number. Empty: no step fails.
using InyectorFallos = std::function<int(const char* paso)>;

// The error number the seam gives for that step; 0 when it goes ahead.
inline int FalloInyectado(const InyectorFallos& inyector, const char* paso)
{
    return inyector ? inyector(paso) : 0;
}

} // namespace teclavia
