/*
 * Turns one unit's stored attempts into chart data. EjerciciosDeUnidad gathers the existing
 * exercises, lesson by lesson and exercise by exercise. TextoGrafico puts that list into words for
 * a screen reader, and CalcularGrafico lays the same list out as fills and texts in drawing order.
 * Because both take the same list, the spoken entries and the bars match one for one.
 */
#include "reports/GeometriaGrafico.h"

#include "common/Colores.h"
#include "lessons/Catalogo.h"

#include <algorithm>

namespace teclavia {

std::vector<EjercicioGrafico> EjerciciosDeUnidad(const DatosConfiguracion& datos, int unidad,
                                                 int numLecciones)
{
    std::vector<EjercicioGrafico> lista;
    // Catalogue gaps are skipped through ExisteEjercicio, and any nonzero Completado value counts
    // as completed.
    for (int l = 1; l <= numLecciones; ++l)
        for (int e = 1; e <= kEjercicios; ++e)
            if (ExisteEjercicio(unidad, l, e))
                lista.push_back({std::uint16_t(l), std::uint16_t(e), datos.Intentos(unidad, l, e),
                                 datos.Completado(unidad, l, e) != 0});
    return lista;
}

QString TextoGrafico(const std::vector<EjercicioGrafico>& ejercicios)
{
    QString t;
    int leccion = 0;
    for (const auto& e : ejercicios) {
        // A change of lesson number opens a new group. For example, (1,1), (1,2), (2,1) gives
        // "Lección Nº 1: ejercicio 1, …; ejercicio 2, …. Lección Nº 2: ejercicio 1, …." and an
        // empty list gives an empty string.
        if (e.leccion != leccion) {
            if (leccion != 0)
                t += QStringLiteral(". ");
            leccion = e.leccion;
            t += QStringLiteral("Lección Nº %1: ").arg(leccion);
        } else {
            t += QStringLiteral("; ");
        }
        t += QStringLiteral("ejercicio %1, %2 %3, %4")
                 .arg(e.ejercicio)
                 .arg(e.intentos)
                 .arg(e.intentos == 1 ? QStringLiteral("intento") : QStringLiteral("intentos"))
                 .arg(e.completado ? QStringLiteral("completado") : QStringLiteral("sin completar"));
    }
    if (!t.isEmpty())
        t += QLatin1Char('.');
    return t;
}

Grafico CalcularGrafico(const std::vector<EjercicioGrafico>& ejercicios, const MedidasGrafico& m)
{
    using Tipo = TrazoGrafico::Tipo;
    const int W = m.ancho, H = m.alto, T = m.altoTexto, margen = m.margen;
    Grafico g;
    for (const auto& e : ejercicios)
        g.escala = std::max(g.escala, int(e.intentos));
    // Treating the count as at least 1 avoids dividing by zero on an empty list. Bars are capped
    // at 20 pixels: with W 600, margin 5 and 40 exercises, the width is 590/40 = 14.
    const int n = std::max(1, int(ejercicios.size()));
    g.anchoBarra = std::min((W - 2 * margen) / n, 20);
    // Two text rows under the axis hold the lesson numbers and "Lecciones".
    g.base = H - 2 * T;
    const int B = g.anchoBarra;

    auto texto = [&](int x, int y, const QByteArray& t, const QColor& color) {
        g.trazos.push_back({Tipo::Texto, QRect(x, y, 0, 0), color, t});
    };
    auto rellenar = [&](const QRect& r, const QColor& color) {
        if (!r.isEmpty())
            g.trazos.push_back({Tipo::Relleno, r, color, {}});
    };

    texto(0, 0, "Intentos", Qt::black);
    texto(W - m.anchoLecciones, H - T + 1, "Lecciones", Qt::black);
    // Axes: from the first point up to, not including, the second.
    rellenar(QRect(QPoint(margen, T), QPoint(margen, H - 3)), Qt::black);
    rellenar(QRect(QPoint(2, g.base), QPoint(W - 3, g.base)), Qt::black);

    int k = 0;
    for (const auto& e : ejercicios) {
        const int x = margen + 2 + k * B;
        // The lesson number goes under the first exercise of each lesson.
        if (e.ejercicio == 1)
            texto(x, H - 2 * T + 1, QByteArray::number(e.leccion), Qt::black);
        const QColor& colorBarra = e.completado ? kVerdeGrafico : kRojoGrafico;
        // With a scale of 8 and 4 attempts, p is 50. With H 400 and T 16, the bar rises 336·50/100
        // = 168 pixels above the base. The tallest bar tops out at row 2T, which leaves row T for
        // its count.
        const int p = e.intentos * 100 / g.escala;
        const int arriba = g.base - ((H - 4 * T) * p) / 100;
        // Columns x to x + B - 2, rows from the top down to the axis, which stays black.
        rellenar(QRect(x, arriba, B - 1, g.base - arriba), colorBarra);
        // The attempts count sits one text row above its bar. It is drawn in black when the count
        // is zero, since no bar shows then.
        texto(x, arriba - T, QByteArray::number(e.intentos),
              e.intentos > 0 ? colorBarra : QColor(Qt::black));
        ++k;
    }
    return g;
}

} // namespace teclavia
