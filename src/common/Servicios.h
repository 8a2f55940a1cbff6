// What the main window needs from outside the program: the sound output,
// the browser, the program's end, where messages go, and (for tests) which
// step of a file write fails. main.cpp hands the window the real ones;
// tests hand it fakes they can watch. Every one but the sound may be left
// empty, which stands for the real one.
#pragma once

#include "common/ErrorFichero.h"
#include "common/MostrarMensaje.h"
#include "common/Pitido.h"

#include <QUrl>
#include <functional>

namespace teclavia {

// Opens a web address in the user's browser; false when no browser could
// be started. The real one is about/AbridorEnlaces.h's AbrirEnlace.
using AbridorEnlaces = std::function<bool(const QUrl& direccion)>;

// Ends the program when the login is given up. The real one
// (users/FinPrograma.h's TerminarPrograma) never returns; one put by a test may.
using FinPrograma = std::function<void()>;

struct Servicios {
    SalidaSonido& sonido;              // outlives the window
    AbridorEnlaces abrirEnlace{};      // empty: the desktop's browser
    FinPrograma terminar{};            // empty: ends the process at once
    ObservadorMensajes mensajes{};     // empty: message boxes
    InyectorFallos fallos{};           // empty: no file-write step fails
};

} // namespace teclavia
