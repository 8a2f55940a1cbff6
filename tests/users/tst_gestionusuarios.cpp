// The administration dialog driven as the administrator would: the modes,
// the checks and refusals with their messages, and what Alta, Baja,
// Modificar, Inicializar and Listado do to the files.
#include "common/MostrarMensaje.h"
#include "ayuda/AyudaVentanas.h"
#include "common/ErrorFichero.h"
#include "users/FicheroConfiguracion.h"
#include "users/FicheroUsuarios.h"
#include "users/ProgresoAlumno.h"
#include "users/TfrmBorrarTodo.h"
#include "users/TfrmGestionUsuarios.h"

#include "AyudaUsuarios.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace teclavia;
using namespace pruebas;

namespace {


const QString kAtencion = QStringLiteral("¡ ¡ ¡ ATENCIÓN ! ! !\n\n");
const QList<QByteArray> kTres = {"tornasolmegav:" CLAVE_ESPERADA ":a", "ana:secreto", "luis:1234"};

} // namespace

// Qt Test runs init before and cleanup after every private slot, so each test starts from a new
// temporary tree holding a three-entry users file and a freshly shown dialog. Each slot ending in
// _data supplies the rows for the slot of the same name.
class GestionUsuarios : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void estadoInicial();
    void modos_data();
    void modos();
    void camposDeTexto();
    void enterYEscapeNoHacenNada();
    void comprobacionesYRechazos_data();
    void comprobacionesYRechazos();
    void altaAnadeUnRegistro();
    void bajaQuitaElUsuarioYSuConfiguracion();
    void bajaSinFicheroDeConfiguracion();
    void bajaQueNoPuedeBorrarSuConfiguracion();
    void bajaNoBorraLaConfiguracionDelPrograma_data();
    void bajaNoBorraLaConfiguracionDelPrograma();
    void bajaDeNombreQueSaleDelDirectorio_data();
    void bajaDeNombreQueSaleDelDirectorio();
    void modificarCambiaTodosLosDelNombre();
    void inicializar_data();
    void inicializar();
    void listado();
    void listadoEnDocumentosSiElProgramaNoEsEscribible();
    void fallosDeFichero_data();
    void fallosDeFichero();
    void ficheroDeUsuariosQueFalta();
    void opcionProgresoPropio();
    void bajaYElProgresoPropio_data();
    void bajaYElProgresoPropio();
    void inicializarConProgresoPropio_data();
    void inicializarConProgresoPropio();
    void progresoDeLaClase_data();
    void progresoDeLaClase();

private:
    // The administrator's work: a mode, the four fields as typed, Ok.
    void Operar(int modo, const QString& usuario, const QString& c1, const QString& c2 = {},
                const QString& c3 = {});

    // Deleting it in cleanup removes the whole tree with everything the test wrote, since
    // QTemporaryDir removes its directory on destruction by default.
    QTemporaryDir* base = nullptr; // holds the installation and program directories
    // instalacion and programa end in '/', so the tests build file paths by plain concatenation.
    // fichero is the users file inside the installation directory.
    QString instalacion, programa, fichero;
    // Rebuilt in every init. The tests that need a different documents folder or message sink
    // build their own local dialog instead.
    TfrmGestionUsuarios* d = nullptr;
    // The lambda given to d reads this member on each write step. Assigning it in the middle of a
    // test therefore changes which step fails on the next operation, without rebuilding the
    // dialog.
    InyectorFallos fallos; // the step of the dialog's file writes that fails
    // d's controls, found by their names; the mode items, which have none, in order.
    QGroupBox* radioGestion = nullptr;
    QRadioButton *radioAlta = nullptr, *radioBaja = nullptr, *radioModificar = nullptr;
    QLabel *lblUsuario = nullptr, *lblClave1 = nullptr, *lblClave2 = nullptr, *lblClave3 = nullptr;
    QLineEdit *editUsuario = nullptr, *editClave1 = nullptr, *editClave2 = nullptr, *editClave3 = nullptr;
    QPushButton *btnOk = nullptr, *btnTerminar = nullptr, *btnInicializar = nullptr, *btnListado = nullptr;
    QLabel* lblFicheroUsuarios = nullptr;
    // Collects the messages the dialog shows (mensajes) and the names of the windows it opens
    // (ventanas). pasos is a queue of callbacks that the tests fill to act on a window that opens.
    Contestador* contestador = nullptr;
};

void GestionUsuarios::init()
{
    base = new QTemporaryDir;
    // Two sibling directories, so the Baja path tests can show that a user name never reaches a
    // file in programa or above the installation.
    QVERIFY(QDir(base->path()).mkpath(QStringLiteral("instalacion")));
    QVERIFY(QDir(base->path()).mkpath(QStringLiteral("programa")));
    instalacion = base->filePath(QStringLiteral("instalacion/"));
    programa = base->filePath(QStringLiteral("programa/"));
    fichero = instalacion + QStringLiteral("usuarios.dat");
    // Every test starts from the same three entries: the administrator, ana and luis.
    QVERIFY(EscribirFichero(fichero, Usuarios(kTres)));
    // Cleared before the dialog is built, so no failure set by the previous test carries over.
    fallos = {};
    // The paths, an empty third argument and a fault hook. The dialog names each file step, and
    // FalloInyectado decides from the current fallos whether that step fails.
    // listadoEnDocumentosSiElProgramaNoEsEscribible passes a message sink in the third position
    // instead.
    d = new TfrmGestionUsuarios(nullptr,
                                {.ficheroUsuarios = fichero,
                                 .instalacion = instalacion,
                                 .programa = programa,
                                 .configuracionPropia = instalacion + QStringLiteral("teclavia.cfg"),
                                 .documentos = {}},
                                {}, [this](const char* paso) { return FalloInyectado(fallos, paso); });
    radioGestion = d->findChild<QGroupBox*>(QStringLiteral("radioGestion"));
    QVERIFY(radioGestion);
    // The mode items have no object names, so they are taken by position. The count of 3 guards
    // the 0 = Alta, 1 = Baja, 2 = Modificar mapping that Operar and the data tables rely on.
    const auto items = radioGestion->findChildren<QRadioButton*>();
    QCOMPARE(items.size(), 3);
    radioAlta = items[0];
    radioBaja = items[1];
    radioModificar = items[2];
    // One generic lambda serves every control type. QVERIFY2 records the failure, but its return
    // leaves only the lambda, so init goes on to the next control.
    auto control = [this]<class T>(T*& c, const char* nombre) {
        c = d->findChild<T*>(QString::fromLatin1(nombre));
        QVERIFY2(c, nombre);
    };
    control(lblUsuario, "lblUsuario");
    control(lblClave1, "lblClave1");
    control(lblClave2, "lblClave2");
    control(lblClave3, "lblClave3");
    control(editUsuario, "editUsuario");
    control(editClave1, "editClave1");
    control(editClave2, "editClave2");
    control(editClave3, "editClave3");
    control(btnOk, "btnOk");
    control(btnTerminar, "btnTerminar");
    control(btnInicializar, "btnInicializar");
    control(btnListado, "btnListado");
    control(lblFicheroUsuarios, "lblFicheroUsuarios");
    // Shown and exposed, so that isVisible, focus and the key clicks in the tests act on a real
    // window.
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    contestador = new Contestador;
}

