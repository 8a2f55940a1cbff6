// The progress graph: its geometry by tables (scale, bar width, bar tops,
// labels, lesson numbers), the pixels of the drawn chart, the unit chooser,
// and the window as the F7 command shows it.
#include "common/GrupoRadio.h"
#include "comun/AyudaPruebas.h"
#include "reports/GeometriaGrafico.h"
#include "reports/TfrmEligeUnidad.h"
#include "reports/TfrmGrafico.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace teclavia;
using namespace pruebas;
using Tipo = TrazoGrafico::Tipo;

namespace {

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
    return {ancho, alto, 13, 50, 5};
}

EjercicioGrafico Ej(int l, int e, int intentos, bool completado)
{
    return {std::uint16_t(l), std::uint16_t(e), std::uint16_t(intentos), completado};
}

} // namespace

class PruebaGrafico : public QObject {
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
    void pixelesDelDibujo_data();
    void pixelesDelDibujo();
    void elegirUnidad();
    void cancelarNoMuestraGrafico();
    void ventanaDelGrafico();
};

void PruebaGrafico::anchoDeBarra_data()
{
    QTest::addColumn<int>("unidad");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("barras");
    QTest::addColumn<int>("b");
    QTest::newRow("unit 1 at 1024: (W - 10) / 128") << 1 << 1009 << 128 << (1009 - 10) / 128;
    QTest::newRow("unit 1 at 1920") << 1 << 1905 << 128 << (1905 - 10) / 128;
    QTest::newRow("unit 1 at 3840: capped") << 1 << 3825 << 128 << 20;
    QTest::newRow("unit 6 at 1024: capped") << 6 << 1009 << 34 << 20;
    QTest::newRow("unit 6 at 640") << 6 << 625 << 34 << 18;
    QTest::newRow("unit 2") << 2 << 1009 << -1 << -1;
}

void PruebaGrafico::anchoDeBarra()
{
    QFETCH(int, unidad);
    QFETCH(int, ancho);
    QFETCH(int, barras);
    QFETCH(int, b);
    const auto ejercicios = EjerciciosDeUnidad(DatosConfiguracion{}, unidad, 12);
    if (barras < 0) { // whatever the count, the width follows from it
        barras = int(ejercicios.size());
        b = std::min(20, (ancho - 10) / barras);
    }
    QCOMPARE(int(ejercicios.size()), barras);
    const Grafico g = CalcularGrafico(ejercicios, Medidas(ancho, 700));
    QCOMPARE(g.anchoBarra, b);
    // Bar k starts at Margen + 2 + k * B: its count label is placed there.
    const auto textos = De(g, Tipo::Texto);
    QCOMPARE(textos.back().caja.x(), 5 + 2 + (barras - 1) * b);
}

void PruebaGrafico::todoACero()
{
    const auto ejercicios = EjerciciosDeUnidad(DatosConfiguracion{}, 1, 12);
    const Grafico g = CalcularGrafico(ejercicios, Medidas(1009, 700));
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

void PruebaGrafico::barras_data()
{
    // H - 4T = 549 (odd), so half height truncates: 549 * 50 / 100 = 274.
    QTest::addColumn<int>("intentos");
    QTest::addColumn<bool>("completado");
    QTest::addColumn<int>("arriba");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("colorRotulo");
    QTest::newRow("largest: top at 2T") << 10 << true << 26 << QColor(0, 128, 0) << QColor(0, 128, 0);
    QTest::newRow("half, pending") << 5 << false << 575 - 274 << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("half, completed") << 5 << true << 575 - 274 << QColor(0, 128, 0) << QColor(0, 128, 0);
    QTest::newRow("one of ten") << 1 << false << 575 - 54 << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("none, completed: black label, no bar") << 0 << true << 575 << QColor() << QColor(Qt::black);
}

void PruebaGrafico::barras()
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
    const int x = 5 + 2 + 20;
    const auto barras = Barras(g);
    if (color.isValid()) {
        QCOMPARE(int(barras.size()), 2);
        QCOMPARE(barras[1].caja, QRect(x, arriba, 19, 575 - arriba)); // one-pixel gap, axis row kept
        QCOMPARE(barras[1].color, color);
    } else {
        QCOMPARE(int(barras.size()), 1);
    }
    const auto rotulo = De(g, Tipo::Texto).back();
    QCOMPARE(rotulo.texto, QByteArray::number(intentos));
    QCOMPARE(rotulo.caja.topLeft(), QPoint(x, arriba - 13));
    QCOMPARE(rotulo.color, colorRotulo);
}

void PruebaGrafico::ejesYRotulos()
{
    const Grafico g = CalcularGrafico({Ej(1, 1, 0, false)}, Medidas(800, 600));
    const auto rellenos = De(g, Tipo::Relleno);
    QCOMPARE(rellenos[0].caja, QRect(QPoint(5, 13), QPoint(5, 597)));    // (Margen, T) to (Margen, H - 2)
    QCOMPARE(rellenos[1].caja, QRect(QPoint(2, 574), QPoint(797, 574))); // (2, H - 2T) to (W - 2, H - 2T)
    QCOMPARE(rellenos[0].color, QColor(Qt::black));
    const auto textos = De(g, Tipo::Texto);
    QCOMPARE(textos[0].texto, QByteArray("Intentos"));
    QCOMPARE(textos[0].caja.topLeft(), QPoint(0, 0));
    QCOMPARE(textos[1].texto, QByteArray("Lecciones"));
    QCOMPARE(textos[1].caja.topLeft(), QPoint(800 - 50, 600 - 13 + 1));
}

