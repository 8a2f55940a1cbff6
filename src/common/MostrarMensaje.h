// The program's message box: up to five texts, the empty ones left out, a
// blank line between the others, the application's title as caption and one
// OK button. Also the box of the application's general error report, for
// failures that end an operation.
#pragma once

#include <QString>
#include <functional>

namespace teclavia {

// Seam for tests and long unattended runs: when set, receives each
// message's text instead of a box being shown. The windows that show
// messages take it in their constructors.
using ObservadorMensajes = std::function<void(const QString& texto)>;

void MostrarMensaje(const ObservadorMensajes& observador, const QString& t1, const QString& t2 = {},
                    const QString& t3 = {}, const QString& t4 = {}, const QString& t5 = {});

// Error box with the error icon; a text ending in a letter or digit gets a
// full stop, as the application's general error handler words it.
void MostrarError(const ObservadorMensajes& observador, const QString& texto);

// An error that the learner may answer by trying again: "Reintentar" (the
// default) or "Cerrar". Returns true for trying again; an observer receives
// the text and the answer is "Cerrar".
bool PreguntarReintentar(const ObservadorMensajes& observador, const QString& texto);

} // namespace teclavia
