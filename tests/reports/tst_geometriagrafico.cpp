// The progress graph's geometry by tables (scale, bar width, bar tops,
// labels, lesson numbers): no window.
#include "common/Rejilla.h"
#include "reports/GeometriaGrafico.h"

#include <QTest>

using namespace teclavia;
using Tipo = TrazoGrafico::Tipo;

namespace {

// This keeps the strokes of one kind in the order CalcularGrafico emitted them.
std::vector<TrazoGrafico> De(const Grafico& g, Tipo tipo)
{
    std::vector<TrazoGrafico> r;
    for (const auto& t : g.trazos)
        if (t.tipo == tipo)
            r.push_back(t);
    return r;
}

// The bars: every fill but the two axes, which come first.
std::vector<TrazoGrafico> Barras(const Grafico& g)
{
    auto r = De(g, Tipo::Relleno);
    r.erase(r.begin(), r.begin() + 2);
    return r;
}

MedidasGrafico Medidas(int ancho, int alto)
{
    // The values are, in order, width, height, text height T = 13, label width 50 (the "Lecciones"
    // x is W − 50 in ejesYRotulos) and margin 5.
    return {ancho, alto, 13, 50, 5};
}

EjercicioGrafico Ej(int l, int e, int intentos, bool completado)
{
    return {std::uint16_t(l), std::uint16_t(e), std::uint16_t(intentos), completado};
}

} // namespace

class GeometriaDelGrafico : public QObject {
    Q_OBJECT
private slots:
    void anchoDeBarra_data();
    void anchoDeBarra();
    void todoACero();
    void barras_data();
    void barras();
    void ejesYRotulos();
    void numerosDeLeccion_data();
    void numerosDeLeccion();
    void enPalabras_data();
    void enPalabras();
};

// The rows follow B = min(20, (W − 10) / bars). For example, (1009 − 10) / 128 = 7, and (3825 −
// 10) / 128 = 29, which is capped to 20. The last bar stands at 7 + (bars − 1) × B, so 7 + 127 × 7
// = 896.
void GeometriaDelGrafico::anchoDeBarra_data()
{
    QTest::addColumn<int>("unidad");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("barras");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("ultima"); // x of the last bar, where its count label stands
    QTest::newRow("unit 1 at 1024: (W - 10) / 128") << 1 << 1009 << 128 << 7 << 896;
    QTest::newRow("unit 1 at 1920") << 1 << 1905 << 128 << 14 << 1785;
    QTest::newRow("unit 1 at 3840: capped") << 1 << 3825 << 128 << 20 << 2547;
    QTest::newRow("unit 2 at 1024") << 2 << 1009 << 82 << 12 << 979;
    QTest::newRow("unit 6 at 1024: capped") << 6 << 1009 << 34 << 20 << 667;
    QTest::newRow("unit 6 at 640") << 6 << 625 << 34 << 18 << 601;
}

void GeometriaDelGrafico::anchoDeBarra()
{
    QFETCH(int, unidad);
    QFETCH(int, ancho);
    QFETCH(int, barras);
    QFETCH(int, b);
    QFETCH(int, ultima);
    const auto ejercicios = EjerciciosDeUnidad(DatosConfiguracion{}, unidad, kLecciones);
    // The row's bar count is the number of exercises in the unit.
    QCOMPARE(int(ejercicios.size()), barras);
    const Grafico g = CalcularGrafico(ejercicios, Medidas(ancho, 700));
    QCOMPARE(g.anchoBarra, b);
    // The last text stroke is the count label of the last bar, so its x is that bar's x.
    QCOMPARE(De(g, Tipo::Texto).back().caja.x(), ultima);
}

