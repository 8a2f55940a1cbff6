// End to end, the stored data: the real program on a real X server, faced
// with unreadable, foreign, read-only and linked files, planted links, two
// copies closing at once, signals, user administration, a stopped sound
// server, odd users files and a full disk. Every case checks the bytes on
// disk afterwards. Permission cases run as the user "nobody".
#include "e2e/Escritorio.h"

#include "ayuda/Administrador.h"
#include "ayuda/AyudaVentanas.h"
#include "ayuda/RutasDeLaPrueba.h"
#include "users/FicheroConfiguracion.h"
#include "users/FicheroUsuarios.h"
#include "users/ProgresoAlumno.h"
#include "users/TCheckSum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace teclavia;
using namespace e2e;
using pruebas::LeerFichero;

namespace {

constexpr uid_t kNadie = 65534;

DatosConfiguracion Progreso(quint16 intentos)
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    d.Intentos(2, 1, 1) = intentos;
    d.Completado(1, 1, 1) = 1;
    return d;
}

void DarANadie(const QString& ruta)
{
    QCOMPARE(::chown(QFile::encodeName(ruta).constData(), kNadie, kNadie), 0);
}

struct stat Estado(const QString& ruta)
{
    struct stat st {};
    ::lstat(QFile::encodeName(ruta).constData(), &st);
    return st;
}

QStringList Entradas(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class Datos : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase() { IniciarServidor(); }
    void cleanupTestCase() { PararServidor(); }
    void init();
    void cleanup();
    void cerrarConFicheroDificil_data();
    void cerrarConFicheroDificil();
    void enlacesPlantadosEnLosTemporales();
    void dosCopiasCierranALaVez();
    void senalDuranteUnEjercicio_data();
    void senalDuranteUnEjercicio();
    void bajaEInicializarConservanElProgreso();
    void ficherosDeUsuariosVacioYEnorme();
    void sinServidorNiDispositivoDeSonido();
    void servidorDeSonidoParado();
    void discoLleno();
    void miradaFallidaNoCuestaElProgreso_data();
    void miradaFallidaNoCuestaElProgreso();
    void finDeGolpeTrasUnEjercicio_data();
    void finDeGolpeTrasUnEjercicio();
    void enlacePlantadoEnCarpetaCompartida();
    void segundaCopiaNoDeshaceLaPrimera();
    void sonidoQueNoResponde();
    void copiaDeSeguridadConElRelojAdelantado();
    void progresoPropioDeDosUsuarios();

private:
    // An exercise typed (right, or with one wrong character) and its verdict answered.
    void Copiar(int u, int l, int e, bool bien);
    QString Instalacion() const { return datos_.path() + QStringLiteral("/Teclavia"); }
    // The session files kept beside the settings file.
    QStringList Sesiones() const
    {
        return QDir(Instalacion()).entryList({QStringLiteral("teclavia.cfg.sesion-*")}, QDir::Files);
    }
    QString DirPrograma() const { return QFileInfo(rutaPrograma_).absolutePath(); }
    void ArrancarYAceptarAviso(const QProcessEnvironment& entorno = {}, bool comoNadie = false);
    void CerrarConError();
    void Senal(int senal);
    void PedirSesion();
    void Completar111();
    bool HayModal(int ms) { return EsperarModal(ms); }
};

void Datos::init()
{
    QDir(datos_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(Instalacion()));
    for (const QString& f : Entradas(DirPrograma()))
        if (f != QStringLiteral("teclavia"))
            QFile::remove(DirPrograma() + QLatin1Char('/') + f);
}

void Datos::cleanup()
{
    Matar();
    // Back to root for the next case.
    for (const QString& d : {datos_.path(), DirPrograma()})
        ::chown(QFile::encodeName(d).constData(), 0, 0);
}

// A start that shows a message before the window: the message is accepted
// and the main window looked up again.
void Datos::ArrancarYAceptarAviso(const QProcessEnvironment& entorno, bool comoNadie)
{
    Arrancar(entorno, comoNadie);
    const QString aviso = ventana_; // the box, shown before the window
    Pulsa(kIntro);
    ventana_.clear();
    for (int i = 0; i < 50 && (ventana_.isEmpty() || ventana_ == aviso); ++i) {
        QThread::msleep(100);
        ventana_ = VentanaPrincipal();
    }
    QVERIFY(!ventana_.isEmpty());
    QVERIFY2(ventana_ != aviso, "no message before the window");
    VolverAPrincipal();
}

