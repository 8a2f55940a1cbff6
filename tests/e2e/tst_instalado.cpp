// The Debian package as a learner gets it: installed on this machine, the
// program started from its desktop entry by an ordinary user on a private X
// server, an exercise typed and both listings made. The program's directory
// (/usr/bin) is not the learner's to write, so the listings must land in the
// learner's documents folder. Installing needs root (as in CI); the package
// is removed again at the end.
#include "e2e/Escritorio.h"

#include "ayuda/Administrador.h"

#include "ayuda/AyudaVentanas.h"
#include "ayuda/RutasDeLaPrueba.h"
#include "app/Ayudas.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <unistd.h>

using namespace teclavia;
using namespace e2e;

namespace {

// Runs a command to its end; its output (both streams) lands in *salida.
int Ejecutar(const QString& programa, const QStringList& args, QByteArray* salida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(300000))
        return -1;
    if (salida)
        *salida = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

const QString kId = QStringLiteral(TECLAVIA_ID);

} // namespace

class Instalado : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { Matar(); }
    void ficherosEnSuSitio_data();
    void ficherosEnSuSitio();
    void dependencias();
    void alumnoPracticaYHaceLosListados();
    void historialYMiProgreso();

private:
    // The program's "Atención" notice, shown while a listing is written, is on screen.
    bool AvisoVisible()
    {
        QByteArray ids;
        // --all: by default xdotool takes a window matching either condition.
        Xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(PidPrograma()), QStringLiteral("--name"), QStringLiteral("^Atención$")},
                &ids);
        return !ids.trimmed().isEmpty();
    }

    QString ejecutable_; // as the desktop entry starts it
    bool yaEstaba_ = false;
    bool instalado_ = false;
};

void Instalado::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("installing the package needs root (CI runs the tests as root)");
    const QStringList debs = QDir(pruebas::RutaPaquetes()).entryList({QStringLiteral("teclavia_*.deb")});
    QCOMPARE(debs.size(), 1);
    yaEstaba_ = Ejecutar(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("teclavia")}) == 0;
    QByteArray salida;
    const int estado = Ejecutar(QStringLiteral("dpkg"), {QStringLiteral("-i"),
                                pruebas::RutaPaquetes() + QStringLiteral("/") + debs.first()}, &salida);
    instalado_ = true;
    QVERIFY2(estado == 0, salida.constData());

    // The program as its desktop entry names it, found as a desktop would.
    QFile entrada(QStringLiteral("/usr/share/applications/") + kId + QStringLiteral(".desktop"));
    QVERIFY(entrada.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch exec =
        QRegularExpression(QStringLiteral("^Exec=(\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entrada.readAll()));
    QVERIFY(exec.hasMatch());
    ejecutable_ = QStandardPaths::findExecutable(exec.captured(1), {QStringLiteral("/usr/bin")});
    QCOMPARE(ejecutable_, QStringLiteral("/usr/bin/teclavia"));
    IniciarServidor({}, ejecutable_);
}

void Instalado::cleanupTestCase()
{
    if (geteuid() != 0)
        return;
    PararServidor();
    if (instalado_ && !yaEstaba_)
        QCOMPARE(Ejecutar(QStringLiteral("dpkg"), {QStringLiteral("-r"), QStringLiteral("teclavia")}), 0);
}

void Instalado::ficherosEnSuSitio_data()
{
    QTest::addColumn<QString>("ruta");
    for (const QString& r : {QStringLiteral("/usr/bin/teclavia"), QStringLiteral("/usr/share/teclavia/bien.wav"),
                             QStringLiteral("/usr/share/teclavia/mal.wav"),
                             QStringLiteral("/usr/share/applications/") + kId + QStringLiteral(".desktop"),
                             QStringLiteral("/usr/share/metainfo/") + kId + QStringLiteral(".metainfo.xml"),
                             QStringLiteral("/usr/share/icons/hicolor/48x48/apps/") + kId + QStringLiteral(".png"),
                             QStringLiteral("/usr/share/icons/hicolor/256x256/apps/") + kId + QStringLiteral(".png"),
                             QStringLiteral("/usr/share/man/man1/teclavia.1.gz"),
                             QStringLiteral("/usr/share/doc/teclavia/copyright")})
        QTest::newRow(qPrintable(r)) << r;
}

// Each file where the file system hierarchy and the desktops expect it, and
// nothing beside the program but the program.
void Instalado::ficherosEnSuSitio()
{
    QFETCH(QString, ruta);
    QByteArray salida;
    QCOMPARE(Ejecutar(QStringLiteral("dpkg"), {QStringLiteral("-S"), ruta}, &salida), 0);
    QVERIFY2(salida.startsWith("teclavia: "), salida.constData());
    QVERIFY(QFileInfo(ruta).isFile());
    if (ruta.startsWith(QLatin1String("/usr/bin/"))) {
        QVERIFY(QFileInfo(ruta).isExecutable());
        QCOMPARE(Ejecutar(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("dpkg -L teclavia | grep '^/usr/bin/.'")},
                          &salida), 0);
        QCOMPARE(salida, QByteArray("/usr/bin/teclavia\n"));
    }
}

void Instalado::dependencias()
{
    QByteArray depende;
    QCOMPARE(Ejecutar(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Depends}"),
                                                    QStringLiteral("teclavia")}, &depende), 0);
    QSet<QByteArray> nombres;
    for (const QByteArray& d : depende.split(','))
        nombres.insert(d.trimmed().split(' ').first());
    // Named by hand, and the libraries the program links, found from the binary.
    for (const char* paquete : {"libcanberra-pulse", "qt6-wayland", "sound-theme-freedesktop", "fonts-liberation", "qt6-translations-l10n",
                                "fonts-dejavu-core", "libqt6widgets6", "libcanberra0", "libjpeg62-turbo"})
        QVERIFY2(nombres.contains(paquete), qPrintable(QStringLiteral("%1 missing in: %2")
                                                           .arg(QLatin1String(paquete), QString::fromUtf8(depende))));
}

