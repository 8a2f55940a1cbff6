// What one key press produces on a Spanish keyboard, worked out by the
// program itself from the virtual key code, the shift state, its own Caps
// Lock flag and a pending dead key. Pure: no window, no Qt event.
#pragma once

#include <cstdint>
#include <string>

namespace teclavia {

// Virtual key codes (Windows numbering) that the table names.
namespace vk {
constexpr std::uint16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                        Capital = 20, Escape = 27, Space = 32, Oem1 = 186, OemPlus = 187,
                        OemComma = 188, OemMinus = 189, OemPeriod = 190, Oem2 = 191, Oem3 = 192,
                        Oem4 = 219, Oem5 = 220, Oem6 = 221, Oem7 = 222, Oem102 = 226;
}

// Shift state: the modifiers held during the event.
enum ModificadorTecla : std::uint8_t { kMayus = 1, kControl = 2, kAlt = 4 };

// The rules compare the shift state with exactly three sets.
enum class Desplazamiento { Ninguno, Mayus, AltGr, Otro };
Desplazamiento ClasificarDesplazamiento(std::uint8_t modificadores);

// Dead-key characters (Windows-1252).
constexpr char kAcentoGrave = '\x60', kCircunflejo = '\x5E', kAcentoAgudo = '\xB4',
               kDieresis = '\xA8';

struct ResultadoTecla {
    std::string texto;         // 0, 1 or 2 single-byte characters
    char acentoPendiente = 0;  // 0 when no dead key waits
    bool bloqMayus = false;    // the Caps Lock flag after the key
    bool sonar = false;        // the key asks for a click
};

ResultadoTecla CalcularTecla(std::uint16_t codigo, std::uint8_t modificadores, bool bloqMayus,
                             char acentoPendiente);

// Whether a key code asks for the click (independent of text and state).
bool TeclaSuena(std::uint16_t codigo);

} // namespace teclavia
