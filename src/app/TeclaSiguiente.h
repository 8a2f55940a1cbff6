// The key a learner presses next, worked out backwards from the key table:
// for a character and the state of the practice (Caps Lock, a pending dead
// key), the presses that type it, the dead key first where it takes one,
// and the on-screen panels that show the first of them with its modifier
// (Shift on the other hand, or AltGr). Pure: no window.
#pragma once

#include <cstdint>
#include <vector>

namespace teclavia {

struct PulsacionGuia {
    std::uint16_t tecla = 0;          // virtual key code
    std::uint8_t modificadores = 0;   // ModificadorTecla bits
    bool operator==(const PulsacionGuia&) const = default;
};

// The presses that type 'c' from this state, in order; empty when no key
// of the Spanish keyboard gives it. With a dead key pending, the press that
// completes it.
std::vector<PulsacionGuia> TeclasParaCaracter(unsigned char c, bool bloqMayus, char acentoPendiente);

// Which hand strikes a key panel, by where it sits on the keyboard.
bool DeLaManoIzquierda(const char* panel);

// The panels that show one press: the key's panel, and Shift (the one of
// the other hand) or AltGr with it.
std::vector<const char*> PanelesDePulsacion(const PulsacionGuia& p);

} // namespace teclavia
