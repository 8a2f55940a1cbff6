// What the main window needs from outside the program: the sound output,
// the browser, the program's end, where messages go, and (for tests) which
// step of a file write fails. main.cpp hands
// the window the real ones; tests hand it fakes they can watch.
#pragma once

#include "about/AbridorEnlaces.h"
#include "common/ErrorFichero.h"
#include "common/MostrarMensaje.h"
#include "common/Pitido.h"
#include "users/FinPrograma.h"

namespace teclavia {

struct Servicios {
    SalidaSonido& sonido;                     // outlives the window
    AbridorEnlaces abrirEnlace = AbrirEnlace; // the desktop's browser
    FinPrograma terminar = TerminarPrograma;  // ends the process at once
    ObservadorMensajes mensajes{};            // empty: message boxes
    InyectorFallos fallos{};                  // empty: no file-write step fails
};

} // namespace teclavia
