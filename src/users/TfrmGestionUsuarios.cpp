/*
 * Runs the administration dialog. A radio group picks add, delete or password change, and the same
 * three or four fields are relabelled for each mode. The one action button checks the fields and
 * calls the matching operation on the users file whose path sits in a hidden label. Every
 * operation runs inside Informando, so a failing file operation shows an error box and the dialog
 * stays open. Beside these, a checkbox stores in the options file whether each user keeps their
 * own progress, and the class-table button reads each user's or the shared progress, writes it as
 * a CSV file and shows it as a grid.
 */
#include "users/TfrmGestionUsuarios.h"

#include "common/Mensajes.h"
#include "common/MostrarMensaje.h"
#include "common/Rutas.h"
#include "common/Texto1252.h"
#include "users/CampoTexto.h"
#include "common/ErrorFichero.h"
#include "common/EscrituraAtomica.h"
#include "app/Ayudas.h"
#include "lessons/Catalogo.h"
#include "users/FicheroConfiguracion.h"
#include "users/FicheroUsuarios.h"
#include "users/ProgresoAlumno.h"
#include "users/TablaClase.h"
#include "users/TfrmBorrarTodo.h"
#include "users/TfrmUsuarios.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Dialogo.h"

namespace teclavia {
namespace {

// Wraps a name in double quotes for the messages, so ana becomes "ana"; the bytes stay in the code
// page until Desde1252 turns them back.
QByteArray Entre(const QByteArray& nombre)
{
    return '"' + nombre + '"';
}

// The field's text in the program's code page, the form in which names and passwords are passed to
// the users-file functions.
QByteArray Texto(const QLineEdit* edit)
{
    return A1252(edit->text());
}

// Runs a handler; a failing file operation ends it with the error box and
// the dialog stays open.
template <typename F>
void Informando(const ObservadorMensajes& mensajes, F&& operacion)
{
    try {
        // Only ErrorFichero is caught here; any other exception leaves both the handler and the
        // dialog.
        operacion();
    } catch (const ErrorFichero& e) {
        MostrarError(mensajes, e.texto());
    }
}

// The messages of a rewrite that failed, as its steps show them.
void MensajesDeReescritura(const ObservadorMensajes& mensajes, ResultadoReescritura r)
{
    // A failed delete reports both the delete and the rename, and a failed rename reports only the
    // rename. Other results add nothing here; each caller tells success or failure itself.
    if (r == ResultadoReescritura::ErrorBorrando)
        MostrarMensaje(mensajes, "Error borrando el fichero con los datos");
    if (r == ResultadoReescritura::ErrorBorrando || r == ResultadoReescritura::ErrorRenombrando)
        MostrarMensaje(mensajes, "Error renombrando el fichero con los datos");
}

// The exercises completed per unit in a stored settings file: none for a
// file that is not there, unknown for one that cannot be read or verified.
QList<int> CompletadosDe(const QString& ruta, int unidades)
{
    DatosConfiguracion datos{};
    try {
        const LecturaConfiguracion l = LeerConfiguracionGuardada(ruta);
        // A missing file means no progress yet: one zero per unit, so three units give {0, 0, 0}.
        if (l.falta)
            return QList<int>(unidades, 0);
        // An unsealed file, or one whose read length differs from the record size, gives an empty
        // list, kept apart from the all-zero list of a missing file.
        if (!l.sellado || l.leidos != qint64(sizeof datos))
            return {};
        datos = l.datos;
    } catch (const ErrorFichero&) {
        return {};
    }
    return CompletadosPorUnidad(datos, unidades);
}

// The table as a read-only grid, until the administrator closes it.
void MostrarTablaClase(QWidget* propietario, const QList<QStringList>& celdas, const QString& nota)
{
    // A local modal dialog: exec blocks until Cerrar is pressed or the window is closed, and the
    // widgets are destroyed with it.
    QDialog dialogo(propietario);
    PrepararDialogo(&dialogo, "frmTablaClase", QStringLiteral("Progreso de la clase"), Marco::Redimensionable);
    dialogo.resize(760, 320);
    // Row 0 of celdas is the header. A header and three users give a three-row table whose column
    // count comes from the header.
    auto* tabla = new QTableWidget(int(celdas.size()) - 1, int(celdas.value(0).size()), &dialogo);
    tabla->setObjectName(QStringLiteral("tablaClase"));
    tabla->setHorizontalHeaderLabels(celdas.value(0));
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int f = 1; f < celdas.size(); ++f)
        for (int c = 0; c < celdas[f].size(); ++c)
            tabla->setItem(f - 1, c, new QTableWidgetItem(celdas[f][c]));
    tabla->resizeColumnsToContents();
    auto* texto = new QLabel(nota, &dialogo);
    texto->setObjectName(QStringLiteral("lblNota"));
    texto->setWordWrap(true);
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), &dialogo);
    cerrar->setObjectName(QStringLiteral("btnCerrar"));
    // Cerrar only closes; the result of exec is not used.
    QObject::connect(cerrar, &QPushButton::clicked, &dialogo, &QDialog::accept);
    auto* capas = new QVBoxLayout(&dialogo);
    capas->addWidget(tabla);
    capas->addWidget(texto);
    capas->addWidget(cerrar, 0, Qt::AlignRight);
    dialogo.exec();
}

} // namespace

