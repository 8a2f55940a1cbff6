// The "Mi progreso" window lives in a module of its own, loaded the first
// time the learner opens it, so that the charts library costs the program's
// start nothing. This is all the program and the module share.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace teclavia {

struct PeticionProgreso {
    QString rutaHistorial; // historial.sqlite
    QString usuario;       // as the history names the learner; empty: nobody
};

// The window, not yet shown; or nullptr with the learner's message in *error.
using CrearVentanaProgreso = QDialog* (*)(QWidget* padre, const PeticionProgreso& peticion, QString* error);

inline constexpr char kFuncionProgreso[] = "teclavia_ventana_progreso";
inline constexpr char kModuloProgreso[] = "teclavia-progreso.so";

} // namespace teclavia