// "&Terminar" when the save fails: the error box offers to try again, and
// Escape ("Cerrar") ends the program.
void Datos::CerrarConError()
{
    Acorde(kAltIzq, 41);
    QVERIFY2(IdaYVuelta(), "the program did not answer after Alt+F");
    Pulsa(28);
    QVERIFY2(HayModal(10000), "no error box at closing");
    Teclas({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(programa_.waitForFinished(kEsperaFinMs));
    QCOMPARE(programa_.exitCode(), 0);
}

void Datos::Senal(int senal)
{
    QCOMPARE(::kill(pid_t(programa_.processId()), senal), 0);
    QVERIFY(programa_.waitForFinished(kEsperaFinMs));
    QCOMPARE(programa_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa_.exitCode(), 0);
}

void Datos::PedirSesion()
{
    Acorde(kControlIzq, TeclaF(4));
}

void Datos::Completar111()
{
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    QVERIFY(EsperarModal());
}

void Datos::cerrarConFicheroDificil_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("avisoAlEmpezar");
    QTest::addColumn<bool>("errorAlCerrar");
    QTest::newRow("unreadable (mode 000)") << 0 << true << false;
    QTest::newRow("owned by root, readable") << 1 << false << true;
    QTest::newRow("read-only (0444)") << 2 << false << true;
    QTest::newRow("owned by root, mode 600") << 3 << true << false;
    QTest::newRow("3 GB long") << 4 << true << false;
    QTest::newRow("a link to a file elsewhere") << 5 << false << false;
}

// Whatever the file, closing never costs a byte of the stored progress.
void Datos::cerrarConFicheroDificil()
{
    QFETCH(int, caso);
    QFETCH(bool, avisoAlEmpezar);
    QFETCH(bool, errorAlCerrar);
    const bool comoNadie = caso <= 3;
    const QString ruta = RutaConfiguracion();
    const QString real = datos_.path() + QStringLiteral("/otra/real.cfg");
    QString fichero = ruta; // the file whose bytes must survive
    if (caso == 5) {
        QVERIFY(QDir().mkpath(datos_.path() + QStringLiteral("/otra")));
        EscribirConfiguracion(real, Progreso(5));
        QVERIFY(QFile::link(real, ruta));
        fichero = real;
    } else {
        EscribirConfiguracion(ruta, Progreso(5));
    }
    if (caso == 4)
        QVERIFY(QFile(ruta).resize(3LL << 30));
    if (comoNadie) {
        for (const QString& d : {datos_.path(), Instalacion(), DirPrograma(), rutaPrograma_})
            DarANadie(d);
        if (caso == 0 || caso == 2)
            DarANadie(ruta);
        const mode_t modos[] = {0000, 0644, 0444, 0600};
        QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), modos[caso]), 0);
    }
    const struct stat antes = Estado(fichero);
    const QByteArray bytes = caso == 4 ? QByteArray() : LeerFichero(fichero);
    if (avisoAlEmpezar)
        ArrancarYAceptarAviso({}, comoNadie);
    else
        Arrancar({}, comoNadie);
    if (errorAlCerrar)
        CerrarConError();
    else
        Cerrar();
    const struct stat despues = Estado(fichero);
    QCOMPARE(despues.st_size, antes.st_size);
    QCOMPARE(despues.st_mode, antes.st_mode);
    QCOMPARE(despues.st_uid, antes.st_uid);
    if (caso == 5) {
        QVERIFY(QFileInfo(ruta).isSymLink());
        QVERIFY(VerificarFichero(real));
        QCOMPARE(Registro().Intentos(2, 1, 1), 5); // read and written through the link
    } else if (caso != 4) {
        QCOMPARE(LeerFichero(fichero), bytes);
        QCOMPARE(despues.st_mtim.tv_sec, antes.st_mtim.tv_sec);
        QCOMPARE(despues.st_mtim.tv_nsec, antes.st_mtim.tv_nsec);
    }
    QCOMPARE(Entradas(Instalacion()), QStringList{QStringLiteral("teclavia.cfg")});
}

// Links planted at the old fixed temporary names carry no writing anywhere.
void Datos::enlacesPlantadosEnLosTemporales()
{
    const QString victima = datos_.path() + QStringLiteral("/victima");
    QVERIFY(pruebas::EscribirFichero(victima, "no se toca"));
    const QStringList enlaces = {Instalacion() + QStringLiteral("/teclavia.cfg.tmp"),
                                 Instalacion() + QStringLiteral("/usuarios.dat.tmp"),
                                 DirPrograma() + QStringLiteral("/Estad\u00EDsticas.txt.tmp"),
                                 DirPrograma() + QStringLiteral("/ListadoUsuarios.txt.tmp")};
    for (const QString& e : enlaces)
        QVERIFY(QFile::link(victima, e));
    Arrancar();
    Pulsa(TeclaF(8));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(DirPrograma() + QStringLiteral("/Estad\u00EDsticas.txt")), 10000);
    QVERIFY2(IdaYVuelta(), "the program did not answer after F8");
    Cerrar();
    QCOMPARE(LeerFichero(victima), QByteArray("no se toca"));
    for (const QString& e : enlaces)
        QVERIFY(QFileInfo(e).isSymLink());
    QVERIFY(VerificarFichero(RutaConfiguracion()));
    QVERIFY(!QFileInfo(RutaConfiguracion()).isSymLink());
    QCOMPARE(LeerFichero(DirPrograma() + QStringLiteral("/Estad\u00EDsticas.txt")).size(), 38 * 512);
}