void GestionUsuarios::cleanup()
{
    // Destroyed in reverse order of creation; base goes last, so the directory is removed only
    // after the dialog is gone.
    delete contestador;
    delete d;
    delete base;
}

void GestionUsuarios::Operar(int modo, const QString& usuario, const QString& c1, const QString& c2,
                             const QString& c3)
{
    // modo indexes this array directly, so only 0, 1 and 2 are valid.
    QRadioButton* items[] = {radioAlta, radioBaja, radioModificar};
    // The mode is clicked first because a mode change empties every field (see modos), which would
    // wipe anything typed before it.
    items[modo]->click();
    Teclear(editUsuario, usuario);
    Teclear(editClave1, c1);
    Teclear(editClave2, c2);
    Teclear(editClave3, c3);
    // Ok runs the chosen operation. Its outcome appears only as contestador messages and file
    // contents.
    btnOk->click();
}

void GestionUsuarios::estadoInicial()
{
    QCOMPARE(d->windowTitle(), QStringLiteral("Gestión de Usuarios"));
    // The dialog has neither a close button nor minimise/maximise buttons, so Terminar is the only
    // way out.
    QVERIFY(!(d->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(radioGestion->title(), QStringLiteral("&Gestión"));
    // Index 0 is Alta, the mode the dialog opens in.
    QCOMPARE(d->ItemIndex(), 0);
    QVERIFY(radioAlta->isChecked());
    QCOMPARE(radioModificar->text(), QStringLiteral("Modificar"));
    QCOMPARE(lblUsuario->text(), QStringLiteral("&Usuario (en minúsculas):"));
    QCOMPARE(lblClave1->text(), QStringLiteral("&Clave del usuario:")); // small u until a mode is chosen
    QCOMPARE(lblClave2->text(), QStringLiteral("&Repita la Clave Nueva:"));
    QCOMPARE(lblClave3->text(), QStringLiteral("Clave3:"));
    QVERIFY(lblClave2->isVisible() && editClave2->isVisible());
    QVERIFY(!lblClave3->isVisible() && !editClave3->isVisible());
    QVERIFY(!lblFicheroUsuarios->isVisible());
    QCOMPARE(btnOk->text(), QStringLiteral("&Alta"));
    QCOMPARE(btnTerminar->text(), QStringLiteral("&Terminar"));
    QCOMPARE(btnInicializar->text(), QStringLiteral("&Inicializar"));
    QCOMPARE(btnListado->text(), QStringLiteral("&Listado"));
    QCOMPARE(lblClave1->buddy(), editClave1);
    QCOMPARE(lblClave3->buddy(), editClave3);
    // Tab order, from the selected mode to the last button (hidden rows skipped).
    radioModificar->click();
    radioAlta->click();
    // The window is activated so that Tab moves real keyboard focus between its children.
    d->activateWindow();
    radioAlta->setFocus();
    QList<QWidget*> vistos;
    // Eight Tab presses record eight focus widgets, one per entry of esperado. editClave3 is
    // hidden in Alta and must be skipped.
    for (int i = 0; i < 8; ++i) {
        vistos << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QList<QWidget*> esperado = {radioAlta, editUsuario, editClave1, editClave2,
                                      btnOk, btnTerminar, btnInicializar, btnListado};
    QCOMPARE(vistos, esperado);
    // Terminar closes with Cancel.
    btnTerminar->click();
    // Terminar rejects the dialog and hides it.
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(!d->isVisible());
}

void GestionUsuarios::modos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("clave1");
    QTest::addColumn<QString>("clave2"); // empty: row hidden
    QTest::addColumn<QString>("clave3");
    QTest::addColumn<QString>("boton");
    // The rows follow mode order 0, 1, 2, matching the index comparison in modos.
    QTest::newRow("Alta") << 0 << "&Clave del Usuario:" << "&Repita la Clave Nueva:" << "" << "&Alta";
    QTest::newRow("Baja") << 1 << "&Clave del Administrador:" << "" << "" << "&Baja";
    QTest::newRow("Modificar") << 2 << "&Clave del Usuario:" << "Clave &Nueva:" << "&Repita la Clave Nueva:" << "&Modificar";
}

void GestionUsuarios::modos()
{
    QFETCH(int, modo);
    QFETCH(QString, clave1);
    QFETCH(QString, clave2);
    QFETCH(QString, clave3);
    QFETCH(QString, boton);
    // From another mode, with every field filled.
    (modo == 2 ? radioBaja : radioModificar)->click();
    // setText fills all four fields directly, hidden ones included, so the test can prove that
    // switching modes empties every one of them.
    for (QLineEdit* e : {editUsuario, editClave1, editClave2, editClave3})
        e->setText(QStringLiteral("algo"));
    QRadioButton* items[] = {radioAlta, radioBaja, radioModificar};
    items[modo]->click();
    QCOMPARE(d->ItemIndex(), modo);
    QCOMPARE(lblClave1->text(), clave1);
    QCOMPARE(lblClave2->text(), clave2);
    QCOMPARE(lblClave3->text(), clave3);
    QVERIFY(editClave1->isVisible());
    // An empty expected label in the data row means both the row's label and its field are hidden.
    QCOMPARE(lblClave2->isVisible(), !clave2.isEmpty());
    QCOMPARE(editClave2->isVisible(), !clave2.isEmpty());
    QCOMPARE(lblClave3->isVisible(), !clave3.isEmpty());
    QCOMPARE(editClave3->isVisible(), !clave3.isEmpty());
    QCOMPARE(btnOk->text(), boton);
    // After a mode change all four fields are empty, whatever they held before.
    for (QLineEdit* e : {editUsuario, editClave1, editClave2, editClave3})
        QCOMPARE(e->text(), QString());
    // Switching modes never shows a message.
    QVERIFY(contestador->mensajes.isEmpty());
}

void GestionUsuarios::camposDeTexto()
{
    Teclear(editUsuario, QStringLiteral("AnA"));
    // Capitals are lowered as they are typed: "AnA" becomes "ana".
    QCOMPARE(editUsuario->text(), QStringLiteral("ana"));
    Teclear(editUsuario, QStringLiteral("ÑÚŠŒŸ"));
    // The second Teclear appends to the first. Each accented capital is lowered too, giving eight
    // characters in all.
    QCOMPARE(editUsuario->text(), QStringLiteral("anañúšœÿ"));
    // Typing a character outside Windows-1252 leaves the text as it was, just as the refused paste
    // below does.
    Teclear(editUsuario, QStringLiteral("Ω"));
    editUsuario->insert(QStringLiteral("Ωx")); // no place in Windows-1252: a paste is refused whole
    QCOMPARE(editUsuario->text(), QStringLiteral("anañúšœÿ"));
    // The eight characters plus sixteen more would make 24, which the 20-character limit cuts to
    // 20.
    editUsuario->insert(QStringLiteral("1234567890123456"));
    QCOMPARE(editUsuario->text().size(), 20);
    Teclear(editClave1, QStringLiteral("MiClave"));
    // € is accepted in a password field, in line with the Windows-1252 rule applied to the user
    // name.
    editClave1->insert(QStringLiteral("€"));
    QCOMPARE(editClave1->text(), QStringLiteral("MiClave€"));
    for (QLineEdit* e : {editClave1, editClave2, editClave3}) {
        QCOMPARE(e->echoMode(), QLineEdit::Password);
        QCOMPARE(e->maxLength(), 20);
        // Every password field masks with '*' through the style hint and holds at most 20
        // characters.
        QCOMPARE(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e), int('*'));
    }
}

void GestionUsuarios::enterYEscapeNoHacenNada()
{
    Teclear(editUsuario, QStringLiteral("eva"));
    // Return, Enter and Escape are pressed in both the user field and a password field. None of
    // them may trigger Ok or close the dialog.
    SIN_DIALOGOS([&] {
                 // The casts give the initializer list a single element type.
                 for (QWidget* foco : {static_cast<QWidget*>(editUsuario), static_cast<QWidget*>(editClave1)}) {
                     foco->setFocus();
                     QTest::keyClick(foco, Qt::Key_Return);
                     QTest::keyClick(foco, Qt::Key_Enter);
                     QTest::keyClick(foco, Qt::Key_Escape);
                 }
             });
    // The dialog stays open after Escape.
    QVERIFY(d->isVisible());
    QVERIFY(contestador->mensajes.isEmpty()); // Ok would have asked for the password
}

void GestionUsuarios::comprobacionesYRechazos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("c1");
    QTest::addColumn<QString>("c2");
    QTest::addColumn<QString>("c3");
    QTest::addColumn<QString>("mensaje");
    const QString a = kAtencion;
    const QString admin = QStringLiteral(CLAVE_ESPERADA);
    // The checks run in a fixed order. A missing name is reported first even when the passwords
    // are also wrong.
    QTest::newRow("Alta: name first") << 0 << "" << "x" << "y" << "" << a + "Rellene el nombre del usuario";
    QTest::newRow("Alta: no password") << 0 << "eva" << "" << "x" << "" << a + "Rellene la clave del usuario";
    QTest::newRow("Alta: not repeated") << 0 << "eva" << "x" << "" << "" << a + "Repita la clave del usuario";
    QTest::newRow("Alta: passwords differ") << 0 << "eva" << "x" << "X" << "" << a + "Las dos claves debe ser iguales";
    QTest::newRow("Alta: existing user") << 0 << "ana" << "x" << "x" << ""
        << a + "No puede darse de alta el usuario:\n\n\"ana\"\n\npor que ya existe.";
    // The name is stored lower case as it is typed, so "LUIS" collides with the existing "luis".
    QTest::newRow("Alta: typed in capitals, stored lower") << 0 << "LUIS" << "x" << "x" << ""
        << a + "No puede darse de alta el usuario:\n\n\"luis\"\n\npor que ya existe.";
    QTest::newRow("Alta: the administrator") << 0 << "tornasolmegav" << "x" << "x" << ""
        << a + "No puede darse de alta el usuario:\n\n\"tornasolmegav\"\n\npor que ya existe.";
    QTest::newRow("Baja: no name") << 1 << "" << "x" << "" << "" << a + "Rellene el nombre del usuario";
    QTest::newRow("Baja: no password") << 1 << "ana" << "" << "" << "" << a + "Rellene la clave del administrador";
    // Baja refuses the administrator and unknown names before it looks at the password, which is
    // why these rows use a wrong one.
    QTest::newRow("Baja: administrator, before the password") << 1 << "tornasolmegav" << "mal" << "" << ""
        << a + "No puede darse de baja el usuario:\n\n\"tornasolmegav\"\n\npor ser el administrador.";
    QTest::newRow("Baja: administrator, right password") << 1 << "tornasolmegav" << admin << "" << ""
        << a + "No puede darse de baja el usuario:\n\n\"tornasolmegav\"\n\npor ser el administrador.";
    QTest::newRow("Baja: missing, before the password") << 1 << "eva" << "mal" << "" << ""
        << a + "No puede darse de baja el usuario:\n\n\"eva\"\n\npor que no existe.";
    QTest::newRow("Baja: wrong password") << 1 << "ana" << "mal" << "" << ""
        << a + "No puede darse de baja el usuario:\n\n\"ana\"\n\nla clave es incorrecta.";
    // Only the administrator's password authorises a Baja; the user's own password is refused as
    // incorrect.
    QTest::newRow("Baja: the user's own password") << 1 << "ana" << "secreto" << "" << ""
        << a + "No puede darse de baja el usuario:\n\n\"ana\"\n\nla clave es incorrecta.";
    QTest::newRow("Modificar: no name") << 2 << "" << "x" << "y" << "y" << a + "Rellene el nombre del usuario";
    QTest::newRow("Modificar: no password") << 2 << "ana" << "" << "y" << "y" << a + "Rellene la clave del usuario";
    QTest::newRow("Modificar: no new password") << 2 << "ana" << "x" << "" << "y" << a + "Rellene la clave nueva del usuario";
    QTest::newRow("Modificar: not repeated") << 2 << "ana" << "x" << "y" << "" << a + "Repita la clave nueva del usuario";
    QTest::newRow("Modificar: new ones differ") << 2 << "ana" << "x" << "y" << "z" << a + "Las dos claves debe ser iguales";
    QTest::newRow("Modificar: missing user") << 2 << "eva" << "x" << "y" << "y"
        << a + "No puede modificarse el usuario:\n\n\"eva\"\n\npor que no existe.";
    // Modificar needs the user's current password. luis's password does not open ana's entry.
    QTest::newRow("Modificar: wrong password") << 2 << "ana" << "1234" << "y" << "y"
        << a + "No puede modificarse el usuario:\n\n\"ana\"\n\nla clave es incorrecta.";
}

