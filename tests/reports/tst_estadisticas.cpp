// The statistics listing from the window: the file it writes beside the
// program (replaced, never appended, never left half written) or, when the
// program's directory is not the learner's to write, in the documents
// folder, the notice shown while it is written, and the failures it reports.
#include "common/MostrarMensaje.h"
#include "common/Texto1252.h"
#include "ayuda/AyudaVentanas.h"
#include "lessons/Catalogo.h"
#include "reports/Estadisticas.h"
#include "reports/TfrmAviso.h"
#include "common/ErrorFichero.h"
#include "users/FicheroConfiguracion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

using namespace teclavia;
using namespace pruebas;

namespace {

// What the notice looked like when the file was about to be created.
struct Observacion {
    // These defaults make each check in avisoVisibleMientrasSeEscribe fail when no notice was
    // found: vista and expuesta start false, while modal and hayModal start true.
    bool vista = false, expuesta = false, modal = true, hayModal = true;
    QString texto, titulo;
    QSize ventana, imagen;
    bool transparente = false;
};
Observacion observado;
// Names the step the hook makes fail. While it is null, every step gets 0.
const char* pasoQueFalla = nullptr;
int numeroQueFalla = 0; // the system's answer at that step
// Installed as v->fallos by init. It receives each named step ("crear", "escribir", "renombrar" in
// the data rows) and returns 0, or numeroQueFalla when the name equals pasoQueFalla. This is how
// falloSeInformaYSigue injects EACCES or ENOSPC at one chosen step.
int Observar(const char* paso)
{
    // The snapshot is taken only at "crear", just before the file is made. observado is cleared
    // first, so a missing notice leaves the defaults behind.
    if (qstrcmp(paso, "crear") == 0) {
        observado = {};
        for (QWidget* v : QApplication::topLevelWidgets())
            if (auto* aviso = qobject_cast<TfrmAviso*>(v)) {
                observado.vista = aviso->isVisible();
                // Being visible does not prove the notice reached the screen. The native window
                // must also exist and be exposed.
                observado.expuesta = aviso->windowHandle() && aviso->windowHandle()->isExposed();
                observado.modal = aviso->isModal();
                // This asks the whole application, not just the notice. The check therefore fails
                // if any modal window is up while the file is written.
                observado.hayModal = QApplication::activeModalWidget() != nullptr;
                observado.texto = aviso->findChild<QLabel*>(QStringLiteral("lblAviso"))->text();
                observado.titulo = aviso->windowTitle();
                observado.ventana = aviso->size();
                const QImage dibujo = aviso->findChild<QLabel*>(QStringLiteral("imgAviso"))->pixmap().toImage();
                observado.imagen = dibujo.size();
                // Both parts must hold: the image has an alpha channel, and its top-left pixel is
                // fully transparent.
                observado.transparente = dibujo.hasAlphaChannel() && dibujo.pixelColor(0, 0).alpha() == 0;
            }
    }
    // The names are compared by content with qstrcmp, so the pointer in pasoQueFalla need not be
    // the caller's own string.
    return pasoQueFalla && qstrcmp(paso, pasoQueFalla) == 0 ? numeroQueFalla : 0;
}
// allWidgets also counts notices that are hidden but not yet deleted. A result of 0 therefore
// means the notice was destroyed, not merely hidden.
int AvisosVivos()
{
    int n = 0;
    for (QWidget* v : QApplication::allWidgets())
        n += qobject_cast<TfrmAviso*>(v) != nullptr;
    return n;
}
} // namespace

class Estadisticas : public QObject, pruebas::ConVentana {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ficheroJuntoAlPrograma();
    void avisoVisibleMientrasSeEscribe();
    void seSustituyeNoSeAnade();
    void tambienDuranteUnEjercicio();
    void falloSeInformaYSigue_data();
    void falloSeInformaYSigue();
    void directorioDeSoloLectura();
    void enDocumentosSiElProgramaNoEsEscribible();

private:
    // This is where the window is expected to write when the program's directory is writable.
    QString Ruta() const { return v->programa.filePath(QStringLiteral("Estad\u00EDsticas.txt")); }
};

