// The settings file through the real window: first start, damaged and short
// files, a change that survives closing, and the faults that must never cost
// the last good file (a read-only directory, a failing rename, a kill at any
// moment of a save).
#include "common/Pitido.h"
#include "ayuda/AyudaVentanas.h"
#include "common/ErrorFichero.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"
#include "app/TablaTeclas.h"
#include "common/GrupoRadio.h"
#include "prefs/TfrmConfiguracion.h"

#include <QFile>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

using namespace teclavia;
using namespace pruebas;

namespace {
DatosConfiguracion Registro(quint16 marca)
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    d.Intentos(1, 1, 1) = marca;
    d.Intentos(7, 12, 15) = marca;
    d.Manos = quint8(marca % 3);
    return d;
}
} // namespace

class FicheroConfiguracion : public QObject {
    Q_OBJECT
private slots:
    void primerArranque();
    void ficheroDanadoSeSustituyeYSeGuarda_data();
    void ficheroDanadoSeSustituyeYSeGuarda();
    void ficheroCortoSellado();
    void ficheroLargoSeLeenLosPrimeros();
    void cambioSobreviveAlCierre();
    void intentosAlFinalDelFichero();
    void falloAlGuardarConservaElFichero_data();
    void falloAlGuardarConservaElFichero();
    void errorAlGuardarSeInformaYSigue();
    void intentoEnDiscoAntesDelVeredicto();
    void falloAlCerrarOfreceReintentar();
    void directorioDeSoloLectura();
    void matarDuranteGuardados();
    void ficheroQueNoSePuedeLeer_data();
    void ficheroQueNoSePuedeLeer();
    void copiasDeSeguridadNoSeSobrescriben();
    void permisosSeConservan_data();
    void permisosSeConservan();
    void ficheroEnlazado();
    void enlacePlantadoEnElTemporal();
    void directorioPrivado();
    void ficheroDeSoloLectura();
    void copiasDeSeguridadGuardanLasUltimas_data();
    void copiasDeSeguridadGuardanLasUltimas();
};

void FicheroConfiguracion::primerArranque()
{
    VentanaDePrueba v;
    QDir(v.instalacion.path()).removeRecursively(); // neither directory nor file
    SIN_DIALOGOS([&] { v.Crear(); });
    const QByteArray f = LeerFichero(v.RutaConfiguracion());
    QCOMPARE(f.size(), 3948);
    QVERIFY(v.RutaConfiguracion().endsWith(QStringLiteral("/teclavia.cfg")));
    QVERIFY(VerificarFichero(v.RutaConfiguracion()));
    QCOMPARE(int(f[0]), 1);
    QCOMPARE(int(f[56]), 1);
    for (int i = 1; i < 3936; ++i)
        if (i != 56)
            QCOMPARE(int(f[i]), 0);
    QCOMPARE(v.sonido.pitidos, 0);
}

void FicheroConfiguracion::ficheroDanadoSeSustituyeYSeGuarda_data()
{
    QTest::addColumn<int>("dano"); // 0 trailer removed, 1 data byte changed
    QTest::newRow("trailer removed") << 0;
    QTest::newRow("one data byte changed") << 1;
}

void FicheroConfiguracion::ficheroDanadoSeSustituyeYSeGuarda()
{
    QFETCH(int, dano);
    VentanaDePrueba v;
    const QString ruta = v.instalacion.filePath(QStringLiteral("teclavia.cfg"));
    EscribirConfiguracion(ruta, Registro(9));
    QByteArray danado = LeerFichero(ruta);
    if (dano == 0)
        danado.chop(12);
    else
        danado[2000] = char(danado[2000] + 1);
    QVERIFY(EscribirFichero(ruta, danado));
    SIN_DIALOGOS([&] { v.Crear(); }); // silently
    QCOMPARE(v.w->practica().Registro().Intentos(1, 1, 1), 0);
    QVERIFY(VerificarFichero(ruta));
    QCOMPARE(LeerFichero(ruta).size(), 3948);
    const QStringList copias = CopiasDeSeguridad(ruta);
    QCOMPARE(copias.size(), 1);
    QCOMPARE(LeerFichero(copias[0]), danado); // progress kept for recovery
}

