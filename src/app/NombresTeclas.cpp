/*
 * Turns a key panel's object name into the name a screen reader speaks. It tries three steps in
 * order: a fixed table of keys whose caption is not their name, then rules read from the object
 * name itself, then a small table of keypad digits. A name that none of the steps matches gives an
 * empty string.
 */
#include "app/NombresTeclas.h"

#include <span>

namespace teclavia {
namespace {

// One table row: the panel's object name and its spoken name as UTF-8 bytes, converted only when
// found.
struct NombreTecla {
    std::string_view panel;
    const char* nombre; // UTF-8
};

// Keys whose caption is not what one calls them, or that have none.
constexpr NombreTecla kNombres[] = {
    {"btnESC", "Escape"}, {"btnImprPant", "Imprimir pantalla"}, {"btnBloqDespl", "Bloq. Despl."},
    {"Panel77", "Pausa"}, {"btnPrimero", "º"}, {"btnComilla", "Apóstrofo"}, {"btnAdmiracion", "¡"},
    {"btnBorrar", "Retroceso"}, {"Panel78", "Insertar"}, {"Panel79", "Inicio"}, {"btnRePag", "Re. Pág."},
    {"btnBloqNum", "Bloq. Num."}, {"Panel93", "Barra del teclado numérico"},
    {"Panel94", "Asterisco del teclado numérico"}, {"Panel95", "Menos del teclado numérico"},
    {"btnTabulador", "Tabulador"}, {"btnAcentoAbierto", "Acento grave"}, {"btnMas", "Más"},
    {"btnIntro", "Intro"}, {"Panel81", "Suprimir"}, {"Panel82", "Fin"}, {"btnAvPag", "Av. Pág."},
    {"Panel105", "Más del teclado numérico"}, {"btnBloqMayus", "Bloq. Mayús"}, {"btnAcento", "Acento agudo"},
    {"btnEnye", "Ñ"}, {"btnCeTrencada", "Ç"},
    {"btnMayusculasIzq", "Mayúsculas izquierda"}, {"btnMenor", "Menor que"}, {"btnComa", "Coma"},
    {"btnPunto", "Punto"}, {"btnMenos", "Guion"}, {"btnMayusculasDer", "Mayúsculas derecha"},
    {"Panel88", "Flecha arriba"}, {"Panel106", "Intro del teclado numérico"},
    {"btnControlIzq", "Control izquierda"}, {"Panel52", "Super izquierda"}, {"btnAlt", "Alt"},
    {"btnEspacio", "Espacio"}, {"Panel55", "Alt Gr"}, {"Panel56", "Super derecha"},
    {"btnMenuRaton", "Menú"}, {"btnControlDer", "Control derecha"}, {"Panel84", "Flecha izquierda"},
    {"Panel85", "Flecha abajo"}, {"Panel86", "Flecha derecha"}, {"btnPuntoNum", "Ins del teclado numérico"},
};

// A linear search in which the first matching row wins; no match gives an empty string, which
// callers read as not found.
QString Buscar(std::span<const NombreTecla> tabla, std::string_view panel)
{
    for (const NombreTecla& n : tabla)
        if (n.panel == panel)
            return QString::fromUtf8(n.nombre);
    return {};
}

} // namespace

QString NombreHabladoTecla(std::string_view panel)
{
    // The fixed table goes first, so btnMas, six characters long, says "Más" rather than the "Mas"
    // that the prefix rule would give.
    if (QString n = Buscar(kNombres, panel); !n.isEmpty())
        return n;
    // Letters, digits and function keys are called what they show; the
    // keypad's digits say where they are.
    if (panel.starts_with("btn") && panel.size() > 3 && panel.size() <= 6) {
        const std::string_view resto = panel.substr(3);
        return QString::fromLatin1(resto.data(), qsizetype(resto.size()));
    }
    // Seven characters ending in "Num": the fourth character, followed by " del teclado numérico".
    if (panel.starts_with("btn") && panel.ends_with("Num") && panel.size() == 7)
        return QString(QLatin1Char(panel[3])) + QStringLiteral(" del teclado numérico");
    // The keypad's digits without a name of their own: Panel97 is 8, and so on.
    constexpr NombreTecla kTeclado[] = {{"Panel97", "8"}, {"Panel100", "5"}, {"Panel103", "2"}};
    if (QString n = Buscar(kTeclado, panel); !n.isEmpty())
        return n + QStringLiteral(" del teclado numérico");
    return {};
}

} // namespace teclavia