// Every refusal shows exactly one message, leaves the users file byte for byte as it was, keeps
// what was typed and leaves the dialog open.
void GestionUsuarios::comprobacionesYRechazos()
{
    QFETCH(int, modo);
    QFETCH(QString, usuario);
    QFETCH(QString, c1);
    QFETCH(QString, c2);
    QFETCH(QString, c3);
    QFETCH(QString, mensaje);
    const QByteArray antes = LeerFichero(fichero);
    Operar(modo, usuario, c1, c2, c3);
    QCOMPARE(contestador->mensajes, QStringList{mensaje});
    QCOMPARE(LeerFichero(fichero), antes);
    QCOMPARE(editClave1->text(), c1); // a refusal keeps what was typed
    QVERIFY(d->isVisible());
}

void GestionUsuarios::altaAnadeUnRegistro()
{
    const QByteArray antes = LeerFichero(fichero);
    Operar(0, QStringLiteral("Eva"), QStringLiteral("Clave Ñ"), QStringLiteral("Clave Ñ"));
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Alta correcta del usuario: \"eva\"")});
    const QByteArray despues = LeerFichero(fichero);
    // Alta appends one fixed-size record. The old bytes stay an unchanged prefix, and nothing else
    // is rewritten.
    QCOMPARE(despues.size(), antes.size() + 103);
    QCOMPARE(despues.left(antes.size()), antes);
    // "Eva" is stored as "eva". The password is held in single-byte form, so the typed Ñ appears
    // as byte 0xD1 in the expected record.
    QCOMPARE(despues.mid(antes.size()), Bytes(NuevoRegistro("eva", "Clave \xD1")));
    // After a successful Alta every field is emptied, unlike after Baja and Modificar.
    for (QLineEdit* e : {editUsuario, editClave1, editClave2, editClave3})
        QCOMPARE(e->text(), QString());
}