void FicheroConfiguracion::ficheroCortoSellado()
{
    VentanaDePrueba v;
    const QString ruta = v.instalacion.filePath(QStringLiteral("teclavia.cfg"));
    QVERIFY(EscribirFichero(ruta, QByteArray(100, '\x02')));
    SellarFichero(ruta);
    QVERIFY(VerificarFichero(ruta));
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    v.Crear();
    QCOMPARE(mensajes, QStringList{QStringLiteral("Error en el fichero con la configuración.\n\nSe ha dejado la configuración por defecto.")});
    QCOMPARE(v.sonido.pitidos, 1);
    QCOMPARE(LeerFichero(ruta).size(), 3948);
    QCOMPARE(v.w->practica().Registro().TamanoLetra, 1);
    QCOMPARE(CopiasDeSeguridad(ruta).size(), 1);
    QCOMPARE(LeerFichero(CopiasDeSeguridad(ruta)[0]).size(), 112);
}

void FicheroConfiguracion::ficheroLargoSeLeenLosPrimeros()
{
    VentanaDePrueba v;
    const QString ruta = v.instalacion.filePath(QStringLiteral("teclavia.cfg"));
    DatosConfiguracion d = Registro(5);
    d.Reservado2[10] = 0x77; // reserved bytes are carried unchanged
    QVERIFY(EscribirFichero(ruta, QByteArray(reinterpret_cast<const char*>(&d), sizeof d) + QByteArray(50, 'x')));
    SellarFichero(ruta);
    v.Crear();
    QCOMPARE(v.w->practica().Registro().Intentos(7, 12, 15), 5);
    v.w->close();
    const QByteArray f = LeerFichero(ruta);
    QCOMPARE(f.size(), 3948);
    QCOMPARE(int(f[12]), 0x77);
}

void FicheroConfiguracion::cambioSobreviveAlCierre()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    QVERIFY(QTest::qWaitForWindowActive(v.w.get()));
    CuandoHaya<TfrmConfiguracion>([](TfrmConfiguracion* d) {
        d->findChild<GrupoRadio*>(QStringLiteral("radioTamanoLetra"))->setIndice(2);
        d->findChild<GrupoRadio*>(QStringLiteral("radioManos"))->setIndice(1);
        d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    Orden(*v.w, "menuCfgPantalla");
    v.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v.w.get()));
    Orden(*v.w, "menuEmpezar");
    AceptarMensaje();
    Escribir(*v.w, TextoActual(*v.w)); // exercise 1.1.1 done
    v.w->close();
    QCOMPARE(int(LeerFichero(v.RutaConfiguracion())[56]), 2);
    v.w.reset();
    v.Crear();
    QCOMPARE(v.w->practica().Registro().TamanoLetra, 2);
    QVERIFY(Control<QLabel>(*v.w, "imgManos")->isVisibleTo(v.w.get()));
    QCOMPARE(v.w->practica().EjercicioActual(), 2); // resumes at the next pending exercise
}

void FicheroConfiguracion::intentosAlFinalDelFichero()
{
    VentanaDePrueba v;
    DatosConfiguracion d = DatosPorDefecto();
    d.Intentos(7, 12, 15) = 0xABCD;
    v.Crear(d);
    QVERIFY(QFile::remove(v.RutaConfiguracion())); // written again by the close alone
    v.w->close();
    const QByteArray f = LeerFichero(v.RutaConfiguracion());
    QCOMPARE(quint8(f[3934]), quint8(0xCD));
    QCOMPARE(quint8(f[3935]), quint8(0xAB));
    QCOMPARE(f.mid(3936, 8), QByteArray("\x1A" "ChkMURV"));
}