// Two copies started together: one practises, the other says the progress
// is already open. Both end at the same moment (a signal closes like the
// close box): the file is always one whole, sealed record, and no temporary
// file or lock stays.
void Datos::dosCopiasCierranALaVez()
{
    const QProcessEnvironment vacio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos_.path());
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (int vuelta = 0; vuelta < 50; ++vuelta) {
        QProcess a, b;
        for (QProcess* p : {&a, &b}) {
            p->setProcessEnvironment(env);
            p->start(rutaPrograma_, {});
            QVERIFY(p->waitForStarted());
        }
        // Both windows up: both have loaded and will save at the end.
        for (QProcess* p : {&a, &b}) {
            bool vista = false;
            for (int i = 0; i < 100 && !vista; ++i) {
                QByteArray salida;
                // --all: by default xdotool takes a window matching either condition.
                Xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                         QString::number(p->processId()), QStringLiteral("--name"), QStringLiteral("^Teclavia")},
                        &salida);
                vista = !salida.trimmed().isEmpty();
                if (!vista)
                    QThread::msleep(50);
            }
            QVERIFY(vista);
        }
        ::kill(pid_t(a.processId()), SIGTERM);
        ::kill(pid_t(b.processId()), SIGTERM);
        for (QProcess* p : {&a, &b}) {
            QVERIFY(p->waitForFinished(kEsperaFinMs));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QStringLiteral("round %1: status %2, code %3, %4")
                                    .arg(vuelta).arg(p->exitStatus()).arg(p->exitCode())
                                    .arg(QString::fromLocal8Bit(p->readAllStandardError().right(2000)))));
        }
        QVERIFY2(VerificarFichero(RutaConfiguracion()), qPrintable(QStringLiteral("round %1").arg(vuelta)));
        QCOMPARE(QFileInfo(RutaConfiguracion()).size(), 3948);
        QCOMPARE(Entradas(Instalacion()), QStringList{QStringLiteral("teclavia.cfg")});
    }
}

void Datos::senalDuranteUnEjercicio_data()
{
    QTest::addColumn<int>("senal");
    QTest::addColumn<bool>("enElVeredicto"); // the verdict box still open
    QTest::newRow("SIGTERM while typing") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP while typing") << int(SIGHUP) << false;
    QTest::newRow("SIGINT while typing") << int(SIGINT) << false;
    QTest::newRow("SIGTERM with the verdict open") << int(SIGTERM) << true;
}

// A signal ends the program as the close box does: the exercises finished
// in the session are saved.
void Datos::senalDuranteUnEjercicio()
{
    QFETCH(int, senal);
    QFETCH(bool, enElVeredicto);
    Arrancar();
    Completar111();
    if (!enElVeredicto) {
        ResponderConIntro();
        Pulsa(TeclaF(6));
        Escribe(Texto(1, 1, 2).left(5));
        QVERIFY2(IdaYVuelta(), "the program did not answer after the keys");
    }
    Senal(senal);
    const DatosConfiguracion d = Registro();
    QCOMPARE(d.Completado(1, 1, 1), 1);
    QCOMPARE(d.Intentos(1, 1, 1), 1);
    QCOMPARE(Entradas(Instalacion()), QStringList{QStringLiteral("teclavia.cfg")});
}

// "Baja" of a user named after the program and "&Inicializar" leave the
// installation's settings file, and so every learner's progress, in place.
void Datos::bajaEInicializarConservanElProgreso()
{
    EscribirConfiguracion(RutaConfiguracion(), Progreso(9));
    const RegistroUsuario admin = AdministradorPorDefecto(), teclavia = NuevoRegistro("teclavia", "t");
    QVERIFY(pruebas::EscribirFichero(Instalacion() + QStringLiteral("/usuarios.dat"),
                                     QByteArray(reinterpret_cast<const char*>(&admin), 103) +
                                         QByteArray(reinterpret_cast<const char*>(&teclavia), 103)));
    QVERIFY(pruebas::EscribirFichero(Instalacion() + QStringLiteral("/ana.cfg"), "de ana"));
    Arrancar();
    PedirSesion();
    EntrarComoAdministrador();
    const QString d = VentanaActiva();
    auto clic = [&](int x, int y) {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), d, QString::number(x), QString::number(y),
                 QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY2(IdaYVuelta(), "the program did not answer after a click");
    };
    clic(44, 64);   // "Baja"
    clic(250, 33);  // the user's name
    Escribe("teclavia");
    clic(250, 75);  // the administrator's password
    Escribe(pruebas::kClaveAdministrador);
    clic(50, 204);  // "&Baja"
    QTRY_VERIFY2_WITH_TIMEOUT(VentanaActiva() != d, "no box after \"&Baja\"", 10000);
    // "Baja realizada correctamente", and no error after it.
    QCOMPARE(VentanasDurante([&] { ResponderConIntro(); }), QStringList());
    QVERIFY(QFile::exists(RutaConfiguracion()));
    QCOMPARE(QFileInfo(Instalacion() + QStringLiteral("/usuarios.dat")).size(), 103);
    // "&Inicializar", confirmed with "&Si".
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), d});
    Acorde(kAltIzq, 31);
    QVERIFY(EsperarActiva(QStringLiteral("^Borrar TODOS")));
    const QString borrar = VentanaActiva();
    Acorde(kAltIzq, 39);
    QTRY_VERIFY2_WITH_TIMEOUT(!QStringList({borrar, d, ventana_, QString()}).contains(VentanaActiva()),
                              "no box after \"&Si\"", 10000);
    ResponderConIntro(); // "Se han borrado todos los usuarios..."
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(Instalacion() + QStringLiteral("/ana.cfg")), 5000);
    // "&Terminar" twice: the administration, then the login, which ends the program.
    QTRY_COMPARE_WITH_TIMEOUT(VentanaActiva(), d, 10000);
    TerminarAdministracionYSesion();
    QVERIFY(VerificarFichero(RutaConfiguracion()));
    QCOMPARE(Registro().Intentos(2, 1, 1), 9);
    QCOMPARE(Registro().Completado(1, 1, 1), 1);
    const QByteArray usuarios = LeerFichero(Instalacion() + QStringLiteral("/usuarios.dat"));
    QCOMPARE(usuarios, QByteArray(reinterpret_cast<const char*>(&admin), 103));
}