void GestionUsuarios::bajaQuitaElUsuarioYSuConfiguracion()
{
    // A second "ana" entry with a different password shows that Baja removes every entry of that
    // name, not only the first.
    EscribirFichero(fichero, Usuarios(kTres + QList<QByteArray>{"ana:otra"}));
    EscribirFichero(instalacion + QStringLiteral("ana.cfg"), "de ana");
    EscribirFichero(instalacion + QStringLiteral("luis.cfg"), "de luis");
    Operar(1, QStringLiteral("ana"), QStringLiteral(CLAVE_ESPERADA));
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Baja realizada correctamente")});
    QCOMPARE(Contenido(fichero), (QList<QByteArray>{kTres[0], kTres[2]}));
    QVERIFY(!QFile::exists(instalacion + QStringLiteral("ana.cfg")));
    // Only the named user's settings file goes; luis.cfg is untouched.
    QVERIFY(QFile::exists(instalacion + QStringLiteral("luis.cfg")));
    QCOMPARE(editUsuario->text(), QStringLiteral("ana")); // fields keep their contents
}

void GestionUsuarios::bajaSinFicheroDeConfiguracion()
{
    // A user who never had a settings file of their own: nothing to delete,
    // nothing to report.
    Operar(1, QStringLiteral("luis"), QStringLiteral(CLAVE_ESPERADA));
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Baja realizada correctamente")});
    // luis's entry is gone and the other two remain, in their original order.
    QCOMPARE(Contenido(fichero), (QList<QByteArray>{kTres[0], kTres[1]}));
}

void GestionUsuarios::bajaQueNoPuedeBorrarSuConfiguracion()
{
    // A settings file that exists but cannot be deleted is still reported.
    EscribirFichero(fichero, Usuarios(kTres));
    // A non-empty directory named luis.cfg exists but cannot be deleted as a file.
    QVERIFY(QDir(instalacion).mkdir(QStringLiteral("luis.cfg")));
    QVERIFY(EscribirFichero(instalacion + QStringLiteral("luis.cfg/dentro"), "x")); // a non-empty directory
    Operar(1, QStringLiteral("luis"), QStringLiteral(CLAVE_ESPERADA));
    // The Baja itself still succeeds and is reported first; the settings file error follows as a
    // second message.
    QCOMPARE(contestador->mensajes,
             (QStringList{QStringLiteral("Baja realizada correctamente"),
                          QStringLiteral("Error borrando el fichero de configuración del usuario:\n\nluis")}));
}

void GestionUsuarios::bajaNoBorraLaConfiguracionDelPrograma_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("enlace"); // how the installation's file is reached, empty: itself
    QTest::newRow("user named after the program") << "teclavia" << "";
    // There are two ways to reach the installation's settings file: a user named like it, or a
    // user whose settings file is a symbolic link to it.
    QTest::newRow("user whose file is a link to it") << "eva" << "eva.cfg";
}

// The installation's own settings file holds every learner's progress: no
// "Baja" deletes it, whatever the user is called.
void GestionUsuarios::bajaNoBorraLaConfiguracionDelPrograma()
{
    QFETCH(QString, nombre);
    QFETCH(QString, enlace);
    const QString propia = instalacion + QStringLiteral("teclavia.cfg");
    QVERIFY(EscribirFichero(propia, "progreso"));
    if (!enlace.isEmpty())
        QVERIFY(QFile::link(propia, instalacion + enlace));
    EscribirFichero(fichero, Usuarios(kTres + QList<QByteArray>{nombre.toLatin1() + ":x"}));
    Operar(1, nombre, QStringLiteral(CLAVE_ESPERADA));
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Baja realizada correctamente")});
    QCOMPARE(Contenido(fichero), kTres);
    // The user's entry is removed from the users file, but the shared progress file keeps its
    // contents in both cases.
    QCOMPARE(LeerFichero(propia), QByteArray("progreso"));
}

void GestionUsuarios::bajaDeNombreQueSaleDelDirectorio_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("victima"); // relative to the installation directory
    // Each row names a user whose "name.cfg" would resolve outside the installation directory.
    QTest::newRow("../") << "../fuera" << "../fuera.cfg";
    QTest::newRow("into a sibling") << "../programa/x" << "../programa/x.cfg";
    // "sub" is created in the test so that sub/.. resolves on disk and the path really climbs out
    // of the directory.
    QTest::newRow("down and up") << "sub/../../fuera" << "../fuera.cfg";
}

void GestionUsuarios::bajaDeNombreQueSaleDelDirectorio()
{
    QFETCH(QString, nombre);
    QFETCH(QString, victima);
    QVERIFY(QDir(instalacion).mkpath(QStringLiteral("sub")));
    const QString fuera = QDir::cleanPath(instalacion + victima);
    // A guard on the setup itself: the victim file must really lie outside the installation
    // directory before the test means anything.
    QVERIFY(!fuera.startsWith(QDir::cleanPath(instalacion) + QLatin1Char('/')));
    QVERIFY(EscribirFichero(fuera, "no es del programa"));
    EscribirFichero(fichero, Usuarios(kTres + QList<QByteArray>{nombre.toLatin1() + ":x"}));
    Operar(1, nombre, QStringLiteral(CLAVE_ESPERADA));
    // No file of the installation has that name: nothing deleted, nothing to report.
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Baja realizada correctamente")});
    // The outside file keeps its contents, and the user is still removed from the users file.
    QCOMPARE(LeerFichero(fuera), QByteArray("no es del programa"));
    QCOMPARE(Contenido(fichero), kTres);
}

void GestionUsuarios::modificarCambiaTodosLosDelNombre()
{
    EscribirFichero(fichero, Usuarios(kTres + QList<QByteArray>{"ana:otra"}));
    // ana's current password matches the first "ana" entry, and the new password replaces the one
    // in both "ana" entries.
    Operar(2, QStringLiteral("ana"), QStringLiteral("secreto"), QStringLiteral("nueva"), QStringLiteral("nueva"));
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Modificación realizada correctamente")});
    // Positions are kept: the rewritten entries stay where the old ones were.
    QCOMPARE(Contenido(fichero), (QList<QByteArray>{kTres[0], "ana:nueva", kTres[2], "ana:nueva"}));
    QVERIFY(ClaveCorrecta(fichero, "ana", "nueva"));
    QVERIFY(!ClaveCorrecta(fichero, "ana", "secreto"));
    // Modificar leaves the fields as typed.
    QCOMPARE(editClave2->text(), QStringLiteral("nueva"));
}

