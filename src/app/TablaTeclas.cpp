/*
 * Works out one key press from scratch on each call. The caller keeps Caps Lock and the pending
 * dead key and passes them back on the next press. CalcularTecla classifies the modifiers and
 * handles special keys in a switch. It then handles letters through Letra and Componer, and other
 * keys through the CaracteresDe table.
 */
#include "app/TablaTeclas.h"

namespace teclavia {
namespace {

// The character of one key by shift class (0 = nothing).
struct Caracteres {
    char ninguno, mayus, altGr;
};

// Returns false for any code outside the table, so CalcularTecla goes on to drop a pending dead
// key.
bool CaracteresDe(std::uint16_t codigo, Caracteres* c)
{
    switch (codigo) {
    case '0': *c = {'0', '=', 0}; return true;
    case '1': *c = {'1', '!', '|'}; return true;
    case '2': *c = {'2', '"', '@'}; return true;
    case '3': *c = {'3', '\xB7', '#'}; return true;
    case '4': *c = {'4', '$', 0}; return true;
    case '5': *c = {'5', '%', 0}; return true;
    case '6': *c = {'6', '&', '\xAC'}; return true;
    case '7': *c = {'7', '/', 0}; return true;
    case '8': *c = {'8', '(', 0}; return true;
    case '9': *c = {'9', ')', 0}; return true;
    case vk::OemPlus: *c = {'+', '*', ']'}; return true;
    case vk::OemComma: *c = {',', ';', 0}; return true;
    case vk::OemMinus: *c = {'-', '_', 0}; return true;
    case vk::OemPeriod: *c = {'.', ':', 0}; return true;
    case vk::Oem4: *c = {'\'', '?', 0}; return true;
    case vk::Oem5: *c = {'\xBA', '\xAA', '\\'}; return true;
    case vk::Oem6: *c = {'\xA1', '\xBF', 0}; return true;
    case vk::Oem102: *c = {'<', '>', 0}; return true;
    default: return false;
    }
}

// Letter rule: lower or upper case by Shift and Caps Lock; nothing otherwise.
char Letra(char minuscula, char mayuscula, Desplazamiento d, bool bloqMayus)
{
    // Caps Lock inverts Shift: with both held, 'a' stays lower case. AltGr and any other set give
    // 0.
    if (d == Desplazamiento::Ninguno)
        return bloqMayus ? mayuscula : minuscula;
    if (d == Desplazamiento::Mayus)
        return bloqMayus ? minuscula : mayuscula;
    return 0;
}

// Composition of a dead key with a vowel; 0 when the pair does not compose.
char Componer(char acento, char letra)
{
    // Twelve vowels plus the terminating null; the loop reads only the twelve.
    static const char vocales[] = "aeiouyAEIOUY";
    // Rows: grave, circumflex, acute, diaeresis; columns as in vocales.
    static const char tabla[4][12] = {
        {'\xE0', '\xE8', '\xEC', '\xF2', '\xF9', 0, '\xC0', '\xC8', '\xCC', '\xD2', '\xD9', 0},
        {'\xE2', '\xEA', '\xEE', '\xF4', '\xFB', 0, '\xC2', '\xCA', '\xCE', '\xD4', '\xDB', 0},
        {'\xE1', '\xE9', '\xED', '\xF3', '\xFA', '\xFD', '\xC1', '\xC9', '\xCD', '\xD3', '\xDA', '\xDD'},
        {'\xE4', '\xEB', '\xEF', '\xF6', '\xFC', '\xFF', '\xC4', '\xCB', '\xCF', '\xD6', '\xDC', 0},
    };
    int fila;
    switch (acento) {
    case kAcentoGrave: fila = 0; break;
    case kCircunflejo: fila = 1; break;
    case kAcentoAgudo: fila = 2; break;
    case kDieresis: fila = 3; break;
    default: return 0;
    }
    // A 0 entry, as for grave with y, means the pair does not compose. A letter outside vocales
    // also gives 0.
    for (int i = 0; i < 12; ++i)
        if (vocales[i] == letra)
            return tabla[fila][i];
    return 0;
}

bool EsVocal(std::uint16_t codigo)
{
    return codigo == 'A' || codigo == 'E' || codigo == 'I' || codigo == 'O' || codigo == 'U' ||
           codigo == 'Y';
}

} // namespace

// Matches must be exact: Shift with AltGr, or Control alone, is Otro, which types nothing.
Desplazamiento ClasificarDesplazamiento(std::uint8_t m)
{
    if (m == 0)
        return Desplazamiento::Ninguno;
    if (m == kMayus)
        return Desplazamiento::Mayus;
    if (m == (kControl | kAlt))
        return Desplazamiento::AltGr;
    return Desplazamiento::Otro;
}

bool TeclaSuena(std::uint16_t c)
{
    return c == vk::Back || c == vk::Return || c == vk::Capital || c == vk::Escape ||
           c == vk::Space || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= vk::OemPlus && c <= vk::Oem3) || (c >= vk::Oem4 && c <= vk::Oem7) ||
           c == vk::Oem102;
}

