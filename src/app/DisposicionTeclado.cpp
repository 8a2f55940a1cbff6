/*
 * Holds the on-screen keyboard as constant tables and answers lookups on them. kTeclas places each
 * of the 105 panels in the keyboard panel's coordinates, kPintadas gives the finger for each
 * coloured key, and the small name arrays with kUnicos map a virtual key code to the panel names
 * it presses. Every lookup returns a span into these static arrays, so the names and definitions
 * stay valid for the whole run. Tables refer to panels by name only, so a name changed in one
 * table must change in the others.
 */
#include "app/DisposicionTeclado.h"

#include "app/TablaTeclas.h"

namespace teclavia {
namespace {

// Keys in a run sit at start + n * kPaso: btnF3 is at 69 + 2 * 32 = 133, leaving 2 px between 30
// px keys.
constexpr int kPaso = 32; // 30 px key and 2 px gap
// Most keys are 30 x 30; only the wider or taller keys pass their own size.
constexpr QRect R(int izq, int arriba, int ancho = 30, int alto = 30)
{
    return QRect(izq, arriba, ancho, alto);
}
// The picture box shared by every two-character key, 3 px in from the key's corner.
constexpr QRect kCajaSimbolo(3, 3, 22, 22);

using S = Simbolo;
// Rows run top to bottom at y 16, 64, 96, 128, 160 and 192, and keys left to right within a row.
// The tall keys (btnIntro, Panel105, Panel106) are 62 high, so from y 96 they end at 158 and from
// 160 at 222, covering two rows of 30 and the 2 px gap. For DosCaracteres keys, caracteres holds
// the unshifted then the shifted character; btnF and btnJ alone use the underlined large font.
const DefinicionTecla kTeclas[] = {
    // Row 16: Escape, function keys, the three system keys.
    {"btnESC", R(13, 16), "ESC"},
    {"btnF1", R(69, 16), "F1"}, {"btnF2", R(69 + kPaso, 16), "F2"},
    {"btnF3", R(69 + 2 * kPaso, 16), "F3"}, {"btnF4", R(69 + 3 * kPaso, 16), "F4"},
    {"btnF5", R(213, 16), "F5"}, {"btnF6", R(213 + kPaso, 16), "F6"},
    {"btnF7", R(213 + 2 * kPaso, 16), "F7"}, {"btnF8", R(213 + 3 * kPaso, 16), "F8"},
    {"btnF9", R(359, 16), "F9"}, {"btnF10", R(359 + kPaso, 16), "F10"},
    {"btnF11", R(359 + 2 * kPaso, 16), "F11"}, {"btnF12", R(359 + 3 * kPaso, 16), "F12"},
    {"btnImprPant", R(519, 16), "Imp"}, {"btnBloqDespl", R(519 + kPaso, 16), "Bloq"},
    {"Panel77", R(519 + 2 * kPaso, 16), "Pausa"},

    // Row 64: the number row.
    {"btnPrimero", R(13, 64), "", S::DosCaracteres, kCajaSimbolo, "ºª"},
    {"btn1", R(13 + 1 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "1!"},
    {"btn2", R(13 + 2 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "2\""},
    {"btn3", R(13 + 3 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "3·"},
    {"btn4", R(13 + 4 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "4$"},
    {"btn5", R(13 + 5 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "5%"},
    {"btn6", R(13 + 6 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "6&"},
    {"btn7", R(13 + 7 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "7/"},
    {"btn8", R(13 + 8 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "8("},
    {"btn9", R(13 + 9 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "9)"},
    {"btn0", R(13 + 10 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "0="},
    {"btnComilla", R(13 + 11 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "'?"},
    {"btnAdmiracion", R(13 + 12 * kPaso, 64), "", S::DosCaracteres, kCajaSimbolo, "¡¿"},
    {"btnBorrar", R(429, 64, 56, 30), "", S::Borrar, QRect(12, 12, 34, 12)},
    {"Panel78", R(519, 64), "Insert"}, {"Panel79", R(519 + kPaso, 64), "Inicio"},
    {"btnRePag", R(519 + 2 * kPaso, 64), "Re.Pg."},
    {"btnBloqNum", R(639, 64), "BloqNum"}, {"Panel93", R(639 + kPaso, 64), "/"},
    {"Panel94", R(639 + 2 * kPaso, 64), "*"}, {"Panel95", R(639 + 3 * kPaso, 64), "-"},

    // Row 96: Tab and the first row of letters.
    {"btnTabulador", R(13, 96, 43, 30), "", S::Tabulador, QRect(7, 7, 30, 17)},
    {"btnQ", R(58, 96), "Q"}, {"btnW", R(58 + 1 * kPaso, 96), "W"},
    {"btnE", R(58 + 2 * kPaso, 96), "E"}, {"btnR", R(58 + 3 * kPaso, 96), "R"},
    {"btnT", R(58 + 4 * kPaso, 96), "T"}, {"btnY", R(58 + 5 * kPaso, 96), "Y"},
    {"btnU", R(58 + 6 * kPaso, 96), "U"}, {"btnI", R(58 + 7 * kPaso, 96), "I"},
    {"btnO", R(58 + 8 * kPaso, 96), "O"}, {"btnP", R(58 + 9 * kPaso, 96), "P"},
    {"btnAcentoAbierto", R(58 + 10 * kPaso, 96), "", S::DosCaracteres, kCajaSimbolo, "`^"},
    {"btnMas", R(58 + 11 * kPaso, 96), "", S::DosCaracteres, kCajaSimbolo, "+*"},
    {"btnIntro", R(455, 96, 30, 62), "", S::Intro, QRect(5, 8, 22, 41)},
    {"Panel81", R(519, 96), "Supr."}, {"Panel82", R(519 + kPaso, 96), "Fin"},
    {"btnAvPag", R(519 + 2 * kPaso, 96), "Av.Pg."},
    {"btn7Num", R(639, 96), "7"}, {"Panel97", R(639 + kPaso, 96), "8"},
    {"btn9Num", R(639 + 2 * kPaso, 96), "9"},
    {"Panel105", R(735, 96, 30, 62), "+"},

    // Row 128: Caps Lock and the home row.
    {"btnBloqMayus", R(13, 128, 56, 30), "Bloq.Mayú."},
    {"btnA", R(71, 128), "A"}, {"btnS", R(71 + 1 * kPaso, 128), "S"},
    {"btnD", R(71 + 2 * kPaso, 128), "D"},
    {"btnF", R(71 + 3 * kPaso, 128), "F", S::Ninguno, {}, "", FuenteTecla::GrandeSubrayada},
    {"btnG", R(71 + 4 * kPaso, 128), "G"}, {"btnH", R(71 + 5 * kPaso, 128), "H"},
    {"btnJ", R(71 + 6 * kPaso, 128), "J", S::Ninguno, {}, "", FuenteTecla::GrandeSubrayada},
    {"btnK", R(71 + 7 * kPaso, 128), "K"}, {"btnL", R(71 + 8 * kPaso, 128), "L"},
    {"btnEnye", R(71 + 9 * kPaso, 128), "Ñ"},
    {"btnAcento", R(71 + 10 * kPaso, 128), "", S::DosCaracteres, kCajaSimbolo, "´¨"},
    {"btnCeTrencada", R(71 + 11 * kPaso, 128), "Ç"},
    {"btn4Num", R(639, 128), "4"}, {"Panel100", R(639 + kPaso, 128), "5"},
    {"btn6Num", R(639 + 2 * kPaso, 128), "6"},

    // Row 160: the Shift keys and the bottom row of letters.
    {"btnMayusculasIzq", R(13, 160, 37, 30), "", S::MayusculasHueca, QRect(6, 8, 25, 17)},
    {"btnMenor", R(52, 160), "", S::DosCaracteres, kCajaSimbolo, "<>"},
    {"btnZ", R(52 + 1 * kPaso, 160), "Z"}, {"btnX", R(52 + 2 * kPaso, 160), "X"},
    {"btnC", R(52 + 3 * kPaso, 160), "C"}, {"btnV", R(52 + 4 * kPaso, 160), "V"},
    {"btnB", R(52 + 5 * kPaso, 160), "B"}, {"btnN", R(52 + 6 * kPaso, 160), "N"},
    {"btnM", R(52 + 7 * kPaso, 160), "M"},
    {"btnComa", R(52 + 8 * kPaso, 160), "", S::DosCaracteres, kCajaSimbolo, ",;"},
    {"btnPunto", R(52 + 9 * kPaso, 160), "", S::DosCaracteres, kCajaSimbolo, ".:"},
    {"btnMenos", R(52 + 10 * kPaso, 160), "", S::DosCaracteres, kCajaSimbolo, "-_"},
    {"btnMayusculasDer", R(404, 160, 81, 30), "", S::MayusculasHueca, QRect(22, 8, 25, 17)},
    {"Panel88", R(551, 160), "", S::FlechaArriba, QRect(12, 10, 12, 14)},
    {"btn1Num", R(639, 160), "1"}, {"Panel103", R(639 + kPaso, 160), "2"},
    {"btn3Num", R(639 + 2 * kPaso, 160), "3"},
    {"Panel106", R(735, 160, 30, 62), "Intro"},

    // Row 192: the space bar row.
    {"btnControlIzq", R(13, 192, 38, 30), "Control", S::Ninguno, {}, "", FuenteTecla::Grande},
    {"Panel52", R(54, 192, 36, 30), "", S::LogoVentana, QRect(8, 8, 25, 17)},
    {"btnAlt", R(93, 192, 37, 30), "Alt"},
    {"btnEspacio", R(133, 192, 193, 30), ""},
    {"Panel55", R(328, 192, 37, 30), "Alt.Gr."},
    {"Panel56", R(367, 192, 37, 30), "", S::LogoVentana, QRect(9, 8, 25, 17)},
    {"btnMenuRaton", R(406, 192, 38, 30), "", S::MenuRaton, QRect(10, 6, 22, 20)},
    {"btnControlDer", R(446, 192, 39, 30), "Control", S::Ninguno, {}, "", FuenteTecla::Grande},
    {"Panel84", R(519, 192), "", S::FlechaIzquierda, QRect(8, 14, 16, 10)},
    {"Panel85", R(519 + kPaso, 192), "", S::FlechaAbajo, QRect(12, 10, 12, 14)},
    {"Panel86", R(519 + 2 * kPaso, 192), "", S::FlechaDerecha, QRect(8, 14, 16, 10)},
    {"btn0Num", R(639, 192), "0"},
    {"btnPuntoNum", R(671, 192, 62, 30), "Ins"},
};
// The header promises 105 panels: adding or removing a key stops the build until this count and
// that comment agree.
static_assert(std::size(kTeclas) == 105);

// Only keys listed here are painted in a finger's colour, which ColorDedo gives for the Dedo.
// Names must match kTeclas exactly; btnEspacio is the only thumb key.
const TeclaPintada kPintadas[] = {
    {"btnEspacio", Dedo::Pulgar},
    {"btn4", Dedo::Indice}, {"btn5", Dedo::Indice}, {"btn6", Dedo::Indice}, {"btn7", Dedo::Indice},
    {"btnR", Dedo::Indice}, {"btnT", Dedo::Indice}, {"btnY", Dedo::Indice}, {"btnU", Dedo::Indice},
    {"btnF", Dedo::Indice}, {"btnG", Dedo::Indice}, {"btnH", Dedo::Indice}, {"btnJ", Dedo::Indice},
    {"btnV", Dedo::Indice}, {"btnB", Dedo::Indice}, {"btnN", Dedo::Indice}, {"btnM", Dedo::Indice},
    {"btn3", Dedo::Corazon}, {"btn8", Dedo::Corazon}, {"btnE", Dedo::Corazon}, {"btnI", Dedo::Corazon},
    {"btnD", Dedo::Corazon}, {"btnK", Dedo::Corazon}, {"btnC", Dedo::Corazon}, {"btnComa", Dedo::Corazon},
    {"btn2", Dedo::Anular}, {"btn9", Dedo::Anular}, {"btnW", Dedo::Anular}, {"btnO", Dedo::Anular},
    {"btnS", Dedo::Anular}, {"btnL", Dedo::Anular}, {"btnX", Dedo::Anular}, {"btnPunto", Dedo::Anular},
    {"btnPrimero", Dedo::Menique}, {"btn1", Dedo::Menique}, {"btn0", Dedo::Menique},
    {"btnComilla", Dedo::Menique}, {"btnAdmiracion", Dedo::Menique}, {"btnBorrar", Dedo::Menique},
    {"btnTabulador", Dedo::Menique}, {"btnQ", Dedo::Menique}, {"btnP", Dedo::Menique},
    {"btnAcentoAbierto", Dedo::Menique}, {"btnMas", Dedo::Menique}, {"btnIntro", Dedo::Menique},
    {"btnBloqMayus", Dedo::Menique}, {"btnA", Dedo::Menique}, {"btnEnye", Dedo::Menique},
    {"btnAcento", Dedo::Menique}, {"btnCeTrencada", Dedo::Menique}, {"btnMayusculasIzq", Dedo::Menique},
    {"btnMenor", Dedo::Menique}, {"btnZ", Dedo::Menique}, {"btnMenos", Dedo::Menique},
    {"btnMayusculasDer", Dedo::Menique},
};
// Same guard as for kTeclas: the header states 55 painted keys.
static_assert(std::size(kPintadas) == 55);

// The single virtual key for Shift, and the one for Control, presses both the left and the right
// panel, so these return two names.
constexpr const char* kPanelesMayus[] = {"btnMayusculasIzq", "btnMayusculasDer"};
constexpr const char* kPanelesControl[] = {"btnControlIzq", "btnControlDer"};
// Indexed by codigo - 'A': 'C' is 67, and 67 - 65 = 2 gives "btnC".
constexpr const char* kLetras[26] = {"btnA", "btnB", "btnC", "btnD", "btnE", "btnF", "btnG",
                                     "btnH", "btnI", "btnJ", "btnK", "btnL", "btnM", "btnN",
                                     "btnO", "btnP", "btnQ", "btnR", "btnS", "btnT", "btnU",
                                     "btnV", "btnW", "btnX", "btnY", "btnZ"};
// Indexed by codigo - '0': these are the main row's digits, so '7' lights btn7, never the number
// pad's btn7Num.
constexpr const char* kDigitos[10] = {"btn0", "btn1", "btn2", "btn3", "btn4",
                                      "btn5", "btn6", "btn7", "btn8", "btn9"};

// One virtual key code paired with the single panel it presses.
struct Unico {
    std::uint16_t codigo;
    const char* nombre;
};
// Searched in order by PanelesDeCodigo after the ranges, so a code listed twice would only ever
// return its first panel.
constexpr Unico kUnicos[] = {
    {vk::Back, "btnBorrar"}, {vk::Return, "btnIntro"}, {vk::Menu, "btnAlt"},
    {vk::Capital, "btnBloqMayus"}, {vk::Escape, "btnESC"}, {vk::Space, "btnEspacio"},
    {vk::Oem1, "btnAcentoAbierto"}, {vk::OemPlus, "btnMas"}, {vk::OemComma, "btnComa"},
    {vk::OemMinus, "btnMenos"}, {vk::OemPeriod, "btnPunto"}, {vk::Oem2, "btnCeTrencada"},
    {vk::Oem3, "btnEnye"}, {vk::Oem4, "btnComilla"}, {vk::Oem5, "btnPrimero"},
    {vk::Oem6, "btnAdmiracion"}, {vk::Oem7, "btnAcento"}, {vk::Oem102, "btnMenor"},
};

} // namespace

// The span views the static table, so callers may keep it; its order is that of kTeclas.
std::span<const DefinicionTecla> TeclasDelTeclado()
{
    return kTeclas;
}

std::span<const TeclaPintada> TeclasPintadas()
{
    return kPintadas;
}

// The checks go Shift, Control, letters, digits, then kUnicos, and the first match wins. A single
// name comes back as a one-element span into its static array; &u.nombre points into the constexpr
// table itself, because u is a reference.
std::span<const char* const> PanelesDeCodigo(std::uint16_t codigo)
{
    if (codigo == vk::Shift)
        return kPanelesMayus;
    if (codigo == vk::Control)
        return kPanelesControl;
    if (codigo >= 'A' && codigo <= 'Z')
        return std::span<const char* const>(&kLetras[codigo - 'A'], 1);
    if (codigo >= '0' && codigo <= '9')
        return std::span<const char* const>(&kDigitos[codigo - '0'], 1);
    for (const Unico& u : kUnicos)
        if (u.codigo == codigo)
            return std::span<const char* const>(&u.nombre, 1);
    // Any other code gives an empty span, so callers can loop over the result with no separate
    // check.
    return {};
}

} // namespace teclavia
