// The login of the logout command through the real dialogs: the login
// dialog itself, a wrong login, the administrator's detour through the
// administration dialog, a completed login, giving up with "&Terminar", and
// a users file that cannot be made or read.
#include "app/TablaTeclas.h"
#include "common/Texto1252.h"
#include "common/ErrorFichero.h"
#include "historial/Historial.h"
#include "users/FicheroConfiguracion.h"
#include "users/FicheroUsuarios.h"
#include "users/FinPrograma.h"
#include "users/ProgresoAlumno.h"
#include "users/TCheckSum.h"
#include "users/TfrmGestionUsuarios.h"
#include "users/TfrmUsuarios.h"

#include "AyudaUsuarios.h"
#include "ayuda/AyudaVentanas.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

using namespace teclavia;
using namespace pruebas;

namespace {

int finales = 0;
void AnotarFin()
{
    ++finales;
}


// A login step: types a name and a password and presses Ok.
Contestador::Paso Entrar(const QString& nombre, const QString& clave)
{
    return [=](QWidget* m) {
        auto* d = qobject_cast<TfrmUsuarios*>(m);
        QVERIFY(d);
        auto* editUsuario = d->findChild<QLineEdit*>(QStringLiteral("editUsuario"));
        auto* editClave = d->findChild<QLineEdit*>(QStringLiteral("editClave"));
        auto* btnOk = d->findChild<QPushButton*>(QStringLiteral("btnOk"));
        Teclear(editUsuario, nombre);
        Teclear(editClave, clave);
        btnOk->click();
    };
}

// "&Terminar" of the login or of the administration dialog.
Contestador::Paso Terminar()
{
    return [](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("btnTerminar"))->click(); };
}

const QString kAdmin = QStringLiteral(CLAVE_ESPERADA);
const QString kError = QStringLiteral("¡ ¡ ¡ ERROR ! ! !\n\nUsuario o clave incorrectas");

// The record sealed in a settings file; zeros when it does not verify.
DatosConfiguracion Registro(const QString& ruta)
{
    const LecturaConfiguracion l = LeerConfiguracionGuardada(ruta);
    return l.sellado ? l.datos : DatosConfiguracion{};
}

} // namespace

class Sesion : public QObject, pruebas::ConVentana {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogoDeEntrada();
    void primeraVezCreaElFichero();
    void ficheroSinRegistrosSeRehace_data();
    void ficheroSinRegistrosSeRehace();
    void vueltaCompleta();
    void entradas_data();
    void entradas();
    void terminarAcabaElPrograma();
    void terminarDeVerdadNoGuardaOtraVez();
    void ficheroQueNoSePuedeCrear();
    void ficheroQueNoSePuedeLeer();
    void progresoPropioDeCadaUsuario();
    void progresoPropioQueNoSePuedeLeer();
    void tablaDeLaClaseConElHistorial();
    void cerrarSesionEnMitadDeUnEjercicio();

private:
    QString Instalacion(const char* fichero) const { return v->instalacion.filePath(QString::fromUtf8(fichero)); }
    // The current exercise typed right; its verdict box is answered by 'c'.
    void CompletarActual()
    {
        Orden(*w, "menuEmpezar");
        Escribir(*w, TextoActual(*w));
    }
    int Actual() const
    {
        return w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 +
               w->practica().EjercicioActual();
    }
    QString FicheroUsuarios() const { return v->instalacion.filePath(QStringLiteral("usuarios.dat")); }
};

void Sesion::init()
{
    finales = 0;
    QVERIFY(Abrir([](VentanaDePrueba& v) { v.fin = &AnotarFin; }));
}

void Sesion::cleanup()
{
    Cerrar();
}

