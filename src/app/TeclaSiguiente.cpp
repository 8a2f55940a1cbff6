#include "app/TeclaSiguiente.h"

#include "app/DisposicionTeclado.h"
#include "app/TablaTeclas.h"

#include <array>
#include <cstring>
#include <optional>

namespace teclavia {
namespace {

// Every key that can type something, the plainest first, so the search
// finds the press a teacher would show (the Return key before anything
// else that might give a carriage return).
constexpr std::array<std::uint16_t, 49> kTeclasGuiadas = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q',
    'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', '6', '7',
    '8', '9', vk::Space, vk::Return, vk::Oem1, vk::OemPlus, vk::OemComma, vk::OemMinus,
    vk::OemPeriod, vk::Oem2, vk::Oem3, vk::Oem4, vk::Oem5, vk::Oem6, vk::Oem7};
constexpr std::array<std::uint8_t, 4> kModificadores = {0, kMayus, kControl | kAlt, kMayus | kControl | kAlt};

std::optional<PulsacionGuia> UnaPulsacion(unsigned char c, bool bloqMayus, char acento)
{
    for (std::uint8_t m : kModificadores)
        for (std::uint16_t t : kTeclasGuiadas) {
            const ResultadoTecla r = CalcularTecla(t, m, bloqMayus, acento);
            if (r.texto.size() == 1 && static_cast<unsigned char>(r.texto[0]) == c)
                return PulsacionGuia{t, m};
        }
    // The ISO key left of Z.
    for (std::uint8_t m : kModificadores) {
        const ResultadoTecla r = CalcularTecla(vk::Oem102, m, bloqMayus, acento);
        if (r.texto.size() == 1 && static_cast<unsigned char>(r.texto[0]) == c)
            return PulsacionGuia{vk::Oem102, m};
    }
    return std::nullopt;
}

using Tabla = std::array<std::vector<PulsacionGuia>, 256>;

// Every character one press gives, then every one a dead key and a second
// press give; the first way found for a character stays (plainest first).
Tabla HacerTabla(bool bloqMayus)
{
    Tabla t;
    std::vector<PulsacionGuia> todas;
    for (std::uint8_t m : kModificadores) {
        for (std::uint16_t k : kTeclasGuiadas)
            todas.push_back({k, m});
        todas.push_back({vk::Oem102, m});
    }
    std::vector<std::pair<PulsacionGuia, char>> muertas;
    for (const PulsacionGuia& p : todas) {
        const ResultadoTecla r = CalcularTecla(p.tecla, p.modificadores, bloqMayus, 0);
        if (r.texto.size() == 1 && t[static_cast<unsigned char>(r.texto[0])].empty())
            t[static_cast<unsigned char>(r.texto[0])] = {p};
        if (r.texto.empty() && r.acentoPendiente != 0)
            muertas.push_back({p, r.acentoPendiente});
    }
    for (const auto& [muerta, acento] : muertas)
        for (const PulsacionGuia& p : todas) {
            const ResultadoTecla r = CalcularTecla(p.tecla, p.modificadores, bloqMayus, acento);
            if (r.texto.size() == 1 && t[static_cast<unsigned char>(r.texto[0])].empty())
                t[static_cast<unsigned char>(r.texto[0])] = {muerta, p};
        }
    return t;
}

} // namespace

std::vector<PulsacionGuia> TeclasParaCaracter(unsigned char c, bool bloqMayus, char acentoPendiente)
{
    if (acentoPendiente == 0) {
        // Worked out once per character and Caps Lock state: typing asks
        // for it at every key.
        static const std::array<Tabla, 2> tablas = {HacerTabla(false), HacerTabla(true)};
        return tablas[bloqMayus ? 1 : 0][c];
    }
    if (auto p = UnaPulsacion(c, bloqMayus, acentoPendiente))
        return {*p};
    // The pending dead key gives nothing with this character: whatever
    // comes now types the accent too; the key of the character alone.
    if (auto p = UnaPulsacion(c, bloqMayus, 0))
        return {*p};
    return {};
}

// Left of the gap between T and Y (and their rows' matching keys) is the
// left hand.
bool DeLaManoIzquierda(const char* panel)
{
    static const int frontera = [] {
        int t = 0, y = 0;
        for (const DefinicionTecla& d : TeclasDelTeclado()) {
            if (std::strcmp(d.nombre, "btnT") == 0)
                t = d.rect.center().x();
            if (std::strcmp(d.nombre, "btnY") == 0)
                y = d.rect.center().x();
        }
        return (t + y) / 2;
    }();
    for (const DefinicionTecla& d : TeclasDelTeclado())
        if (std::strcmp(d.nombre, panel) == 0)
            return d.rect.center().x() < frontera;
    return false;
}

std::vector<const char*> PanelesDePulsacion(const PulsacionGuia& p)
{
    std::vector<const char*> paneles;
    const auto deTecla = PanelesDeCodigo(p.tecla);
    if (deTecla.empty())
        return paneles;
    paneles.push_back(deTecla.front());
    if ((p.modificadores & (kControl | kAlt)) == (kControl | kAlt))
        paneles.push_back("Panel55"); // AltGr
    if (p.modificadores & kMayus)
        paneles.push_back(DeLaManoIzquierda(deTecla.front()) ? "btnMayusculasDer" : "btnMayusculasIzq");
    return paneles;
}

} // namespace teclavia