// An empty users file counts as missing, so the administrator gets in; a
// 1 GB one is read through in one pass per login attempt.
void Datos::ficherosDeUsuariosVacioYEnorme()
{
    const QString usuarios = Instalacion() + QStringLiteral("/usuarios.dat");
    for (int enorme = 0; enorme < 2; ++enorme) {
        QFile::remove(usuarios);
        QVERIFY(pruebas::EscribirFichero(usuarios, {}));
        if (enorme) {
            const RegistroUsuario admin = AdministradorPorDefecto();
            QVERIFY(pruebas::EscribirFichero(usuarios, QByteArray(reinterpret_cast<const char*>(&admin), 103)));
            QVERIFY(QFile(usuarios).resize(1LL << 30)); // a billion bytes of empty records after it
        }
        Arrancar();
        PedirSesion();
        if (enorme) {
            // A name nobody has: every record is read, then the error box.
            Entrar("nadie", "x");
            QVERIFY(EsperarActiva(QStringLiteral("^Teclavia$"), 20000));
            ResponderConIntro();
        }
        EntrarComoAdministrador();
        TerminarAdministracionYSesion();
        QCOMPARE(QFileInfo(usuarios).size(), enorme ? (1LL << 30) : 103LL);
    }
}

// With no sound server and no sound device, an exercise end shows the verdict
// and nothing else, and the clicks write nothing to standard error.
void Datos::sinServidorNiDispositivoDeSonido()
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    d.SonidoLeccion = 1;
    d.SonidoTecla = 1;
    EscribirConfiguracion(RutaConfiguracion(), d);
    QTemporaryDir sinServidor;
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), sinServidor.path());
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    env.insert(QStringLiteral("ALSA_CONFIG_PATH"), sinServidor.path() + QStringLiteral("/sin-dispositivos.conf"));
    QVERIFY(pruebas::EscribirFichero(sinServidor.path() + QStringLiteral("/sin-dispositivos.conf"), "\n"));
    programa_.setProcessChannelMode(QProcess::SeparateChannels);
    Arrancar(env);
    Completar111(); // the first box after the last key
    QCOMPARE(VentanasDurante([&] { ResponderConIntro(); }), QStringList()); // no second box after the verdict
    Cerrar();
    const QByteArray errores = programa_.readAllStandardError();
    const int lineas = errores.count('\n');
    QVERIFY2(lineas < 5, errores.constData()); // not one per key (1.1.1 has dozens)
    QCOMPARE(Registro().Completado(1, 1, 1), 1);
}

// A sound server that stops answering while the end sound plays holds the
// verdict only for the sound's length and a short margin; the close box works.
void Datos::servidorDeSonidoParado()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        QSKIP("pulseaudio is not installed (the README's test command installs it)");
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess pulse;
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    pulse.setProcessEnvironment(penv);
    pulse.start(QStringLiteral("pulseaudio"),
                {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                 QStringLiteral("--load=module-null-sink"), QStringLiteral("--load=module-native-protocol-unix")});
    QVERIFY(pulse.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.path() + QStringLiteral("/pulse/native")), 10000);
    auto parar = qScopeGuard([&] {
        ::kill(pid_t(pulse.processId()), SIGCONT);
        pulse.kill();
        pulse.waitForFinished();
    });
    QVERIFY(QFile::copy(pruebas::RutaBinarios() + QStringLiteral("/bien.wav"), DirPrograma() + QStringLiteral("/bien.wav")));
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    d.SonidoLeccion = 1;
    EscribirConfiguracion(RutaConfiguracion(), d);
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    Arrancar(env);
    const QByteArray texto = Texto(1, 1, 1);
    Pulsa(TeclaF(6));
    Escribe(texto.left(texto.size() - 1));
    QVERIFY2(IdaYVuelta(), "the program did not answer after the keys");
    QCOMPARE(::kill(pid_t(pulse.processId()), SIGSTOP), 0);
    Escribe(texto.right(1));
    QVERIFY2(EsperarModal(15000), "no verdict while the sound server is stopped");
    ResponderConIntro();
    // The close box (the window manager's Alt+F4) closes and saves.
    VolverAPrincipal();
    Acorde(kAltIzq, TeclaF(4));
    QVERIFY(programa_.waitForFinished(kEsperaFinMs));
    QCOMPARE(programa_.exitCode(), 0);
    QCOMPARE(Registro().Completado(1, 1, 1), 1);
    QCOMPARE(Registro().Intentos(1, 1, 1), 1);
}

