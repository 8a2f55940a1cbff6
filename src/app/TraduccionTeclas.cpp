/*
 * Translates Qt key events into virtual key codes paired with a byte of Shift, Control and Alt
 * flags. On Windows, Qt's native virtual key passes straight through; elsewhere the native scan
 * code less 8 indexes a compile-time table by evdev code, with Qt's key enum as fallback. The
 * right Alt becomes a Control and a Menu event, and altGr_, set on its press and cleared on its
 * release, adds Control and Alt to every key translated in between. A key with no code is still
 * reported, as kCodigoDesconocido.
 */
#include "app/TraduccionTeclas.h"

#include "app/TablaTeclas.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>

namespace teclavia {
namespace {

// The index is the evdev code and the value the virtual key code; entries left unset stay 0, which
// Traducir reports as an unknown key.
constexpr std::array<std::uint16_t, 128> TablaEvdev()
{
    std::array<std::uint16_t, 128> t{};
    t[1] = vk::Escape;
    const char numeros[] = "1234567890";
    // Digits and letters map to their own ASCII codes: evdev 2 gives '1' (49) and evdev 11 gives
    // '0' (48).
    for (int i = 0; i < 10; ++i)
        t[2 + i] = static_cast<std::uint16_t>(numeros[i]);
    t[12] = vk::Oem4;   // right of 0: ' ?
    t[13] = vk::Oem6;   // ¡ ¿
    t[14] = vk::Back;
    t[15] = vk::Tab;
    const char fila1[] = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i)
        t[16 + i] = static_cast<std::uint16_t>(fila1[i]);
    t[26] = vk::Oem1;   // right of P: dead grave / circumflex
    t[27] = vk::OemPlus;
    t[28] = vk::Return;
    // Left and right Control (29 and 97) and Shift (42 and 54) share one code, as do Return and
    // keypad Enter, so the two sides cannot be told apart.
    t[29] = vk::Control;
    const char fila2[] = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i)
        t[30 + i] = static_cast<std::uint16_t>(fila2[i]);
    t[39] = vk::Oem3;   // right of L: ñ
    t[40] = vk::Oem7;   // right of ñ: dead acute / diaeresis
    t[41] = vk::Oem5;   // left of 1: º ª
    t[42] = vk::Shift;
    t[43] = vk::Oem2;   // ç
    const char fila3[] = "ZXCVBNM";
    for (int i = 0; i < 7; ++i)
        t[44 + i] = static_cast<std::uint16_t>(fila3[i]);
    t[51] = vk::OemComma;
    t[52] = vk::OemPeriod;
    t[53] = vk::OemMinus;
    t[54] = vk::Shift;
    t[55] = 106;        // keypad *
    t[56] = vk::Menu;
    t[57] = vk::Space;
    t[58] = vk::Capital;
    for (int i = 0; i < 10; ++i)
        t[59 + i] = static_cast<std::uint16_t>(112 + i); // F1..F10
    t[69] = 144;        // Num Lock
    t[70] = 145;        // Scroll Lock
    const std::uint16_t teclado[] = {103, 104, 105, 109, 100, 101, 102, 107, 97, 98, 99, 96, 110};
    for (int i = 0; i < 13; ++i)
        t[71 + i] = teclado[i];
    t[86] = vk::Oem102; // ISO key left of Z: < >
    t[87] = 122;        // F11
    t[88] = 123;        // F12
    t[96] = vk::Return; // keypad Enter
    t[97] = vk::Control;
    t[98] = 111;        // keypad /
    t[99] = 44;         // Print Screen
    t[102] = 36;        // Home
    t[103] = 38;        // Up
    t[104] = 33;        // Page Up
    t[105] = 37;        // Left
    t[106] = 39;        // Right
    t[107] = 35;        // End
    t[108] = 40;        // Down
    t[109] = 34;        // Page Down
    t[110] = 45;        // Insert
    t[111] = 46;        // Delete
    t[119] = 19;        // Pause
    t[125] = 91;        // left logo key
    t[126] = 92;        // right logo key
    t[127] = 93;        // menu key
    return t;
}

constexpr auto kEvdev = TablaEvdev();

std::uint8_t ModificadoresQt(Qt::KeyboardModifiers m)
{
    std::uint8_t r = 0;
    if (m & Qt::ShiftModifier)
        r |= kMayus;
    if (m & Qt::ControlModifier)
        r |= kControl;
    if (m & Qt::AltModifier)
        r |= kAlt;
    return r;
}

} // namespace

