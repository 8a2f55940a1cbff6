// The line breaker of the exercise labels, without widgets: fixed cases in
// units of one character of the monospaced font (so they hold whatever the
// font's hinting), and the whole catalogue at each letter size, where no
// line may be wider than the label by the painter's own measure or in the
// pixels it draws, at several device pixel ratios.
#include "app/CorteLineas.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace teclavia;

namespace {

constexpr int kAnchoEtiqueta = 775;

QList<QByteArray> Lineas(const QByteArray& texto, const QFont& f, qreal ancho)
{
    QList<QByteArray> r;
    for (const LineaTexto& l : PartirLineas(std::string_view(texto.constData(), std::size_t(texto.size())), f, ancho))
        r << texto.mid(l.inicio, l.largo);
    return r;
}

QByteArray SinEspaciosFinales(QByteArray s)
{
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

// What must fit in the label: a paragraph's mark hangs past it, as spaces do.
QByteArray SinLoQueCuelga(QByteArray s, bool finParrafo)
{
    if (finParrafo && s.endsWith('\xAB'))
        s.chop(1);
    return SinEspaciosFinales(s);
}

} // namespace

class CorteLineas : public QObject {
    Q_OBJECT
private slots:
    void casos_data();
    void casos();
    void catalogoDentroDeLaEtiqueta_data();
    void catalogoDentroDeLaEtiqueta();
    void copiaBajoSuOrigen_data() { catalogoDentroDeLaEtiqueta_data(); }
    void copiaBajoSuOrigen();
};

void CorteLineas::casos_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<qreal>("caracteres"); // the width, in characters
    QTest::addColumn<QList<QByteArray>>("lineas");
    using L = QList<QByteArray>;
    QTest::newRow("fits") << QByteArray("uno dos") << 7.0 << L{"uno dos"};
    QTest::newRow("a word that does not fit goes down") << QByteArray("uno dos tres") << 7.5 << L{"uno dos ", "tres"};
    QTest::newRow("spaces hang at the end") << QByteArray("uno    dos") << 4.0 << L{"uno    ", "dos"};
    QTest::newRow("a word wider than the line") << QByteArray("abcdefghij") << 4.5 << L{"abcd", "efgh", "ij"};
    QTest::newRow("a wide word after a short one") << QByteArray("a bcdefghij k") << 4.0 << L{"a ", "bcde", "fghi", "j k"};
    QTest::newRow("carriage returns") << QByteArray("ab\r\rcd\r") << 10.0 << L{"ab", "", "cd", ""};
    QTest::newRow("paragraph mark stays on its line")
        << TextoVisible("uno dos\rtres") << 8.0 << L{"uno dos\xAB", "tres"};
    QTest::newRow("paragraph mark hangs past the end, as a space does")
        << TextoVisible("uno dos\rtres") << 7.0 << L{"uno dos\xAB", "tres"};
    QTest::newRow("one character, narrower than a character") << QByteArray("ab") << 0.5 << L{"a", "b"};
}

void CorteLineas::casos()
{
    QFETCH(QByteArray, texto);
    QFETCH(qreal, caracteres);
    QFETCH(QList<QByteArray>, lineas);
    for (int px : {11, 12, 13, 16, 20, 24}) {
        const QFont f = FuenteEjercicio(px);
        const qreal a = QFontMetricsF(f).horizontalAdvance(QLatin1Char('a'));
        QCOMPARE(Lineas(texto, f, caracteres * a), lineas);
    }
}

void CorteLineas::catalogoDentroDeLaEtiqueta_data()
{
    QTest::addColumn<int>("pixeles");
    QTest::newRow("Pequeña, 11 px") << 11;
    QTest::newRow("Mediana, 12 px") << 12;
    QTest::newRow("Grande, 13 px") << 13;
    QTest::newRow("larger letters, 16 px") << 16;
    QTest::newRow("larger letters, 20 px") << 20;
    QTest::newRow("larger letters, 24 px") << 24;
}

