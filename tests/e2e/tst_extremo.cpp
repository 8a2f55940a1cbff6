// End to end: the built program on a real X server (Xvfb with a window
// manager, started here), driven by real X key events through xdotool, with
// a fresh data directory. Files are checked by their bytes, the window by
// its title and its pixels.
#include "e2e/Escritorio.h"

#include "ayuda/AyudaVentanas.h"
#include "lessons/Catalogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QThread>

using namespace teclavia;
using namespace e2e;

class Extremo : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase() { IniciarServidor(); }
    void cleanupTestCase() { PararServidor(); }
    void init();
    void cleanup() { Matar(); }
    void primerArranqueYEjercicioCorrecto();
    void unIntento_data();
    void unIntento();
    void preferenciasPintanElTeclado();
    void estadisticasConF8();
    void administradorYUsuario();
    void cabeEnUnaPantallaDensa();

private:
    // F6, the text typed (with Caps Lock on: pressed before, again after),
    // the verdict answered with Enter.
    void Intento(const QByteArray& texto, bool bloqMayus = false);
};

void Extremo::init()
{
    // A fresh data directory for every scenario.
    QDir(datos_.path()).removeRecursively();
    QDir().mkpath(datos_.path());
}

void Extremo::Intento(const QByteArray& texto, bool bloqMayus)
{
    Pulsa(TeclaF(6));
    if (bloqMayus)
        Pulsa(kBloqMayus);
    Escribe(texto);
    QVERIFY(EsperarModal());
    ResponderConIntro(); // dismisses the verdict
    if (bloqMayus)
        Pulsa(kBloqMayus);
}

void Extremo::primerArranqueYEjercicioCorrecto()
{
    Arrancar();
    // The first start writes the default settings file at once.
    const QString cfg = datos_.path() + QStringLiteral("/Teclavia/teclavia.cfg");
    const QByteArray f = pruebas::LeerFichero(cfg);
    QCOMPARE(f.size(), 3948);
    QCOMPARE(int(f[0]), 1);
    QCOMPARE(int(f[56]), 1);
    QCOMPARE(f.mid(3936, 8), QByteArray("\x1A" "ChkMURV"));

    Intento(Texto(1, 1, 1));
    Cerrar(); // closing saves
    DatosConfiguracion d = Registro();
    QCOMPARE(d.Completado(1, 1, 1), 1);
    QCOMPARE(d.Intentos(1, 1, 1), 1);

    // The restart resumes at the next pending exercise: 1.1.2 typed right.
    Arrancar();
    Intento(Texto(1, 1, 2));
    Cerrar();
    d = Registro();
    QCOMPARE(d.Completado(1, 1, 2), 1);
    QCOMPARE(d.Intentos(1, 1, 2), 1);
}

void Extremo::unIntento_data()
{
    QTest::addColumn<int>("unidad"); // the exercise (unidad, leccion, 1) comes next
    QTest::addColumn<int>("leccion");
    QTest::addColumn<QByteArray>("tecleado");
    QTest::addColumn<bool>("bloqMayus"); // typed in lower case with Caps Lock on
    QTest::addColumn<int>("completado");
    // What the rows rely on.
    QVERIFY(Texto(3, 4, 1).contains('\xE1'));
    QVERIFY(Texto(3, 3, 1) == Texto(3, 3, 1).toUpper());
    QByteArray mal = Texto(1, 1, 1);
    mal[3] = 'z';
    QTest::newRow("a wrong letter") << 1 << 1 << mal << false << 0;
    // The first drill of accented vowels: á is the dead acute key, then a.
    QTest::newRow("accents with dead keys") << 3 << 4 << Texto(3, 4, 1) << false << 1;
    // Words in capitals typed with Caps Lock on and no Shift at all.
    QTest::newRow("capitals with Caps Lock") << 3 << 3 << Texto(3, 3, 1).toLower() << true << 1;
}

// One attempt at the next exercise, typed with real keys, and what closing
// stored of it.
void Extremo::unIntento()
{
    QFETCH(int, unidad);
    QFETCH(int, leccion);
    QFETCH(QByteArray, tecleado);
    QFETCH(bool, bloqMayus);
    QFETCH(int, completado);
    if (unidad != 1 || leccion != 1)
        SembrarCompletadosHasta(unidad, leccion, 1);
    Arrancar();
    Intento(tecleado, bloqMayus);
    Cerrar();
    const DatosConfiguracion d = Registro();
    QCOMPARE(d.Completado(unidad, leccion, 1), completado);
    QCOMPARE(d.Intentos(unidad, leccion, 1), 1);
}

