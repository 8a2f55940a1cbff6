// The atomic writer on its own: what lands on disk, with which permission
// bits, through links, and what a failure leaves (the old file whole, no
// temporary file, a Spanish message naming the file and what was kept).
#include "common/EscrituraAtomica.h"
#include "ayuda/AyudaFicheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <cerrno>

using namespace teclavia;
using namespace pruebas;

namespace {
// Returns the permission bits including setuid, setgid and sticky, or -1 when stat fails. stat
// follows links, so a link reports the mode of the file it names.
int Modo(const QString& ruta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
// Hidden and system entries are listed too, so a leftover temporary file with a leading dot still
// shows up.
QStringList Entradas(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}
// que is the phrase the writer's messages use for what was being saved, which is why they read "la
// prueba".
OpcionesEscritura Opciones(bool soloPropietario = false)
{
    OpcionesEscritura o;
    o.que = QStringLiteral("la prueba");
    o.soloPropietario = soloPropietario;
    return o;
}
} // namespace

class Escritura : public QObject {
    Q_OBJECT
private slots:
    void permisos_data();
    void permisos();
    void enlaces_data();
    void enlaces();
    void fallos_data();
    void fallos();
    void contenidoPorTrozos();
    void anadir_data();
    void anadir();
    void sinSustituir_data();
    void sinSustituir();
};

void Escritura::permisos_data()
{
    QTest::addColumn<int>("antes"); // -1: no file
    QTest::addColumn<bool>("soloPropietario");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<int>("despues");
    // A new file gets 0666 less the umask, or 0600 when soloPropietario is set. An existing file
    // keeps its own bits whatever the umask, and only soloPropietario narrows them.
    QTest::newRow("new, umask 022") << -1 << false << 022 << 0644;
    QTest::newRow("new, umask 000") << -1 << false << 0 << 0666;
    QTest::newRow("new, owner only") << -1 << true << 0 << 0600;
    QTest::newRow("0640 kept") << 0640 << false << 0 << 0640;
    QTest::newRow("0600 kept") << 0600 << false << 022 << 0600;
    QTest::newRow("owner only narrows 0644") << 0644 << true << 022 << 0600;
}

void Escritura::permisos()
{
    QFETCH(int, antes);
    QFETCH(bool, soloPropietario);
    QFETCH(int, mascara);
    QFETCH(int, despues);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    if (antes >= 0) {
        QVERIFY(EscribirFichero(ruta, "viejo"));
        QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), mode_t(antes)), 0);
    }
    // umask is process-wide, so it is set for this one write and put back before any check can
    // return early.
    const mode_t m = ::umask(mode_t(mascara));
    EscribirFicheroAtomico(ruta, "nuevo", Opciones(soloPropietario));
    ::umask(m);
    QCOMPARE(LeerFichero(ruta), QByteArray("nuevo"));
    QCOMPARE(Modo(ruta), despues);
    // A single entry shows the temporary file was renamed into place and none was left behind.
    QCOMPARE(Entradas(dir.path()), QStringList{QStringLiteral("f.txt")});
}

void Escritura::enlaces_data()
{
    QTest::addColumn<bool>("existe"); // the file the link names
    QTest::addColumn<bool>("relativo");
    QTest::newRow("to a file") << true << false;
    QTest::newRow("relative, to a file") << true << true;
    QTest::newRow("to nothing yet") << false << false;
}

void Escritura::enlaces()
{
    QFETCH(bool, existe);
    QFETCH(bool, relativo);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("otra")));
    const QString real = dir.filePath(QStringLiteral("otra/real.txt"));
    if (existe) {
        QVERIFY(EscribirFichero(real, "viejo"));
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    }
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    QVERIFY(QFile::link(relativo ? QStringLiteral("otra/real.txt") : real, ruta));
    // A relative target resolves against the link's directory, not the working one, and comes back
    // absolute.
    QCOMPARE(DestinoFinal(ruta), relativo ? dir.path() + QStringLiteral("/otra/real.txt") : real);
    EscribirFicheroAtomico(ruta, "nuevo", Opciones());
    // The link survives and the file it names gets the new content, keeping its 0640. When that
    // file does not exist yet, the write creates it through the link.
    QVERIFY(QFileInfo(ruta).isSymLink());
    QCOMPARE(LeerFichero(real), QByteArray("nuevo"));
    if (existe)
        QCOMPARE(Modo(real), 0640);
    // Nothing but real.txt remains in the target's directory.
    QCOMPARE(Entradas(dir.filePath(QStringLiteral("otra"))), QStringList{QStringLiteral("real.txt")});
}