void Sesion::dialogoDeEntrada()
{
    QString titulo, usuario, clave;
    int maxUsuario = 0, maxClave = 0;
    QChar asterisco;
    bool sinBotonesEnElTitulo = false, vacias = false, sigueAbierto = false;
    QStringList orden;
    Contestador c({[&](QWidget* m) {
        auto* d = qobject_cast<TfrmUsuarios*>(m);
        QVERIFY(d);
        auto* lblUsuario = d->findChild<QLabel*>(QStringLiteral("lblUsuario"));
        auto* lblClave = d->findChild<QLabel*>(QStringLiteral("lblClave"));
        auto* editUsuario = d->findChild<QLineEdit*>(QStringLiteral("editUsuario"));
        auto* editClave = d->findChild<QLineEdit*>(QStringLiteral("editClave"));
        auto* btnOk = d->findChild<QPushButton*>(QStringLiteral("btnOk"));
        auto* btnTerminar = d->findChild<QPushButton*>(QStringLiteral("btnTerminar"));
        titulo = d->windowTitle();
        sinBotonesEnElTitulo = !(d->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                                     Qt::WindowContextHelpButtonHint));
        usuario = lblUsuario->text();
        clave = lblClave->text();
        vacias = editUsuario->text().isEmpty() && editClave->text().isEmpty();
        maxUsuario = editUsuario->maxLength();
        maxClave = editClave->maxLength();
        asterisco = QChar(editClave->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, editClave));
        for (int i = 0; i < 4; ++i) {
            QWidget* foco = QApplication::focusWidget();
            orden << (foco ? foco->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Neither Enter nor Escape closes it, from a box or from a button.
        Teclear(editUsuario, QStringLiteral("ana"));
        for (QWidget* foco : {static_cast<QWidget*>(editUsuario), static_cast<QWidget*>(btnOk),
                              static_cast<QWidget*>(btnTerminar)}) {
            foco->setFocus();
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(foco, k);
        }
        sigueAbierto = d->isVisible();
        btnTerminar->click();
    }});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(titulo, QStringLiteral("Usuarios"));
    QVERIFY(sinBotonesEnElTitulo);
    QCOMPARE(usuario, QStringLiteral("&Usuario:"));
    QCOMPARE(clave, QStringLiteral("&Clave:"));
    QVERIFY(vacias);
    QCOMPARE(maxUsuario, 20);
    QCOMPARE(maxClave, 20);
    QCOMPARE(asterisco, QLatin1Char('*'));
    QCOMPARE(orden, (QStringList{"editUsuario", "editClave", "btnOk", "btnTerminar"}));
    QVERIFY(sigueAbierto);
    QVERIFY(c.mensajes.isEmpty());
    QCOMPARE(finales, 1);
}

void Sesion::primeraVezCreaElFichero()
{
    QVERIFY(!QFile::exists(FicheroUsuarios()));
    Contestador c({Terminar()});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(LeerFichero(FicheroUsuarios()), Bytes(AdministradorPorDefecto()));
    QCOMPARE(Permisos(FicheroUsuarios()), 0600);
    QCOMPARE(finales, 1);
}

void Sesion::ficheroSinRegistrosSeRehace_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("half a record") << QByteArray(50, '\x07');
}

// A users file without a single whole record would lock everyone out, the
// administrator included: it counts as missing.
void Sesion::ficheroSinRegistrosSeRehace()
{
    QFETCH(QByteArray, contenido);
    QVERIFY(EscribirFichero(FicheroUsuarios(), contenido));
    bool administrando = false;
    Contestador c({Entrar(QStringLiteral("tornasolmegav"), kAdmin), [&](QWidget* m) {
                       administrando = m->objectName() == QStringLiteral("frmGestionUsuarios");
                       m->findChild<QPushButton*>(QStringLiteral("btnTerminar"))->click();
                   },
                   Terminar()});
    Orden(*w, "atajoCerrarSesion");
    QVERIFY(administrando);
    QCOMPARE(LeerFichero(FicheroUsuarios()), Bytes(AdministradorPorDefecto()));
}