// Every save on a full disk: the listing, the logout, an exercise's end and
// the close each report it, and every old file stays whole with no
// temporary file beside it; the close, tried again once there is room,
// saves the exercise.
void Datos::discoLleno()
{
    QTemporaryDir punto;
    const qint64 programa = QFileInfo(rutaPrograma_).size();
    const QByteArray opciones = "size=" + QByteArray::number(programa + (2 << 20)) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(punto.path()).constData(), "tmpfs", 0, opciones.constData()) != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (%1): needs root, as the CI runs")
                             .arg(QString::fromLocal8Bit(strerror(errno)))));
    auto desmontar = qScopeGuard([&] { ::umount2(QFile::encodeName(punto.path()).constData(), MNT_DETACH); });
    const QString datos = punto.path() + QStringLiteral("/datos"), dir = punto.path() + QStringLiteral("/programa");
    QVERIFY(QDir().mkpath(datos + QStringLiteral("/Teclavia")));
    QVERIFY(QDir().mkpath(dir));
    const QString original = rutaPrograma_;
    rutaPrograma_ = dir + QStringLiteral("/teclavia");
    auto restaurar = qScopeGuard([&] { rutaPrograma_ = original; });
    QVERIFY(QFile::copy(original, rutaPrograma_));
    QFile::setPermissions(rutaPrograma_, QFile::permissions(original));
    const QString cfg = datos + QStringLiteral("/Teclavia/teclavia.cfg");
    EscribirConfiguracion(cfg, Progreso(4));
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos);
    Arrancar(env);
    Pulsa(TeclaF(8)); // a first listing, while there is room
    const QString listado = dir + QStringLiteral("/Estad\u00EDsticas.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(listado).size() == 38 * 512, 10000);
    const QByteArray cfgAntes = LeerFichero(cfg), listadoAntes = LeerFichero(listado);
    // Fill the disk.
    {
        QFile relleno(punto.path() + QStringLiteral("/relleno"));
        QVERIFY(relleno.open(QIODevice::WriteOnly));
        const QByteArray trozo(4096, 'r');
        while (relleno.write(trozo) == trozo.size() && relleno.flush()) {
        }
    }
    Pulsa(TeclaF(8)); // the listing
    QVERIFY2(EsperarModal(), "no error box for the listing");
    ResponderConIntro();
    PedirSesion(); // the logout saves first, and stops at the error: no login after it
    QVERIFY2(EsperarModal(), "no error box for the logout's save");
    QCOMPARE(VentanasDurante([&] { ResponderConIntro(); }), QStringList());
    VolverAPrincipal();
    QCOMPARE(LeerFichero(cfg), cfgAntes);
    // An exercise finished on the full disk: its save fails, and that is
    // said once, before the verdict.
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 2));
    QVERIFY2(EsperarModal(), "no word of the failed save");
    ResponderConIntro();
    QVERIFY2(EsperarModal(), "no verdict");
    ResponderConIntro();
    // Closing offers to try again; with room made, Enter ("Reintentar") saves.
    VolverAPrincipal();
    Acorde(kAltIzq, 41);
    QVERIFY2(IdaYVuelta(), "the program did not answer after Alt+F");
    Pulsa(28);
    QVERIFY2(HayModal(10000), "no error box at closing");
    QVERIFY2(IdaYVuelta(), "closed without asking");
    QVERIFY2(programa_.state() == QProcess::Running, "closed without asking");
    QVERIFY(QFile::remove(punto.path() + QStringLiteral("/relleno")));
    Pulsa(kIntro);
    QVERIFY(programa_.waitForFinished(kEsperaFinMs));
    QCOMPARE(programa_.exitCode(), 0);
    QVERIFY(VerificarFichero(cfg));
    const DatosConfiguracion d = Registro(cfg);
    QCOMPARE(d.Completado(1, 1, 2), 1);
    QCOMPARE(d.Intentos(2, 1, 1), 4);
    QCOMPARE(LeerFichero(listado), listadoAntes);
    QCOMPARE(Entradas(datos + QStringLiteral("/Teclavia")), QStringList{QStringLiteral("teclavia.cfg")});
    QCOMPARE(Entradas(dir), (QStringList{QStringLiteral("Estad\u00EDsticas.txt"), QStringLiteral("teclavia")}));
}

void Datos::miradaFallidaNoCuestaElProgreso_data()
{
    QTest::addColumn<QString>("inyeccion"); // strace's fault on the settings file; empty: none
    QTest::addColumn<int>("preparacion");  // 0 none, 1 a link into a medium not mounted, 2 a data folder without its search bit
    QTest::addColumn<bool>("leido");       // the stored file was read after all
    const QString stat = QStringLiteral("inject=statx,newfstatat:error=%1:when=1");
    QTest::newRow("look fails: EIO") << stat.arg(QStringLiteral("EIO")) << 0 << false;
    QTest::newRow("look fails: ENOTCONN") << stat.arg(QStringLiteral("ENOTCONN")) << 0 << false;
    QTest::newRow("look fails: ESTALE") << stat.arg(QStringLiteral("ESTALE")) << 0 << false;
    QTest::newRow("first read fails: EIO") << QStringLiteral("inject=pread64,read:error=EIO:when=1") << 0 << false;
    QTest::newRow("first open interrupted: EINTR") << QStringLiteral("inject=openat:error=EINTR:when=1") << 0 << true;
    QTest::newRow("a link into a medium not mounted") << QString() << 1 << false;
    QTest::newRow("data folder without its search bit, mended meanwhile") << QString() << 2 << false;
}

