// The texts that present an exercise: the headline of the lesson bar, the
// display text with its paragraph marks, and the entries of the lesson list
// with the position read back from them. Pure functions; all but the shown
// headline are Windows-1252 bytes.
#pragma once

#include "lessons/Catalogo.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace teclavia {

// "Unidad Nº 1.     Lección Nº 1. <lesson title>     (Ejercicio Nº 1. <title>)"
QString TextoEncabezado(const Posicion& p);

// The catalogue text with « (171) before every carriage return.
QByteArray TextoVisible(std::string_view texto);

// Where the first 'escritos' characters of the catalogue text end in its
// display text: each carriage return before there adds its «.
int IndiceVisible(std::string_view texto, std::size_t escritos);

// "Unidad Nº u. Lección Nº l. Ejercicio Nº e. <exercise title>"
QByteArray TextoEntradaLista(const Posicion& p);

// Reads the position back from an entry: the digit after each "... Nº " and
// a second one when it is a digit too. Empty when a marker is missing.
std::optional<Posicion> PosicionDeEntrada(const QByteArray& entrada);

} // namespace teclavia