void Escritura::fallos_data()
{
    QTest::addColumn<QByteArray>("paso");
    QTest::addColumn<int>("numero"); // what the system answers at that step
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("mensaje");
    // %1 is left open for the path, which is known only inside the test. The closing sentence says
    // whether an old file was kept or none was created.
    const QString guardado = QStringLiteral("No se ha podido guardar la prueba en %1: %2. El fichero anterior se conserva.");
    QTest::newRow("not creatable") << QByteArray("crear") << EACCES << true << guardado.arg("%1", "permiso denegado");
    QTest::newRow("disk full") << QByteArray("escribir") << ENOSPC << true << guardado.arg("%1", "no queda espacio en el disco");
    QTest::newRow("rename refused") << QByteArray("renombrar") << EACCES << true << guardado.arg("%1", "permiso denegado");
    // A producer's own ErrorFichero reaches the caller unchanged, with no path or reason added.
    QTest::newRow("producer fails") << QByteArray("productor") << 0 << true << QStringLiteral("del productor");
    // The sealer's own text does not appear; a failed seal reads as an input/output error.
    QTest::newRow("seal fails") << QByteArray("sello") << 0 << true << guardado.arg("%1", "error de entrada/salida");
    QTest::newRow("new file, disk full") << QByteArray("escribir") << ENOSPC << false
        << QStringLiteral("No se ha podido guardar la prueba en %1: no queda espacio en el disco. No se ha creado el fichero.");
    // No step is made to fail here: a directory already under the name is enough.
    QTest::newRow("a directory in the way") << QByteArray() << 0 << false
        << guardado.arg("%1", "es una carpeta");
}

void Escritura::fallos()
{
    QFETCH(QByteArray, paso);
    QFETCH(int, numero);
    QFETCH(bool, existe);
    QFETCH(QString, mensaje);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    if (existe)
        QVERIFY(EscribirFichero(ruta, "viejo"));
    if (paso.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("f.txt")));
    OpcionesEscritura o = Opciones();
    // The seal step is failed by replacing sellar itself. Every other step except the producer's
    // gets the injector instead.
    if (paso == "sello")
        o.sellar = [](const QString&) { throw ErrorFichero(QStringLiteral("sin sello")); };
    else if (paso != "productor")
        o.fallos = FallarEnPaso(paso, numero);
    QString visto;
    try {
        EscribirFicheroAtomico(ruta, o, [&](SalidaFichero& s) {
            // The failure therefore strikes a temporary file that already holds data.
            s.Escribir(QByteArray(200000, 'n')); // more than one buffer
            if (paso == "productor")
                throw ErrorFichero(QStringLiteral("del productor"));
        });
        QFAIL("no error");
    } catch (const ErrorFichero& e) {
        visto = e.texto();
    }
    // Only templates carrying %1 get the path; the producer's text is compared as it is.
    QCOMPARE(visto, mensaje.contains(QStringLiteral("%1")) ? mensaje.arg(ruta) : mensaje);
    if (existe)
        QCOMPARE(LeerFichero(ruta), QByteArray("viejo"));
    // A failed write leaves no temporary file. A new file is not created, and a directory in the
    // way stays.
    QCOMPARE(Entradas(dir.path()), (existe || paso.isEmpty()) ? QStringList{QStringLiteral("f.txt")} : QStringList{});
}

void Escritura::contenidoPorTrozos()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.bin"));
    QByteArray esperado;
    EscribirFicheroAtomico(ruta, Opciones(), [&](SalidaFichero& s) {
        // 5000 small pieces, each a number followed by a comma, must land whole and in order
        // across the writer's buffering.
        for (int i = 0; i < 5000; ++i) {
            const QByteArray trozo = QByteArray::number(i) + ',';
            esperado += trozo;
            s.Escribir(trozo);
        }
    });
    QCOMPARE(LeerFichero(ruta), esperado);
}

