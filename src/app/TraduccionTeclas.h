// Platform layer for keys: turns a Qt key event into the virtual key codes
// and shift state of a Spanish keyboard, by the physical key pressed, so the
// program gives Spanish characters whatever layout the desktop has set.
// X11 and Wayland report the evdev code + 8 as native scan code; Windows
// reports the virtual key itself. Synthetic events without a native code
// fall back on Qt's key where that is unambiguous.
#pragma once

#include <QVarLengthArray>
#include <cstdint>

class QKeyEvent;

namespace teclavia {

constexpr int kEvdevAltDerecho = 100; // the physical right Alt: AltGr
constexpr std::uint16_t kCodigoDesconocido = 255; // a key outside every table

// Virtual key of a physical key by its evdev code; 0 for keys we don't know.
std::uint16_t CodigoVirtualDeEvdev(int evdev);

// The physical key of a virtual key: the first evdev code that gives it;
// 0 for none.
int EvdevDeCodigoVirtual(std::uint16_t codigo);

// Virtual key for a Qt key on a Spanish layout; 0 when ambiguous or unknown.
std::uint16_t CodigoVirtualDeQt(int qtKey);

struct EventoVirtual {
    std::uint16_t codigo;
    std::uint8_t modificadores; // ModificadorTecla bits
};

class TraductorTeclas {
public:
    enum class Plataforma { Linux, Windows };
    explicit TraductorTeclas(Plataforma plataforma) : plataforma_(plataforma) {}

    // The platform the running application is on.
    static Plataforma PlataformaActual();

    // 0 to 2 virtual events (the right Alt gives Control and Alt).
    QVarLengthArray<EventoVirtual, 2> Traducir(const QKeyEvent& evento, bool pulsada);

    bool altGrPulsada() const { return altGr_; }
    void SoltarAltGr() { altGr_ = false; } // its release went elsewhere
    static bool EsAltDerecho(const QKeyEvent& evento);

private:
    Plataforma plataforma_;
    bool altGr_ = false;
};

} // namespace teclavia
