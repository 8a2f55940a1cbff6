// The key presses that type a Windows-1252 text on a Spanish keyboard:
// virtual key and modifiers, dead keys first where a letter needs one.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace pruebas {

struct PulsacionTecla {
    std::uint16_t codigo;
    std::uint8_t modificadores;
};
std::vector<PulsacionTecla> TeclasPara(const QByteArray& texto);

} // namespace pruebas
