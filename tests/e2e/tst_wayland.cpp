// End to end on Wayland: a compositor (sway, with its X11 backend nested in
// the private Xvfb) and the program on Qt's native Wayland platform. Keys go
// to the Xvfb as X key codes, which the compositor hands on as evdev codes
// with the evdev keymap, as a physical keyboard does: the program must type
// the same text as on X11, dead keys and AltGr included, keep its progress,
// and save when the compositor closes it. sway refuses to run as root, so
// the compositor and the program run as the user nobody.
#include "e2e/Escritorio.h"

#include "lessons/Catalogo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <unistd.h>

using namespace teclavia;
using namespace e2e;

namespace {

constexpr uid_t kNadie = 65534;

void DarANadie(const QString& ruta)
{
    QVERIFY(::chown(QFile::encodeName(ruta).constData(), kNadie, kNadie) == 0);
    QDirIterator it(ruta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QVERIFY(::chown(QFile::encodeName(it.next()).constData(), kNadie, kNadie) == 0);
}

QStringList ComoNadie()
{
    return {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
}

// The first exercise whose text holds this character.
Posicion PrimeroCon(char c)
{
    Posicion r{0, 0, 0};
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        if (TextoEjercicio(p.unidad, p.leccion, p.ejercicio).find(c) == std::string_view::npos)
            return true;
        r = p;
        return false;
    });
    return r;
}

} // namespace

class Wayland : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup() { Matar(); }
    void ejercicioConLetras();
    void teclasMuertas();
    void signoConAltGr();

private:
    QProcessEnvironment EntornoNadie() const;
    void ArrancarEnWayland();
    void CerrarDesdeElCompositor();
    QImage CapturaWayland();
    bool Swaymsg(const QStringList& args, QByteArray* salida = nullptr);
    bool EsperarVentanas(int n); // the program's windows on the compositor
    // The compositor's window with the keyboard, by id; 0 when none.
    qint64 Enfocada(QString* titulo = nullptr);
    // Waits until the compositor gives the keyboard to a window of the
    // program: to 'id', or when 'id' is 0 to any but 'salvo'. Its id; 0 when
    // that never came.
    qint64 EsperarEnfocada(qint64 id, qint64 salvo = 0);
    void CerrarVeredicto();
    void Copiar(const Posicion& p);

    QTemporaryDir sesion_; // the compositor's runtime directory and config
    QProcess sway_;
    QString socketSway_;
    qint64 principal_ = 0; // the main window's id on the compositor
};

QProcessEnvironment Wayland::EntornoNadie() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), sesion_.filePath(QStringLiteral("casa")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), sesion_.filePath(QStringLiteral("run")));
    // A sanitizer build keeps its settings.
    const QProcessEnvironment sistema = QProcessEnvironment::systemEnvironment();
    for (const QString& v : {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("UBSAN_OPTIONS")})
        if (sistema.contains(v))
            env.insert(v, sistema.value(v));
    return env;
}

void Wayland::initTestCase()
{
    for (const char* p : {"sway", "swaymsg", "grim", "setpriv"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (the README's test command installs it)").arg(p)));
    IniciarServidor();
    QDir(sesion_.path()).mkpath(QStringLiteral("run"));
    QDir(sesion_.path()).mkpath(QStringLiteral("casa"));
    QFile conf(sesion_.filePath(QStringLiteral("sway.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("xwayland disable\noutput * bg #336699 solid_color\ndefault_border none\n");
    conf.close();
    DarANadie(sesion_.path());
    DarANadie(dirPrograma_.path());
    QFile::setPermissions(sesion_.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = EntornoNadie();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    sway_.setProcessEnvironment(env);
    sway_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sway_.setStandardOutputFile(QProcess::nullDevice());
    sway_.start(QStringLiteral("setpriv"),
                ComoNadie() << QStringLiteral("sway") << QStringLiteral("-c") << conf.fileName());
    QVERIFY(sway_.waitForStarted());
    const QDir run(sesion_.filePath(QStringLiteral("run")));
    QTRY_VERIFY_WITH_TIMEOUT(run.exists(QStringLiteral("wayland-1")) &&
                                 !run.entryList({QStringLiteral("sway-ipc.*")}, QDir::System).isEmpty(),
                             15000);
    socketSway_ = run.filePath(run.entryList({QStringLiteral("sway-ipc.*")}, QDir::System).first());
}

void Wayland::cleanupTestCase()
{
    Matar();
    sway_.terminate();
    if (!sway_.waitForFinished(5000))
        sway_.kill();
    PararServidor();
}

void Wayland::init()
{
    QDir(datos_.path()).removeRecursively();
    QDir().mkpath(datos_.path());
}

bool Wayland::Swaymsg(const QStringList& args, QByteArray* salida)
{
    QProcess p;
    QProcessEnvironment env = EntornoNadie();
    env.insert(QStringLiteral("SWAYSOCK"), socketSway_);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("setpriv"), ComoNadie() << QStringLiteral("swaymsg") << args);
    if (!p.waitForFinished(10000))
        return false;
    if (salida)
        *salida = p.readAllStandardOutput();
    return p.exitCode() == 0;
}

void Wayland::ArrancarEnWayland()
{
    DarANadie(datos_.path());
    QProcessEnvironment env = EntornoNadie();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos_.path());
    programa_.setProcessEnvironment(env);
    programa_.start(QStringLiteral("setpriv"), ComoNadie() << rutaPrograma_);
    QVERIFY(programa_.waitForStarted());
    // The window is on the compositor when its tree names it.
    QByteArray arbol;
    for (int i = 0; i < 100 && !arbol.contains("\"name\": \"Teclavia"); ++i) {
        QThread::msleep(100);
        Swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}, &arbol);
    }
    QVERIFY2(arbol.contains("\"name\": \"Teclavia"), "the window did not reach the compositor");
    QVERIFY(arbol.contains("\"app_id\""));
    // The compositor focuses a new window once it is mapped.
    principal_ = EsperarEnfocada(0);
    QVERIFY2(principal_ != 0, "the window never had the keyboard");
    // A click in its client area gives it the keyboard: the compositor's
    // output is the one window on the Xvfb, at its origin.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("512"), QStringLiteral("700"), QStringLiteral("click"),
             QStringLiteral("1")});
    QVERIFY2(EsperarEnfocada(principal_), "the window lost the keyboard to the click");
}

qint64 Wayland::Enfocada(QString* titulo)
{
    QByteArray arbol;
    if (!Swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}, &arbol))
        return 0;
    QList<QJsonObject> pendientes{QJsonDocument::fromJson(arbol).object()};
    while (!pendientes.isEmpty()) {
        const QJsonObject nodo = pendientes.takeLast();
        if (nodo.value(QStringLiteral("focused")).toBool() && nodo.contains(QStringLiteral("app_id"))) {
            if (titulo)
                *titulo = nodo.value(QStringLiteral("name")).toString();
            return nodo.value(QStringLiteral("id")).toInteger();
        }
        for (const char* hijos : {"nodes", "floating_nodes"})
            for (const QJsonValue& h : nodo.value(QLatin1String(hijos)).toArray())
                pendientes.append(h.toObject());
    }
    return 0;
}