void GeometriaDelGrafico::todoACero()
{
    const auto ejercicios = EjerciciosDeUnidad(DatosConfiguracion{}, 1, kLecciones);
    const Grafico g = CalcularGrafico(ejercicios, Medidas(1009, 700));
    // With every count at zero the scale is still 1, and the base is H − 2T = 700 − 26 = 674.
    QCOMPARE(g.escala, 1);
    QCOMPARE(g.base, 700 - 26);
    QVERIFY(Barras(g).empty()); // no bar has any height
    int ceros = 0;
    for (const auto& t : De(g, Tipo::Texto))
        if (t.caja.y() == g.base - 13) { // just above the axis
            QCOMPARE(t.texto, QByteArray("0"));
            QCOMPARE(t.color, QColor(Qt::black));
            ++ceros;
        }
    QCOMPARE(ceros, 128);
}

void GeometriaDelGrafico::barras_data()
{
    // H - 4T = 549 (odd), so half height truncates: 549 * 50 / 100 = 274.
    QTest::addColumn<int>("intentos");
    QTest::addColumn<bool>("completado");
    QTest::addColumn<int>("arriba");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("colorRotulo");
    // The height is (H − 4T) × attempts / scale, truncated, and the top is base minus that height.
    // For one attempt of ten, 549 × 1 / 10 = 54, so the top is 575 − 54. For ten of ten it is 575
    // − 549 = 26.
    QTest::newRow("largest: top at 2T") << 10 << true << 26 << QColor(0, 128, 0) << QColor(0, 128, 0);
    QTest::newRow("half, pending") << 5 << false << 575 - 274 << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("half, completed") << 5 << true << 575 - 274 << QColor(0, 128, 0) << QColor(0, 128, 0);
    QTest::newRow("one of ten") << 1 << false << 575 - 54 << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("none, completed: black label, no bar") << 0 << true << 575 << QColor() << QColor(Qt::black);
}

void GeometriaDelGrafico::barras()
{
    QFETCH(int, intentos);
    QFETCH(bool, completado);
    QFETCH(int, arriba);
    QFETCH(QColor, color);
    QFETCH(QColor, colorRotulo);
    // The bar under test is the second; the first sets the scale to 10.
    const Grafico g = CalcularGrafico({Ej(1, 1, 10, true), Ej(1, 2, intentos, completado)}, Medidas(300, 601));
    QCOMPARE(g.escala, 10);
    QCOMPARE(g.anchoBarra, 20);
    QCOMPARE(g.base, 575);
    // The first bar starts at margin 5 plus 2, and this second bar is one bar width further right.
    const int x = 5 + 2 + 20;
    const auto barras = Barras(g);
    if (color.isValid()) {
        QCOMPARE(int(barras.size()), 2);
        QCOMPARE(barras[1].caja, QRect(x, arriba, 19, 575 - arriba)); // one-pixel gap, axis row kept
        QCOMPARE(barras[1].color, color);
    } else {
        // With zero attempts no fill is emitted, so only the first bar remains.
        QCOMPARE(int(barras.size()), 1);
    }
    const auto rotulo = De(g, Tipo::Texto).back();
    QCOMPARE(rotulo.texto, QByteArray::number(intentos));
    // The count label sits one text height above the bar's top, or above the axis when there is no
    // bar.
    QCOMPARE(rotulo.caja.topLeft(), QPoint(x, arriba - 13));
    QCOMPARE(rotulo.color, colorRotulo);
}

void GeometriaDelGrafico::ejesYRotulos()
{
    const Grafico g = CalcularGrafico({Ej(1, 1, 0, false)}, Medidas(800, 600));
    const auto rellenos = De(g, Tipo::Relleno);
    QCOMPARE(rellenos[0].caja, QRect(QPoint(5, 13), QPoint(5, 597)));    // (Margen, T) to (Margen, H - 2)
    // With H = 600 the horizontal axis lies at 600 − 26 = 574. It spans from x = 2 to W − 2.
    QCOMPARE(rellenos[1].caja, QRect(QPoint(2, 574), QPoint(797, 574))); // (2, H - 2T) to (W - 2, H - 2T)
    QCOMPARE(rellenos[0].color, QColor(Qt::black));
    const auto textos = De(g, Tipo::Texto);
    QCOMPARE(textos[0].texto, QByteArray("Intentos"));
    QCOMPARE(textos[0].caja.topLeft(), QPoint(0, 0));
    QCOMPARE(textos[1].texto, QByteArray("Lecciones"));
    // "Lecciones" is placed its own width in from the right edge, one pixel below the last text
    // line.
    QCOMPARE(textos[1].caja.topLeft(), QPoint(800 - 50, 600 - 13 + 1));
}