void GestionUsuarios::inicializar_data()
{
    QTest::addColumn<QString>("respuesta");
    QTest::addColumn<bool>("borra");
    QTest::newRow("Si") << "si" << true;
    QTest::newRow("Si by its accelerator") << "alt+s" << true;
    QTest::newRow("No") << "no" << false;
    QTest::newRow("Escape") << "escape" << false;
    // Enter answers No because the confirmation opens with the focus on No.
    QTest::newRow("Enter: No has the focus") << "enter" << false;
}

void GestionUsuarios::inicializar()
{
    QFETCH(QString, respuesta);
    QFETCH(bool, borra);
    // The .cfg files take varied forms: read-only, hidden, and upper-case extension. All of them
    // must go.
    const QStringList cfg = {"ana.cfg", "solo-lectura.cfg", ".oculto.cfg", "MAYUS.CFG"};
    // The installation's own settings file stays: it holds the progress.
    const QStringList otros = {"teclavia.cfg", "teclavia.cfg.20240101-120000.bak", "notas.txt"};
    for (const QString& f : cfg + otros)
        QVERIFY(EscribirFichero(instalacion + f, "x"));
    QVERIFY(QFile::setPermissions(instalacion + "solo-lectura.cfg", QFileDevice::ReadOwner));
    // A directory with a .cfg name must survive as a directory.
    QVERIFY(QDir(instalacion).mkdir(QStringLiteral("carpeta.cfg")));
    const QByteArray antes = LeerFichero(fichero);
    QString titulo, texto2;
    bool focoEnNo = false;
    // The queued step runs on the confirmation window. It records the title, the second label and
    // whether No has the focus, then answers as the row says.
    contestador->pasos << [&](QWidget* m) {
        auto* b = qobject_cast<TfrmBorrarTodo*>(m);
        QVERIFY(b);
        titulo = b->windowTitle();
        auto* btnNo = b->findChild<QPushButton*>(QStringLiteral("btnNo"));
        texto2 = b->findChild<QLabel*>(QStringLiteral("lblTexto2"))->text();
        focoEnNo = btnNo->hasFocus();
        if (respuesta == "si")
            b->findChild<QPushButton*>(QStringLiteral("btnSi"))->click();
        else if (respuesta == "no")
            btnNo->click();
        else if (respuesta == "alt+s")
            QTest::keyClick(b, Qt::Key_S, Qt::AltModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), respuesta == "escape" ? Qt::Key_Escape : Qt::Key_Return);
    };
    btnInicializar->click();
    QCOMPARE(titulo, QStringLiteral("Borrar TODOS los usuarios"));
    QCOMPARE(texto2, QStringLiteral("¿Está seguro de querer BORRAR TODO?"));
    QVERIFY(focoEnNo);
    // The confirmation opened exactly once, whatever the answer.
    QCOMPARE(contestador->ventanas, QStringList{QStringLiteral("frmBorrarTodo")});
    // Any answer other than yes leaves the users file and every .cfg file in place, with no
    // message.
    if (!borra) {
        QVERIFY(contestador->mensajes.isEmpty());
        QCOMPARE(LeerFichero(fichero), antes);
        for (const QString& f : cfg)
            QVERIFY(QFile::exists(instalacion + f));
        return;
    }
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Se han borrado todos los usuarios...")});
    // After confirming, the users file is rewritten to hold only the default administrator, with
    // mode 0600.
    QCOMPARE(LeerFichero(fichero), Bytes(AdministradorPorDefecto()));
    QCOMPARE(Permisos(fichero), 0600);
    // QDir name filters match case-insensitively by default, so MAYUS.CFG would show up here if it
    // had survived. Only the installation's file remains.
    QCOMPARE(QDir(instalacion).entryList({QStringLiteral("*.cfg")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("teclavia.cfg")});
    for (const QString& f : otros)
        QVERIFY(QFile::exists(instalacion + f));
    QVERIFY(QFileInfo(instalacion + QStringLiteral("carpeta.cfg")).isDir());
}

void GestionUsuarios::listado()
{
    btnListado->click();
    QCOMPARE(contestador->mensajes,
             QStringList{QStringLiteral("Listado de usuarios enviado al fichero:\n\nListadoUsuarios.txt")});
    const QByteArray l = LeerFichero(programa + QStringLiteral("ListadoUsuarios.txt"));
    // Five CRLF-terminated lines for the three users. The last one is luis, with his password and
    // a "No" column padded with spaces.
    QCOMPARE(l.count("\r\n"), 5);
    QVERIFY(l.endsWith("luis                 1234                 No\r\n"));
    // The listing goes beside the program, never into the installation directory.
    QVERIFY(!QFile::exists(instalacion + QStringLiteral("ListadoUsuarios.txt")));
    QCOMPARE(Permisos(programa + QStringLiteral("ListadoUsuarios.txt")), 0600);
}

// A system install: the learner may not write beside the program. The
// listing goes to the documents folder and the message names the whole path.
void GestionUsuarios::listadoEnDocumentosSiElProgramaNoEsEscribible()
{
    const QString casa = base->filePath(QStringLiteral("casa"));
    // The Documentos folder does not exist yet, so the dialog has to create it.
    const QString documentos = casa + QStringLiteral("/Documentos/"); // not there yet
    QVERIFY(QDir().mkpath(casa));
    QVERIFY(DarANadie(casa));
    QVERIFY(QFile::setPermissions(base->path(), QFileDevice::Permissions(0x7755)));
    QVERIFY(QFile::setPermissions(programa, QFileDevice::Permissions(0x5555)));
    // Static, so that the capture-less lambda given as the message sink can append to it.
    static QStringList mensajes;
    TfrmGestionUsuarios dialogo(nullptr,
                                {.ficheroUsuarios = fichero,
                                 .instalacion = instalacion,
                                 .programa = programa,
                                 .configuracionPropia = instalacion + QStringLiteral("teclavia.cfg"),
                                 .documentos = documentos},
                                [](const QString& t) { mensajes << t; });
    const QString esperado = QStringLiteral("Listado de usuarios enviado al fichero:\n\n") + documentos +
                             QStringLiteral("ListadoUsuarios.txt");
    // The check inside the lambda returns 0 or 2 instead of using QCOMPARE, and estado carries
    // that result out to the QCOMPARE below. Any unexpected messages are printed.
    const int estado = ComoNadie([&] {
        dialogo.findChild<QPushButton*>(QStringLiteral("btnListado"))->click();
        if (mensajes != QStringList{esperado})
            qWarning() << "messages:" << mensajes;
        return mensajes == QStringList{esperado} ? 0 : 2;
    });
    // Write permission is restored before any comparison that could end the test early. This keeps
    // programa removable when base is deleted in cleanup.
    QFile::setPermissions(programa, QFileDevice::Permissions(0x7700));
    QCOMPARE(estado, 0);
    const QByteArray l = LeerFichero(documentos + QStringLiteral("ListadoUsuarios.txt"));
    QCOMPARE(l.count("\r\n"), 5);
    QVERIFY(l.endsWith("luis                 1234                 No\r\n"));
    QCOMPARE(Permisos(documentos + QStringLiteral("ListadoUsuarios.txt")), 0600);
    // Nothing was written beside the program.
    QVERIFY(QDir(programa).isEmpty());
}