void Estadisticas::init()
{
    QVERIFY(Abrir());
    observado = {};
    // Each test starts with the hook in place and no step set to fail.
    v->fallos = &Observar;
}

void Estadisticas::cleanup()
{
    // A data row whose check failed returns before clearing this itself. Clearing it here keeps
    // the injected failure from reaching the next test.
    pasoQueFalla = nullptr;
    Cerrar();
}

void Estadisticas::ficheroJuntoAlPrograma()
{
    DatosConfiguracion d = DatosPorDefecto();
    d.Intentos(1, 1, 1) = 3;
    // 65535 is the largest value that fits in the count's 16 bits.
    d.Intentos(3, 2, 14) = 65535;
    d.Intentos(7, 12, 15) = 9; // no exercise there: never listed
    v->Crear(d);
    // w is read again from v->w after Crear, which builds the window anew.
    w = v->w.get();
    // Success says nothing: the notice while writing, and no box after it.
    QCOMPARE(DialogosDurante([&] { Orden(*w, "menuEstadisticas"); }),
             QStringList{QStringLiteral("teclavia::TfrmAviso: Atenci\u00F3n")});
    QVERIFY(QFile::exists(Ruta()));
    const QByteArray f = LeerFichero(Ruta());
    // Each line, header included, is 36 characters plus CR LF, which makes 38. There are 512
    // lines: the header and 511 exercises. So the file is 38 × 512 = 19456 bytes.
    QCOMPARE(f.size(), 38 * 512);
    QVERIFY(f.startsWith("Unidad  Lecci\xF3n  Ejercicio  Intentos\r\n"
                         "     1        1          1         3\r\n"
                         "     1        1          2         0\r\n"));
    QVERIFY(f.contains("\r\n     3        2         14     65535\r\n"));
    QCOMPARE(f.count("\r\n"), 512);
    // Equal counts of CR LF and LF mean there is no bare LF anywhere.
    QCOMPARE(f.count('\n'), 512);
    // The window writes exactly what the pure function produces for its own record.
    QCOMPARE(f, ContenidoEstadisticas(w->practica().Registro(), kUnidades, kLecciones));
    // The program directory holds only the listing, with no temporary or backup file left over.
    QCOMPARE(QDir(v->programa.path()).entryList(QDir::Files), QStringList{QStringLiteral("Estad\u00EDsticas.txt")});
    QVERIFY(QDir(v->documentos.path()).isEmpty());
    QCOMPARE(AvisosVivos(), 0);
}

void Estadisticas::avisoVisibleMientrasSeEscribe()
{
    Orden(*w, "menuEstadisticas");
    QVERIFY(observado.vista);
    QVERIFY(observado.expuesta);
    QVERIFY(!observado.modal);
    QVERIFY(!observado.hayModal);
    QCOMPARE(observado.titulo, QStringLiteral("Atenci\u00F3n"));
    // The values checked here were captured by Observar at the "crear" step, not after the command
    // ended.
    QCOMPARE(observado.ventana, QSize(392, 112));
    QCOMPARE(observado.imagen, QSize(67, 61)); // the built-in warning sign
    QVERIFY(observado.transparente);
    QCOMPARE(observado.texto, QStringLiteral("Espere un momento mientras se crea \n\nel fichero con las estad\u00EDsticas. . ."));
    QCOMPARE(AvisosVivos(), 0);
}