void FicheroConfiguracion::falloAlGuardarConservaElFichero_data()
{
    QTest::addColumn<QByteArray>("paso");
    QTest::addColumn<int>("numero");
    QTest::newRow("temporary file not creatable") << QByteArray("crear") << EACCES;
    QTest::newRow("write fails (disk full)") << QByteArray("escribir") << ENOSPC;
    QTest::newRow("sealing fails") << QByteArray("sellar") << EACCES;
    QTest::newRow("rename fails") << QByteArray("renombrar") << EACCES;
}

void FicheroConfiguracion::falloAlGuardarConservaElFichero()
{
    QFETCH(QByteArray, paso);
    QFETCH(int, numero);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    EscribirConfiguracion(ruta, Registro(1));
    const QByteArray antes = LeerFichero(ruta);
    QVERIFY_THROWS_EXCEPTION(ErrorFichero, EscribirConfiguracion(ruta, Registro(2), FallarEnPaso(paso, numero)));
    QCOMPARE(LeerFichero(ruta), antes);
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("teclavia.cfg")});
}

void FicheroConfiguracion::errorAlGuardarSeInformaYSigue()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    v.fallos = FallarEnPaso("renombrar", EACCES);
    QStringList textos;
    QList<QMessageBox::Icon> iconos;
    auto contestar = [&] {
        CuandoHaya<QMessageBox>([&](QMessageBox* caja) {
            textos << caja->text();
            iconos << caja->icon();
            caja->accept();
        });
    };
    // An attempt counts, and its save fails: the session is not dropped but
    // goes beside the file, and the box says where.
    contestar();
    Orden(*v.w, "menuEmpezar");
    Pulsar(*v.w, 'X');
    Orden(*v.w, "menuEmpezar");
    QTRY_COMPARE(textos.size(), 1);
    const QStringList aparte = QDir(v.instalacion.path()).entryList({QStringLiteral("teclavia.cfg.sesion-*")});
    QCOMPARE(aparte.size(), 1);
    const QString sesion = v.instalacion.filePath(aparte.first());
    const QString error = QStringLiteral("No se ha podido guardar el progreso en %1: permiso denegado. "
                                         "El fichero anterior se conserva.").arg(v.RutaConfiguracion());
    QCOMPARE(textos.first(), error + QStringLiteral(" El progreso de esta sesión se ha guardado en %1.").arg(sesion));
    DatosConfiguracion d{};
    QVERIFY(VerificarFichero(sesion));
    QCOMPARE(LeerConfiguracion(sesion, d), qint64(sizeof d));
    QCOMPARE(d.Intentos(1, 1, 1), 1);
    // The logout saves first; the error ends the command.
    contestar();
    Orden(*v.w, "atajoCerrarSesion");
    QTRY_COMPARE(textos.size(), 2);
    QCOMPARE(iconos, (QList<QMessageBox::Icon>{QMessageBox::Critical, QMessageBox::Critical}));
    QCOMPARE(textos.last(), error + QStringLiteral(" El progreso de esta sesión está guardado en %1.").arg(sesion));
    QVERIFY(v.w->isVisible()); // the program goes on
}

// Each counted attempt is on disk before its verdict is shown, so a crash
// or a kill while the verdict is open costs nothing.
void FicheroConfiguracion::intentoEnDiscoAntesDelVeredicto()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    DatosConfiguracion enDisco{};
    qint64 leidos = -1;
    CuandoHaya<QMessageBox>([&](QMessageBox* caja) {
        leidos = LeerConfiguracion(v.RutaConfiguracion(), enDisco);
        caja->accept();
    });
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, TextoActual(*v.w));
    QTRY_COMPARE(leidos, qint64(sizeof enDisco));
    QCOMPARE(enDisco.Completado(1, 1, 1), 1);
    QCOMPARE(enDisco.Intentos(1, 1, 1), 1);
    // Escape after typing counts an attempt too, and saves it at once.
    Orden(*v.w, "menuEmpezar");
    Pulsar(*v.w, 'X');
    Pulsar(*v.w, vk::Escape);
    QCOMPARE(LeerConfiguracion(v.RutaConfiguracion(), enDisco), qint64(sizeof enDisco));
    QCOMPARE(enDisco.Intentos(1, 1, 2), 1);
}

