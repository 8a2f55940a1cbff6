/*
 * Turns a byte string into the key presses a Spanish layout needs for it. Each byte is looked up
 * as a virtual key code plus modifiers. A byte that needs a dead key gets an extra entry for that
 * key first. Escribir sends each entry as one press and release, and a byte with no mapping aborts
 * the run.
 */
#include "ayuda/TeclasPara.h"

#include "app/TablaTeclas.h"

#include <QtGlobal>

namespace pruebas {

std::vector<PulsacionTecla> TeclasPara(const QByteArray& texto)
{
    using namespace teclavia;
    struct Tecla {
        std::uint16_t codigo;
        std::uint8_t mods;
        char acento; // dead key to press first (0: none)
        std::uint8_t modsAcento;
    };
    auto buscar = [](unsigned char c) -> Tecla {
        // Letter key codes are the upper-case letters, so lower case subtracts 32 and takes no
        // Shift: 'a' (97) gives 65, 'A'.
        if (c >= 'a' && c <= 'z') return {std::uint16_t(c - 32), 0, 0, 0};
        if (c >= 'A' && c <= 'Z') return {c, kMayus, 0, 0};
        if (c >= '0' && c <= '9') return {c, 0, 0, 0};
        switch (c) {
        case ' ': return {vk::Space, 0, 0, 0};
        case '\r': return {vk::Return, 0, 0, 0};
        case 0xF1: return {vk::Oem3, 0, 0, 0};
        case 0xE7: return {vk::Oem2, 0, 0, 0};
        case 0xC7: return {vk::Oem2, kMayus, 0, 0};
        case ',': return {vk::OemComma, 0, 0, 0};
        case ';': return {vk::OemComma, kMayus, 0, 0};
        case '.': return {vk::OemPeriod, 0, 0, 0};
        case ':': return {vk::OemPeriod, kMayus, 0, 0};
        case '-': return {vk::OemMinus, 0, 0, 0};
        case '_': return {vk::OemMinus, kMayus, 0, 0};
        case '\'': return {vk::Oem4, 0, 0, 0};
        case '?': return {vk::Oem4, kMayus, 0, 0};
        case 0xA1: return {vk::Oem6, 0, 0, 0};
        case 0xBF: return {vk::Oem6, kMayus, 0, 0};
        case 0xBA: return {vk::Oem5, 0, 0, 0};
        case 0xAA: return {vk::Oem5, kMayus, 0, 0};
        case '+': return {vk::OemPlus, 0, 0, 0};
        case '<': return {vk::Oem102, 0, 0, 0};
        case '>': return {vk::Oem102, kMayus, 0, 0};
        case '!': return {'1', kMayus, 0, 0};
        case '"': return {'2', kMayus, 0, 0};
        case 0xB7: return {'3', kMayus, 0, 0};
        case '$': return {'4', kMayus, 0, 0};
        case '%': return {'5', kMayus, 0, 0};
        case '&': return {'6', kMayus, 0, 0};
        case '/': return {'7', kMayus, 0, 0};
        case '(': return {'8', kMayus, 0, 0};
        case ')': return {'9', kMayus, 0, 0};
        case '=': return {'0', kMayus, 0, 0};
        // These characters are reached with Ctrl and Alt held together on a number or punctuation
        // key.
        case '@': return {'2', kControl | kAlt, 0, 0};
        case '|': return {'1', kControl | kAlt, 0, 0};
        case '[': return {vk::Oem1, kControl | kAlt, 0, 0};
        case ']': return {vk::OemPlus, kControl | kAlt, 0, 0};
        default: break;
        }
        // Accented vowels: a dead key, then the vowel.
        static const char* agudas = "\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA";
        static const char* graves = "\xE0\xE8\xEC\xF2\xF9\xC0\xC8\xCC\xD2\xD9";
        static const char* dieresis = "\xE4\xEB\xEF\xF6\xFC";
        static const char* vocales = "AEIOU";
        for (int i = 0; i < 10; ++i) {
            // The first five bytes of each accent table are lower case and the last five upper
            // case, which take Shift. i % 5 picks the vowel, so i = 7 gives 'I' with Shift.
            const std::uint8_t m = i < 5 ? 0 : kMayus;
            if (static_cast<unsigned char>(agudas[i]) == c) return {std::uint16_t(vocales[i % 5]), m, kAcentoAgudo, 0};
            if (static_cast<unsigned char>(graves[i]) == c) return {std::uint16_t(vocales[i % 5]), m, kAcentoGrave, 0};
        }
        // The dieresis table has lower case only; its dead key is pressed with Shift (modsAcento)
        // and the vowel without.
        for (int i = 0; i < 5; ++i)
            if (static_cast<unsigned char>(dieresis[i]) == c) return {std::uint16_t(vocales[i]), 0, kDieresis, kMayus};
        // qFatal ends the process, so the lambda never returns from here.
        qFatal("Escribir: no key for byte %d", int(c));
    };
    std::vector<PulsacionTecla> teclas;
    for (char ch : texto) {
        const Tecla t = buscar(static_cast<unsigned char>(ch));
        if (t.acento)
            teclas.push_back({t.acento == kAcentoGrave ? vk::Oem1 : vk::Oem7, t.modsAcento});
        teclas.push_back({t.codigo, t.mods});
    }
    return teclas;
}

} // namespace pruebas