void Extremo::preferenciasPintanElTeclado()
{
    Arrancar();
    QImage antes = Captura();
    QVERIFY(!antes.isNull());
    const int menu = antes.height() - 554; // the client area is 792 x 554
    // A point inside the Q key, away from its letter.
    const QPoint q(8 + 58 + 4, menu + 32 + 96 + 25);
    const QPoint espacio(8 + 133 + 20, menu + 32 + 192 + 15);
    QVERIFY(antes.pixelColor(q) != QColor(255, 0, 0));

    // F9, then the "Pintar teclado" group: Tab to it, arrow to "Si", Alt+O.
    Pulsa(TeclaF(9));
    QVERIFY(EsperarModal());
    for (int i = 0; i < 4; ++i)
        Pulsa(kTab);
    Pulsa(116); // arrow down
    Acorde(kAltIzq, 32);
    // Repainting follows the frame clock, not the event queue: the capture
    // is taken again until the keyboard shows the new colours.
    QImage despues;
    QTRY_COMPARE_WITH_TIMEOUT((despues = Captura()).pixelColor(q), QColor(255, 0, 0), 10000); // little finger
    QCOMPARE(despues.pixelColor(q + QPoint(32 * 3, 0)), QColor(0, 255, 255)); // R: index finger
    QVERIFY(despues.pixelColor(espacio) != antes.pixelColor(espacio));    // thumb
    Cerrar();
    QCOMPARE(int(Registro().TecladoPintado), 1);
}

void Extremo::estadisticasConF8()
{
    const QString listado = dirPrograma_.filePath(QStringLiteral("Estadísticas.txt"));
    QFile::remove(listado);
    Arrancar();
    Pulsa(TeclaF(6)); // also during a run
    Escribe("qwe");
    Pulsa(TeclaF(8));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(listado), 10000);
    QVERIFY2(IdaYVuelta(), "the program did not answer after F8");
    const QList<QByteArray> lineas = pruebas::LeerFichero(listado).split('\n');
    QCOMPARE(lineas.size(), 513); // 512 lines ending in CR LF, and nothing after the last
    QCOMPARE(lineas[0], QByteArray("Unidad  Lecci\xF3n  Ejercicio  Intentos\r"));
    QCOMPARE(lineas[1], QByteArray("     1        1          1         0\r"));
    QVERIFY(lineas[512].isEmpty());
    Cerrar();
}

void Extremo::administradorYUsuario()
{
    Arrancar();
    // Ctrl+F4 although its entry is hidden: the login dialog.
    Acorde(kControlIzq, TeclaF(4));
    QVERIFY(EsperarVentana(QStringLiteral("^Usuarios$")));
    QByteArray titulo;
    Xdotool({QStringLiteral("getwindowname"), ventana_}, &titulo);
    QCOMPARE(titulo.trimmed(), QByteArray("Teclavia. Usuario no conectado..."));
    // The administrator's name and password open the administration dialog.
    EntrarComoAdministrador();
    const QString gestion = VentanaActiva();
    // Alta of ana: name, password twice, "&Alta"; the result box; "&Terminar".
    Pulsa(kTab);
    Escribe("ana");
    Pulsa(kTab);
    Escribe("clave1");
    Pulsa(kTab);
    Escribe("clave1");
    Pulsa(kTab);
    Pulsa(65);
    QTRY_VERIFY2_WITH_TIMEOUT(VentanaActiva() != gestion, "no box after \"&Alta\"", 10000);
    ResponderConIntro();
    const QString usuarios = datos_.path() + QStringLiteral("/Teclavia/usuarios.dat");
    QCOMPARE(QFileInfo(usuarios).size(), 206); // the administrator and ana
    QCOMPARE(QFile::permissions(usuarios) & 0x0077, QFileDevice::Permissions());
    Pulsa(kTab);
    Pulsa(65);
    // The login loop goes on; ana logs in.
    Entrar("ana", "clave1");
    QByteArray conectado;
    for (int i = 0; i < 50 && conectado.trimmed() != "Teclavia. Usuario conectado: ana"; ++i) {
        QThread::msleep(100);
        Xdotool({QStringLiteral("getwindowname"), ventana_}, &conectado);
    }
    QCOMPARE(conectado.trimmed(), QByteArray("Teclavia. Usuario conectado: ana"));
    Cerrar();
}

// A 1280 x 1024 screen at a scale of 2 is 640 x 512 logical pixels, smaller
// than the window: the whole window is shown smaller, its title bar and
// the line being typed on the screen, and it is used as ever.
void Extremo::cabeEnUnaPantallaDensa()
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    Arrancar(env);
    auto geometria = [&](const QString& ventana) {
        QByteArray salida;
        Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), ventana}, &salida);
        QRect r;
        for (const QByteArray& l : salida.split('\n')) {
            const QList<QByteArray> kv = l.split('=');
            if (kv.size() != 2)
                continue;
            if (kv[0] == "X") r.moveLeft(kv[1].toInt());
            if (kv[0] == "Y") r.moveTop(kv[1].toInt());
            if (kv[0] == "WIDTH") r.setWidth(kv[1].toInt());
            if (kv[0] == "HEIGHT") r.setHeight(kv[1].toInt());
        }
        return r;
    };
    const QRect cliente = geometria(ventana_);
    QVERIFY2(QRect(0, 0, 1280, 1024).contains(cliente),
             qPrintable(QStringLiteral("window at %1,%2 size %3x%4").arg(cliente.x()).arg(cliente.y())
                            .arg(cliente.width()).arg(cliente.height())));
    QVERIFY2(cliente.top() >= 20, "no room for the title bar above the window");
    QVERIFY(cliente.width() > 1000); // shrunk no more than it must
    // Used as ever: an exercise typed and judged.
    Intento(Texto(1, 1, 1));
    Cerrar();
    QCOMPARE(Registro().Completado(1, 1, 1), 1);
}

QTEST_MAIN(Extremo)
#include "tst_extremo.moc"