void Sesion::vueltaCompleta()
{
    // On a new installation: a wrong login, the administrator adds ana,
    // then ana logs in with what she was given.
    // Progress not yet saved: one attempt at 2.3.4.
    IrA(*w, 2, 3, 4);
    Orden(*w, "menuEmpezar");
    Pulsar(*w, 'X');
    Pulsar(*w, vk::Escape);
    Orden(*w, "menuEmpezar");
    QString ficheroDelDialogo;
    bool etiquetaOculta = false;
    Contestador c({Entrar("ana", "a"),
                   Entrar("tornasolmegav", kAdmin),
                   [&](QWidget* m) {
                       auto* g = qobject_cast<TfrmGestionUsuarios*>(m);
                       QVERIFY(g);
                       auto* lblFicheroUsuarios = g->findChild<QLabel*>(QStringLiteral("lblFicheroUsuarios"));
                       auto* editUsuario = g->findChild<QLineEdit*>(QStringLiteral("editUsuario"));
                       auto* editClave1 = g->findChild<QLineEdit*>(QStringLiteral("editClave1"));
                       auto* editClave2 = g->findChild<QLineEdit*>(QStringLiteral("editClave2"));
                       auto* btnOk = g->findChild<QPushButton*>(QStringLiteral("btnOk"));
                       auto* btnTerminar = g->findChild<QPushButton*>(QStringLiteral("btnTerminar"));
                       ficheroDelDialogo = lblFicheroUsuarios->text();
                       etiquetaOculta = !lblFicheroUsuarios->isVisible();
                       Teclear(editUsuario, QStringLiteral("ana"));
                       Teclear(editClave1, QStringLiteral("Ñu 1"));
                       Teclear(editClave2, QStringLiteral("Ñu 1"));
                       btnOk->click();
                       btnTerminar->click();
                   },
                   Entrar("ana", "ñu 1"),
                   Entrar("ana", "Ñu 1")});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(c.ventanas, (QStringList{"frmUsuarios", "frmUsuarios", "frmGestionUsuarios", "frmUsuarios", "frmUsuarios"}));
    QCOMPARE(c.mensajes, (QStringList{kError, QStringLiteral("Alta correcta del usuario: \"ana\""), kError}));
    QCOMPARE(ficheroDelDialogo, FicheroUsuarios());
    QVERIFY(etiquetaOculta);
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ana"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ana"));
    QCOMPARE(w->practica().Registro().Intentos(2, 3, 4), 1); // saved before, loaded again after
    QCOMPARE(finales, 0);
    QVERIFY(w->findChildren<QDialog*>().isEmpty()); // every dialog destroyed
}

void Sesion::entradas_data()
{
    QTest::addColumn<QList<QByteArray>>("usuarios");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("resultado"); // "conectado", "error" or "gestion"
    const QList<QByteArray> normales = {"tornasolmegav:" CLAVE_ESPERADA ":a", "ana:secreto", "pe\xF1" "a:\xE1rbol"};
    QTest::newRow("user") << normales << "ana" << "secreto" << "conectado";
    QTest::newRow("Windows-1252 name and password") << normales << "peña" << "árbol" << "conectado";
    QTest::newRow("capitals do not match") << normales << "Ana" << "secreto" << "error";
    QTest::newRow("password of another user") << normales << "ana" << kAdmin << "error";
    QTest::newRow("name with a trailing space") << normales << "ana " << "secreto" << "error";
    QTest::newRow("empty, no such record") << normales << "" << "" << "error";
    QTest::newRow("empty name and password record")
        << QList<QByteArray>{"tornasolmegav:x:a", ":"} << "" << "" << "conectado";
    QTest::newRow("administrator") << normales << "tornasolmegav" << kAdmin << "gestion";
    QTest::newRow("first match decides") << QList<QByteArray>{"ana:x:a", "ana:x"} << "ana" << "x" << "gestion";
    QTest::newRow("an ordinary record first") << QList<QByteArray>{"ana:x", "ana:x:a"} << "ana" << "x" << "conectado";
    QTest::newRow("one stray byte at the end") << QList<QByteArray>{"ana:x", "+"} << "ana" << "x" << "conectado";
}

void Sesion::entradas()
{
    QFETCH(QList<QByteArray>, usuarios);
    QFETCH(QString, nombre);
    QFETCH(QString, clave);
    QFETCH(QString, resultado);
    QByteArray resto;
    if (usuarios.last() == "+") { // a partial record after the full ones
        usuarios.removeLast();
        resto = "\x01";
    }
    const QByteArray bytes = Usuarios(usuarios) + resto;
    QVERIFY(EscribirFichero(FicheroUsuarios(), bytes));
    Contestador c({Entrar(nombre, clave), Terminar(), Terminar()});
    Orden(*w, "atajoCerrarSesion");
    if (resultado == "conectado") {
        QCOMPARE(c.ventanas, QStringList{"frmUsuarios"});
        QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ") + nombre);
        QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ") + Desde1252(A1252(nombre)));
        QCOMPARE(finales, 0);
    } else {
        QCOMPARE(c.ventanas, (resultado == "error" ? QStringList{"frmUsuarios", "frmUsuarios"}
                                                   : QStringList{"frmUsuarios", "frmGestionUsuarios", "frmUsuarios"}));
        QCOMPARE(c.mensajes, resultado == "error" ? QStringList{kError} : QStringList{});
        QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario no conectado..."));
        QCOMPARE(finales, 1);
    }
    QCOMPARE(LeerFichero(FicheroUsuarios()), bytes); // the login only reads
}