// A settings file that only looks missing or unreadable is kept byte for
// byte, the learner is told at the start, and what is practised goes to a
// session file beside it instead of being lost.
void Datos::miradaFallidaNoCuestaElProgreso()
{
    QFETCH(QString, inyeccion);
    QFETCH(int, preparacion);
    QFETCH(bool, leido);
    if (!inyeccion.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QFAIL("strace is needed (the README's test command installs it)");
    const QString ruta = RutaConfiguracion();
    const QString medio = datos_.path() + QStringLiteral("/medio");
    QString fichero = ruta;
    if (preparacion == 1) {
        QVERIFY(QDir().mkpath(medio)); // the mount point, with nothing mounted on it
        QVERIFY(QFile::link(medio + QStringLiteral("/teclavia.cfg"), ruta));
    } else {
        EscribirConfiguracion(ruta, Progreso(5));
    }
    const QByteArray antes = LeerFichero(ruta);
    const bool comoNadie = preparacion == 2;
    if (comoNadie) {
        for (const QString& d : {datos_.path(), Instalacion(), DirPrograma(), rutaPrograma_, ruta})
            DarANadie(d);
        QCOMPARE(::chmod(QFile::encodeName(Instalacion()).constData(), 0600), 0);
    }
    if (!inyeccion.isEmpty())
        envoltorio_ = {QStringLiteral("strace"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                       QStringLiteral("-P"), ruta, QStringLiteral("-e"), inyeccion};
    auto sinEnvoltorio = qScopeGuard([&] { envoltorio_.clear(); });
    if (leido)
        Arrancar();
    else
        ArrancarYAceptarAviso({}, comoNadie);
    // The first exercise the program offers, completed.
    const int ejercicio = leido ? 2 : 1;
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, ejercicio));
    QVERIFY2(EsperarModal(), "no verdict");
    if (comoNadie) {
        // Both places for the session were shut when the attempt was saved:
        // that was said; now the folder is mended, and closing keeps the
        // session beside the file all the same.
        ResponderConIntro();
        QVERIFY2(EsperarModal(), "no word of the session that could not be kept");
        QCOMPARE(::chmod(QFile::encodeName(Instalacion()).constData(), 0700), 0);
    }
    ResponderConIntro();
    Cerrar();
    if (preparacion == 1) {
        QVERIFY(QFileInfo(ruta).isSymLink());
        QVERIFY2(QDir(medio).isEmpty(), "a file was made under the mount point");
    } else if (leido) {
        const DatosConfiguracion d = Registro();
        QCOMPARE(d.Completado(1, 1, 1), 1);
        QCOMPARE(d.Completado(1, 1, 2), 1);
        QCOMPARE(d.Intentos(2, 1, 1), 5);
    } else {
        QCOMPARE(LeerFichero(ruta), antes);
    }
    if (leido) {
        QVERIFY(Sesiones().isEmpty());
        return;
    }
    const QStringList sesiones = Sesiones();
    QCOMPARE(sesiones.size(), 1);
    const QString sesion = Instalacion() + QLatin1Char('/') + sesiones.first();
    QVERIFY(VerificarFichero(sesion));
    DatosConfiguracion d{};
    QCOMPARE(LeerConfiguracion(sesion, d), qint64(sizeof d));
    QCOMPARE(d.Completado(1, 1, 1), 1);
    QCOMPARE(d.Intentos(1, 1, 1), 1);
}

void Datos::finDeGolpeTrasUnEjercicio_data()
{
    QTest::addColumn<int>("fin"); // 0 SIGKILL, 1 the X server ends, 2 SIGTERM and the X server's end together
    QTest::newRow("SIGKILL with the verdict open") << 0;
    QTest::newRow("the display goes away") << 1;
    QTest::newRow("SIGTERM as the display goes away") << 2;
}

// A finished exercise is on disk before its verdict: neither a kill nor the
// end of the display costs it.
void Datos::finDeGolpeTrasUnEjercicio()
{
    QFETCH(int, fin);
    EscribirConfiguracion(RutaConfiguracion(), Progreso(5));
    Arrancar();
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 2));
    QVERIFY(EsperarModal());
    if (fin == 0) {
        QCOMPARE(::kill(pid_t(programa_.processId()), SIGKILL), 0);
    } else {
        if (fin == 2)
            QCOMPARE(::kill(pid_t(programa_.processId()), SIGTERM), 0);
        xvfb_.kill();
    }
    QVERIFY(programa_.waitForFinished(kEsperaFinMs));
    if (fin != 0) {
        wm_.waitForFinished(5000);
        xvfb_.waitForFinished(5000);
        IniciarServidor(); // a display for the cases after this one
    }
    const DatosConfiguracion d = Registro();
    QCOMPARE(d.Completado(1, 1, 1), 1);
    QCOMPARE(d.Completado(1, 1, 2), 1);
    QCOMPARE(d.Intentos(1, 1, 2), 1);
    QCOMPARE(d.Intentos(2, 1, 1), 5);
}

