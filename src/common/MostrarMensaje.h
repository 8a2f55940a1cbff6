// The program's message box: up to five texts (Windows-1252), the empty ones
// left out, a blank line between the others, the application's title as
// caption and one OK button. Also the box of the application's general error
// report, for failures that end an operation.
#pragma once

#include <QByteArray>
#include <QString>

namespace teclavia {

void MostrarMensaje(const QByteArray& t1, const QByteArray& t2 = {}, const QByteArray& t3 = {},
                    const QByteArray& t4 = {}, const QByteArray& t5 = {});

// Error box with the error icon; a text ending in a letter or digit gets a
// full stop, as the application's general error handler words it.
void MostrarError(const QString& texto);

// Seam for long unattended runs: when set, receives each message's text
// instead of showing a box.
using ObservadorMensajes = void (*)(const QString& texto);
void EstablecerObservadorMensajes(ObservadorMensajes observador);

} // namespace teclavia