void Instalado::alumnoPracticaYHaceLosListados()
{
    // The learner's home, owned by them, with a documents folder of a
    // Spanish desktop that does not exist yet.
    QTemporaryDir casa;
    QVERIFY(QDir(casa.path()).mkpath(QStringLiteral(".config")));
    QVERIFY(QDir(casa.path()).mkpath(QStringLiteral("run")));
    QVERIFY(pruebas::EscribirFichero(casa.filePath(QStringLiteral(".config/user-dirs.dirs")),
                                     "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n"));
    // The end-of-exercise sound switched on.
    DatosConfiguracion inicial{};
    PonerConfiguracionPorDefecto(inicial);
    inicial.SonidoLeccion = 1;
    QVERIFY(QDir(casa.path()).mkpath(QStringLiteral(".local/share/Teclavia")));
    EscribirConfiguracion(casa.filePath(QStringLiteral(".local/share/Teclavia/teclavia.cfg")), inicial);
    QCOMPARE(Ejecutar(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), casa.path()}), 0);
    QFile::setPermissions(casa.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment entorno;
    entorno.insert(QStringLiteral("HOME"), casa.path());
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral(".config")));
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral(".local/share")));
    entorno.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral(".cache")));
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa.filePath(QStringLiteral("run")));
    const QString documentos = casa.filePath(QStringLiteral("Documentos/"));
    const QString estadisticas = documentos + QStringLiteral("Estad\u00EDsticas.txt");
    const QString listado = documentos + QStringLiteral("ListadoUsuarios.txt");

    // The learner's own sound server, as a desktop session runs one.
    QProcess sonido;
    QProcessEnvironment entornoSonido = entorno;
    entornoSonido.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    sonido.setProcessEnvironment(entornoSonido);
    sonido.setStandardOutputFile(QProcess::nullDevice());
    sonido.setStandardErrorFile(QProcess::nullDevice());
    sonido.start(QStringLiteral("setpriv"),
                 {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                  QStringLiteral("pulseaudio"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                  QStringLiteral("-n"), QStringLiteral("--load=module-null-sink"),
                  QStringLiteral("--load=module-native-protocol-unix")});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(casa.filePath(QStringLiteral("run/pulse/native"))), 10000);
    auto pararSonido = qScopeGuard([&] {
        sonido.kill();
        sonido.waitForFinished();
    });

    Arrancar(entorno, true);
    // Exercise 1.1.1 typed right: its end plays the installed sound.
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    QByteArray reproduciendo;
    for (int i = 0; i < 100 && !reproduciendo.contains("/usr/share/teclavia/bien.wav"); ++i) {
        QProcess pactl;
        pactl.setProcessEnvironment(entornoSonido);
        pactl.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                     QStringLiteral("pactl"), QStringLiteral("list"), QStringLiteral("sink-inputs")});
        pactl.waitForFinished(5000);
        reproduciendo = pactl.readAllStandardOutput();
        QThread::msleep(30);
    }
    QVERIFY2(reproduciendo.contains("/usr/share/teclavia/bien.wav"), "the end sound did not play");
    ResponderConIntro();

    // F8: the statistics listing, and a message saying where it went.
    Pulsa(TeclaF(8));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(estadisticas), 10000);
    // The notice is up while the file is written; the box comes once it has gone.
    QTRY_VERIFY_WITH_TIMEOUT(!AvisoVisible(), 10000);
    ResponderConIntro();
    const QList<QByteArray> lineas = pruebas::LeerFichero(estadisticas).split('\n');
    QCOMPARE(lineas.size(), 513);
    QCOMPARE(lineas[1], QByteArray("     1        1          1         1\r"));

    // The administrator's "&Listado": Ctrl+F4, name and password, Alt+L.
    Acorde(kControlIzq, TeclaF(4));
    QVERIFY(EsperarVentana(QStringLiteral("^Usuarios$")));
    Escribe(pruebas::kAdministrador);
    Pulsa(kTab);
    Escribe(pruebas::kClaveAdministrador);
    Pulsa(kTab);
    Pulsa(kEspacio);
    QVERIFY(EsperarVentana(QStringLiteral("^Gesti")));
    Acorde(kAltIzq, 46);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(listado), 10000);
    ResponderConIntro(); // the message naming the file
    const QByteArray usuarios = pruebas::LeerFichero(listado);
    QVERIFY2(usuarios.startsWith("Usuario              Clave               \xBF" "Administrador?\r\n"), usuarios.constData());
    QCOMPARE(QFile::permissions(listado) & 0x0077, QFileDevice::Permissions());
    // "&Terminar" of the administration, then "&Terminar" of the login,
    // which ends the program (the logout saved the progress).
    TerminarAdministracionYSesion();
    QCOMPARE(programa_.exitCode(), 0);

    // Progress kept in the learner's data directory; nothing beside the program.
    DatosConfiguracion d{};
    const QString cfg = casa.filePath(QStringLiteral(".local/share/Teclavia/teclavia.cfg"));
    QVERIFY(VerificarFichero(cfg));
    LeerConfiguracion(cfg, d);
    QCOMPARE(d.Completado(1, 1, 1), 1);
    QCOMPARE(d.Intentos(1, 1, 1), 1);
    QVERIFY(!QFile::exists(QStringLiteral("/usr/bin/Estad\u00EDsticas.txt")));
    QVERIFY(!QFile::exists(QStringLiteral("/usr/bin/ListadoUsuarios.txt")));
}