// Builds the controls at fixed positions with Alta selected. The options path falls back to
// RutaOpciones of the installation when lugares leaves it empty, and the progress checkbox starts
// from that file as it reads now.
TfrmGestionUsuarios::TfrmGestionUsuarios(QWidget* propietario, const LugaresGestion& lugares,
                                         ObservadorMensajes mensajes, InyectorFallos fallos)
    : QDialog(propietario), instalacion_(lugares.instalacion), programa_(lugares.programa),
      configuracionPropia_(lugares.configuracionPropia), documentos_(lugares.documentos),
      opciones_(lugares.opciones.isEmpty() ? RutaOpciones(lugares.instalacion) : lugares.opciones),
      mensajes_(std::move(mensajes)), fallos_(std::move(fallos))
{
    PrepararDialogo(this, "frmGestionUsuarios", QStringLiteral("Gestión de Usuarios"), Marco::SinBotones);
    setFixedSize(377, 292); // the written 377 x 229, and the options below them

    radioGestion = Crear<QGroupBox>(this, "radioGestion", QRect(12, 8, 117, 105), QStringLiteral("&Gestión"));
    grupo_ = new QButtonGroup(this);
    int y = 24;
    for (QRadioButton** item : {&radioAlta, &radioBaja, &radioModificar}) {
        *item = new QRadioButton(radioGestion);
        (*item)->setGeometry(12, y, 97, 17);
        // Each id is taken before its button is added, so the ids follow insertion: Alta 0, Baja
        // 1, Modificar 2. ItemIndex and btnOkClick switch on these numbers.
        grupo_->addButton(*item, grupo_->buttons().size());
        y += 24;
    }
    radioAlta->setText(QStringLiteral("Alta"));
    radioBaja->setText(QStringLiteral("Baja"));
    radioModificar->setText(QStringLiteral("Modificar"));
    // Checked before the connection below, so construction does not run radioGestionClick. The
    // initial label texts above stand for Alta.
    radioAlta->setChecked(true);
    // idToggled fires both for the button switched off and for the one switched on. Only the
    // second runs radioGestionClick, so a change of mode relabels once.
    connect(grupo_, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            radioGestionClick();
    });

    lblUsuario = Crear<QLabel>(this, "lblUsuario", QRect(144, 8, 217, 13), QStringLiteral("&Usuario (en minúsculas):"));
    editUsuario = Crear<QLineEdit>(this, "editUsuario", QRect(144, 23, 217, 21));
    lblClave1 = Crear<QLabel>(this, "lblClave1", QRect(144, 50, 217, 13), QStringLiteral("&Clave del usuario:"));
    editClave1 = Crear<QLineEdit>(this, "editClave1", QRect(144, 65, 217, 21));
    lblClave2 = Crear<QLabel>(this, "lblClave2", QRect(144, 92, 217, 13), QStringLiteral("&Repita la Clave Nueva:"));
    editClave2 = Crear<QLineEdit>(this, "editClave2", QRect(144, 107, 217, 21));
    lblClave3 = Crear<QLabel>(this, "lblClave3", QRect(144, 134, 217, 13), QStringLiteral("Clave3:"));
    editClave3 = Crear<QLineEdit>(this, "editClave3", QRect(144, 149, 217, 21));
    PrepararCampo(editUsuario, Campo::Minusculas);
    for (QLineEdit* e : {editClave1, editClave2, editClave3})
        PrepararCampo(e, Campo::Clave);
    lblUsuario->setBuddy(editUsuario);
    lblClave1->setBuddy(editClave1);
    lblClave2->setBuddy(editClave2);
    lblClave3->setBuddy(editClave3);
    // The third password row exists only for Modificar.
    lblClave3->hide();
    editClave3->hide();

    btnOk = Crear<QPushButton>(this, "btnOk", QRect(8, 192, 85, 25), QStringLiteral("&Alta"));
    btnTerminar = Crear<QPushButton>(this, "btnTerminar", QRect(100, 192, 85, 25), QStringLiteral("&Terminar"));
    btnInicializar = Crear<QPushButton>(this, "btnInicializar", QRect(192, 192, 85, 25), QStringLiteral("&Inicializar"));
    btnListado = Crear<QPushButton>(this, "btnListado", QRect(284, 192, 85, 25), QStringLiteral("&Listado"));
    for (QPushButton* b : {btnOk, btnTerminar, btnInicializar, btnListado})
        PrepararBoton(b);
    connect(btnOk, &QPushButton::clicked, this, &TfrmGestionUsuarios::btnOkClick);
    connect(btnTerminar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnInicializar, &QPushButton::clicked, this, &TfrmGestionUsuarios::btnInicializarClick);
    connect(btnListado, &QPushButton::clicked, this, &TfrmGestionUsuarios::btnListadoClick);

    // Beyond the written controls, below them.
    chkProgresoPropio = Crear<QCheckBox>(this, "chkProgresoPropio", QRect(12, 228, 353, 17),
                                         QStringLiteral("&Progreso propio de cada usuario"));
    chkProgresoPropio->setChecked(LeerProgresoPorAlumno(opciones_));
    connect(chkProgresoPropio, &QCheckBox::clicked, this, &TfrmGestionUsuarios::chkProgresoPropioClick);
    btnProgresoClase = Crear<QPushButton>(this, "btnProgresoClase", QRect(8, 254, 177, 25),
                                          QStringLiteral("Progreso de la cla&se"));
    PrepararBoton(btnProgresoClase);
    connect(btnProgresoClase, &QPushButton::clicked, this, &TfrmGestionUsuarios::btnProgresoClaseClick);

    lblFicheroUsuarios = new QLabel(lugares.ficheroUsuarios, this);
    lblFicheroUsuarios->setObjectName(QStringLiteral("lblFicheroUsuarios"));
    lblFicheroUsuarios->hide();

    QWidget* orden[] = {radioAlta, radioBaja, radioModificar, editUsuario, editClave1, editClave2,
                        editClave3, btnOk, btnTerminar, btnInicializar, btnListado, chkProgresoPropio,
                        btnProgresoClase};
    // Chains the tab order pairwise through the array, so Tab moves from each control to the next
    // one listed, from radioAlta down to btnProgresoClase.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    radioAlta->setFocus();
}

