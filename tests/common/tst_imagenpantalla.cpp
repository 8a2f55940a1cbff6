// Pictures for the screen's pixel ratio: the 1x picture, the 2x one, or
// the 2x one reduced, always the same size on screen. No window is needed.
#include "common/ImagenPantalla.h"

#include "ayuda/RutasDeLaPrueba.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

using namespace teclavia;

class ImagenPantallaPruebas : public QObject {
    Q_OBJECT
private slots:
    void imagenParaPantalla_data();
    void imagenParaPantalla();
};

void ImagenPantallaPruebas::imagenParaPantalla_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixeles");
    QTest::newRow("1x: the picture as it is") << 1.0 << QSize(449, 281);
    QTest::newRow("1.25: the 2x picture reduced") << 1.25 << QSize(561, 351);
    QTest::newRow("1.5") << 1.5 << QSize(674, 422);
    QTest::newRow("2x: the 2x picture") << 2.0 << QSize(898, 562);
}

// Every screen gets a picture with a pixel of its own for each of its
// pixels, the same size on screen as the 1x picture.
void ImagenPantallaPruebas::imagenParaPantalla()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixeles);
    const QString dir = pruebas::RutaFuentes() + QStringLiteral("/resources/");
    const QImage normal(dir + QStringLiteral("manos.jpg")), doble(dir + RutaDoble(QStringLiteral("manos.jpg")));
    QCOMPARE(RutaDoble(QStringLiteral(":/dir.x/manos.jpg")), QStringLiteral(":/dir.x/manos@2x.jpg"));
    QCOMPARE(doble.size(), normal.size() * 2);
    const QPixmap p = ImagenParaPantalla(normal, doble, ratio);
    QCOMPARE(p.size(), pixeles);
    QCOMPARE(p.devicePixelRatio(), ratio);
    QVERIFY(qAbs(p.deviceIndependentSize().width() - 449) < 1);
    if (ratio == 2.0)
        QCOMPARE(p.toImage().convertToFormat(QImage::Format_RGB32), doble.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(ImagenPantallaPruebas)
#include "tst_imagenpantalla.moc"