// With the history kept, the installed program records the attempt and
// opens "Mi progreso" from the module in its private library folder.
void Instalado::historialYMiProgreso()
{
    QByteArray modulo;
    QCOMPARE(Ejecutar(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("dpkg -L teclavia | grep '/teclavia-progreso.so$'")},
                      &modulo), 0);
    QVERIFY2(modulo.startsWith("/usr/lib/") && QFileInfo(QString::fromUtf8(modulo.trimmed())).isFile(), modulo.constData());
    QTemporaryDir casa;
    const QString datos = casa.filePath(QStringLiteral(".local/share"));
    QVERIFY(QDir(datos).mkpath(QStringLiteral("Teclavia")));
    GuardarAyudas(RutaOpciones(datos + QStringLiteral("/Teclavia/")), {.historial = true});
    QCOMPARE(Ejecutar(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), casa.path()}), 0);
    QProcessEnvironment entorno;
    entorno.insert(QStringLiteral("HOME"), casa.path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), datos);
    Arrancar(entorno, true);
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    ResponderConIntro();
    Acorde(kAltIzq, 41); // "&Fichero", then "&Mi progreso..."
    QVERIFY2(IdaYVuelta(), "the program did not answer after Alt+F");
    Pulsa(58);
    QVERIFY2(EsperarVentana(QStringLiteral("^Mi progreso$")), "no progress window");
    QVERIFY(EsperarActiva(QStringLiteral("^Mi progreso$")));
    Teclas({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY2(IdaYVuelta(), "the program did not answer after Escape");
    VolverAPrincipal();
    Cerrar();
    QByteArray filas;
    QCOMPARE(Ejecutar(QStringLiteral("sqlite3"), {datos + QStringLiteral("/Teclavia/historial.sqlite"),
                                                   QStringLiteral("SELECT ejercicio, correcto FROM intentos")}, &filas), 0);
    QCOMPARE(filas, QByteArray("1.1.1|1\n"));
}

QTEST_MAIN(Instalado)
#include "tst_instalado.moc"