ResultadoTecla CalcularTecla(std::uint16_t codigo, std::uint8_t modificadores, bool bloqMayus,
                             char acento)
{
    const Desplazamiento d = ClasificarDesplazamiento(modificadores);
    ResultadoTecla r;
    // The result starts as the unchanged state, so keys that return early keep Caps Lock and the
    // dead key as they were.
    r.bloqMayus = bloqMayus;
    r.acentoPendiente = acento;
    r.sonar = TeclaSuena(codigo);

    // A key that gives one character (or none) and combines with a pending dead key.
    auto combinar = [&](char propio) {
        // The pending accent goes first, then the key's own character. Acute pending followed by N
        // types two characters; a key with nothing of its own types the accent alone.
        if (acento)
            r.texto += acento;
        if (propio)
            r.texto += propio;
        r.acentoPendiente = 0;
    };

    switch (codigo) {
    // Backspace and Return drop a pending dead key without typing it.
    case vk::Back: r.texto = "\b"; r.acentoPendiente = 0; return r;
    case vk::Return: r.texto = "\r"; r.acentoPendiente = 0; return r;
    case vk::Shift:
    case vk::Control:
    case vk::Menu:
    case vk::Escape:
        return r; // nothing, the dead key waits on
    case vk::Capital:
        r.bloqMayus = !bloqMayus;
        return r;
    case vk::Space:
        // With a dead key pending, the space types that accent alone instead of a space.
        r.texto = acento ? std::string(1, acento) : std::string(" ");
        r.acentoPendiente = 0;
        return r;
    case vk::Oem1:
    case vk::Oem7: {
        const bool grave = codigo == vk::Oem1;
        // A second dead key replaces the first, which is lost untyped. Under Otro, the pending key
        // is cleared and nothing is typed.
        r.acentoPendiente = 0;
        if (d == Desplazamiento::Ninguno)
            r.acentoPendiente = grave ? kAcentoGrave : kAcentoAgudo;
        else if (d == Desplazamiento::Mayus)
            r.acentoPendiente = grave ? kCircunflejo : kDieresis;
        else if (d == Desplazamiento::AltGr)
            r.texto = grave ? "[" : "{";
        return r;
    }
    case vk::Oem2: // ç
        // AltGr gives the brace. Under Otro, Letra gives 0, and only a pending accent is typed.
        combinar(d == Desplazamiento::AltGr ? '}' : Letra('\xE7', '\xC7', d, bloqMayus));
        return r;
    case vk::Oem3: // ñ
        combinar(Letra('\xF1', '\xD1', d, bloqMayus));
        return r;
    default:
        break;
    }

    if (codigo >= 'A' && codigo <= 'Z') {
        // Converts ASCII upper case to lower case: 'A' (65) plus 32 is 'a' (97).
        const char letra = Letra(static_cast<char>(codigo + 32), static_cast<char>(codigo), d, bloqMayus);
        if (EsVocal(codigo)) {
            // With acute pending, E with no modifiers looks up row 2, column 1. When the pair does
            // not compose, the plain letter is typed and the accent is lost.
            const char compuesta = (acento && letra) ? Componer(acento, letra) : 0;
            r.texto = compuesta ? std::string(1, compuesta) : letra ? std::string(1, letra) : std::string();
            r.acentoPendiente = 0;
        } else {
            combinar(letra);
        }
        return r;
    }

    Caracteres c;
    if (CaracteresDe(codigo, &c)) {
        // Otro, as for Control alone, gives 0, so only a pending accent is typed.
        const char propio = d == Desplazamiento::Ninguno ? c.ninguno
                            : d == Desplazamiento::Mayus ? c.mayus
                            : d == Desplazamiento::AltGr ? c.altGr
                                                         : 0;
        combinar(propio);
        return r;
    }

    // Any other key: nothing, and a pending dead key is dropped.
    r.acentoPendiente = 0;
    return r;
}

} // namespace teclavia