void GestionUsuarios::fallosDeFichero_data()
{
    QTest::addColumn<QByteArray>("paso");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QStringList>("mensajes");
    const QString borrando = QStringLiteral("Error borrando el fichero con los datos");
    const QString renombrando = QStringLiteral("Error renombrando el fichero con los datos");
    // Per the rows, an EPERM on the rename step first reports that the old file could not be
    // deleted, then the rename error, then the operation's error. An EIO reports only the last
    // two.
    QTest::newRow("Baja: old file cannot go") << QByteArray("usuarios: renombrar") << EPERM << 1
        << QStringList{borrando, renombrando, "Error realizando la baja"};
    QTest::newRow("Baja: rename fails") << QByteArray("usuarios: renombrar") << EIO << 1
        << QStringList{renombrando, "Error realizando la baja"};
    QTest::newRow("Modificar: rename fails") << QByteArray("usuarios: renombrar") << EIO << 2
        << QStringList{renombrando, QStringLiteral("Error realizando la modificación")};
    QTest::newRow("Modificar: old file cannot go") << QByteArray("usuarios: renombrar") << EPERM << 2
        << QStringList{borrando, renombrando, QStringLiteral("Error realizando la modificación")};
    // The %1 in these messages stands for the users file path, which fallosDeFichero substitutes.
    QTest::newRow("Baja: temporary file not creatable") << QByteArray("usuarios: crear") << EACCES << 1
        << QStringList{"ERROR: No se ha podido guardar los usuarios en %1: permiso denegado. El fichero anterior se conserva."};
    QTest::newRow("Modificar: disk full") << QByteArray("usuarios: escribir") << ENOSPC << 2
        << QStringList{"ERROR: No se ha podido guardar los usuarios en %1: no queda espacio en el disco. El fichero anterior se conserva."};
    // An Alta whose record cannot be written gives a single warning-prefixed message.
    QTest::newRow("Alta: record not written") << QByteArray("usuarios: escribir") << ENOSPC << 0
        << QStringList{kAtencion + "Error en el alta de usuario"};
}

void GestionUsuarios::fallosDeFichero()
{
    QFETCH(QByteArray, paso);
    QFETCH(int, numero);
    QFETCH(int, modo);
    QFETCH(QStringList, mensajes);
    for (QString& m : mensajes)
        if (m.contains(QStringLiteral("%1")))
            m = m.arg(fichero); // the message names the file
    // luis.cfg exists so that a failed Baja can be seen to delete nothing.
    EscribirFichero(instalacion + QStringLiteral("luis.cfg"), "de luis");
    const QByteArray antes = LeerFichero(fichero);
    // The failure is set after the setup writes, so it hits only the dialog's own steps.
    fallos = FallarEnPaso(paso, numero);
    if (modo == 0)
        Operar(0, QStringLiteral("eva"), QStringLiteral("e"), QStringLiteral("e"));
    else if (modo == 1)
        Operar(1, QStringLiteral("luis"), QStringLiteral(CLAVE_ESPERADA));
    else
        Operar(2, QStringLiteral("luis"), QStringLiteral("1234"), QStringLiteral("n"), QStringLiteral("n"));
    QCOMPARE(contestador->mensajes, mensajes);
    // Whatever step fails, the users file keeps its old bytes, and no ".tmp" file next to it
    // remains.
    QCOMPARE(LeerFichero(fichero), antes);
    QVERIFY(!QFile::exists(fichero + QStringLiteral(".tmp")));
    QVERIFY(QFile::exists(instalacion + QStringLiteral("luis.cfg"))); // a failed Baja deletes nothing
    QVERIFY(d->isVisible());
}

void GestionUsuarios::ficheroDeUsuariosQueFalta()
{
    // With the users file missing, both Listado and Alta report the same read error. Neither
    // creates a listing nor a new users file.
    QFile::remove(fichero);
    btnListado->click();
    Operar(0, QStringLiteral("eva"), QStringLiteral("e"), QStringLiteral("e"));
    QCOMPARE(contestador->mensajes,
             (QStringList{"ERROR: No se ha podido leer el fichero de usuarios " + fichero +
                              ": no existe el fichero o la carpeta. El fichero no se ha modificado.",
                          "ERROR: No se ha podido leer el fichero de usuarios " + fichero +
                              ": no existe el fichero o la carpeta. El fichero no se ha modificado."}));
    QVERIFY(!QFile::exists(programa + QStringLiteral("ListadoUsuarios.txt")));
    QVERIFY(!QFile::exists(fichero));
    QVERIFY(d->isVisible());
}

// The option sits below the written controls, which keep their places, and
// lives in the options file; a failed write leaves it as it was.
void GestionUsuarios::opcionProgresoPropio()
{
    auto* chk = d->findChild<QCheckBox*>(QStringLiteral("chkProgresoPropio"));
    auto* btnClase = d->findChild<QPushButton*>(QStringLiteral("btnProgresoClase"));
    QVERIFY(chk && btnClase);
    QCOMPARE(chk->text(), QStringLiteral("&Progreso propio de cada usuario"));
    QCOMPARE(btnClase->text(), QStringLiteral("Progreso de la cla&se"));
    QVERIFY(!chk->isChecked());
    // The original buttons keep their exact geometry; the two new controls lie below Listado,
    // inside the dialog.
    QCOMPARE(btnListado->geometry(), QRect(284, 192, 85, 25));
    QCOMPARE(btnOk->geometry(), QRect(8, 192, 85, 25));
    for (QWidget* nuevo : {static_cast<QWidget*>(chk), static_cast<QWidget*>(btnClase)}) {
        QVERIFY(nuevo->geometry().top() > btnListado->geometry().bottom());
        QVERIFY(d->rect().contains(nuevo->geometry()));
    }
    d->activateWindow();
    btnListado->setFocus();
    // The new controls extend the tab order after Listado: the box first, then the class button.
    QTest::keyClick(btnListado, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), chk);
    QTest::keyClick(chk, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), btnClase);

    const QString opciones = instalacion + QStringLiteral("opciones.ini");
    // Alt+P reaches the box through the '&' in its text, wherever the focus is within the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(chk->isChecked()); // an accelerator clicks a moment later
    QVERIFY(LeerProgresoPorAlumno(opciones));
    // Checking writes the option to opciones.ini at once, in this exact INI form, with no message.
    QCOMPARE(LeerFichero(opciones), QByteArray("[Usuarios]\nProgresoPorAlumno=true\n"));
    QVERIFY(contestador->mensajes.isEmpty());
    {
        // A second dialog on the same installation opens with the box checked, so the option is
        // read from opciones.ini rather than kept in memory.
        TfrmGestionUsuarios otro(nullptr, {.ficheroUsuarios = fichero, .instalacion = instalacion,
                                           .programa = programa, .configuracionPropia = {}, .documentos = {}});
        QVERIFY(otro.findChild<QCheckBox*>(QStringLiteral("chkProgresoPropio"))->isChecked());
    }
    // The "crear" step fails with EACCES: the click is undone, the file still says true, and one
    // error message names the options.
    fallos = FallarEnPaso("crear", EACCES);
    chk->click();
    QVERIFY(chk->isChecked());
    QVERIFY(LeerProgresoPorAlumno(opciones));
    QCOMPARE(contestador->mensajes.size(), 1);
    QVERIFY(contestador->mensajes[0].startsWith(QStringLiteral("ERROR: No se ha podido guardar las opciones")));
    // With the failure cleared, the next click unchecks the box and writes false.
    fallos = {};
    chk->click();
    QVERIFY(!chk->isChecked());
    QVERIFY(!LeerProgresoPorAlumno(opciones));
}

