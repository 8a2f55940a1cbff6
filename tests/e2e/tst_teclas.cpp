// End to end: the keys belong to the exercise. A dialog, a message box or a
// menu that takes the keyboard while keys are held must not leave the
// window with a modifier or a panel down, and a menu used with the mouse
// must give the keyboard back, on a real X server with real key events.
#include "e2e/Escritorio.h"

#include "lessons/Catalogo.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>

using namespace teclavia;
using namespace e2e;

namespace {

// The key rows of the on-screen keyboard, below the function keys, in
// client coordinates: nothing there changes colour between idle and a run.
const QRect kFilasDeTeclas(8 + 4, 32 + 60, 775 - 8, 240 - 60 - 4);

QImage Filas(const QImage& captura)
{
    const int menu = captura.height() - 554;
    return captura.copy(kFilasDeTeclas.translated(0, menu)).convertToFormat(QImage::Format_RGB32);
}

// The source text is on screen: dark glyph pixels where the keyboard's
// lights panel would be with no exercise running.
bool TextoOrigenVisible(const QImage& captura)
{
    const int menu = captura.height() - 554;
    const QRect linea(8, menu + 273 + 2, 300, 10); // the first line of lblTextoOrigen
    for (int y = linea.top(); y <= linea.bottom(); ++y)
        for (int x = linea.left(); x <= linea.right(); ++x)
            if (qGray(captura.pixel(x, y)) < 80)
                return true;
    return false;
}

} // namespace

class TeclasDelEjercicio : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase() { IniciarServidor(); }
    void cleanupTestCase() { PararServidor(); }
    void init();
    void cleanup();
    void altGrSoltadoFueraDeLaVentana_data();
    void altGrSoltadoFueraDeLaVentana();
    void menuConElRatonYLuegoEscribir_data();
    void menuConElRatonYLuegoEscribir();

private:
    void Distribucion(const QString& nombre);
    void Clic(QPoint cliente); // a left click at a point of the client area
    void TeclearHastaElVeredicto(const QByteArray& texto);
    int menu_ = 0;
};

void TeclasDelEjercicio::init()
{
    QDir(datos_.path()).removeRecursively();
    QDir().mkpath(datos_.path());
}

void TeclasDelEjercicio::cleanup()
{
    Matar();
    Distribucion(QStringLiteral("us"));
}

// The X server's keyboard layout; the program reads physical keys either way.
void TeclasDelEjercicio::Distribucion(const QString& nombre)
{
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), display_, nombre}), 0);
}

void TeclasDelEjercicio::Clic(QPoint cliente)
{
    QVERIFY(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), ventana_,
                     QString::number(cliente.x()), QString::number(cliente.y() + menu_),
                     QStringLiteral("click"), QStringLiteral("1")}));
}

void TeclasDelEjercicio::TeclearHastaElVeredicto(const QByteArray& texto)
{
    Escribe(texto);
    QVERIFY(EsperarModal());
    ResponderConIntro();
}

void TeclasDelEjercicio::altGrSoltadoFueraDeLaVentana_data()
{
    QTest::addColumn<bool>("conVeredicto");
    // The last key of a copy is AltGr+2: the verdict box opens while the
    // right Alt is down and takes its release.
    QTest::newRow("veredicto") << true;
    // The right Alt held while F9 is clicked: the preferences take the
    // release. On a Spanish layout, where the right Alt is AltGr: with the US
    // one the window manager takes Alt with a click as the start of a move.
    QTest::newRow("dialogo") << false;
}

void TeclasDelEjercicio::altGrSoltadoFueraDeLaVentana()
{
    QFETCH(bool, conVeredicto);
    if (!conVeredicto)
        Distribucion(QStringLiteral("es"));
    Arrancar();
    const QImage reposo = Captura();
    menu_ = reposo.height() - 554;
    const QByteArray texto = Texto(1, 1, 1);

    if (conVeredicto) {
        Pulsa(TeclaF(6));
        Escribe(texto.left(texto.size() - 1));
        Teclas({QStringLiteral("keydown"), QString::number(kAltGr), QStringLiteral("key"), QString::number(11)});
        QVERIFY(EsperarModal());
        Teclas({QStringLiteral("keyup"), QString::number(kAltGr)});
        ResponderConIntro(); // "Ejercicio incorrecto."
    } else {
        Teclas({QStringLiteral("keydown"), QString::number(kAltGr)});
        Clic(QPoint(8 + 359 + 15, 32 + 16 + 15)); // btnF9
        QVERIFY(EsperarModal());
        Teclas({QStringLiteral("keyup"), QString::number(kAltGr)});
        Teclas({QStringLiteral("key"), QStringLiteral("Escape")}); // "&Cancelar"
    }
    VolverAPrincipal();

    // F6 starts the exercise, and no panel is left down. Painting follows
    // the frame clock: the window is captured again until the text shows.
    Pulsa(TeclaF(6));
    QImage enCurso;
    QTRY_VERIFY_WITH_TIMEOUT(TextoOrigenVisible(enCurso = Captura()), 10000);
    QCOMPARE(Filas(enCurso), Filas(reposo));

    // Letters are letters again, not Control+Alt with a letter.
    TeclearHastaElVeredicto(texto);
    Cerrar();
    const DatosConfiguracion d = Registro();
    QCOMPARE(int(d.Completado(1, 1, 1)), 1);
    QCOMPARE(int(d.Intentos(1, 1, 1)), conVeredicto ? 2 : 1);
}

void TeclasDelEjercicio::menuConElRatonYLuegoEscribir_data()
{
    QTest::addColumn<QString>("cierre");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("clic en la ventana") << QStringLiteral("clic");
}

void TeclasDelEjercicio::menuConElRatonYLuegoEscribir()
{
    QFETCH(QString, cierre);
    Arrancar();
    const QImage reposo = Captura();
    menu_ = reposo.height() - 554;

    // "&Configuración" opened with the mouse while U is held: U's release
    // goes to the menu.
    Teclas({QStringLiteral("keydown"), QString::number(CodigoX('U'))});
    Clic(QPoint(90, -menu_ / 2));
    QVERIFY2(IdaYVuelta(), "the program did not answer after the click");
    Teclas({QStringLiteral("keyup"), QString::number(CodigoX('U'))});
    if (cierre == QLatin1String("Escape"))
        Teclas({QStringLiteral("key"), QStringLiteral("Escape")});
    else
        Clic(QPoint(600, 10)); // the lesson bar
    // Painting follows the frame clock: the window is captured again until
    // it is back at rest, then compared row by row.
    QImage vuelta;
    QTRY_VERIFY_WITH_TIMEOUT(Filas(vuelta = Captura()) == Filas(reposo), 10000);
    QCOMPARE(Filas(vuelta), Filas(reposo));

    // Every character of a text with spaces reaches the exercise.
    Pulsa(TeclaF(6));
    TeclearHastaElVeredicto(Texto(1, 1, 1));
    Cerrar();
    const DatosConfiguracion d = Registro();
    QCOMPARE(int(d.Completado(1, 1, 1)), 1);
    QCOMPARE(int(d.Intentos(1, 1, 1)), 1);
}

QTEST_MAIN(TeclasDelEjercicio)
#include "tst_teclas.moc"
