// The exercise's headline, its display text with paragraph marks, and the
// lesson list's entries read back as positions: pure text, no window.
#include "lessons/Encabezado.h"

#include <QTest>

using namespace teclavia;

// A QtTest class whose _data slots feed rows to the slot of the same name.
class PruebaEncabezado : public QObject {
    Q_OBJECT
private slots:
    void encabezado_data();
    void encabezado();
    void textoVisible_data();
    void textoVisible();
    void posicionDeEntrada_data();
    void posicionDeEntrada();
};

void PruebaEncabezado::encabezado_data()
{
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("e");
    QTest::addColumn<QString>("texto");
    QTest::newRow("1.1.1") << 1 << 1 << 1
        << QStringLiteral("Unidad Nº 1.     Lección Nº 1. Conociendo el teclado.     (Ejercicio Nº 1. Mano izquierda, primera línea de letras.)");
    QTest::newRow("1.10.12, two digits") << 1 << 10 << 12
        << QStringLiteral("Unidad Nº 1.     Lección Nº 10. Palabras con letras duplicadas (II).     (Ejercicio Nº 12. ");
    QTest::newRow("5.1.1") << 5 << 1 << 1
        << QStringLiteral("Unidad Nº 5.     Lección Nº 1. Velocidad (1).     (Ejercicio Nº 1. Constitución.)");
}

void PruebaEncabezado::encabezado()
{
    QFETCH(int, u);
    QFETCH(int, l);
    QFETCH(int, e);
    QFETCH(QString, texto);
    const QString h = TextoEncabezado(Posicion{std::uint16_t(u), std::uint16_t(l), std::uint16_t(e)});
    // Checks the prefix here and the closing parenthesis next, leaving the exercise title in
    // between free.
    QVERIFY2(h.startsWith(texto), qPrintable(h));
    QVERIFY(h.endsWith(u')'));
}

void PruebaEncabezado::textoVisible_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QByteArray>("visible");
    QTest::newRow("one line") << QByteArray("hola mundo") << QByteArray("hola mundo");
    // A mark byte is inserted before each '\r', and the '\r' is kept. A text without line breaks
    // comes back unchanged.
    QTest::newRow("two paragraphs") << QByteArray("Uno.\rDos.") << QByteArray("Uno.\xAB\rDos.");
    QTest::newRow("three") << QByteArray("a\rb\rc") << QByteArray("a\xAB\rb\xAB\rc");
    // An ampersand passes through unchanged.
    QTest::newRow("ampersand kept") << QByteArray("a & b") << QByteArray("a & b");
}

void PruebaEncabezado::textoVisible()
{
    QFETCH(QByteArray, texto);
    QFETCH(QByteArray, visible);
    QCOMPARE(TextoVisible(texto.toStdString()), visible);
}

void PruebaEncabezado::posicionDeEntrada_data()
{
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("e");
    // Each entry is built by TextoEntradaLista, so these rows test that reading an entry reverses
    // writing it.
    QTest::newRow("1.1.1") << TextoEntradaLista({1, 1, 1}) << 1 << 1 << 1;
    QTest::newRow("3.2.14") << TextoEntradaLista({3, 2, 14}) << 3 << 2 << 14;
    QTest::newRow("1.11.8") << TextoEntradaLista({1, 11, 8}) << 1 << 11 << 8;
    QTest::newRow("5.12.8") << TextoEntradaLista({5, 12, 8}) << 5 << 12 << 8;
}

void PruebaEncabezado::posicionDeEntrada()
{
    QFETCH(QByteArray, entrada);
    QFETCH(int, u);
    QFETCH(int, l);
    QFETCH(int, e);
    const auto p = PosicionDeEntrada(entrada);
    // The result must hold a position before its fields are read.
    QVERIFY(p);
    QCOMPARE(p->unidad, u);
    QCOMPARE(p->leccion, l);
    QCOMPARE(p->ejercicio, e);
    // Fixes the exact format of an entry, independent of the row.
    QCOMPARE(TextoEntradaLista({1, 1, 1}),
             QByteArray("Unidad N\xBA 1. Lecci\xF3n N\xBA 1. Ejercicio N\xBA 1. Mano izquierda, primera l\xEDnea de letras."));
}

QTEST_GUILESS_MAIN(PruebaEncabezado)
#include "tst_encabezado.moc"