void Sesion::terminarAcabaElPrograma()
{
    // A user logged in before; giving up the next login ends at once.
    EscribirFichero(FicheroUsuarios(), Usuarios({"tornasolmegav:x:a", "ana:a"}));
    {
        Contestador primero({Entrar("ana", "a")});
        Orden(*w, "atajoCerrarSesion");
    }
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ana"));
    Contestador c({Entrar("nadie", "x"), Terminar()});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(finales, 1);
    QCOMPARE(c.mensajes, QStringList{kError});
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario no conectado..."));
    QVERIFY(w->findChildren<TfrmUsuarios*>().isEmpty()); // destroyed before the end
}

// The real ending, in a child process: it ends with status 0 as soon as
// "&Terminar" is pressed, and the settings file is saved once, by the
// logout, not again by closing the window.
namespace {
int tuberia[2];
int ContarGuardados(const char* paso)
{
    if (qstrcmp(paso, "crear") == 0)
        (void)!::write(tuberia[1], "g", 1);
    return 0;
}
} // namespace

void Sesion::terminarDeVerdadNoGuardaOtraVez()
{
    QCOMPARE(::pipe(tuberia), 0);
    v->fin = TerminarPrograma;
    const pid_t hijo = fork();
    if (hijo == 0) {
        ::close(tuberia[0]);
        v->fallos = &ContarGuardados;
        Contestador c({Terminar()});
        Orden(*w, "atajoCerrarSesion");
        ::_exit(7); // the login came back: the program did not end
    }
    ::close(tuberia[1]);
    int estado = -1;
    QCOMPARE(waitpid(hijo, &estado, 0), hijo);
    QByteArray guardados;
    char b;
    while (::read(tuberia[0], &b, 1) == 1)
        guardados += b;
    ::close(tuberia[0]);
    QVERIFY(WIFEXITED(estado));
    QCOMPARE(WEXITSTATUS(estado), 0);
    QCOMPARE(guardados, QByteArray("g"));
}

void Sesion::ficheroQueNoSePuedeCrear()
{
    v->fallos = FallarEnPaso("usuarios: crear", EACCES);
    Contestador c;
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(c.mensajes, QStringList{"ERROR: No se ha podido guardar los usuarios en " + FicheroUsuarios() +
                                     ": permiso denegado. No se ha creado el fichero."});
    QCOMPARE(c.ventanas, QStringList{}); // no login dialog
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario no conectado..."));
    QVERIFY(!QFile::exists(FicheroUsuarios()));
    QVERIFY(!QFile::exists(FicheroUsuarios() + QStringLiteral(".tmp")));
}

void Sesion::ficheroQueNoSePuedeLeer()
{
    QVERIFY(QDir().mkpath(FicheroUsuarios())); // a directory in its place
    Contestador c({Entrar("ana", "a")});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(c.ventanas, QStringList{"frmUsuarios"});
    QCOMPARE(c.mensajes, QStringList{"ERROR: No se ha podido leer el fichero de usuarios " + FicheroUsuarios() +
                                     ": es una carpeta. El fichero no se ha modificado."});
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario no conectado..."));
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario no conectado..."));
    QCOMPARE(finales, 0);
    QVERIFY(w->findChildren<TfrmUsuarios*>().isEmpty());
}