// True when ruta is the installation's own settings file. It first compares the cleaned absolute
// paths, so dir/../x.cfg and x.cfg match, then the device and inode.
bool TfrmGestionUsuarios::EsConfiguracionPropia(const QString& ruta) const
{
    const QFileInfo propia(configuracionPropia_), otra(ruta);
    if (QDir::cleanPath(propia.absoluteFilePath()) == QDir::cleanPath(otra.absoluteFilePath()))
        return true;
    // Also under another name: a link to it, or a second name of the file.
    struct stat a {}, b {};
    // stat follows symbolic links, so a link or a hard link to the file gives the same device and
    // inode. If either file cannot be stat'ed, for example because it does not exist, the answer
    // is false.
    return ::stat(QFile::encodeName(configuracionPropia_).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(ruta).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// checkedId is -1 when no button is checked, and btnOkClick treats that as Alta.
int TfrmGestionUsuarios::ItemIndex() const
{
    return grupo_->checkedId();
}

void TfrmGestionUsuarios::MostrarMensaje(const QString& t1, const QString& t2, const QString& t3,
                                         const QString& t4, const QString& t5) const
{
    teclavia::MostrarMensaje(mensajes_, t1, t2, t3, t4, t5);
}

QString TfrmGestionUsuarios::FicheroUsuarios() const
{
    return lblFicheroUsuarios->text();
}

// Clears every field, hidden ones included, so a password does not remain in a row that is shown
// again later.
void TfrmGestionUsuarios::VaciarCampos()
{
    for (QLineEdit* e : {editUsuario, editClave1, editClave2, editClave3})
        e->clear();
}

// Relabels for the mode. Baja asks for the administrator's password and hides the second row.
// Modificar shows a third row for repeating the new password. Alta asks for the password twice.
void TfrmGestionUsuarios::radioGestionClick()
{
    const int modo = ItemIndex();
    const bool baja = modo == 1, modificar = modo == 2;
    lblClave1->setText(baja ? QStringLiteral("&Clave del Administrador:")
                            : QStringLiteral("&Clave del Usuario:"));
    lblClave2->setText(baja ? QString() : modificar ? QStringLiteral("Clave &Nueva:")
                                                    : QStringLiteral("&Repita la Clave Nueva:"));
    lblClave3->setText(modificar ? QStringLiteral("&Repita la Clave Nueva:") : QString());
    lblClave2->setVisible(!baja);
    editClave2->setVisible(!baja);
    lblClave3->setVisible(modificar);
    editClave3->setVisible(modificar);
    // Clearing on every switch keeps a password typed for one mode from being sent as another
    // mode's.
    VaciarCampos();
    btnOk->setText(baja ? QStringLiteral("&Baja") : modificar ? QStringLiteral("&Modificar")
                                                              : QStringLiteral("&Alta"));
}

// Checks run in field order and stop at the first empty or mismatched field with a single warning.
// Only a complete entry reaches AltaUsuario, BajaUsuario or ModificarUsuario.
void TfrmGestionUsuarios::btnOkClick()
{
    const QByteArray usuario = Texto(editUsuario), clave1 = Texto(editClave1),
                     clave2 = Texto(editClave2), clave3 = Texto(editClave3);
    auto atencion = [this](const QString& texto) { MostrarMensaje(CabeceraAtencion(), texto); };
    switch (ItemIndex()) {
    case 1:
        if (usuario.isEmpty())
            return atencion("Rellene el nombre del usuario");
        if (clave1.isEmpty())
            return atencion("Rellene la clave del administrador");
        return BajaUsuario(usuario, clave1);
    case 2:
        if (usuario.isEmpty())
            return atencion("Rellene el nombre del usuario");
        if (clave1.isEmpty())
            return atencion("Rellene la clave del usuario");
        if (clave2.isEmpty())
            return atencion("Rellene la clave nueva del usuario");
        if (clave3.isEmpty())
            return atencion("Repita la clave nueva del usuario");
        // The new passwords are compared as code-page bytes.
        if (clave2 != clave3)
            return atencion("Las dos claves debe ser iguales");
        return ModificarUsuario(usuario, clave1, clave2);
    // Covers id 0 and also -1, when nothing is checked.
    default:
        if (usuario.isEmpty())
            return atencion("Rellene el nombre del usuario");
        if (clave1.isEmpty())
            return atencion("Rellene la clave del usuario");
        if (clave2.isEmpty())
            return atencion("Repita la clave del usuario");
        if (clave1 != clave2)
            return atencion("Las dos claves debe ser iguales");
        return AltaUsuario(usuario, clave1);
    }
}

// Refuses a name already in the file. Otherwise it appends a new record and clears the fields only
// when the append reports success.
void TfrmGestionUsuarios::AltaUsuario(const QByteArray& nombre, const QByteArray& clave)
{
    Informando(mensajes_, [&] {
        const QString fichero = FicheroUsuarios();
        if (ExisteUsuario(fichero, nombre)) {
            MostrarMensaje(CabeceraAtencion(), "No puede darse de alta el usuario:", Desde1252(Entre(nombre)),
                           "por que ya existe.");
            return;
        }
        // fallos_ goes to the write, as it does to every other write of this dialog.
        if (AnadirRegistro(fichero, NuevoRegistro(nombre, clave), fallos_)) {
            MostrarMensaje("Alta correcta del usuario: " + Desde1252(Entre(nombre)));
            VaciarCampos();
        } else {
            MostrarMensaje(CabeceraAtencion(), "Error en el alta de usuario");
        }
    });
}

// Conditions are checked in this order: administrator, existence, administrator password. Only the
// first one that fails is named, so deleting the administrator with a wrong password reports the
// administrator reason.
void TfrmGestionUsuarios::BajaUsuario(const QByteArray& nombre, const QByteArray& claveAdministrador)
{
    Informando(mensajes_, [&] {
        const QString fichero = FicheroUsuarios();
        const char* motivo = nullptr;
        if (EsAdministrador(fichero, nombre))
            motivo = "por ser el administrador.";
        else if (!ExisteUsuario(fichero, nombre))
            motivo = "por que no existe.";
        else if (!EsClaveAdministrador(fichero, claveAdministrador))
            motivo = "la clave es incorrecta.";
        if (motivo) {
            MostrarMensaje(CabeceraAtencion(), "No puede darse de baja el usuario:", Desde1252(Entre(nombre)), motivo);
            return;
        }
        const ResultadoReescritura r = BorrarUsuario(fichero, nombre, fallos_);
        MensajesDeReescritura(mensajes_, r);
        // Any result other than Hecha stops here, so no file of the user is deleted after a failed
        // rewrite.
        if (r != ResultadoReescritura::Hecha) {
            MostrarMensaje("Error realizando la baja");
            return;
        }
        MostrarMensaje("Baja realizada correctamente");
        // The option is read now rather than at construction, so it matches what the checkbox last
        // saved.
        if (LeerProgresoPorAlumno(opciones_)) {
            // The user's own progress goes with the user, and the administrator is told.
            const QString propio = RutaProgresoAlumno(instalacion_, nombre, QFileInfo(configuracionPropia_).fileName());
            // Never the installation's own file, even when the user's progress path leads to it.
            if (EsConfiguracionPropia(propio))
                return;
            // A missing file is not an error and stays silent (ENOENT); any other unlink failure
            // is reported by user name.
            if (::unlink(QFile::encodeName(propio).constData()) == 0)
                MostrarMensaje("Se ha borrado el fichero de progreso del usuario:", QDir::toNativeSeparators(propio));
            else if (errno != ENOENT)
                MostrarMensaje("Error borrando el fichero de configuración del usuario:", Desde1252(nombre));
            return;
        }
        // A name that would reach outside the installation names no file of
        // it, and the installation's own settings file is nobody's to delete.
        const QString cfg = RutaConfiguracionUsuario(instalacion_, nombre);
        if (cfg.isEmpty() || EsConfiguracionPropia(cfg))
            return;
        // In this branch a successful delete is silent; only a failure other than ENOENT is told.
        if (::unlink(QFile::encodeName(cfg).constData()) != 0 && errno != ENOENT)
            MostrarMensaje("Error borrando el fichero de configuración del usuario:", Desde1252(nombre));
    });
}

void TfrmGestionUsuarios::ModificarUsuario(const QByteArray& nombre, const QByteArray& clave,
                                           const QByteArray& claveNueva)
{
    // Checks existence, then the current password. The rewrite's own messages come before the
    // final verdict line.
    Informando(mensajes_, [&] {
        const QString fichero = FicheroUsuarios();
        const char* motivo = nullptr;
        if (!ExisteUsuario(fichero, nombre))
            motivo = "por que no existe.";
        else if (!ClaveCorrecta(fichero, nombre, clave))
            motivo = "la clave es incorrecta.";
        if (motivo) {
            MostrarMensaje(CabeceraAtencion(), "No puede modificarse el usuario:", Desde1252(Entre(nombre)), motivo);
            return;
        }
        const ResultadoReescritura r = CambiarClave(fichero, nombre, claveNueva, fallos_);
        MensajesDeReescritura(mensajes_, r);
        MostrarMensaje(r == ResultadoReescritura::Hecha ? "Modificación realizada correctamente"
                                                        : "Error realizando la modificación");
    });
}

// Acts only after the confirmation dialog is accepted. It removes the installation directory's
// .cfg files, hidden and system ones included, except the installation's own settings file, then
// creates the users file anew and says so.
void TfrmGestionUsuarios::btnInicializarClick()
{
    TfrmBorrarTodo frmBorrarTodo(this);
    if (frmBorrarTodo.exec() != QDialog::Accepted)
        return;
    Informando(mensajes_, [&] {
        const QDir directorio(instalacion_);
        const auto ficheros = directorio.entryInfoList({QStringLiteral("*.cfg")},
                                                       QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& f : ficheros)
            if (!EsConfiguracionPropia(f.filePath()))
                QFile::remove(f.filePath()); // a file that stays is no reason to stop
        // Runs after the removals whether or not each one succeeded.
        CrearFicheroUsuarios(FicheroUsuarios(), fallos_);
        MostrarMensaje("Se han borrado todos los usuarios...");
    });
}

void TfrmGestionUsuarios::btnListadoClick()
{
    Informando(mensajes_, [&] {
        // DirectorioListados picks the directory for the listing; the same directory is used for
        // the write and the message.
        const QString dir = DirectorioListados(programa_, documentos_, QStringLiteral("ListadoUsuarios.txt"));
        EscribirListadoUsuarios(FicheroUsuarios(), dir + QStringLiteral("ListadoUsuarios.txt"), fallos_);
        // Away from the program, the whole path (spelt as the program's code
        // page holds it): the learner would not find it.
        const QString ruta = QDir::toNativeSeparators(dir + QStringLiteral("ListadoUsuarios.txt"));
        // Gives only the bare name when the listing went to the program directory, for example
        // ListadoUsuarios.txt; anywhere else, the full path with native separators.
        MostrarMensaje("Listado de usuarios enviado al fichero:",
                       dir == programa_ ? QStringLiteral("ListadoUsuarios.txt") : Desde1252(A1252(ruta)));
    });
}

// Saves the option at once. setChecked does not emit clicked, so resetting the box on failure does
// not run this handler again.
void TfrmGestionUsuarios::chkProgresoPropioClick(bool activo)
{
    try {
        GuardarProgresoPorAlumno(opciones_, activo, fallos_);
    } catch (const ErrorFichero& e) {
        chkProgresoPropio->setChecked(!activo); // the option is what the file says
        MostrarError(mensajes_, e.texto());
    }
}

// Builds one row per user with the completed exercises per unit, from each user's own file or from
// the shared one as the option reads now. It writes the rows as a CSV file and shows the same rows
// in a grid.
void TfrmGestionUsuarios::btnProgresoClaseClick()
{
    Informando(mensajes_, [&] {
        const bool porAlumno = LeerProgresoPorAlumno(opciones_);
        int unidades = 0;
        // Counts consecutive units from 1 that have exercises, up to kUnidades. If units 1 to 3
        // have them and unit 4 does not, unidades is 3 whatever later units hold.
        while (unidades < kUnidades && UnidadTieneEjercicios(unidades + 1, kLecciones))
            ++unidades;
        // One row per user, in the order of the users file.
        QList<FilaClase> filas;
        QSet<QByteArray> vistos;
        // The callback always returns false, so the search never stops early and every record is
        // seen.
        BuscarRegistro(FicheroUsuarios(), [&](const RegistroUsuario& r) {
            // A name repeated in the file keeps the place of its first record and gets a single
            // row.
            if (!vistos.contains(r.NombreUsuario())) {
                vistos.insert(r.NombreUsuario());
                filas << FilaClase{r.NombreUsuario(), {}, {}};
            }
            return false;
        });
        // Without per-user progress every row shares the installation's file, which is read once
        // here.
        const QList<int> compartidos = porAlumno ? QList<int>() : CompletadosDe(configuracionPropia_, unidades);
        for (FilaClase& f : filas) {
            // Each user's path is built from the installation, the user name and the file name of
            // the installation's own settings file.
            f.completados = porAlumno ? CompletadosDe(RutaProgresoAlumno(instalacion_, f.nombre,
                                                                         QFileInfo(configuracionPropia_).fileName()),
                                                      unidades)
                                      : compartidos;
            // Without resumen_ the summary fields keep their default values.
            if (resumen_)
                f.resumen = resumen_(Desde1252(f.nombre));
        }
        // Uses the documents directory when one is given, else the program directory.
        const QString dir = documentos_.isEmpty() ? programa_ : documentos_;
        QDir().mkpath(dir); // a failure shows when the table is written
        const QString ruta = dir + QStringLiteral("ProgresoClase.csv");
        OpcionesEscritura opciones;
        opciones.que = QStringLiteral("la tabla de la clase");
        opciones.fallos = fallos_;
        // The CSV text comes from TablaClase and the grid cells from CeldasClase, both built from
        // the same rows and unit count.
        EscribirFicheroAtomico(ruta, TablaClase(filas, porAlumno, unidades), opciones);
        // The notice about shared progress appears only in shared mode, both in the message and
        // under the grid.
        const QString aviso = porAlumno ? QString() : AvisoProgresoCompartido();
        MostrarMensaje("Progreso de la clase enviado al fichero:", QDir::toNativeSeparators(ruta), aviso);
        MostrarTablaClase(this, CeldasClase(filas, porAlumno, unidades), aviso);
    });
}

void TfrmGestionUsuarios::keyPressEvent(QKeyEvent* e)
{
    // No button answers Enter or Escape; "&Terminar" closes.
    if (EsTeclaDeDialogo(e))
        return;
    // Every key other than Enter and Escape gets QDialog's usual handling.
    QDialog::keyPressEvent(e);
}

} // namespace teclavia