// A save that fails at closing offers to try again; the learner mends the
// cause and the record reaches its file.
void FicheroConfiguracion::falloAlCerrarOfreceReintentar()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    Orden(*v.w, "menuEmpezar");
    Pulsar(*v.w, 'X');
    Orden(*v.w, "menuEmpezar"); // an attempt, saved
    v.fallos = FallarEnPaso("renombrar", EACCES);
    QStringList textos;
    CuandoHaya<QMessageBox>([&](QMessageBox* caja) {
        textos << caja->text();
        v.fallos = {}; // room made, folder mended
        for (QAbstractButton* b : caja->buttons())
            if (b->text() == QStringLiteral("&Reintentar"))
                b->click();
    });
    v.w->close();
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos.first().endsWith(QStringLiteral("¿Quiere intentarlo de nuevo?")), qPrintable(textos.first()));
    QVERIFY(!v.w->isVisible());
    DatosConfiguracion d{};
    QCOMPARE(LeerConfiguracion(v.RutaConfiguracion(), d), qint64(sizeof d));
    QCOMPARE(d.Intentos(1, 1, 1), 1);
}

// Permissions bind only ordinary users: the save runs in a child process
// that has given up root, against a directory it may not write.
void FicheroConfiguracion::directorioDeSoloLectura()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    EscribirConfiguracion(ruta, Registro(3));
    const QByteArray antes = LeerFichero(ruta);
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const int estado = ComoNadie([&] {
        EscribirConfiguracion(ruta, Registro(4));
        return 0; // saved: the directory was not read-only after all
    });
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(estado, 1);
    QCOMPARE(LeerFichero(ruta), antes);
}

void FicheroConfiguracion::matarDuranteGuardados()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    EscribirConfiguracion(ruta, Registro(0));
    auto* azar = QRandomGenerator::global();
    int verificados = 0;
    for (int vez = 0; vez < 200; ++vez) {
        const pid_t hijo = fork();
        if (hijo == 0) {
            for (quint16 marca = 1;; ++marca)
                EscribirConfiguracion(ruta, Registro(marca));
        }
        usleep(azar->bounded(200, 8000));
        kill(hijo, SIGKILL);
        waitpid(hijo, nullptr, 0);
        // Whatever the moment, the file is a whole, sealed record.
        QVERIFY2(VerificarFichero(ruta), qPrintable(QStringLiteral("kill %1").arg(vez)));
        DatosConfiguracion d{};
        QCOMPARE(LeerConfiguracion(ruta, d), qint64(sizeof d));
        QCOMPARE(d.Intentos(1, 1, 1), d.Intentos(7, 12, 15));
        QCOMPARE(int(d.Manos), d.Intentos(1, 1, 1) % 3);
        ++verificados;
    }
    QCOMPARE(verificados, 200);
    qInfo("kill test: 200 kills, 200 files verified");
}

void FicheroConfiguracion::ficheroQueNoSePuedeLeer_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("razon");
    QTest::newRow("3 GB long") << 0 << QStringLiteral("el fichero es demasiado grande");
    QTest::newRow("a directory") << 1 << QStringLiteral("es una carpeta");
    QTest::newRow("a link into a medium not mounted") << 2 << QStringLiteral("no existe el fichero o la carpeta");
    QTest::newRow("a named pipe") << 3 << QStringLiteral("no es un fichero normal");
}