// With the option on, each user works on a file of their own and goes on
// at their own next exercise; the installation's file, which nobody
// logged in uses, keeps its bytes.
void Sesion::progresoPropioDeCadaUsuario()
{
    DatosConfiguracion instalada = DatosPorDefecto(), deAna = DatosPorDefecto();
    instalada.Completado(1, 1, 1) = 1;
    instalada.Intentos(2, 1, 1) = 9;
    for (int e = 1; e <= 3; ++e)
        deAna.Completado(1, 1, e) = 1;
    deAna.Intentos(1, 1, 3) = 4;
    v->Crear(instalada);
    w = v->w.get();
    QCOMPARE(Actual(), 10102);
    EscribirConfiguracion(Instalacion("ana.cfg"), deAna);
    QVERIFY(EscribirFichero(FicheroUsuarios(), Usuarios({"tornasolmegav:" CLAVE_ESPERADA ":a", "ana:a", "luis:l"})));
    GuardarProgresoPorAlumno(Instalacion("opciones.ini"), true);
    const QByteArray bytesInstalada = LeerFichero(v->RutaConfiguracion());

    Contestador c({Entrar("ana", "a")});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ana"));
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 3), 4);
    QCOMPARE(w->practica().Registro().Intentos(2, 1, 1), 0);
    QCOMPARE(Actual(), 10104); // her own next exercise
    CompletarActual();
    DatosConfiguracion d = Registro(Instalacion("ana.cfg"));
    QCOMPARE(d.Intentos(1, 1, 4), 1); // saved to her file with the attempt
    QCOMPARE(d.Completado(1, 1, 4), 1);

    // luis, new: the defaults, in a file of his own made at once.
    c.pasos << Entrar("luis", "l");
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: luis"));
    QCOMPARE(Actual(), 10101);
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 0);
    QCOMPARE(QFileInfo(Instalacion("luis.cfg")).size(), 3948);
    QVERIFY(VerificarFichero(Instalacion("luis.cfg")));
    CompletarActual();
    QCOMPARE(Registro(Instalacion("luis.cfg")).Intentos(1, 1, 1), 1);
    QCOMPARE(Registro(Instalacion("luis.cfg")).Completado(1, 1, 1), 1);
    QCOMPARE(Registro(Instalacion("ana.cfg")).Intentos(1, 1, 1), 0);

    // ana again, through the administrator: she is where she left off.
    c.pasos << Entrar("tornasolmegav", kAdmin) << Terminar() << Entrar("ana", "a");
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ana"));
    QCOMPARE(Actual(), 10105);
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 4), 1);
    QCOMPARE(LeerFichero(v->RutaConfiguracion()), bytesInstalada);
    QCOMPARE(QDir(v->instalacion.path()).entryList({QStringLiteral("*.cfg*")}, QDir::Files),
             (QStringList{"ana.cfg", "luis.cfg", "teclavia.cfg"}));
    QCOMPARE(c.mensajes.size(), 2); // the two verdicts, nothing else
    QCOMPARE(finales, 0);

    // The option off again: the next login is back on the installation's progress.
    GuardarProgresoPorAlumno(Instalacion("opciones.ini"), false);
    c.pasos << Entrar("luis", "l");
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->practica().Registro().Intentos(2, 1, 1), 9);
    QCOMPARE(Actual(), 10102);
    QCOMPARE(Registro(Instalacion("ana.cfg")).Intentos(1, 1, 4), 1);
}

// A user's file that cannot be read is left as it is for the whole run,
// told once; that user's session is kept aside and picked up again at the
// next login, while the others work on their own files as ever.
void Sesion::progresoPropioQueNoSePuedeLeer()
{
    QVERIFY(QDir().mkpath(Instalacion("ana.cfg"))); // a folder in its place
    QVERIFY(EscribirFichero(FicheroUsuarios(), Usuarios({"tornasolmegav:" CLAVE_ESPERADA ":a", "ana:a", "luis:l"})));
    GuardarProgresoPorAlumno(Instalacion("opciones.ini"), true);
    Contestador c({Entrar("ana", "a")});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(c.mensajes.size(), 1);
    QVERIFY2(c.mensajes[0].startsWith("ERROR: No se ha podido leer el progreso guardado en " + Instalacion("ana.cfg") +
                                      ": es una carpeta."),
             qPrintable(c.mensajes[0]));
    CompletarActual();
    const QStringList aparte = QDir(v->instalacion.path()).entryList({QStringLiteral("ana.cfg.sesion-*")}, QDir::Files);
    QCOMPARE(aparte.size(), 1);
    QCOMPARE(Registro(Instalacion(aparte[0].toUtf8().constData())).Intentos(1, 1, 1), 1);

    c.pasos << Entrar("luis", "l");
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 1), 0);
    CompletarActual();
    QCOMPARE(Registro(Instalacion("luis.cfg")).Intentos(1, 1, 1), 1);

    c.pasos << Entrar("ana", "a");
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 1), 1); // her session, from where it was kept
    QCOMPARE(Actual(), 10102);
    CompletarActual();
    QCOMPARE(QDir(v->instalacion.path()).entryList({QStringLiteral("ana.cfg.sesion-*")}, QDir::Files), aparte);
    QCOMPARE(Registro(Instalacion(aparte[0].toUtf8().constData())).Intentos(1, 1, 2), 1);
    QVERIFY(QFileInfo(Instalacion("ana.cfg")).isDir());
    QVERIFY(QDir(Instalacion("ana.cfg")).isEmpty());
    QCOMPARE(c.mensajes.size(), 4); // the message once, and three verdicts
    QCOMPARE(Registro(v->RutaConfiguracion()).Intentos(1, 1, 1), 0); // the installation's progress untouched
}