// Every line of every exercise: the lines give back the text, each is as
// long as it may be, and none is wider than the label, measured and drawn.
void CorteLineas::catalogoDentroDeLaEtiqueta()
{
    QFETCH(int, pixeles);
    const QFont f = FuenteEjercicio(pixeles);
    const QFontMetricsF m(f);
    const MedidasFuente medidas(f);
    int lineasAnchas = 0;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        const QByteArray texto = TextoVisible(TextoEjercicio(p.unidad, p.leccion, p.ejercicio));
        const QList<QByteArray> lineas = Lineas(texto, f, kAnchoEtiqueta);
        const QByteArray donde = QByteArray::number(p.unidad) + '.' + QByteArray::number(p.leccion) + '.' +
                                 QByteArray::number(p.ejercicio);
        QByteArray junto;
        for (int i = 0; i < lineas.size(); ++i) {
            const QByteArray& l = lineas[i];
            const bool finParrafo = i + 1 == lineas.size() || texto.at(junto.size() + l.size()) == '\r';
            junto += l;
            if (i + 1 < lineas.size() && finParrafo)
                junto += '\r';
            const QString dibujada = Desde1252(SinLoQueCuelga(l, finParrafo).toStdString());
            // The painter's own measure.
            const qreal ancho = m.horizontalAdvance(dibujada);
            if (ancho > kAnchoEtiqueta) {
                QTest::qFail(donde + " line " + QByteArray::number(i) + " is " + QByteArray::number(ancho) + " px",
                             __FILE__, __LINE__);
                return false;
            }
            // As long as it may be: the next word would not have fitted.
            if (!finParrafo && l.endsWith(' ')) {
                const QByteArray siguiente = lineas[i + 1].left(lineas[i + 1].indexOf(' ')); // its first word
                if (m.horizontalAdvance(Desde1252((l + SinEspaciosFinales(siguiente)).toStdString())) <= kAnchoEtiqueta &&
                    !SinEspaciosFinales(siguiente).isEmpty()) {
                    QTest::qFail(donde + " line " + QByteArray::number(i) + " could take the next word", __FILE__,
                                 __LINE__);
                    return false;
                }
            }
            // Lines near the edge are drawn, at each pixel ratio: no ink
            // beyond the label.
            if (ancho > kAnchoEtiqueta - 20) {
                ++lineasAnchas;
                for (qreal dpr : {1.0, 1.25, 1.5, 2.0}) {
                    QImage imagen(QSize(int((kAnchoEtiqueta + 40) * dpr), int(2 * medidas.AltoLinea() * dpr)),
                                  QImage::Format_RGB32);
                    imagen.setDevicePixelRatio(dpr);
                    imagen.fill(Qt::white);
                    QPainter pintor(&imagen);
                    pintor.setFont(f);
                    pintor.setPen(Qt::black);
                    pintor.drawText(0, medidas.Ascenso(), dibujada);
                    pintor.end();
                    for (int x = int(kAnchoEtiqueta * dpr); x < imagen.width(); ++x)
                        for (int y = 0; y < imagen.height(); ++y)
                            if (imagen.pixel(x, y) != qRgb(255, 255, 255)) {
                                QTest::qFail(donde + " line " + QByteArray::number(i) + " draws beyond the label at ratio " +
                                                 QByteArray::number(dpr),
                                             __FILE__, __LINE__);
                                return false;
                            }
                }
            }
        }
        if (junto != texto) {
            QTest::qFail(donde + ": the lines do not give back the text", __FILE__, __LINE__);
            return false;
        }
        return true;
    });
    QVERIFY(lineasAnchas > 0); // the pixel check did see lines at the edge
}

// The copy is typed without the paragraph marks: each of its lines must
// start where the same line of the text to copy does, so every typed line
// sits under its source, in every exercise at every size.
void CorteLineas::copiaBajoSuOrigen()
{
    QFETCH(int, pixeles);
    const QFont f = FuenteEjercicio(pixeles);
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        const std::string_view texto = TextoEjercicio(p.unidad, p.leccion, p.ejercicio);
        const QByteArray crudo(texto.data(), qsizetype(texto.size())), visible = TextoVisible(texto);
        const auto origen = PartirLineas(std::string_view(visible.constData(), std::size_t(visible.size())), f,
                                         kAnchoEtiqueta);
        const auto copia = PartirLineas(texto, f, kAnchoEtiqueta);
        const QByteArray donde = QByteArray::number(p.unidad) + '.' + QByteArray::number(p.leccion) + '.' +
                                 QByteArray::number(p.ejercicio);
        if (origen.size() != copia.size()) {
            QTest::qFail(donde + ": " + QByteArray::number(origen.size()) + " lines to copy, " +
                             QByteArray::number(copia.size()) + " typed",
                         __FILE__, __LINE__);
            return false;
        }
        for (std::size_t i = 0; i < origen.size(); ++i) {
            const int marcas = int(visible.left(origen[i].inicio).count('\xAB'));
            if (origen[i].inicio - marcas != copia[i].inicio) {
                QTest::qFail(donde + ": typed line " + QByteArray::number(qsizetype(i)) + " starts elsewhere",
                             __FILE__, __LINE__);
                return false;
            }
        }
        return true;
    });
}

QTEST_MAIN(CorteLineas)
#include "tst_cortelineas.moc"