void Estadisticas::seSustituyeNoSeAnade()
{
    // The 40000 bytes are more than the 19456-byte listing. Appending, or overwriting without
    // truncating, would both leave a larger file.
    QVERIFY(EscribirFichero(Ruta(), QByteArray(40000, 'x')));
    Orden(*w, "menuEstadisticas");
    const QByteArray primera = LeerFichero(Ruta());
    QCOMPARE(primera.size(), 38 * 512);
    QVERIFY(primera.startsWith("Unidad"));
    DatosConfiguracion d = DatosPorDefecto();
    d.Intentos(1, 1, 1) = 7;
    // The window is re-entered with the count of 1.1.1 raised to 7. The second listing must show
    // the new value in place of the old one.
    EntrarConDatos(*v, d);
    Orden(*w, "menuEstadisticas");
    const QByteArray segunda = LeerFichero(Ruta());
    QCOMPARE(segunda.size(), 38 * 512);
    QVERIFY(segunda.startsWith(CabeceraEstadisticas() + "\r\n     1        1          1         7\r\n"));
}

void Estadisticas::tambienDuranteUnEjercicio()
{
    // F6 starts an exercise, as the next check confirms. F8 then asks for the listing without
    // ending it.
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(w->practica().EjercicioEnCurso());
    QTest::keyClick(w, Qt::Key_F8);
    QCOMPARE(LeerFichero(Ruta()).size(), 38 * 512);
    QVERIFY(w->practica().EjercicioEnCurso());
    QVERIFY(observado.vista);
}

void Estadisticas::falloSeInformaYSigue_data()
{
    QTest::addColumn<QByteArray>("paso");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texto");
    // arg("%1", reason) fills %1 with the literal text "%1" and %2 with the reason in a single
    // pass. The path is then put in at the start of the test function.
    const QString texto = QStringLiteral("No se ha podido guardar las estadísticas en %1: %2. El fichero anterior se conserva.");
    QTest::newRow("file not creatable") << QByteArray("crear") << EACCES << texto.arg("%1", "permiso denegado");
    QTest::newRow("disk full") << QByteArray("escribir") << ENOSPC << texto.arg("%1", "no queda espacio en el disco");
    QTest::newRow("rename refused") << QByteArray("renombrar") << EACCES << texto.arg("%1", "permiso denegado");
}

void Estadisticas::falloSeInformaYSigue()
{
    QFETCH(QByteArray, paso);
    QFETCH(int, numero);
    QFETCH(QString, texto);
    texto = texto.arg(Ruta());
    const QByteArray antes("an older listing\r\n");
    QVERIFY(EscribirFichero(Ruta(), antes));
    // A static keeps the bytes alive after paso goes out of scope. pasoQueFalla still points to
    // them until cleanup clears it.
    static QByteArray pasoActual;
    pasoActual = paso;
    pasoQueFalla = pasoActual.constData();
    numeroQueFalla = numero;
    QString visto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // This starts at -1, so the check below fails if no error box ever appeared.
    int avisosAlInformar = -1;
    // The callback records the box while it is up, then accepts it so that Orden can return.
    CuandoHayaModal([&](QWidget* m) {
        auto* caja = qobject_cast<QMessageBox*>(m);
        QVERIFY(caja);
        visto = caja->text();
        icono = caja->icon();
        avisosAlInformar = AvisosVivos();
        caja->accept();
    });
    Orden(*w, "menuEstadisticas");
    QCOMPARE(visto, texto);
    QCOMPARE(icono, QMessageBox::Critical);
    QCOMPARE(avisosAlInformar, 0); // the notice is gone before the error shows
    // For each failing step the old content stays byte for byte, and no temporary file remains
    // beside it.
    QCOMPARE(LeerFichero(Ruta()), antes);
    QCOMPARE(QDir(v->programa.path()).entryList(QDir::Files), QStringList{QStringLiteral("Estad\u00EDsticas.txt")});
    QVERIFY(w->isVisible());
    // The program goes on: the next listing works.
    pasoQueFalla = nullptr;
    Orden(*w, "menuEstadisticas");
    QCOMPARE(LeerFichero(Ruta()).size(), 38 * 512);
}