void Escritura::anadir_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<qint64>("unidad");
    QTest::addColumn<int>("numero"); // the system's answer to the write; 0: it goes through
    QTest::addColumn<QByteArray>("despues");
    QTest::addColumn<QString>("mensaje");
    const QString sinCambio = QStringLiteral("No se ha podido añadir la prueba a %1: %2. El fichero no se ha modificado.");
    // unidad is the record size. The 7 bytes abcdefg hold 7 one-byte records, so XYZ follows g.
    // They hold only 2 three-byte records, so the partial g is overwritten, giving abcdefXYZ.
    QTest::newRow("at the end") << true << qint64(1) << 0 << QByteArray("abcdefgXYZ") << QString();
    QTest::newRow("over a partial unit") << true << qint64(3) << 0 << QByteArray("abcdefXYZ") << QString();
    // On a full disk the file still reads abcdefg, the partial record included.
    QTest::newRow("disk full: the file as it was") << true << qint64(3) << ENOSPC << QByteArray("abcdefg")
                                         << sinCambio.arg("%1", "no queda espacio en el disco");
    // A missing file is not created: adding needs an existing file.
    QTest::newRow("no file to add to") << false << qint64(1) << 0 << QByteArray()
                                       << sinCambio.arg("%1", "no existe el fichero o la carpeta");
}

// Records added in place: after the last whole one, synced, the file's
// permission bits kept; a failure leaves the file as it was.
void Escritura::anadir()
{
    QFETCH(bool, existe);
    QFETCH(qint64, unidad);
    QFETCH(int, numero);
    QFETCH(QByteArray, despues);
    QFETCH(QString, mensaje);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.dat"));
    if (existe) {
        QVERIFY(EscribirFichero(ruta, "abcdefg"));
        QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), 0640), 0);
    }
    OpcionesEscritura o = Opciones();
    // numero 0 lets the write go through, so the same setup serves the rows that succeed.
    o.fallos = FallarEnPaso("escribir", numero);
    QString visto;
    try {
        AnadirAFichero(ruta, "XYZ", o, unidad);
    } catch (const ErrorFichero& e) {
        visto = e.texto();
        // A missing file fails at opening, which is reported as Otro rather than Escribir.
        QCOMPARE(e.paso(), existe ? ErrorFichero::Paso::Escribir : ErrorFichero::Paso::Otro);
    }
    QCOMPARE(visto, mensaje.isEmpty() ? QString() : mensaje.arg(ruta));
    QCOMPARE(LeerFichero(ruta), despues);
    if (existe)
        QCOMPARE(Modo(ruta), 0640);
    QCOMPARE(Entradas(dir.path()), existe ? QStringList{QStringLiteral("f.dat")} : QStringList{});
}

void Escritura::sinSustituir_data()
{
    QTest::addColumn<int>("ocupado"); // 0 free, 1 a file, 2 a link to nothing
    QTest::newRow("free name") << 0;
    QTest::newRow("a file there") << 1;
    QTest::newRow("a link planted there") << 2;
}

// A name that must stay free: taken by anything, the write fails with
// EEXIST and touches nothing, the place a link points to included.
void Escritura::sinSustituir()
{
    QFETCH(int, ocupado);
    // A second directory shows whether the write followed the planted link: anything created there
    // would be listed.
    QTemporaryDir dir, otra;
    const QString ruta = dir.filePath(QStringLiteral("f.bak"));
    if (ocupado == 1)
        QVERIFY(EscribirFichero(ruta, "primera"));
    if (ocupado == 2)
        QVERIFY(QFile::link(otra.filePath(QStringLiteral("robada")), ruta));
    OpcionesEscritura o = Opciones();
    o.sinSustituir = true;
    // modoNuevo gives the bits a created file gets, and 0604 is checked below.
    o.modoNuevo = 0604;
    int numero = 0;
    try {
        EscribirFicheroAtomico(ruta, "copia", o);
    } catch (const ErrorFichero& e) {
        numero = e.numero();
        // The refusal comes at the final rename with EEXIST, so whatever holds the name, even a
        // dangling link, is never replaced.
        QCOMPARE(e.paso(), ErrorFichero::Paso::Renombrar);
    }
    QCOMPARE(numero, ocupado ? EEXIST : 0);
    QCOMPARE(Entradas(dir.path()), QStringList{QStringLiteral("f.bak")});
    // The dangling link was not followed: nothing appears where it points.
    QVERIFY(Entradas(otra.path()).isEmpty());
    if (ocupado == 0) {
        QCOMPARE(LeerFichero(ruta), QByteArray("copia"));
        QCOMPARE(Modo(ruta), 0604);
    }
    if (ocupado == 1)
        QCOMPARE(LeerFichero(ruta), QByteArray("primera"));
}

QTEST_MAIN(Escritura)
#include "tst_escritura.moc"