void PruebaGrafico::numerosDeLeccion_data()
{
    QTest::addColumn<int>("unidad");
    QTest::addColumn<QByteArrayList>("numeros");
    QTest::newRow("unit 1") << 1 << QByteArrayList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    QTest::newRow("unit 2") << 2 << QByteArrayList{"1", "2", "3", "4", "5", "6", "7"};
    QTest::newRow("unit 6") << 6 << QByteArrayList{"1", "2", "3"};
}

void PruebaGrafico::numerosDeLeccion()
{
    QFETCH(int, unidad);
    QFETCH(QByteArrayList, numeros);
    const auto ejercicios = EjerciciosDeUnidad(DatosConfiguracion{}, unidad, 12);
    const Grafico g = CalcularGrafico(ejercicios, Medidas(1009, 700));
    QByteArrayList vistos;
    for (const auto& t : De(g, Tipo::Texto))
        if (t.caja.y() == 700 - 26 + 1) { // just under the axis
            vistos << t.texto;
            // It stands under the lesson's first bar.
            const int k = (t.caja.x() - 7) / g.anchoBarra;
            QCOMPARE(t.caja.x(), 7 + k * g.anchoBarra);
            QCOMPARE(ejercicios[size_t(k)].ejercicio, 1);
            QCOMPARE(QByteArray::number(ejercicios[size_t(k)].leccion), t.texto);
        }
    QCOMPARE(vistos, numeros);
}

void PruebaGrafico::pixelesDelDibujo_data()
{
    QTest::addColumn<qreal>("densidad");
    QTest::newRow("96 dpi") << 1.0;
    QTest::newRow("dense screen") << 2.0;
}

void PruebaGrafico::pixelesDelDibujo()
{
    QFETCH(qreal, densidad);
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(11);
    const int T = QFontMetrics(fuente).height();
    MedidasGrafico m{400, 300, T, QFontMetrics(fuente).horizontalAdvance(QStringLiteral("Lecciones")), 5};
    const Grafico g = CalcularGrafico({Ej(1, 1, 8, true), Ej(1, 2, 4, false), Ej(1, 3, 0, false)}, m);
    QImage imagen(QSize(400, 300) * densidad, QImage::Format_RGB32);
    imagen.setDevicePixelRatio(densidad);
    imagen.fill(Qt::white);
    DibujarGrafico(imagen, g, fuente);
    // Pixels by logical position: every physical pixel of it.
    auto color = [&](int x, int y) {
        const QColor c = imagen.pixelColor(int(x * densidad), int(y * densidad));
        const QColor d = imagen.pixelColor(int((x + 1) * densidad) - 1, int((y + 1) * densidad) - 1);
        return c == d ? c : QColor();
    };
    const int base = 300 - 2 * T;
    QCOMPARE(color(7, base - 1), QColor(0, 128, 0));   // completed bar, bottom row
    QCOMPARE(color(25, 2 * T), QColor(0, 128, 0));     // its top row
    QCOMPARE(color(7, 2 * T - 1), QColor(Qt::white));   // above it: its label's cell is white around the digits
    QCOMPARE(color(26, base - 1), QColor(Qt::white));  // the one-pixel gap
    QCOMPARE(color(27, base - 1), QColor(255, 0, 0));  // pending bar
    QCOMPARE(color(47, base - 1), QColor(Qt::white));  // no attempts: no bar
    QCOMPARE(color(100, base), QColor(Qt::black));     // horizontal axis
    QCOMPARE(color(5, 100), QColor(Qt::black));        // vertical axis
    QCOMPARE(color(300, 100), QColor(Qt::white));      // background
    QCOMPARE(color(399, 0), QColor(Qt::white));
    // Text is drawn at full resolution: its edge pixels are not 2 x 2 blocks.
    if (densidad > 1) {
        bool finos = false;
        for (int y = 0; y < T * densidad && !finos; ++y)
            for (int x = 0; x + 1 < 60 * densidad && !finos; x += 2)
                finos = imagen.pixel(x, y) != imagen.pixel(x + 1, y);
        QVERIFY(finos);
    }
}

