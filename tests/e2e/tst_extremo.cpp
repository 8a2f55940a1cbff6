// End to end: the built program on a real X server (Xvfb with a window
// manager, started here), driven by real X key events through xdotool, with
// a fresh data directory. Files are checked by their bytes, the window by
// its title and its pixels.
#include "app/TablaTeclas.h"
#include "comun/AyudaPruebas.h"
#include "lessons/Catalogo.h"
#include "users/DatosConfiguracion.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace teclavia;

namespace {

// X keycodes (evdev + 8) of the physical keys, whatever the server's layout.
int CodigoX(std::uint16_t codigo)
{
    static const char filaQ[] = "QWERTYUIOP", filaA[] = "ASDFGHJKL", filaZ[] = "ZXCVBNM";
    for (int i = 0; i < 10; ++i)
        if (filaQ[i] == codigo)
            return 24 + i;
    for (int i = 0; i < 9; ++i)
        if (filaA[i] == codigo)
            return 38 + i;
    for (int i = 0; i < 7; ++i)
        if (filaZ[i] == codigo)
            return 52 + i;
    if (codigo >= '1' && codigo <= '9')
        return 10 + (codigo - '1');
    switch (codigo) {
    case '0': return 19;
    case vk::Oem4: return 20;
    case vk::Oem6: return 21;
    case vk::Back: return 22;
    case vk::Oem1: return 34;
    case vk::OemPlus: return 35;
    case vk::Return: return 36;
    case vk::Oem3: return 47;
    case vk::Oem7: return 48;
    case vk::Oem5: return 49;
    case vk::Oem2: return 51;
    case vk::OemComma: return 59;
    case vk::OemPeriod: return 60;
    case vk::OemMinus: return 61;
    case vk::Space: return 65;
    case vk::Capital: return 66;
    case vk::Oem102: return 94;
    default: return 0;
    }
}

constexpr int kMayusIzq = 50, kAltGr = 108, kIntro = 36, kControlIzq = 37, kAltIzq = 64, kTab = 23;
int TeclaF(int n)
{
    return n <= 10 ? 66 + n : 95 + (n - 11);
}

QByteArray Texto(int u, int l, int e)
{
    const auto t = TextoEjercicio(u, l, e);
    return QByteArray(t.data(), qsizetype(t.size()));
}


} // namespace

class Extremo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void primerArranqueYEjercicioCorrecto();
    void intentoIncorrecto();
    void acentosConTeclasMuertas();
    void bloqueoDeMayusculas();
    void preferenciasPintanElTeclado();
    void estadisticasConF8();
    void administradorYUsuario();

private:
    // The program and its X server.
    bool Xdotool(const QStringList& args, QByteArray* salida = nullptr, int esperaMs = 20000);
    void Arrancar();
    void Cerrar();
    QString VentanaPrincipal();
    bool EsperarVentana(const QString& nombre, int ms = 10000);
    bool EsperarModal(int ms = 10000);
    void Teclas(const QStringList& pasos);
    void Pulsa(int codigoX) { Teclas({QStringLiteral("key"), QString::number(codigoX)}); }
    void Escribe(const QByteArray& texto);
    QImage Captura();
    void SembrarCompletadosHasta(int u, int l, int e);
    DatosConfiguracion Registro();

    QProcess xvfb_, wm_, programa_;
    QString display_;
    QTemporaryDir datos_, dirPrograma_;
    QString rutaPrograma_;
    QString ventana_;
};

void Extremo::initTestCase()
{
    for (const char* p : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (the README's test command installs it)").arg(p)));
    // A display number of our own.
    for (int n = 71; n < 120; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            display_ = QStringLiteral(":%1").arg(n);
            break;
        }
    QVERIFY(!display_.isEmpty());
    xvfb_.start(QStringLiteral("Xvfb"), {display_, QStringLiteral("-screen"), QStringLiteral("0"),
                                         QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xvfb_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + display_.mid(1)), 10000);
    qputenv("DISPLAY", display_.toLatin1());
    wm_.start(QStringLiteral("openbox"), {});
    QVERIFY(wm_.waitForStarted());
    QThread::msleep(500);

    // The program runs from a directory of its own: the listings land there.
    rutaPrograma_ = dirPrograma_.filePath(QStringLiteral("teclavia"));
    QVERIFY(QFile::copy(QStringLiteral(TECLAVIA_PROGRAMA), rutaPrograma_));
    QFile::setPermissions(rutaPrograma_, QFile::permissions(QStringLiteral(TECLAVIA_PROGRAMA)));
}

void Extremo::cleanupTestCase()
{
    wm_.kill();
    wm_.waitForFinished();
    xvfb_.terminate();
    xvfb_.waitForFinished();
}

void Extremo::init()
{
    // A fresh data directory for every scenario.
    QDir(datos_.path()).removeRecursively();
    QDir().mkpath(datos_.path());
}

void Extremo::cleanup()
{
    if (programa_.state() != QProcess::NotRunning) {
        programa_.kill();
        programa_.waitForFinished();
    }
}

bool Extremo::Xdotool(const QStringList& args, QByteArray* salida, int esperaMs)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(esperaMs))
        return false;
    if (salida)
        *salida = p.readAllStandardOutput();
    return p.exitCode() == 0;
}