void GeometriaDelGrafico::numerosDeLeccion_data()
{
    QTest::addColumn<int>("unidad");
    QTest::addColumn<QByteArrayList>("numeros");
    // Each unit gets one number per lesson, placed in lesson order.
    QTest::newRow("unit 1") << 1 << QByteArrayList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    QTest::newRow("unit 2") << 2 << QByteArrayList{"1", "2", "3", "4", "5", "6", "7"};
    QTest::newRow("unit 6") << 6 << QByteArrayList{"1", "2", "3"};
}

void GeometriaDelGrafico::numerosDeLeccion()
{
    QFETCH(int, unidad);
    QFETCH(QByteArrayList, numeros);
    const auto ejercicios = EjerciciosDeUnidad(DatosConfiguracion{}, unidad, kLecciones);
    const Grafico g = CalcularGrafico(ejercicios, Medidas(1009, 700));
    QByteArrayList vistos;
    for (const auto& t : De(g, Tipo::Texto))
        if (t.caja.y() == 700 - 26 + 1) { // just under the axis
            vistos << t.texto;
            // It stands under the lesson's first bar.
            const int k = (t.caja.x() - 7) / g.anchoBarra;
            // k is recovered from x and must give back x exactly. This means the number is aligned
            // to a bar's left edge, and the exercise at that index must be exercise 1 of the
            // lesson named.
            QCOMPARE(t.caja.x(), 7 + k * g.anchoBarra);
            QCOMPARE(ejercicios[size_t(k)].ejercicio, 1);
            QCOMPARE(QByteArray::number(ejercicios[size_t(k)].leccion), t.texto);
        }
    QCOMPARE(vistos, numeros);
}

void GeometriaDelGrafico::enPalabras_data()
{
    QTest::addColumn<std::vector<EjercicioGrafico>>("ejercicios");
    QTest::addColumn<QString>("texto");
    // An empty list gives an empty text, not a sentence.
    QTest::newRow("none") << std::vector<EjercicioGrafico>{} << QString();
    // One attempt reads "intento" and zero reads "intentos". Exercises within a lesson are joined
    // by "; ", and each lesson ends with a full stop.
    QTest::newRow("one lesson") << std::vector<EjercicioGrafico>{{1, 1, 1, true}, {1, 2, 0, false}}
                                << QStringLiteral("Lección Nº 1: ejercicio 1, 1 intento, completado; "
                                                  "ejercicio 2, 0 intentos, sin completar.");
    QTest::newRow("two lessons") << std::vector<EjercicioGrafico>{{1, 1, 3, true}, {2, 1, 12, false}, {2, 3, 2, true}}
                                 << QStringLiteral("Lección Nº 1: ejercicio 1, 3 intentos, completado. "
                                                   "Lección Nº 2: ejercicio 1, 12 intentos, sin completar; "
                                                   "ejercicio 3, 2 intentos, completado.");
}

// The chart's text alternative: per lesson, each exercise with its
// attempts and its mark.
void GeometriaDelGrafico::enPalabras()
{
    QFETCH(std::vector<EjercicioGrafico>, ejercicios);
    QFETCH(QString, texto);
    QCOMPARE(TextoGrafico(ejercicios), texto);
}

QTEST_MAIN(GeometriaDelGrafico)
#include "tst_geometriagrafico.moc"