// In a folder anyone may add names to, another user's link named as the
// listing is never written through: the listing goes to the documents
// folder, and the message says so.
void Datos::enlacePlantadoEnCarpetaCompartida()
{
    QTemporaryDir casa;
    const QString victima = casa.filePath(QStringLiteral(".bashrc"));
    QVERIFY(pruebas::EscribirFichero(victima, "del alumno"));
    for (const QString& d : {datos_.path(), Instalacion(), rutaPrograma_, casa.path(), victima})
        DarANadie(d);
    QCOMPARE(::chmod(QFile::encodeName(DirPrograma()).constData(), 01777), 0);
    auto restaurar = qScopeGuard([&] { ::chmod(QFile::encodeName(DirPrograma()).constData(), 0755); });
    const QString enlace = DirPrograma() + QStringLiteral("/Estad\u00EDsticas.txt");
    QVERIFY(QFile::link(victima, enlace));
    QCOMPARE(::lchown(QFile::encodeName(enlace).constData(), 12345, 12345), 0); // planted by another user
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), casa.path());
    Arrancar(env, true);
    Pulsa(TeclaF(8));
    QVERIFY2(EsperarModal(), "no word of where the listing went");
    ResponderConIntro();
    Cerrar();
    QCOMPARE(LeerFichero(victima), QByteArray("del alumno"));
    QVERIFY(QFileInfo(enlace).isSymLink());
    const QString listado = casa.filePath(QStringLiteral("Documents/Estad\u00EDsticas.txt"));
    QCOMPARE(QFileInfo(listado).size(), 38 * 512);
}

// A second copy on the same data folder says so and ends; the first one's
// progress stands.
void Datos::segundaCopiaNoDeshaceLaPrimera()
{
    Arrancar();
    Completar111();
    ResponderConIntro();
    QProcess segunda;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos_.path());
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    segunda.setProcessEnvironment(env);
    segunda.start(rutaPrograma_, {});
    QVERIFY(segunda.waitForStarted());
    auto matar = qScopeGuard([&] {
        segunda.kill();
        segunda.waitForFinished();
    });
    // Its box, and no window of its own.
    QByteArray ids;
    for (int i = 0; i < 100 && ids.trimmed().isEmpty(); ++i) {
        QThread::msleep(100);
        Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(segunda.processId())},
                &ids);
    }
    QVERIFY2(!ids.trimmed().isEmpty(), "the second copy shows nothing");
    QCOMPARE(ids.trimmed().split('\n').size(), 1);
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(ids.trimmed())});
    QVERIFY2(IdaYVuelta(10000, QString::fromLatin1(ids.trimmed())), "the second copy did not answer");
    Pulsa(kIntro);
    QVERIFY2(segunda.waitForFinished(10000), "the second copy goes on");
    QCOMPARE(segunda.exitCode(), 0);
    VolverAPrincipal();
    Cerrar();
    QCOMPARE(Registro().Completado(1, 1, 1), 1);
    QCOMPARE(Registro().Intentos(1, 1, 1), 1);
}

// A sound file that never answers (a FIFO, as a file on a dead network
// mount behaves) is reported; the exercise is completed, a signal still
// ends the program, and the completion is saved.
void Datos::sonidoQueNoResponde()
{
    QCOMPARE(::mkfifo(QFile::encodeName(DirPrograma() + QStringLiteral("/bien.wav")).constData(), 0600), 0);
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    d.SonidoLeccion = 1;
    EscribirConfiguracion(RutaConfiguracion(), d);
    Arrancar();
    Completar111(); // the box saying the sound could not be opened
    ResponderConIntro();
    QVERIFY2(HayModal(10000), "no verdict after the sound's error");
    Senal(SIGTERM);
    QCOMPARE(Registro().Completado(1, 1, 1), 1);
    QCOMPARE(Registro().Intentos(1, 1, 1), 1);
}

// Five backups named by a clock that was once set ahead: the backup of
// the next damaged file is kept all the same, with the damaged bytes.
void Datos::copiaDeSeguridadConElRelojAdelantado()
{
    for (int i = 0; i < kCopiasDeSeguridad; ++i)
        QVERIFY(pruebas::EscribirFichero(
            RutaConfiguracion() + QStringLiteral(".20991231-2359%1.bak").arg(i, 2, 10, QLatin1Char('0')), "futuro"));
    const QByteArray danado(3948, '\x55');
    QVERIFY(pruebas::EscribirFichero(RutaConfiguracion(), danado));
    Arrancar();
    Cerrar();
    QVERIFY(VerificarFichero(RutaConfiguracion()));
    const QStringList copias = QDir(Instalacion()).entryList({QStringLiteral("teclavia.cfg.*.bak")}, QDir::Files);
    QCOMPARE(copias.size(), kCopiasDeSeguridad);
    bool guardada = false;
    for (const QString& c : copias)
        guardada = guardada || LeerFichero(Instalacion() + QLatin1Char('/') + c) == danado;
    QVERIFY2(guardada, qPrintable(copias.join(QLatin1Char(' '))));
}

void Datos::Copiar(int u, int l, int e, bool bien)
{
    Pulsa(TeclaF(6));
    QByteArray t = Texto(u, l, e);
    if (!bien)
        t[3] = t[3] == 'z' ? 'x' : 'z';
    Escribe(t);
    QVERIFY(EsperarModal());
    ResponderConIntro();
}

