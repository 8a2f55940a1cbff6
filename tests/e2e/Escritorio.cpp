#include "e2e/Escritorio.h"

#include "app/TablaTeclas.h"
#include "ayuda/AyudaVentanas.h"
#include "lessons/Catalogo.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

using namespace teclavia;

namespace e2e {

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

int TeclaF(int n)
{
    return n <= 10 ? 66 + n : 95 + (n - 11);
}

QByteArray Texto(int u, int l, int e)
{
    const auto t = TextoEjercicio(u, l, e);
    return QByteArray(t.data(), qsizetype(t.size()));
}


void Escritorio::IniciarServidor(const QStringList& argumentosXvfb, const QString& programa, const QString& pantalla)
{
    for (const char* p : {"Xvfb", "openbox", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (the README's test command installs it)").arg(p)));
    // A display of our own: Xvfb picks a free number and writes it to its
    // standard output, so suites started together never collide.
    xvfb_.start(QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                    QStringLiteral("-screen"), QStringLiteral("0"), pantalla,
                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")} +
                                            argumentosXvfb);
    QVERIFY(xvfb_.waitForStarted());
    QByteArray numero;
    for (int i = 0; i < 100 && !numero.endsWith('\n'); ++i) {
        xvfb_.waitForReadyRead(100);
        numero += xvfb_.readAllStandardOutput();
    }
    QVERIFY2(numero.endsWith('\n'), "Xvfb did not start");
    display_ = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
    qputenv("DISPLAY", display_.toLatin1());
    wm_.start(QStringLiteral("openbox"), {});
    QVERIFY(wm_.waitForStarted());
    QThread::msleep(500);

    if (!programa.isEmpty()) {
        rutaPrograma_ = programa;
        return;
    }
    // The program runs from a directory of its own: the listings land there.
    rutaPrograma_ = dirPrograma_.filePath(QStringLiteral("teclavia"));
    QFile::remove(rutaPrograma_);
    QVERIFY(QFile::copy(QStringLiteral(TECLAVIA_PROGRAMA), rutaPrograma_));
    QFile::setPermissions(rutaPrograma_, QFile::permissions(QStringLiteral(TECLAVIA_PROGRAMA)));
}

void Escritorio::PararServidor()
{
    Matar();
    wm_.kill();
    wm_.waitForFinished();
    xvfb_.terminate();
    xvfb_.waitForFinished();
}

void Escritorio::Matar()
{
    if (programa_.state() != QProcess::NotRunning) {
        programa_.kill();
        programa_.waitForFinished();
    }
}

bool Escritorio::Xdotool(const QStringList& args, QByteArray* salida, int esperaMs)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(esperaMs))
        return false;
    if (salida)
        *salida = p.readAllStandardOutput();
    return p.exitCode() == 0;
}

void Escritorio::Arrancar(const QProcessEnvironment& entorno, bool comoNadie)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos_.path());
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(entorno);
    programa_.setProcessEnvironment(env);
    QStringList orden = envoltorio_ + QStringList{rutaPrograma_};
    if (comoNadie)
        orden = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups")} + orden;
    programa_.start(orden.takeFirst(), orden);
    QVERIFY(programa_.waitForStarted());
    QVERIFY(EsperarVentana(QStringLiteral("^Teclavia")));
    ventana_.clear();
    for (int i = 0; i < 50 && ventana_.isEmpty(); ++i) {
        ventana_ = VentanaPrincipal();
        if (ventana_.isEmpty())
            QThread::msleep(100);
    }
    QVERIFY(!ventana_.isEmpty());
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), ventana_});
    QThread::msleep(200);
}

void Escritorio::Cerrar()
{
    // "&Terminar" through the menu, with the keyboard: Alt+F, then T.
    Acorde(kAltIzq, 41);
    QThread::msleep(300);
    Pulsa(28);
    QVERIFY(programa_.waitForFinished(10000));
    QCOMPARE(programa_.exitCode(), 0);
}