void PruebaGrafico::elegirUnidad()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    IrA(*v.w, 3, 1, 1);
    QStringList elementos;
    int elegido = -1;
    QString titulo;
    CuandoHaya<TfrmEligeUnidad>([&](TfrmEligeUnidad* d) {
        titulo = d->windowTitle();
        for (int i = 0; i < d->radioUnidades->numeroElementos(); ++i)
            elementos << d->radioUnidades->elemento(i)->text();
        elegido = d->radioUnidades->indice();
        QVERIFY(d->btnOk->isDefault());
        QCOMPARE(d->size(), QSize(363, 167));
        QCOMPARE(d->radioUnidades->title(), QStringLiteral("&Elige una unidad"));
        d->radioUnidades->elemento(5)->click();
        CuandoHaya<TfrmGrafico>([](TfrmGrafico* g) {
            QCOMPARE(g->windowTitle(), QStringLiteral("Gr\u00E1fico de la unidad N\u00BA 6"));
            g->close();
        });
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    Orden(*v.w, "menuGrafico");
    QCOMPARE(titulo, QStringLiteral("Gr\u00E1ficos"));
    QCOMPARE(elementos, (QStringList{"Unidad N\u00BA &1", "Unidad N\u00BA &2", "Unidad N\u00BA &3",
                                     "Unidad N\u00BA &4", "Unidad N\u00BA &5", "Unidad N\u00BA &6"}));
    QCOMPARE(elegido, 2);
    QVERIFY(v.w->findChildren<QDialog*>().isEmpty()); // both destroyed
}

void PruebaGrafico::cancelarNoMuestraGrafico()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    for (int tecla : {int(Qt::Key_Escape), -1}) {
        bool cancelado = false;
        CuandoHaya<TfrmEligeUnidad>([&](TfrmEligeUnidad* d) {
            cancelado = true;
            if (tecla < 0)
                QTest::mouseClick(d->brnCancelar, Qt::LeftButton);
            else
                QTest::keyClick(d, Qt::Key(tecla));
        });
        int graficos = 0;
        CuandoHaya<TfrmGrafico>([&](TfrmGrafico* g) { ++graficos; g->close(); }, 300);
        Orden(*v.w, "menuGrafico");
        QVERIFY(cancelado);
        QTest::qWait(350);
        QCOMPARE(graficos, 0);
    }
}

void PruebaGrafico::ventanaDelGrafico()
{
    VentanaDePrueba v;
    DatosConfiguracion d = DatosPorDefecto();
    d.Intentos(1, 1, 1) = 4;
    d.Completado(1, 1, 1) = 1;
    d.Intentos(1, 1, 2) = 2;
    d.Intentos(2, 1, 1) = 50; // another unit: no effect on unit 1's scale
    v.Crear(d);
    v.w->show();
    const QSize pantalla = v.w->screen()->availableGeometry().size();
    QImage imagen;
    QRect cajaImagen, cajaBoton;
    bool maximizada = false, porDefecto = false;
    int cerradaCon = 0;
    for (int tecla : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        CuandoHaya<TfrmEligeUnidad>([&](TfrmEligeUnidad* e) {
            CuandoHaya<TfrmGrafico>([&](TfrmGrafico* g) {
                imagen = g->Imagen;
                cajaImagen = g->imgGrafico->geometry();
                cajaBoton = g->btnOk->geometry();
                maximizada = g->windowState() & Qt::WindowMaximized;
                porDefecto = g->btnOk->isDefault();
                QTest::keyClick(g, Qt::Key(tecla));
                cerradaCon += !g->isVisible();
            });
            QTest::keyClick(e, Qt::Key_Return);
        });
        Orden(*v.w, "menuGrafico");
    }
    QCOMPARE(cerradaCon, 2);
    QVERIFY(maximizada);
    QVERIFY(porDefecto);
    QCOMPARE(cajaBoton.size(), QSize(89, 25));
    QCOMPARE(cajaImagen, QRect(5, 5, pantalla.width() - 15, pantalla.height() - 15 - 50));
    QCOMPARE(cajaBoton.topLeft(), QPoint((pantalla.width() - 89) / 2, pantalla.height() - 50 - 5));
    QCOMPARE(imagen.deviceIndependentSize().toSize(), cajaImagen.size());

    // Unit 1 has 128 exercises; the scale is 4.
    const int W = cajaImagen.width(), H = cajaImagen.height();
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(11);
    const int T = QFontMetrics(fuente).height();
    const int B = std::min(20, (W - 10) / 128);
    const int base = H - 2 * T;
    const qreal dpr = imagen.devicePixelRatio();
    auto pixel = [&](int x, int y) { return imagen.pixelColor(int(x * dpr), int(y * dpr)); };
    QCOMPARE(pixel(7, base - 1), QColor(0, 128, 0));
    QCOMPARE(pixel(7, 2 * T), QColor(0, 128, 0));     // a = M reaches 2T
    QCOMPARE(pixel(7 + B, base - 1), QColor(255, 0, 0));
    QCOMPARE(pixel(7 + B, base - (H - 4 * T) / 2), QColor(255, 0, 0));
    QCOMPARE(pixel(7 + B, base - (H - 4 * T) / 2 - 2), QColor(Qt::white));
    QCOMPARE(pixel(7 + 2 * B, base - 1), QColor(Qt::white)); // never attempted
    QCOMPARE(pixel(W - 1, H / 2), QColor(Qt::white));
    QCOMPARE(pixel(W / 2, base), QColor(Qt::black));
}

QTEST_MAIN(PruebaGrafico)
#include "tst_grafico.moc"