qint64 Wayland::EsperarEnfocada(qint64 id, qint64 salvo)
{
    for (int i = 0; i < 100; ++i) {
        QString titulo;
        const qint64 ahora = Enfocada(&titulo);
        if (id != 0 ? ahora == id : ahora != 0 && ahora != salvo && titulo.startsWith(QStringLiteral("Teclavia")))
            return ahora;
        QThread::msleep(100);
    }
    return 0;
}

void Wayland::CerrarDesdeElCompositor()
{
    QVERIFY(Swaymsg({QStringLiteral("[title=\"^Teclavia\"]"), QStringLiteral("kill")}));
    if (!programa_.waitForFinished(kEsperaFinMs)) {
        QByteArray arbol;
        Swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}, &arbol);
        QFAIL(qPrintable(QStringLiteral("the program is still running; the compositor shows %1 of its windows")
                             .arg(arbol.count("\"name\": \"Teclavia"))));
    }
    QCOMPARE(programa_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa_.exitCode(), 0);
}

QImage Wayland::CapturaWayland()
{
    const QString ruta = sesion_.filePath(QStringLiteral("casa/captura.png"));
    QProcess p;
    QProcessEnvironment env = EntornoNadie();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("setpriv"), ComoNadie() << QStringLiteral("grim") << ruta);
    p.waitForFinished(10000);
    return QImage(ruta);
}

// Types exercise p, right, from a settings file that has it next; the
// compositor closes the program; the stored progress has it completed.
bool Wayland::EsperarVentanas(int n)
{
    for (int i = 0; i < 100; ++i) {
        QByteArray arbol;
        Swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}, &arbol);
        if (arbol.count("\"name\": \"Teclavia") == n)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The verdict box comes up beside the window; Enter closes it.
void Wayland::CerrarVeredicto()
{
    QVERIFY2(EsperarVentanas(2), "no verdict box");
    QVERIFY2(EsperarEnfocada(0, principal_), "the verdict box never had the keyboard");
    Pulsa(kIntro);
    QVERIFY2(EsperarVentanas(1), "the verdict box stays");
    QVERIFY2(EsperarEnfocada(principal_), "the window did not have the keyboard back");
}

void Wayland::Copiar(const Posicion& p)
{
    if (p.unidad > 1 || p.leccion > 1 || p.ejercicio > 1)
        SembrarCompletadosHasta(p.unidad, p.leccion, p.ejercicio);
    ArrancarEnWayland();
    Pulsa(TeclaF(6));
    Escribe(Texto(p.unidad, p.leccion, p.ejercicio));
    CerrarVeredicto();
    CerrarDesdeElCompositor();
    const DatosConfiguracion d = Registro();
    QCOMPARE(int(d.Completado(p.unidad, p.leccion, p.ejercicio)), 1);
    QCOMPARE(int(d.Intentos(p.unidad, p.leccion, p.ejercicio)), 1);
}

void Wayland::ejercicioConLetras()
{
    ArrancarEnWayland();
    // The window is drawn: the compositor's ground shows around it only.
    const QImage captura = CapturaWayland();
    QVERIFY(!captura.isNull());
    QVERIFY(captura.pixelColor(captura.width() / 2, captura.height() / 2) != QColor(0x33, 0x66, 0x99));
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    CerrarVeredicto();
    // Closed by the compositor, as a desktop's close button does: saved.
    CerrarDesdeElCompositor();
    const DatosConfiguracion d = Registro();
    QCOMPARE(int(d.Completado(1, 1, 1)), 1);
    QCOMPARE(int(d.Intentos(1, 1, 1)), 1);
}

void Wayland::teclasMuertas()
{
    QVERIFY(Texto(3, 4, 1).contains('\xE1'));
    Copiar({3, 4, 1});
}

void Wayland::signoConAltGr()
{
    const Posicion p = PrimeroCon('@');
    QVERIFY2(p.unidad != 0, "no exercise holds @");
    Copiar(p);
}

QTEST_MAIN(Wayland)
#include "tst_wayland.moc"
