// The statistics listing's text: its header, its exact lines and the whole
// content for a record with no attempts. Pure text, no window.
#include "common/Rejilla.h"
#include "lessons/Catalogo.h"
#include "reports/Estadisticas.h"

#include <QSet>
#include <QTest>

using namespace teclavia;

class Listado : public QObject {
    Q_OBJECT
private slots:
    void cabecera();
    void linea_data();
    void linea();
    void contenidoSinIntentos();
};

void Listado::cabecera()
{
    QCOMPARE(CabeceraEstadisticas(), QByteArray("Unidad  Lecci\xF3n  Ejercicio  Intentos"));
    // The header uses one byte per character, with ó as 0xF3, for 36 bytes in all.
    QCOMPARE(CabeceraEstadisticas().size(), 36);
}

void Listado::linea_data()
{
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("intentos");
    QTest::addColumn<QByteArray>("linea");
    // The fields are right-aligned under "Unidad", "Lección", "Ejercicio" and "Intentos", each
    // pair separated by two spaces.
    QTest::newRow("1.1.1, three attempts") << 1 << 1 << 1 << 3
        << QByteArray("     1        1          1         3");
    QTest::newRow("never attempted") << 2 << 7 << 9 << 0
        << QByteArray("     2        7          9         0");
    QTest::newRow("two-digit lesson and exercise") << 3 << 12 << 15 << 250
        << QByteArray("     3       12         15       250");
    QTest::newRow("65535 fits its field") << 6 << 3 << 10 << 65535
        << QByteArray("     6        3         10     65535");
}

void Listado::linea()
{
    QFETCH(int, u);
    QFETCH(int, l);
    QFETCH(int, e);
    QFETCH(int, intentos);
    QFETCH(QByteArray, linea);
    const QByteArray hecha = LineaEstadisticas(Posicion{std::uint16_t(u), std::uint16_t(l), std::uint16_t(e)},
                                               std::uint16_t(intentos));
    QCOMPARE(hecha, linea);
    // Each number ends under the last letter of its header word.
    const QByteArray cab = CabeceraEstadisticas();
    // These are the last columns of the four header words: 5, 14, 25 and 35. Each number's last
    // digit must stand there, with a space after it except at the line's end.
    for (int fin : {5, 14, 25, 35})
        QVERIFY2(hecha[fin] != ' ' && cab[fin] != ' ' && (fin == 35 || hecha[fin + 1] == ' '),
                 qPrintable(QString::number(fin)));
}

void Listado::contenidoSinIntentos()
{
    DatosConfiguracion d{};
    const QByteArray texto = ContenidoEstadisticas(d, kUnidades, kLecciones);
    QVERIFY(texto.endsWith("\r\n"));
    // chopped(2) drops the final CR LF, and splitting at LF leaves a CR on every line but the
    // last.
    const QList<QByteArray> lineas = texto.chopped(2).split('\n');
    // The header plus 511 exercises gives 512 lines.
    QCOMPARE(lineas.size(), 1 + 511);
    QCOMPARE(lineas.first(), CabeceraEstadisticas() + '\r');
    QSet<int> unidades;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray& l = lineas[i];
        QCOMPARE(l.size(), i + 1 == lineas.size() ? 36 : 37); // the last one lost its CR to chopped()
        // Every line opens with five spaces, the width of the unit field before its digit, and
        // ends with a count of 0.
        QVERIFY(l.startsWith("     ") && l.at(35) == '0');
        const QList<QByteArray> n = l.simplified().split(' ');
        const int u = n[0].toInt(), le = n[1].toInt(), e = n[2].toInt();
        // Every listed position must be a real exercise in the catalogue.
        QVERIFY(ExisteEjercicio(u, le, e));
        QVERIFY2(!(u == 6 && le == 4), "lesson 6.4 has no exercises");
        unidades.insert(u);
    }
    QCOMPARE(unidades, (QSet<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(lineas[1], QByteArray("     1        1          1         0\r"));
    QCOMPARE(lineas[2], QByteArray("     1        1          2         0\r"));
}

// This variant builds no widgets and creates no GUI application.
QTEST_GUILESS_MAIN(Listado)
#include "tst_listado.moc"
