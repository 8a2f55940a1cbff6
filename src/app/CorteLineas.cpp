/*
 * Measures the exercise font and breaks a Windows-1252 byte text into lines by those measures.
 * MedidasFuente caches one advance per byte value, filled on first request. PartirLineas walks the
 * bytes adding advances and closes a line at a carriage return, after the last space once the
 * width is passed, or inside a word that cannot fit. The vector overload lays out from scratch
 * with fresh measures, and AnchoDibujado measures a line without its hanging spaces.
 */
#include "app/CorteLineas.h"

#include "common/Texto1252.h"

#include <QStringList>

#include <cmath>

namespace teclavia {

QFont FuenteEjercicio(int pixeles)
{
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(pixeles);
    return f;
}

MedidasFuente::MedidasFuente(const QFont& fuente) : medidas_(fuente)
{
    // -1 marks a byte not yet measured; Avance fills its slot on the first call and returns the
    // cached value after that.
    avance_.fill(-1);
    const QFontMetrics enteras(fuente);
    altoLinea_ = qMax(1, enteras.height());
    ascenso_ = enteras.ascent();
    // Worked: a minimum left bearing of -1.3 gives 1 + ceil(1.3) = 3 pixels; bearings that are not
    // negative count as 0, which leaves 1.
    desborde_ = 1 + int(std::ceil(qMax(qreal(0), qMax(-medidas_.minLeftBearing(), -medidas_.minRightBearing()))));
}

qreal MedidasFuente::Avance(unsigned char c) const
{
    qreal& a = avance_[c];
    if (a < 0)
        a = medidas_.horizontalAdvance(CaracterDe1252(c));
    return a;
}

qreal MedidasFuente::Ancho(std::string_view texto) const
{
    qreal x = 0;
    for (char c : texto)
        x += Avance(static_cast<unsigned char>(c));
    return x;
}

void PartirLineas(std::string_view texto, const MedidasFuente& medidas, qreal ancho,
                  std::vector<LineaTexto>& lineas, int desdeLinea)
{
    int inicio = 0;
    // Lines before desdeLinea are kept and layout resumes at that line's start; 0 or an index past
    // the end lays out the whole text.
    if (desdeLinea > 0 && desdeLinea < int(lineas.size()))
        inicio = lineas[std::size_t(desdeLinea)].inicio;
    else
        desdeLinea = 0;
    lineas.resize(std::size_t(desdeLinea));

    const int n = int(texto.size());
    const char* t = texto.data();
    auto cerrar = [&](int desde, int hasta) { lineas.push_back({desde, hasta - desde}); };
    auto avance = [&](int i) { return medidas.Avance(static_cast<unsigned char>(t[i])); };

    qreal x = 0;
    int corte = -1; // where the line may break (after spaces)
    for (int i = inicio; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\r') {
            cerrar(inicio, i);
            inicio = i + 1;
            x = 0;
            corte = -1;
            continue;
        }
        const qreal a = avance(i);
        if (c == ' ') { // spaces hang at the end of a line
            x += a;
            corte = i + 1;
            continue;
        }
        if (c == 0xAB && (i + 1 == n || t[i + 1] == '\r')) {
            // The paragraph mark hangs too: the copy, typed without it,
            // breaks its lines at the same places.
            x += a;
            continue;
        }
        // The i > inicio test keeps at least one character on every line, so a character wider
        // than the width still moves the loop on. Example with width 25 and every advance 10, text
        // "ab cd": the space sets corte to 3, "c" would reach 40, so [0,3) is closed and "cd"
        // becomes the line {3,2}.
        if (x + a > ancho && i > inicio) {
            if (corte > inicio && corte <= i) {
                cerrar(inicio, corte);
                inicio = corte;
                x = 0;
                for (int k = inicio; k < i; ++k)
                    x += avance(k);
                if (x + a > ancho && i > inicio) {
                    // The word carried down is itself wider than a line:
                    // break it where it stops fitting, as a fresh line would.
                    cerrar(inicio, i);
                    inicio = i;
                    x = 0;
                }
            } else {
                cerrar(inicio, i);
                inicio = i;
                x = 0;
            }
            corte = -1;
        }
        x += a;
    }
    // The last line is closed even when it is empty: an empty text gives one line {0,0}, and a
    // text ending in a carriage return ends with an empty line.
    cerrar(inicio, n);
}

std::vector<LineaTexto> PartirLineas(std::string_view texto, const QFont& fuente, qreal ancho)
{
    std::vector<LineaTexto> lineas;
    PartirLineas(texto, MedidasFuente(fuente), ancho, lineas);
    return lineas;
}

qreal AnchoDibujado(std::string_view linea, const MedidasFuente& medidas)
{
    while (!linea.empty() && linea.back() == ' ')
        linea.remove_suffix(1);
    return medidas.Ancho(linea);
}

} // namespace teclavia