void Extremo::Arrancar()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos_.path());
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    programa_.setProcessEnvironment(env);
    programa_.start(rutaPrograma_, {});
    QVERIFY(programa_.waitForStarted());
    QVERIFY(EsperarVentana(QStringLiteral("^Teclavia$")));
    ventana_ = VentanaPrincipal();
    QVERIFY(!ventana_.isEmpty());
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), ventana_});
    QThread::msleep(200);
}

void Extremo::Cerrar()
{
    // "&Terminar" through the menu, with the keyboard: Alt+F, then T.
    Teclas({QStringLiteral("keydown"), QString::number(kAltIzq), QStringLiteral("key"), QString::number(41),
            QStringLiteral("keyup"), QString::number(kAltIzq)});
    QThread::msleep(300);
    Pulsa(28);
    QVERIFY(programa_.waitForFinished(10000));
    QCOMPARE(programa_.exitCode(), 0);
}

QString Extremo::VentanaPrincipal()
{
    QByteArray salida;
    Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
             QString::number(programa_.processId()), QStringLiteral("--name"), QStringLiteral("^Teclavia")},
            &salida);
    const QList<QByteArray> ids = salida.trimmed().split('\n');
    return ids.isEmpty() ? QString() : QString::fromLatin1(ids.first());
}

bool Extremo::EsperarVentana(const QString& nombre, int ms)
{
    QByteArray salida;
    for (int t = 0; t < ms; t += 100) {
        if (Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), nombre}, &salida) &&
            !salida.trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

// A modal box of the program has the focus: a second visible top-level window.
bool Extremo::EsperarModal(int ms)
{
    for (int t = 0; t < ms; t += 100) {
        QByteArray activa;
        Xdotool({QStringLiteral("getactivewindow")}, &activa);
        if (!activa.trimmed().isEmpty() && QString::fromLatin1(activa.trimmed()) != ventana_)
            return true;
        QThread::msleep(100);
    }
    return false;
}

void Extremo::Teclas(const QStringList& pasos)
{
    // xdotool takes a list of commands chained on one line.
    QStringList linea;
    for (const QString& p : pasos) {
        if (p == QLatin1String("key") || p == QLatin1String("keydown") || p == QLatin1String("keyup")) {
            linea << p << QStringLiteral("--delay") << QStringLiteral("3");
        } else {
            linea << p;
        }
    }
    QVERIFY(Xdotool(linea, nullptr, 120000));
}

void Extremo::Escribe(const QByteArray& texto)
{
    QStringList pasos;
    for (const pruebas::PulsacionTecla& t : pruebas::TeclasPara(texto)) {
        const int x = CodigoX(t.codigo);
        QVERIFY2(x != 0, "no physical key");
        if (t.modificadores == kMayus)
            pasos << QStringLiteral("keydown") << QString::number(kMayusIzq);
        else if (t.modificadores == (kControl | kAlt))
            pasos << QStringLiteral("keydown") << QString::number(kAltGr);
        pasos << QStringLiteral("key") << QString::number(x);
        if (t.modificadores == kMayus)
            pasos << QStringLiteral("keyup") << QString::number(kMayusIzq);
        else if (t.modificadores == (kControl | kAlt))
            pasos << QStringLiteral("keyup") << QString::number(kAltGr);
        if (pasos.size() > 600) {
            Teclas(pasos);
            pasos.clear();
        }
    }
    if (!pasos.isEmpty())
        Teclas(pasos);
}

QImage Extremo::Captura()
{
    const QString ruta = datos_.filePath(QStringLiteral("captura.png"));
    QProcess p;
    p.start(QStringLiteral("import"), {QStringLiteral("-display"), display_, QStringLiteral("-window"), ventana_, ruta});
    p.waitForFinished(20000);
    return QImage(ruta);
}

DatosConfiguracion Extremo::Registro()
{
    DatosConfiguracion d{};
    const QString ruta = datos_.path() + QStringLiteral("/Teclavia/teclavia.cfg");
    if (VerificarFichero(ruta))
        LeerConfiguracion(ruta, d);
    return d;
}

// A settings file in which every exercise before (u, l, e) is completed.
void Extremo::SembrarCompletadosHasta(int u, int l, int e)
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    RecorrerEjercicios(7, 12, [&](const Posicion& p) {
        if (std::tie(p.unidad, p.leccion, p.ejercicio) >= std::tie(u, l, e))
            return false;
        d.Completado(p.unidad, p.leccion, p.ejercicio) = 1;
        return true;
    });
    QDir().mkpath(datos_.path() + QStringLiteral("/Teclavia"));
    EscribirConfiguracion(datos_.path() + QStringLiteral("/Teclavia/teclavia.cfg"), d);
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
    Teclas({QStringLiteral("keydown"), QString::number(kAltIzq), QStringLiteral("key"), QString::number(32),
            QStringLiteral("keyup"), QString::number(kAltIzq)});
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
    Teclas({QStringLiteral("keydown"), QString::number(kControlIzq), QStringLiteral("key"), QString::number(TeclaF(4)),
            QStringLiteral("keyup"), QString::number(kControlIzq)});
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

QTEST_MAIN(Extremo)
#include "tst_extremo.moc"
