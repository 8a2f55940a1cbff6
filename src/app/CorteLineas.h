// Breaking an exercise text into lines, measured as the painter draws it.
// The advances are the font's own, fractional where the platform draws
// fractional (QFontMetricsF), so a laid-out line is exactly as wide as the
// painted one. A carriage return ends a line; words wrap within the width;
// spaces hang at the end of a line; a word wider than a line is broken where
// it stops fitting. No widget is involved: the labels and the tests share it.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <string_view>
#include <vector>

namespace teclavia {

// The advance of each Windows-1252 byte in one font, measured on first use
// (measuring characters that never occur sends the font system looking for
// fallbacks).
class MedidasFuente {
public:
    explicit MedidasFuente(const QFont& fuente = QFont());
    qreal Avance(unsigned char c) const;
    qreal Ancho(std::string_view texto) const; // sum of the advances
    int AltoLinea() const { return altoLinea_; }
    int Ascenso() const { return ascenso_; }
    // How far a glyph may stray outside its advance, on either side, in
    // whole pixels: repaints are widened by it.
    int Desborde() const { return desborde_; }

private:
    QFontMetricsF medidas_;
    mutable std::array<qreal, 256> avance_;
    int altoLinea_, ascenso_, desborde_;
};

// The exercise texts' font ("Courier New", or its metric twin) at a size
// in pixels.
QFont FuenteEjercicio(int pixeles);

struct LineaTexto {
    int inicio = 0;
    int largo = 0;
};

// Lays 'texto' out again from line 'desdeLinea' of 'lineas' (0: the whole
// text), replacing that line and the ones after it.
void PartirLineas(std::string_view texto, const MedidasFuente& medidas, qreal ancho,
                  std::vector<LineaTexto>& lineas, int desdeLinea = 0);

// The whole text at once.
std::vector<LineaTexto> PartirLineas(std::string_view texto, const QFont& fuente, qreal ancho);

// The drawn width of a line: its characters without the spaces that hang
// at its end.
qreal AnchoDibujado(std::string_view linea, const MedidasFuente& medidas);

} // namespace teclavia