// A file that could not be read may hold the only copy of the progress: the
// program works with the defaults, says so once, never writes over it in
// this run, whatever becomes of it, and keeps the session's progress aside.
void FicheroConfiguracion::ficheroQueNoSePuedeLeer()
{
    QFETCH(int, caso);
    QFETCH(QString, razon);
    VentanaDePrueba v;
    const QString ruta = v.instalacion.filePath(QStringLiteral("teclavia.cfg"));
    QTemporaryDir medio; // mounted nowhere: empty
    if (caso == 0) {
        EscribirConfiguracion(ruta, Registro(7));
        QFile f(ruta);
        QVERIFY(f.resize(3LL << 30)); // sparse: costs no disk
    } else if (caso == 1) {
        QVERIFY(QDir().mkpath(ruta));
    } else if (caso == 2) {
        QVERIFY(QFile::link(medio.filePath(QStringLiteral("teclavia.cfg")), ruta));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    }
    const QFileInfo antes(ruta);
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    v.Crear();
    QCOMPARE(mensajes.size(), 1);
    const QString sesion = mensajes.first().section(QStringLiteral("aparte, en "), 1).chopped(1);
    QCOMPARE(mensajes, QStringList{QStringLiteral("No se ha podido leer el progreso guardado en %1: %2. Se trabaja con "
                                                  "la configuración por defecto; el fichero se conserva sin tocar y el "
                                                  "progreso de esta sesión se guardará aparte, en %3.")
                                       .arg(ruta, razon, sesion)});
    QVERIFY2(sesion.startsWith(ruta + QStringLiteral(".sesion-")), qPrintable(sesion));
    QCOMPARE(v.w->practica().Registro().TamanoLetra, 1); // the defaults, not an empty record
    // Progress made in this session stays out of the file that was kept.
    Orden(*v.w, "menuEmpezar");
    Pulsar(*v.w, 'X');
    Pulsar(*v.w, vk::Escape);
    QCOMPARE(v.w->practica().Registro().Intentos(1, 1, 1), 1);
    if (caso == 1)
        QVERIFY(QDir(ruta).removeRecursively()); // the way is clear now, but the file was never read
    v.w->close();
    if (caso == 1) {
        QVERIFY(!QFileInfo::exists(ruta));
    } else {
        const QFileInfo despues(ruta);
        QCOMPARE(despues.size(), antes.size());
        QCOMPARE(despues.lastModified(), antes.lastModified());
    }
    if (caso == 0) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        DatosConfiguracion d{};
        QCOMPARE(f.read(reinterpret_cast<char*>(&d), sizeof d), qint64(sizeof d));
        QCOMPARE(d.Intentos(1, 1, 1), 7);
    }
    QVERIFY(QDir(medio.path()).isEmpty()); // nothing made under the empty mount point
    // The session's progress is whole, beside the kept file.
    DatosConfiguracion guardada{};
    QVERIFY(VerificarFichero(sesion));
    QCOMPARE(LeerConfiguracion(sesion, guardada), qint64(sizeof guardada));
    QCOMPARE(guardada.Intentos(1, 1, 1), 1);
    QStringList esperadas{QStringLiteral("teclavia.cfg"), QFileInfo(sesion).fileName()};
    if (caso == 1)
        esperadas.removeFirst();
    QCOMPARE(QDir(v.instalacion.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             esperadas);
}

void FicheroConfiguracion::copiasDeSeguridadNoSeSobrescriben()
{
    VentanaDePrueba v;
    const QString ruta = v.instalacion.filePath(QStringLiteral("teclavia.cfg"));
    QList<QByteArray> danados;
    for (int vez = 0; vez < kCopiasDeSeguridad + 2; ++vez) {
        QByteArray danado = QByteArray(3948, char('a' + vez)); // no trailer
        danados << danado;
        QVERIFY(EscribirFichero(ruta, danado));
        v.Crear();
        v.w->close();
        v.w.reset();
        QVERIFY(VerificarFichero(ruta));
    }
    const QStringList copias = CopiasDeSeguridad(ruta);
    QCOMPARE(copias.size(), kCopiasDeSeguridad);
    for (int i = 0; i < kCopiasDeSeguridad; ++i)
        QCOMPARE(LeerFichero(copias[i]), danados[danados.size() - kCopiasDeSeguridad + i]);
}