// The administrator turns on a progress of each user's own; two users log
// in and practise in turn, each going on at their own next exercise with
// their own attempts, in their own files; the installation's file keeps
// its bytes. As an ordinary user, who owns nothing else.
void Datos::progresoPropioDeDosUsuarios()
{
    SembrarCompletadosHasta(3, 4, 1, [](DatosConfiguracion& d) { d.Intentos(2, 1, 1) = 9; });
    const RegistroUsuario admin = AdministradorPorDefecto(), ana = NuevoRegistro("ana", "a"),
                          luis = NuevoRegistro("luis", "l");
    const QString usuarios = Instalacion() + QStringLiteral("/usuarios.dat");
    QVERIFY(pruebas::EscribirFichero(usuarios, QByteArray(reinterpret_cast<const char*>(&admin), 103) +
                                                   QByteArray(reinterpret_cast<const char*>(&ana), 103) +
                                                   QByteArray(reinterpret_cast<const char*>(&luis), 103)));
    for (const QString& d : {datos_.path(), Instalacion(), DirPrograma(), rutaPrograma_, RutaConfiguracion(), usuarios})
        DarANadie(d);
    const QByteArray instalada = LeerFichero(RutaConfiguracion());
    const QString casa = datos_.path() + QStringLiteral("/casa");
    QVERIFY(QDir().mkpath(casa));
    DarANadie(casa);
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), casa);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config"));
    Arrancar(env, true);
    auto conectado = [&](const QByteArray& nombre) {
        QByteArray titulo;
        for (int i = 0; i < 50 && titulo.trimmed() != "Teclavia. Usuario conectado: " + nombre; ++i) {
            QThread::msleep(100);
            Xdotool({QStringLiteral("getwindowname"), ventana_}, &titulo);
        }
        VolverAPrincipal();
        return titulo.trimmed() == "Teclavia. Usuario conectado: " + nombre;
    };
    // The administrator's detour: Alt+P ticks the option, "&Terminar" goes back to the login.
    PedirSesion();
    EntrarComoAdministrador();
    Acorde(kAltIzq, 33);
    QTRY_VERIFY_WITH_TIMEOUT(LeerProgresoPorAlumno(Instalacion() + QStringLiteral("/opciones.ini")), 5000);
    Acorde(kAltIzq, 28);
    Entrar("ana", "a");
    QVERIFY(conectado("ana"));
    Copiar(1, 1, 1, true); // a new user starts at the first exercise
    Copiar(1, 1, 2, false);
    PedirSesion();
    Entrar("luis", "l");
    QVERIFY(conectado("luis"));
    Copiar(1, 1, 1, true);
    PedirSesion();
    Entrar("ana", "a");
    QVERIFY(conectado("ana"));
    Copiar(1, 1, 2, true); // where she left off

    // The class table, from the administration: its message, its table, and the file.
    PedirSesion();
    EntrarComoAdministrador();
    const QString gestion = VentanaActiva();
    Acorde(kAltIzq, 39);
    const QString tabla = casa + QStringLiteral("/Documents/ProgresoClase.csv");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tabla), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(VentanaActiva() != gestion, "no message naming the file", 10000);
    ResponderConIntro(); // the message naming the file
    QVERIFY(EsperarActiva(QStringLiteral("^Progreso de la clase$")));
    Teclas({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_COMPARE_WITH_TIMEOUT(VentanaActiva(), gestion, 10000);
    TerminarAdministracionYSesion();
    const QList<QByteArray> lineas = LeerFichero(tabla).split('\n');
    QCOMPARE(lineas.size(), 5);
    QVERIFY(lineas[0].startsWith("\xEF\xBB\xBFUsuario,Unidad 1 (completados),"));
    QCOMPARE(lineas[1], QByteArray(pruebas::kAdministrador) + ",0,0,0,0,0,0,,,,,propio\r");
    QCOMPARE(lineas[2], QByteArray("ana,2,0,0,0,0,0,,,,,propio\r"));
    QCOMPARE(lineas[3], QByteArray("luis,1,0,0,0,0,0,,,,,propio\r"));

    const DatosConfiguracion deAna = Registro(Instalacion() + QStringLiteral("/ana.cfg"));
    QCOMPARE(QFileInfo(Instalacion() + QStringLiteral("/ana.cfg")).size(), 3948);
    QCOMPARE(deAna.Completado(1, 1, 1), 1);
    QCOMPARE(deAna.Intentos(1, 1, 1), 1);
    QCOMPARE(deAna.Completado(1, 1, 2), 1);
    QCOMPARE(deAna.Intentos(1, 1, 2), 2);
    QCOMPARE(deAna.Completado(3, 1, 1), 0);
    const DatosConfiguracion deLuis = Registro(Instalacion() + QStringLiteral("/luis.cfg"));
    QCOMPARE(deLuis.Completado(1, 1, 1), 1);
    QCOMPARE(deLuis.Intentos(1, 1, 1), 1);
    QCOMPARE(deLuis.Intentos(1, 1, 2), 0);
    QCOMPARE(Estado(Instalacion() + QStringLiteral("/luis.cfg")).st_uid, kNadie);
    QCOMPARE(LeerFichero(RutaConfiguracion()), instalada);
    QCOMPARE(QDir(Instalacion()).entryList({QStringLiteral("*.cfg*")}, QDir::Files),
             (QStringList{"ana.cfg", "luis.cfg", "teclavia.cfg"}));
}

QTEST_MAIN(Datos)
#include "tst_datos.moc"