// Returns 0 for zero, negative and out-of-range codes, such as 128, as well as for unset entries.
std::uint16_t CodigoVirtualDeEvdev(int evdev)
{
    if (evdev <= 0 || evdev >= int(kEvdev.size()))
        return 0;
    return kEvdev[std::size_t(evdev)];
}

// A linear search from 1 returns the first match, so for shared codes the lower evdev wins:
// vk::Shift gives 42, vk::Control 29 and vk::Return 28.
int EvdevDeCodigoVirtual(std::uint16_t codigo)
{
    for (std::size_t evdev = 1; evdev < kEvdev.size(); ++evdev)
        if (kEvdev[evdev] == codigo)
            return int(evdev);
    return 0;
}

// Used for events without a usable scan code: Qt's letter and digit keys already equal the
// uppercase ASCII codes, and shifted characters map back to the key that types them, as
// Key_Question to Oem4, like evdev 12.
std::uint16_t CodigoVirtualDeQt(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<std::uint16_t>(k);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<std::uint16_t>(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<std::uint16_t>(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_CapsLock: return vk::Capital;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_Dead_Grave:
    case Qt::Key_Dead_Circumflex: return vk::Oem1;
    case Qt::Key_Plus:
    case Qt::Key_Asterisk: return vk::OemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon: return vk::OemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return vk::OemMinus;
    case Qt::Key_Period:
    case Qt::Key_Colon: return vk::OemPeriod;
    case Qt::Key_Ccedilla: return vk::Oem2;
    case Qt::Key_Ntilde: return vk::Oem3;
    case Qt::Key_Apostrophe:
    case Qt::Key_Question: return vk::Oem4;
    case Qt::Key_masculine:
    case Qt::Key_ordfeminine: return vk::Oem5;
    case Qt::Key_exclamdown:
    case Qt::Key_questiondown: return vk::Oem6;
    case Qt::Key_Dead_Acute:
    case Qt::Key_Dead_Diaeresis: return vk::Oem7;
    case Qt::Key_Less:
    case Qt::Key_Greater: return vk::Oem102;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

TraductorTeclas::Plataforma TraductorTeclas::PlataformaActual()
{
    return QGuiApplication::platformName() == QLatin1String("windows") ? Plataforma::Windows
                                                                       : Plataforma::Linux;
}

bool TraductorTeclas::EsAltDerecho(const QKeyEvent& e)
{
    // The right Alt is recognised by its evdev code plus 8; with no scan code at all, Qt's own
    // Key_AltGr is the sign.
    return e.nativeScanCode() == quint32(kEvdevAltDerecho + 8) ||
           (e.nativeScanCode() == 0 && e.key() == Qt::Key_AltGr);
}

QVarLengthArray<EventoVirtual, 2> TraductorTeclas::Traducir(const QKeyEvent& e, bool pulsada)
{
    QVarLengthArray<EventoVirtual, 2> r;
    std::uint8_t mods = ModificadoresQt(e.modifiers());

    // On Windows the native virtual key is used as it is and no AltGr state is kept; a zero
    // virtual key falls through to the evdev path.
    if (plataforma_ == Plataforma::Windows && e.nativeVirtualKey() != 0) {
        r.append({static_cast<std::uint16_t>(e.nativeVirtualKey()), mods});
        return r;
    }

    // Pressing AltGr with Shift held yields Control and then Menu, both with Shift, Control and
    // Alt; releasing it yields both with Shift only.
    if (EsAltDerecho(e)) {
        altGr_ = pulsada;
        // Held AltGr is Control with Alt; its press and release are theirs.
        const std::uint8_t m = pulsada ? std::uint8_t((mods & kMayus) | kControl | kAlt)
                                       : std::uint8_t(mods & kMayus);
        r.append({vk::Control, m});
        r.append({vk::Menu, m});
        return r;
    }
    // Every key between AltGr's press and release carries Control and Alt, whatever Qt reported.
    if (altGr_)
        mods |= kControl | kAlt;

    std::uint16_t codigo = 0;
    // Scan codes of 8 or less carry no evdev code; a scan code above 8 that the table lacks yields
    // 0 and does not fall back to Qt's key.
    if (e.nativeScanCode() > 8)
        codigo = CodigoVirtualDeEvdev(int(e.nativeScanCode()) - 8);
    else
        codigo = CodigoVirtualDeQt(e.key());
    // Keys we can't name still count as "some other key": they drop a dead key.
    r.append({codigo != 0 ? codigo : kCodigoDesconocido, mods});
    return r;
}

} // namespace teclavia