void FicheroConfiguracion::permisosSeConservan_data()
{
    QTest::addColumn<int>("modo"); // -1: no file yet
    QTest::addColumn<int>("mascara");
    QTest::addColumn<int>("esperado");
    QTest::newRow("0600 stays") << 0600 << 022 << 0600;
    QTest::newRow("0640 stays") << 0640 << 022 << 0640;
    QTest::newRow("0604 stays") << 0604 << 077 << 0604;
    QTest::newRow("new file, umask 022") << -1 << 022 << 0644;
    QTest::newRow("new file, umask 077") << -1 << 077 << 0600;
}

void FicheroConfiguracion::permisosSeConservan()
{
    QFETCH(int, modo);
    QFETCH(int, mascara);
    QFETCH(int, esperado);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    if (modo >= 0) {
        EscribirConfiguracion(ruta, Registro(1));
        QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), mode_t(modo)), 0);
    }
    const mode_t antes = ::umask(mode_t(mascara));
    EscribirConfiguracion(ruta, Registro(2));
    ::umask(antes);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(ruta).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), esperado);
}

// A settings file kept elsewhere through a link stays there: the file the
// link names is replaced, the link stays a link.
void FicheroConfiguracion::ficheroEnlazado()
{
    QTemporaryDir dir, otro;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    const QString real = otro.filePath(QStringLiteral("real.cfg"));
    EscribirConfiguracion(real, Registro(1));
    QVERIFY(QFile::link(real, ruta));
    EscribirConfiguracion(ruta, Registro(2));
    QVERIFY(QFileInfo(ruta).isSymLink());
    QVERIFY(VerificarFichero(real));
    DatosConfiguracion d{};
    LeerConfiguracion(real, d);
    QCOMPARE(d.Intentos(1, 1, 1), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("teclavia.cfg")});
}

void FicheroConfiguracion::enlacePlantadoEnElTemporal()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    const QString ajeno = dir.filePath(QStringLiteral("ajeno"));
    QVERIFY(EscribirFichero(ajeno, "ajeno"));
    QVERIFY(QFile::link(ajeno, ruta + QStringLiteral(".tmp")));
    EscribirConfiguracion(ruta, Registro(2));
    QCOMPARE(LeerFichero(ajeno), QByteArray("ajeno"));
    QVERIFY(VerificarFichero(ruta));
    QVERIFY(!QFileInfo(ruta).isSymLink());
}

void FicheroConfiguracion::directorioPrivado()
{
    QTemporaryDir dir;
    const mode_t antes = ::umask(0);
    CrearDirectorioDe(dir.filePath(QStringLiteral("a/Teclavia/teclavia.cfg")));
    ::umask(antes);
    for (const char* d : {"a", "a/Teclavia"}) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(d))).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }
}

// A settings file the learner may not write is the save error, even though
// the directory would let the program replace it.
void FicheroConfiguracion::ficheroDeSoloLectura()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    EscribirConfiguracion(ruta, Registro(3));
    const QByteArray antes = LeerFichero(ruta);
    QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), 0444), 0);
    if (geteuid() == 0) {
        const passwd* nadie = getpwnam("nobody");
        QVERIFY(nadie);
        QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), nadie->pw_uid, nadie->pw_gid), 0);
        QCOMPARE(::chown(QFile::encodeName(ruta).constData(), nadie->pw_uid, nadie->pw_gid), 0);
    }
    QString texto;
    const int estado = ComoNadie([&] {
        EscribirConfiguracion(ruta, Registro(4));
        return 0;
    }, &texto);
    QCOMPARE(estado, 1);
    QCOMPARE(texto, QStringLiteral("No se ha podido guardar el progreso en %1: permiso denegado. "
                                   "El fichero anterior se conserva.").arg(ruta));
    QCOMPARE(LeerFichero(ruta), antes);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(ruta).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0444);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("teclavia.cfg")});
}