void GestionUsuarios::bajaYElProgresoPropio_data()
{
    QTest::addColumn<bool>("porAlumno");
    QTest::addColumn<QString>("nombre");
    // Per the rows, with the option on a user's own file is the name with '/' written as %2F, and
    // "teclavia" gets a trailing '%'. The installation's teclavia.cfg is therefore never the
    // target.
    QTest::addColumn<QString>("borrado"); // the file that goes, empty: none
    QTest::newRow("off: an ordinary user, as ever") << false << "ana" << "ana.cfg";
    QTest::newRow("on: an ordinary user, said") << true << "ana" << "ana.cfg";
    QTest::newRow("off: the program's name, nothing") << false << "teclavia" << "";
    QTest::newRow("on: the program's name, its own file") << true << "teclavia" << "teclavia%.cfg";
    QTest::newRow("off: a name leaving the folder, nothing") << false << "../fuera" << "";
    QTest::newRow("on: a name leaving the folder, its own file") << true << "../fuera" << "..%2Ffuera.cfg";
    // luis has no file of his own, so only the Baja message appears.
    QTest::newRow("on: a user without a file, nothing said") << true << "luis" << "";
}

// What Baja removes from a folder holding several users' files, with the
// option off (the written behaviour) and on.
void GestionUsuarios::bajaYElProgresoPropio()
{
    QFETCH(bool, porAlumno);
    QFETCH(QString, nombre);
    QFETCH(QString, borrado);
    if (porAlumno)
        GuardarProgresoPorAlumno(instalacion + QStringLiteral("opciones.ini"), true);
    // eva.cfg and the backup are bystanders that every row must leave untouched.
    const QStringList ficheros = {"ana.cfg", "teclavia.cfg", "teclavia%.cfg", "..%2Ffuera.cfg", "eva.cfg",
                                  "ana.cfg.20240101-120000.1.bak"};
    for (const QString& f : ficheros)
        QVERIFY(EscribirFichero(instalacion + f, f.toUtf8()));
    const QString fuera = base->filePath(QStringLiteral("fuera.cfg"));
    QVERIFY(EscribirFichero(fuera, "no es del programa"));
    // The added entry gives ana and luis a second entry. The other names get their only one.
    EscribirFichero(fichero, Usuarios(kTres + QList<QByteArray>{nombre.toLatin1() + ":x"}));
    Operar(1, nombre, QStringLiteral(CLAVE_ESPERADA));
    QStringList mensajes{QStringLiteral("Baja realizada correctamente")};
    // The deletion is reported, with the full path, only when the option is on and a file was
    // actually removed.
    if (porAlumno && !borrado.isEmpty())
        mensajes << QStringLiteral("Se ha borrado el fichero de progreso del usuario:\n\n") + instalacion + borrado;
    QCOMPARE(contestador->mensajes, mensajes);
    QStringList quedan = ficheros;
    quedan.removeAll(borrado);
    // Every file but the deleted one still exists and keeps the contents it was written with.
    for (const QString& f : ficheros)
        QCOMPARE(QFile::exists(instalacion + f), quedan.contains(f));
    for (const QString& f : quedan)
        QCOMPARE(LeerFichero(instalacion + f), f.toUtf8());
    QCOMPARE(LeerFichero(fuera), QByteArray("no es del programa"));
    QList<QByteArray> siguen = kTres;
    // Every entry starting with "name:" is removed, so for ana both the original entry and the
    // added one go.
    siguen.removeIf([&](const QByteArray& u) { return u.startsWith(nombre.toLatin1() + ':'); });
    QCOMPARE(Contenido(fichero), siguen);
}

void GestionUsuarios::inicializarConProgresoPropio_data()
{
    QTest::addColumn<bool>("porAlumno");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

// Every user's file goes, the installation's stays, and nothing else is
// touched: the backups, the options.
void GestionUsuarios::inicializarConProgresoPropio()
{
    QFETCH(bool, porAlumno);
    GuardarProgresoPorAlumno(instalacion + QStringLiteral("opciones.ini"), porAlumno);
    const QByteArray opciones = LeerFichero(instalacion + QStringLiteral("opciones.ini"));
    // A user file whose name is not plain ASCII must be deleted too.
    for (const QString& f : QStringList{"ana.cfg", "teclavia%.cfg", "..%2Ffuera.cfg", "jos\u00e9.cfg"})
        QVERIFY(EscribirFichero(instalacion + f, "x"));
    // The only files left after Inicializar, whether the option is on or off.
    const QStringList quedan = {"teclavia.cfg", "ana.cfg.20240101-120000.1.bak", "usuarios.dat", "opciones.ini"};
    QVERIFY(EscribirFichero(instalacion + QStringLiteral("teclavia.cfg"), "progreso"));
    QVERIFY(EscribirFichero(instalacion + QStringLiteral("ana.cfg.20240101-120000.1.bak"), "copia"));
    contestador->pasos << [](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("btnSi"))->click(); };
    btnInicializar->click();
    QCOMPARE(contestador->mensajes, QStringList{QStringLiteral("Se han borrado todos los usuarios...")});
    // Both lists are sorted so that the comparison ignores directory order.
    QStringList hay = QDir(instalacion).entryList(QDir::Files | QDir::Hidden);
    hay.sort();
    QStringList esperado = quedan;
    esperado.sort();
    QCOMPARE(hay, esperado);
    QCOMPARE(LeerFichero(instalacion + QStringLiteral("teclavia.cfg")), QByteArray("progreso"));
    // The options file is byte for byte as it was, so Inicializar does not reset the option.
    QCOMPARE(LeerFichero(instalacion + QStringLiteral("opciones.ini")), opciones);
}

void GestionUsuarios::progresoDeLaClase_data()
{
    QTest::addColumn<bool>("porAlumno");
    QTest::addColumn<QByteArray>("filas");
    // With the option on, each row comes from the user's own file. The administrator has no file
    // and gets zeros. ana has 2 completed in unit 1 and 1 in unit 6. luis's unreadable file leaves
    // his counts blank.
    QTest::newRow("each user's own") << true << QByteArray(
        "tornasolmegav,0,0,0,0,0,0,,,,,propio\r\n"
        "ana,2,0,0,0,0,1,0:01:30,2026-11-30 18:05,150,97,propio\r\n"
        "luis,,,,,,,,,,,propio\r\n");
    // When the progress is shared, every row repeats the installation's counts: 5 completed in
    // unit 1 and 1 in unit 2.
    QTest::newRow("shared") << false << QByteArray(
        "tornasolmegav,5,1,0,0,0,0,,,,,compartido\r\n"
        "ana,5,1,0,0,0,0,0:01:30,2026-11-30 18:05,150,97,compartido\r\n"
        "luis,5,1,0,0,0,0,,,,,compartido\r\n");
}

