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
    void intentoIncorrecto();
    void acentosConTeclasMuertas();
    void bloqueoDeMayusculas();
    void preferenciasPintanElTeclado();
    void estadisticasConF8();
    void administradorYUsuario();
    void cabeEnUnaPantallaDensa();
};

void Extremo::init()
{
    // A fresh data directory for every scenario.
    QDir(datos_.path()).removeRecursively();
    QDir().mkpath(datos_.path());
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

    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    QVERIFY(EsperarModal());
    Pulsa(kIntro); // dismisses the verdict
    QThread::msleep(300);
    Cerrar(); // closing saves
    DatosConfiguracion d = Registro();
    QCOMPARE(d.Completado(1, 1, 1), 1);
    QCOMPARE(d.Intentos(1, 1, 1), 1);

    // The restart resumes at the next pending exercise: 1.1.2 typed right.
    Arrancar();
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 2));
    QVERIFY(EsperarModal());
    Pulsa(kIntro);
    QThread::msleep(300);
    Cerrar();
    d = Registro();
    QCOMPARE(d.Completado(1, 1, 2), 1);
    QCOMPARE(d.Intentos(1, 1, 2), 1);
}

void Extremo::intentoIncorrecto()
{
    Arrancar();
    Pulsa(TeclaF(6));
    QByteArray t = Texto(1, 1, 1);
    t[3] = 'z';
    Escribe(t);
    QVERIFY(EsperarModal());
    Pulsa(kIntro);
    QThread::msleep(300);
    Cerrar();
    const DatosConfiguracion d = Registro();
    QCOMPARE(d.Completado(1, 1, 1), 0);
    QCOMPARE(d.Intentos(1, 1, 1), 1);
}

void Extremo::acentosConTeclasMuertas()
{
    SembrarCompletadosHasta(3, 4, 1); // the first drill of accented vowels is next
    QVERIFY(Texto(3, 4, 1).contains('\xE1'));
    Arrancar();
    Pulsa(TeclaF(6));
    Escribe(Texto(3, 4, 1)); // á is the dead acute key, then a
    QVERIFY(EsperarModal());
    Pulsa(kIntro);
    QThread::msleep(300);
    Cerrar();
    const DatosConfiguracion d = Registro();
    QCOMPARE(d.Completado(3, 4, 1), 1);
    QCOMPARE(d.Intentos(3, 4, 1), 1);
}

void Extremo::bloqueoDeMayusculas()
{
    // Words in capitals typed with Caps Lock on and no Shift at all.
    SembrarCompletadosHasta(3, 3, 1);
    const QByteArray t = Texto(3, 3, 1);
    QVERIFY(t == t.toUpper());
    Arrancar();
    Pulsa(TeclaF(6));
    Pulsa(66);
    QByteArray minusculas = t.toLower();
    Escribe(minusculas);
    QVERIFY(EsperarModal());
    Pulsa(kIntro);
    QThread::msleep(300);
    Pulsa(66);
    Cerrar();
    QCOMPARE(Registro().Completado(3, 3, 1), 1);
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
    QThread::msleep(500);
    const QImage despues = Captura();
    QCOMPARE(despues.pixelColor(q), QColor(255, 0, 0));                  // little finger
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
    QThread::msleep(300);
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
    Escribe("tornasolmegav");
    Pulsa(kTab);
    Escribe("tornasolmegav");
    Pulsa(kTab);
    Pulsa(65); // the space bar presses the focused "&Ok"
    QVERIFY(EsperarVentana(QStringLiteral("^Gesti")));
    // Alta of ana: name, password twice, "&Alta"; the result box; "&Terminar".
    Pulsa(kTab);
    Escribe("ana");
    Pulsa(kTab);
    Escribe("clave1");
    Pulsa(kTab);
    Escribe("clave1");
    Pulsa(kTab);
    Pulsa(65);
    QThread::msleep(500);
    Pulsa(kIntro);
    QThread::msleep(300);
    const QString usuarios = datos_.path() + QStringLiteral("/Teclavia/usuarios.dat");
    QCOMPARE(QFileInfo(usuarios).size(), 206); // the administrator and ana
    QCOMPARE(QFile::permissions(usuarios) & 0x0077, QFileDevice::Permissions());
    Pulsa(kTab);
    Pulsa(65);
    // The login loop goes on; ana logs in.
    QVERIFY(EsperarVentana(QStringLiteral("^Usuarios$")));
    QThread::msleep(300);
    Escribe("ana");
    Pulsa(kTab);
    Escribe("clave1");
    Pulsa(kTab);
    Pulsa(65);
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
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    QVERIFY(EsperarModal());
    Pulsa(kIntro);
    QThread::msleep(300);
    Cerrar();
    QCOMPARE(Registro().Completado(1, 1, 1), 1);
}

QTEST_MAIN(Extremo)
#include "tst_extremo.moc"