// Permissions bind only ordinary users: the write runs in a child process
// that has given up root, against a directory it may not write.
void Estadisticas::directorioDeSoloLectura()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(NombreFicheroEstadisticas());
    const QByteArray antes("an older listing\r\n");
    QVERIFY(EscribirFichero(ruta, antes));
    // Only the directory loses write permission, and the existing file keeps its own bits. Other
    // users keep read and search rights, so the unprivileged child can still reach the path.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    QString texto;
    // The lambda runs in the child. The test expects estado 1 instead of the lambda's 0, and texto
    // must carry the reported message.
    const int estado = ComoNadie(
        [&] {
            EscribirFicheroEntero(ruta, ContenidoEstadisticas(DatosConfiguracion{}, kUnidades, kLecciones));
            return 0; // written: the directory was not read-only after all
        },
        &texto);
    // Owner write is put back before any check. A failing QCOMPARE returns at once and would
    // otherwise leave a directory QTemporaryDir cannot remove.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(estado, 1);
    QCOMPARE(texto, QStringLiteral("No se ha podido guardar las estadísticas en %1: permiso denegado. "
                                   "El fichero anterior se conserva.").arg(ruta));
    QCOMPARE(LeerFichero(ruta), antes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A system install: the learner may not write beside the program. The
// listing goes to the documents folder and a message says where.
void Estadisticas::enDocumentosSiElProgramaNoEsEscribible()
{
    // A documents folder that does not exist yet.
    const QString documentos = v->documentos.filePath(QStringLiteral("Documentos"));
    RutasPrograma rutas = v->Rutas();
    // The trailing slash matches the form rutas.documentos is given in. The folder does not exist
    // yet, so the window must create it.
    rutas.documentos = documentos + QLatin1Char('/');
    // The lambda has no capture, so it reaches the list through a static.
    static QStringList mensajes;
    v->mensajes = [](const QString& t) { mensajes << t; };
    DatosConfiguracion d = DatosPorDefecto();
    d.Intentos(1, 1, 1) = 4;
    // The window is destroyed and rebuilt so that it takes the changed rutas and the configuration
    // just written.
    v->w.reset();
    EscribirConfiguracion(v->RutaConfiguracion(), d);
    v->w = std::make_unique<TfrmTeclavia>(v->ServiciosDePrueba(), rutas);
    w = v->w.get();
    // The unprivileged child must be able to create Documentos inside this folder.
    QVERIFY(DarANadie(v->documentos.path()));
    // In Qt's flag layout, 0x5555 grants read and execute to owner, user, group and others, and
    // write to no one.
    QVERIFY(QFile::setPermissions(v->programa.path(), QFileDevice::Permissions(0x5555)));
    const QString esperado = QStringLiteral("Estad\u00EDsticas enviadas al fichero:\n\n") + documentos +
                             QStringLiteral("/Estad\u00EDsticas.txt");
    // The command runs in the child process, whose memory the parent does not see. The comparison
    // is made there, and its result comes back as the exit status: 0 for the expected single
    // message, 2 otherwise.
    const int estado = ComoNadie([&] {
        Orden(*w, "menuEstadisticas");
        if (mensajes != QStringList{esperado})
            qWarning() << "messages:" << mensajes;
        return mensajes == QStringList{esperado} ? 0 : 2;
    });
    // 0x7700 gives read, write and execute back to the owner. This is done before the checks so
    // the directory stays removable even if one of them fails.
    QFile::setPermissions(v->programa.path(), QFileDevice::Permissions(0x7700));
    QCOMPARE(estado, 0);
    QCOMPARE(LeerFichero(documentos + QStringLiteral("/Estad\u00EDsticas.txt")),
             ContenidoEstadisticas(w->practica().Registro(), kUnidades, kLecciones));
    // Nothing was left in the program's directory by the refused attempt.
    QVERIFY(QDir(v->programa.path()).isEmpty());
}

QTEST_MAIN(Estadisticas)
#include "tst_estadisticas.moc"