void Escritorio::TerminarAdministracionYSesion()
{
    Acorde(kAltIzq, 28);
    QVERIFY(EsperarVentana(QStringLiteral("^Usuarios$")));
    QThread::msleep(300);
    Acorde(kAltIzq, 28);
    QVERIFY(programa_.waitForFinished(10000));
}

QString Escritorio::VentanaPrincipal()
{
    QByteArray salida;
    // setpriv execs the program, so the pid is the program's either way.
    // --all: a window of the program's pid AND with its title, not either.
    Xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
             QString::number(PidPrograma()), QStringLiteral("--name"), QStringLiteral("^Teclavia")},
            &salida);
    const QList<QByteArray> ids = salida.trimmed().split('\n');
    return ids.isEmpty() ? QString() : QString::fromLatin1(ids.first());
}

qint64 Escritorio::PidPrograma() const
{
    const qint64 pid = programa_.processId();
    if (envoltorio_.isEmpty() || pid <= 0)
        return pid;
    // Started through another command: the program is its child.
    QFile hijos(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!hijos.open(QIODevice::ReadOnly))
        return pid;
    const QByteArray primero = hijos.readAll().trimmed().split(' ').first();
    return primero.isEmpty() ? pid : primero.toLongLong();
}

bool Escritorio::EsperarVentana(const QString& nombre, int ms)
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
bool Escritorio::EsperarModal(int ms)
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

void Escritorio::Teclas(const QStringList& pasos, int pausaMs)
{
    // xdotool takes a list of commands chained on one line.
    QStringList linea;
    for (const QString& p : pasos) {
        if (p == QLatin1String("key") || p == QLatin1String("keydown") || p == QLatin1String("keyup")) {
            linea << p << QStringLiteral("--delay") << QString::number(pausaMs);
        } else {
            linea << p;
        }
    }
    QVERIFY(Xdotool(linea, nullptr, 120000));
}

void Escritorio::Acorde(int modificador, int codigoX)
{
    Teclas({QStringLiteral("keydown"), QString::number(modificador), QStringLiteral("key"), QString::number(codigoX),
            QStringLiteral("keyup"), QString::number(modificador)});
}

void Escritorio::Escribe(const QByteArray& texto, int pausaMs)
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
            Teclas(pasos, pausaMs);
            pasos.clear();
        }
    }
    if (!pasos.isEmpty())
        Teclas(pasos, pausaMs);
}

QImage Escritorio::Captura(const QString& ventana)
{
    const QString ruta = datos_.filePath(QStringLiteral("captura.png"));
    QProcess p;
    p.start(QStringLiteral("import"), {QStringLiteral("-display"), display_, QStringLiteral("-window"), ventana.isEmpty() ? ventana_ : ventana, ruta});
    p.waitForFinished(20000);
    return QImage(ruta);
}

QString Escritorio::RutaConfiguracion() const
{
    return datos_.path() + QStringLiteral("/Teclavia/teclavia.cfg");
}

DatosConfiguracion Escritorio::Registro(const QString& otra)
{
    DatosConfiguracion d{};
    const QString ruta = otra.isEmpty() ? RutaConfiguracion() : otra;
    if (VerificarFichero(ruta))
        LeerConfiguracion(ruta, d);
    return d;
}

void Escritorio::SembrarCompletadosHasta(int u, int l, int e,
                                         const std::function<void(DatosConfiguracion&)>& ajustar)
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        if (std::tie(p.unidad, p.leccion, p.ejercicio) >= std::tie(u, l, e))
            return false;
        d.Completado(p.unidad, p.leccion, p.ejercicio) = 1;
        return true;
    });
    if (ajustar)
        ajustar(d);
    QDir().mkpath(datos_.path() + QStringLiteral("/Teclavia"));
    EscribirConfiguracion(datos_.path() + QStringLiteral("/Teclavia/teclavia.cfg"), d);
}

} // namespace e2e