// The class table from the users file, each user's stored progress (or the
// installation's) and the history's summaries, written to the documents
// folder and shown; a damaged file leaves its row's counts blank.
void GestionUsuarios::progresoDeLaClase()
{
    QFETCH(bool, porAlumno);
    QFETCH(QByteArray, filas);
    GuardarProgresoPorAlumno(instalacion + QStringLiteral("opciones.ini"), porAlumno);
    DatosConfiguracion instalada{}, deAna{};
    PonerConfiguracionPorDefecto(instalada);
    PonerConfiguracionPorDefecto(deAna);
    // The first index of Completado is the unit counted in the CSV columns: five exercises of unit
    // 1 plus one of unit 2 give "5,1".
    for (int e = 1; e <= 5; ++e)
        instalada.Completado(1, 1, e) = 1;
    instalada.Completado(2, 1, 1) = 1;
    // Two exercises of unit 1 and one of unit 6 give ana's "2,0,0,0,0,1".
    deAna.Completado(1, 1, 1) = deAna.Completado(1, 1, 2) = deAna.Completado(6, 1, 1) = 1;
    EscribirConfiguracion(instalacion + QStringLiteral("teclavia.cfg"), instalada);
    EscribirConfiguracion(instalacion + QStringLiteral("ana.cfg"), deAna);
    // Bytes that do not form a stored configuration, which leaves luis's counts blank.
    QVERIFY(EscribirFichero(instalacion + QStringLiteral("luis.cfg"), "da\xF1" "ado")); // no seal
    const QString documentos = base->filePath(QStringLiteral("documentos/")); // not there yet
    TfrmGestionUsuarios dialogo(nullptr,
                                {.ficheroUsuarios = fichero,
                                 .instalacion = instalacion,
                                 .programa = programa,
                                 .configuracionPropia = instalacion + QStringLiteral("teclavia.cfg"),
                                 .documentos = documentos},
                                {}, [this](const char* paso) { return FalloInyectado(fallos, paso); });
    QStringList pedidos;
    // The dialog asks for one summary per user, in users file order (checked by pedidos). Users
    // other than ana get a default ResumenAlumno and blank summary columns.
    dialogo.PonerResumenes([&](const QString& usuario) {
        pedidos << usuario;
        ResumenAlumno r;
        if (usuario == QStringLiteral("ana")) {
            r.intentos = 3;
            // 90,000 ms is printed as 0:01:30, and 150.4 and 97.49 are rounded to 150 and 97 in
            // the table.
            r.milisegundosPracticados = 90'000;
            r.ultimaPractica = QDateTime(QDate(2026, 11, 30), QTime(18, 5));
            r.velocidadReciente = 150.4;
            r.aciertoReciente = 97.49;
        }
        return r;
    });
    QString titulo, nota;
    QList<QStringList> vistas;
    // The queued step copies every cell of the table, writing "?" where an item is missing so a
    // hole shows up in the comparison. It then closes the window with Cerrar.
    contestador->pasos << [&](QWidget* m) {
        titulo = m->windowTitle();
        auto* tabla = m->findChild<QTableWidget*>(QStringLiteral("tablaClase"));
        QVERIFY(tabla);
        QVERIFY(tabla->editTriggers() == QAbstractItemView::NoEditTriggers);
        for (int f = 0; f < tabla->rowCount(); ++f) {
            QStringList fila;
            for (int c = 0; c < tabla->columnCount(); ++c)
                fila << (tabla->item(f, c) ? tabla->item(f, c)->text() : QStringLiteral("?"));
            vistas << fila;
        }
        nota = m->findChild<QLabel*>(QStringLiteral("lblNota"))->text();
        m->findChild<QPushButton*>(QStringLiteral("btnCerrar"))->click();
    };
    dialogo.findChild<QPushButton*>(QStringLiteral("btnProgresoClase"))->click();
    const QString compartido = QStringLiteral("El progreso es compartido: los ejercicios completados son los de "
                                              "la instalación, los mismos para todos los usuarios.");
    QCOMPARE(contestador->mensajes,
             QStringList{QStringLiteral("Progreso de la clase enviado al fichero:\n\n") + documentos +
                         QStringLiteral("ProgresoClase.csv") + (porAlumno ? QString() : "\n\n" + compartido)});
    QCOMPARE(contestador->ventanas, QStringList{QStringLiteral("frmTablaClase")});
    QCOMPARE(pedidos, (QStringList{"tornasolmegav", "ana", "luis"}));
    const QByteArray csv = LeerFichero(documentos + QStringLiteral("ProgresoClase.csv"));
    // The file starts with a UTF-8 byte order mark, and every line ends in CRLF.
    QCOMPARE(csv, QByteArray("\xEF\xBB\xBFUsuario,Unidad 1 (completados),Unidad 2 (completados),"
                             "Unidad 3 (completados),Unidad 4 (completados),Unidad 5 (completados),"
                             "Unidad 6 (completados),Tiempo practicado,\xC3\x9Altima pr\xC3\xA1" "ctica,"
                             "Velocidad reciente (pulsaciones por minuto),Acierto reciente (%),Progreso\r\n") +
                      filas);
    QCOMPARE(titulo, QStringLiteral("Progreso de la clase"));
    QCOMPARE(vistas.size(), 3);
    // filas.split('\n')[1] is ana's line, still ending in '\r'. Adding '\n' gives the same bytes
    // as her displayed row joined with commas plus "\r\n".
    QCOMPARE(vistas[1].join(QLatin1Char(',')).toUtf8() + "\r\n", filas.split('\n')[1] + '\n');
    QCOMPARE(nota, porAlumno ? QString() : compartido);
    // The table goes to the documents folder only; nothing is written beside the program.
    QVERIFY(QDir(programa).isEmpty());

    // A table that cannot be written says so, and the one before stays.
    contestador->mensajes.clear();
    contestador->ventanas.clear();
    // With the write step failing on ENOSPC, one error message appears, no window opens, and the
    // previous CSV keeps its bytes.
    fallos = FallarEnPaso("escribir", ENOSPC);
    dialogo.findChild<QPushButton*>(QStringLiteral("btnProgresoClase"))->click();
    QCOMPARE(contestador->mensajes.size(), 1);
    QVERIFY2(contestador->mensajes[0].startsWith(QStringLiteral("ERROR: No se ha podido guardar la tabla de la clase en ")),
             qPrintable(contestador->mensajes[0]));
    QVERIFY(contestador->ventanas.isEmpty());
    QCOMPARE(LeerFichero(documentos + QStringLiteral("ProgresoClase.csv")), csv);
}

// Creates the application object that the widget tests need and runs every private slot of
// GestionUsuarios.
QTEST_MAIN(GestionUsuarios)
#include "tst_gestionusuarios.moc"