// Whatever the clock did and however the path is written, a new backup is
// kept and the oldest ones go. Backups already there are planted oldest
// first, each holding its own name; each new one holds "nueva" and its turn.
void FicheroConfiguracion::copiasDeSeguridadGuardanLasUltimas_data()
{
    QTest::addColumn<QStringList>("plantadas");
    QTest::addColumn<int>("nuevas");
    QTest::addColumn<QString>("carpeta"); // how the directory is written, after the temporary one
    QTest::addColumn<QStringList>("quedan");
    const QStringList futuras = {"20991231-235950", "20991231-235951", "20991231-235952", "20991231-235953",
                                 "20991231-235954"};
    QStringList antiguas, numeradas;
    for (const QString& f : futuras)
        antiguas << f + ".bak";
    for (int i = 0; i < futuras.size(); ++i)
        numeradas << futuras[futuras.size() - 1 - i] + QStringLiteral(".%1.bak").arg(i + 1); // clock set back
    QTest::newRow("five from an older version, later dates") << antiguas << 1 << QString()
        << (antiguas.mid(1) << "nueva0");
    QTest::newRow("five numbered, later dates") << numeradas << 1 << QString() << (numeradas.mid(1) << "nueva0");
    QTest::newRow("numbers past 9") << QStringList{"20240101-000000.8.bak", "20240101-000000.9.bak",
                                                   "20240101-000000.10.bak", "20240101-000000.11.bak",
                                                   "20240101-000000.12.bak"}
                                    << 2 << QString()
                                    << QStringList{"20240101-000000.10.bak", "20240101-000000.11.bak",
                                                   "20240101-000000.12.bak", "nueva0", "nueva1"};
    const QStringList ultimas = {"nueva2", "nueva3", "nueva4", "nueva5", "nueva6"};
    QTest::newRow("same second") << QStringList{} << 7 << QString() << ultimas;
    QTest::newRow("trailing slash") << QStringList{} << 7 << QStringLiteral("/") << ultimas;
    QTest::newRow("dot segment") << QStringList{} << 7 << QStringLiteral("/./") << ultimas;
    QTest::newRow("older version, same second") << QStringList{"20240101-000000.bak", "20240101-000000-1.bak"}
                                                << 4 << QString()
                                                << QStringList{"20240101-000000-1.bak", "nueva0", "nueva1",
                                                               "nueva2", "nueva3"};
}

void FicheroConfiguracion::copiasDeSeguridadGuardanLasUltimas()
{
    QFETCH(QStringList, plantadas);
    QFETCH(int, nuevas);
    QFETCH(QString, carpeta);
    QFETCH(QStringList, quedan);
    QTemporaryDir dir;
    const QString ruta = dir.path() + carpeta + QStringLiteral("/teclavia.cfg");
    for (const QString& p : plantadas)
        QVERIFY(EscribirFichero(dir.filePath("teclavia.cfg." + p), p.toUtf8()));
    for (int i = 0; i < nuevas; ++i) {
        QVERIFY(EscribirFichero(ruta, "nueva" + QByteArray::number(i)));
        const QString copia = GuardarCopiaDeSeguridad(ruta);
        QVERIFY2(QFile::exists(copia), qPrintable(copia));
    }
    QStringList tenidas;
    for (const QString& c : CopiasDeSeguridad(ruta))
        tenidas << QString::fromUtf8(LeerFichero(c));
    QCOMPARE(tenidas, quedan);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.bak")}, QDir::Files | QDir::Hidden).size(),
             quedan.size());
}

QTEST_MAIN(FicheroConfiguracion)
#include "tst_ficheroconfiguracion.moc"
