// The progress graph as drawn: the pixels of the chart, the unit chooser,
// and the graph window as the F7 command shows it.
#include "common/GrupoRadio.h"
#include "ayuda/AyudaVentanas.h"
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

namespace {
EjercicioGrafico Ej(int l, int e, int intentos, bool completado)
{
    // Each value is narrowed to 16 bits to match EjercicioGrafico's fields.
    return {std::uint16_t(l), std::uint16_t(e), std::uint16_t(intentos), completado};
}
} // namespace

class PruebaGrafico : public QObject {
    Q_OBJECT
private slots:
    void pixelesDelDibujo_data();
    void pixelesDelDibujo();
    void elegirUnidad();
    void cancelarNoMuestraGrafico();
    void ventanaDelGrafico();
};

void PruebaGrafico::pixelesDelDibujo_data()
{
    QTest::addColumn<qreal>("densidad");
    QTest::newRow("96 dpi") << 1.0;
    // At density 2, each logical pixel covers a 2 × 2 block of the image.
    QTest::newRow("dense screen") << 2.0;
}

void PruebaGrafico::pixelesDelDibujo()
{
    QFETCH(qreal, densidad);
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(11);
    // T is taken from the font the graph is drawn with, so the geometry matches the text actually
    // drawn.
    const int T = QFontMetrics(fuente).height();
    MedidasGrafico m{400, 300, T, QFontMetrics(fuente).horizontalAdvance(QStringLiteral("Lecciones")), 5};
    // The scale is 8, the largest count. B = min(20, (400 − 10) / 3) = 20, so the bars start at x
    // = 7, 27 and 47.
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
    // The completed bar has the top count, so its top reaches 2T. x = 25 is the last column of the
    // first bar, which covers 7 to 25.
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
        // Stepping x by 2 compares the two halves of one logical pixel. Text rendered only at
        // logical resolution would make every such pair equal.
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
    // Going to unit 3 first shows that the chooser preselects the current unit, which is index 2.
    IrA(*v.w, 3, 1, 1);
    QStringList elementos;
    int elegido = -1;
    QString titulo;
    CuandoHaya<TfrmEligeUnidad>([&](TfrmEligeUnidad* d) {
        auto* radioUnidades = d->findChild<GrupoRadio*>(QStringLiteral("radioUnidades"));
        auto* btnOk = d->findChild<QPushButton*>(QStringLiteral("btnOk"));
        titulo = d->windowTitle();
        for (int i = 0; i < radioUnidades->numeroElementos(); ++i)
            elementos << radioUnidades->elemento(i)->text();
        elegido = radioUnidades->indice();
        QVERIFY(btnOk->isDefault());
        QCOMPARE(d->size(), QSize(363, 167));
        QCOMPARE(radioUnidades->title(), QStringLiteral("&Elige una unidad"));
        radioUnidades->elemento(5)->click();
        // The graph callback is registered before OK is clicked, so it is ready when the graph
        // window opens.
        CuandoHaya<TfrmGrafico>([](TfrmGrafico* g) {
            QCOMPARE(g->windowTitle(), QStringLiteral("Gr\u00E1fico de la unidad N\u00BA 6"));
            g->close();
        });
        QTest::mouseClick(btnOk, Qt::LeftButton);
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
    // The second pass uses -1 to mean clicking brnCancelar instead of pressing a key.
    for (int tecla : {int(Qt::Key_Escape), -1}) {
        bool cancelado = false;
        CuandoHaya<TfrmEligeUnidad>([&](TfrmEligeUnidad* d) {
            auto* brnCancelar = d->findChild<QPushButton*>(QStringLiteral("brnCancelar"));
            cancelado = true;
            if (tecla < 0)
                QTest::mouseClick(brnCancelar, Qt::LeftButton);
            else
                QTest::keyClick(d, Qt::Key(tecla));
        });
        int graficos = 0;
        CuandoHaya<TfrmGrafico>([&](TfrmGrafico* g) { ++graficos; g->close(); }, 300);
        Orden(*v.w, "menuGrafico");
        QVERIFY(cancelado);
        // A chart shown while the command ran was counted above; one that
        // would come after it, here.
        SIN_DIALOGOS([] {});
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
    // Unit 1's largest count is 4, so its bars scale to 4.
    d.Intentos(2, 1, 1) = 50; // another unit: no effect on unit 1's scale
    v.Crear(d);
    v.w->show();
    const QSize pantalla = v.w->screen()->availableGeometry().size();
    QImage imagen;
    QRect cajaImagen, cajaBoton;
    bool maximizada = false, porDefecto = false;
    int cerradaCon = 0;
    // The same graph is opened twice. Escape closes it on the first pass and Return on the second,
    // and each close adds one to cerradaCon.
    for (int tecla : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        CuandoHaya<TfrmEligeUnidad>([&](TfrmEligeUnidad* e) {
            // This is registered inside the chooser's callback, before Return accepts the unit
            // preselected by the chooser.
            CuandoHaya<TfrmGrafico>([&](TfrmGrafico* g) {
                auto* imgGrafico = g->findChild<QLabel*>(QStringLiteral("imgGrafico"));
                auto* btnOk = g->findChild<QPushButton*>(QStringLiteral("btnOk"));
                imagen = g->Imagen;
                cajaImagen = imgGrafico->geometry();
                cajaBoton = btnOk->geometry();
                maximizada = g->windowState() & Qt::WindowMaximized;
                porDefecto = btnOk->isDefault();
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
    // The image sits 5 pixels in from the top-left and leaves 50 pixels at the bottom for the 89 ×
    // 25 button. The button is centred, with its top 55 pixels above the screen's bottom.
    QCOMPARE(cajaImagen, QRect(5, 5, pantalla.width() - 15, pantalla.height() - 15 - 50));
    QCOMPARE(cajaBoton.topLeft(), QPoint((pantalla.width() - 89) / 2, pantalla.height() - 50 - 5));
    // The image's logical size matches its label, whatever the device pixel ratio.
    QCOMPARE(imagen.deviceIndependentSize().toSize(), cajaImagen.size());

    // Unit 1 has 128 exercises; the scale is 4.
    const int W = cajaImagen.width(), H = cajaImagen.height();
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(11);
    const int T = QFontMetrics(fuente).height();
    const int B = std::min(20, (W - 10) / 128);
    const int base = H - 2 * T;
    const qreal dpr = imagen.devicePixelRatio();
    // Coordinates are logical and scaled by the image's device pixel ratio.
    auto pixel = [&](int x, int y) { return imagen.pixelColor(int(x * dpr), int(y * dpr)); };
    QCOMPARE(pixel(7, base - 1), QColor(0, 128, 0));
    QCOMPARE(pixel(7, 2 * T), QColor(0, 128, 0));     // a = M reaches 2T
    QCOMPARE(pixel(7 + B, base - 1), QColor(255, 0, 0));
    // The second bar has 2 attempts of 4, so its height is (H − 4T) × 2 / 4, which equals (H − 4T)
    // / 2. The top row is red, and two rows above it is white.
    QCOMPARE(pixel(7 + B, base - (H - 4 * T) / 2), QColor(255, 0, 0));
    QCOMPARE(pixel(7 + B, base - (H - 4 * T) / 2 - 2), QColor(Qt::white));
    QCOMPARE(pixel(7 + 2 * B, base - 1), QColor(Qt::white)); // never attempted
    QCOMPARE(pixel(W - 1, H / 2), QColor(Qt::white));
    // The horizontal axis lies on the base row.
    QCOMPARE(pixel(W / 2, base), QColor(Qt::black));
}

QTEST_MAIN(PruebaGrafico)
#include "tst_grafico.moc"