// The class table the administrator opens from the login reads each
// user's time, last practice, speed and accuracy from the history there is.
void Sesion::tablaDeLaClaseConElHistorial()
{
    QVERIFY(EscribirFichero(FicheroUsuarios(), Usuarios({"tornasolmegav:" CLAVE_ESPERADA ":a", "ana:a"})));
    {
        Historial h(Historial::RutaEn(v->instalacion.path() + QLatin1Char('/')));
        IntentoRegistrado i;
        i.usuario = QStringLiteral("ana");
        i.ejercicio = QStringLiteral("1.1.1");
        i.caracteres = 40;
        for (const auto& [dia, ms, ppm, pc] : {std::tuple{1, 60'000, 120.0, 90}, std::tuple{2, 30'000, 180.0, 100}}) {
            i.momento = QDateTime(QDate(2026, 12, dia), QTime(10, 0));
            i.milisegundos = ms;
            i.velocidad = ppm;
            i.porcentaje = pc;
            h.Registrar(i);
        }
    }
    QStringList filas;
    Contestador c({Entrar("tornasolmegav", kAdmin),
                   [](QWidget* m) {
                       m->findChild<QPushButton*>(QStringLiteral("btnProgresoClase"))->click();
                       m->findChild<QPushButton*>(QStringLiteral("btnTerminar"))->click();
                   },
                   [](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("btnCerrar"))->click(); },
                   Entrar("ana", "a")});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: ana"));
    const QList<QByteArray> csv = LeerFichero(v->documentos.filePath(QStringLiteral("ProgresoClase.csv"))).split('\n');
    QVERIFY2(csv.size() > 2, csv.join('|').constData());
    QCOMPARE(csv[2], QByteArray("ana,0,0,0,0,0,0,0:01:30,2026-12-02 10:00,150,95,compartido\r"));
    QVERIFY2(csv[1].startsWith("tornasolmegav,0,0,0,0,0,0,,,,,"), csv[1].constData());
}

// With each user's own progress, a run left by a logout is the attempt of
// the one who typed it: counted in their file, never in the next user's.
void Sesion::cerrarSesionEnMitadDeUnEjercicio()
{
    QVERIFY(EscribirFichero(FicheroUsuarios(), Usuarios({"tornasolmegav:" CLAVE_ESPERADA ":a", "ana:a", "luis:l"})));
    GuardarProgresoPorAlumno(Instalacion("opciones.ini"), true);
    Contestador c({Entrar("ana", "a")});
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(Actual(), 10101);
    Orden(*w, "menuEmpezar");
    Escribir(*w, "xy");
    c.pasos << Entrar("luis", "l");
    Orden(*w, "atajoCerrarSesion");
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia. Usuario conectado: luis"));
    QVERIFY(!w->practica().EjercicioEnCurso());
    QCOMPARE(Registro(Instalacion("ana.cfg")).Intentos(1, 1, 1), 1);
    QCOMPARE(Registro(Instalacion("luis.cfg")).Intentos(1, 1, 1), 0);
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 1), 0);
}

QTEST_MAIN(Sesion)
#include "tst_sesion.moc"
