// Shared helpers: Windows-1252 text, message joining, file names and the
// places of the program's files.
#include "common/Mensajes.h"
#include "common/EscrituraAtomica.h"
#include "common/ErrorFichero.h"
#include "common/Rutas.h"
#include "common/Texto1252.h"
#include "ayuda/AyudaFicheros.h"
#include "users/DatosConfiguracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace teclavia;

class Comun : public QObject {
    Q_OBJECT
private slots:
    void ida_y_vuelta_1252();
    void caracteresQueNoCaben();
    void unirMensaje_data();
    void unirMensaje();
    void nombreDelFicheroDeConfiguracion_data();
    void nombreDelFicheroDeConfiguracion();
    void registroPorDefecto();
    void directorioDeDatos_data();
    void directorioDeDatos();
    void directorioDeListados_data();
    void directorioDeListados();
    void listadosNuncaEnUnDirectorioDelSistema_data();
    void listadosNuncaEnUnDirectorioDelSistema();
    void escrituraNoSigueEnlacesAjenos();
};

void Comun::ida_y_vuelta_1252()
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos += char(b);
    // All 256 byte values go to text and back unchanged, so no two bytes collapse into one
    // character.
    QCOMPARE(A1252(Desde1252(todos)), todos);
    QCOMPARE(Desde1252(QByteArray("\x80\xF1\xAB\x93")), QStringLiteral("€ñ«“"));
}

void Comun::caracteresQueNoCaben()
{
    bool completo = true;
    // The ñ becomes its single byte, the check mark, which has no byte, becomes '?', and completo
    // is cleared to report the loss.
    QCOMPARE(A1252(QStringLiteral("año ✓"), &completo), QByteArray("a\xF1o ?"));
    QVERIFY(!completo);
    // U+20AC is accepted although it lies above 0xFF, while U+0100 is not, so fitting is not a
    // plain range test.
    QVERIFY(CabeEn1252(QChar(0x20AC)));
    QVERIFY(!CabeEn1252(QChar(0x0100)));
}

void Comun::unirMensaje_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("mensaje");
    // Empty pieces are dropped instead of leaving blank gaps, and the rest are joined by two
    // carriage returns. With a and b in slots 1 and 3 the result is a\r\rb; five empty pieces give
    // an empty string.
    QTest::newRow("all empty") << QStringList{"", "", "", "", ""} << QString();
    QTest::newRow("one") << QStringList{"a", "", "", "", ""} << QStringLiteral("a");
    QTest::newRow("gaps skipped") << QStringList{"", "a", "", "b", ""} << QStringLiteral("a\r\rb");
    QTest::newRow("five") << QStringList{"1", "2", "3", "4", "5"} << QStringLiteral("1\r\r2\r\r3\r\r4\r\r5");
}

void Comun::unirMensaje()
{
    QFETCH(QStringList, textos);
    QFETCH(QString, mensaje);
    QCOMPARE(UnirMensaje(textos[0], textos[1], textos[2], textos[3], textos[4]), mensaje);
}

void Comun::nombreDelFicheroDeConfiguracion_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("cfg");
    // Only the file name is kept and its last suffix becomes cfg, or cfg is added when there is
    // none. tutor.v2.bin keeps v2 and gives tutor.v2.cfg.
    QTest::newRow("no extension") << "/usr/bin/teclavia" << "teclavia.cfg";
    QTest::newRow("exe") << "C:/x/tutor.exe" << "tutor.cfg";
    QTest::newRow("two dots") << "tutor.v2.bin" << "tutor.v2.cfg";
}

void Comun::nombreDelFicheroDeConfiguracion()
{
    QFETCH(QString, programa);
    QFETCH(QString, cfg);
    QCOMPARE(NombreFicheroConfiguracion(programa), cfg);
}

void Comun::registroPorDefecto()
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    // The record is checked as raw bytes, so these offsets pin its layout: 3936 bytes,
    // little-endian, with only bytes 0 and 56 set by the defaults.
    const auto* b = reinterpret_cast<const unsigned char*>(&d);
    QCOMPARE(int(b[0]), 1);
    QCOMPARE(int(b[56]), 1); // TamanoLetra, little-endian
    for (int i = 1; i < 3936; ++i)
        if (i != 56)
            QCOMPARE(int(b[i]), 0);
    // Attempts(7, 12, 15) are the last two bytes; they wrap at 65535.
    d.Intentos(7, 12, 15) = 65535;
    // Attempt counters are 16 bits wide, so 65535 plus one wraps to 0 instead of staying at the
    // top.
    d.SumarIntento(7, 12, 15);
    QCOMPARE(d.Intentos(7, 12, 15), 0);
    d.Intentos(7, 12, 15) = 0x0102;
    QCOMPARE(int(b[3934]), 2);
    QCOMPARE(int(b[3935]), 1);
    d.Completado(1, 1, 1) = 1;
    QCOMPARE(int(b[156]), 1);
    d.Completado(7, 12, 15) = 1;
    // Bytes 156 and 1415 are 1259 apart, which is 7·12·15 − 1, so one byte per triple fits. 1260
    // two-byte counters ending at 3935 would start at 1416, just after them.
    QCOMPARE(int(b[1415]), 1);
    // Reserved bytes outlive the defaults.
    d.Reservado2[0] = 0x55;
    // A second run of the defaults must leave byte 2 at 0x55, because the defaults set their own
    // fields rather than clearing the whole record.
    PonerConfiguracionPorDefecto(d);
    QCOMPARE(int(b[2]), 0x55);
}

void Comun::directorioDeDatos_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("datos");
    QTest::newRow("system") << "/usr/bin/" << "/usr/share/teclavia/";
    QTest::newRow("local prefix") << "/usr/local/bin/" << "/usr/local/share/teclavia/";
    QTest::newRow("no trailing separator") << "/opt/teclavia/bin" << "/opt/teclavia/share/teclavia/";
}

void Comun::directorioDeDatos()
{
    QFETCH(QString, programa);
    QFETCH(QString, datos);
    QCOMPARE(DirectorioDatos(programa), datos);
}

void Comun::directorioDeListados_data()
{
    QTest::addColumn<bool>("programaEscribible");
    QTest::addColumn<bool>("conDocumentos");
    QTest::addColumn<int>("plantado"); // under the listing's name: 0 nothing, 1 another user's link,
                                       // 2 another user's file in a sticky folder, 3 the learner's own link
    QTest::addColumn<int>("respuesta"); // 10: the program's directory; 11: the documents folder, made there
    // The program's directory wins while it is writable and nothing foreign sits under the name.
    // Otherwise the documents folder is used, unless none is known.
    QTest::newRow("writable program directory") << true << true << 0 << 10;
    QTest::newRow("read-only program directory") << false << true << 0 << 11;
    QTest::newRow("read-only, no documents folder known") << false << false << 0 << 10;
    QTest::newRow("another user's link under the name") << true << true << 1 << 11;
    QTest::newRow("another user's file, sticky folder") << true << true << 2 << 11;
    QTest::newRow("the learner's own link") << true << true << 3 << 10;
}

// As an ordinary user: root may write anywhere.
void Comun::directorioDeListados()
{
    QFETCH(bool, programaEscribible);
    QFETCH(bool, conDocumentos);
    QFETCH(int, plantado);
    QFETCH(int, respuesta);
    QTemporaryDir base;
    // In Qt's permission flags, 0x7755 lets others read and enter, so the child running as nobody
    // can reach both subdirectories.
    QVERIFY(QFile::setPermissions(base.path(), QFileDevice::Permissions(0x7755)));
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("programa")));
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("casa")));
    const QString programa = base.filePath(QStringLiteral("programa/"));
    // casa goes to that user because the documents folder, two levels below it, must be created
    // from inside the child.
    QVERIFY(pruebas::DarANadie(base.filePath(QStringLiteral("casa"))));
    if (programaEscribible)
        QVERIFY(pruebas::DarANadie(programa));
    else
        QVERIFY(QFile::setPermissions(programa, QFileDevice::Permissions(0x5555)));
    const QString nombre = QStringLiteral("Estad\u00EDsticas.txt");
    const QByteArray plantadoEn = QFile::encodeName(programa + nombre);
    const QString victima = base.filePath(QStringLiteral("casa/.bashrc"));
    if (plantado == 1 || plantado == 3) {
        QVERIFY(pruebas::EscribirFichero(victima, "del alumno"));
        QVERIFY(QFile::link(victima, programa + nombre));
        // Row 1 gives the link to uid 12345, a stranger. Row 3 gives it to the child's own uid:
        // the current one, or 65534 under root. lchown changes the link itself, not its target.
        const uid_t dueno = plantado == 1 ? 12345 : (geteuid() == 0 ? 65534 : geteuid());
        QCOMPARE(::lchown(plantadoEn.constData(), dueno, dueno), 0);
    } else if (plantado == 2) {
        // In a world-writable sticky folder anyone may add names, so another user's file found
        // under the listing's name must not be written over.
        QCOMPARE(::chmod(QFile::encodeName(programa).constData(), 01777), 0);
        QVERIFY(pruebas::EscribirFichero(programa + nombre, "de otro"));
        QCOMPARE(::chown(plantadoEn.constData(), 12345, 12345), 0);
    }
    // A documents folder that does not exist yet, two levels down.
    const QString documentos = conDocumentos ? base.filePath(QStringLiteral("casa/Mis documentos/Listados/")) : QString();
    // Only the exit status crosses back from the child, so the chosen directory is encoded as 10,
    // 11 or 12.
    const int estado = pruebas::ComoNadie([&] {
        const QString dir = DirectorioListados(programa, documentos, nombre);
        if (dir == programa)
            return 10;
        // An answer of 11 needs the folder to exist afterwards, so DirectorioListados must create
        // both missing levels.
        return dir == documentos && QFileInfo(documentos).isDir() ? 11 : 12; // 12: anything else
    });
    // Owner access is restored before comparing, since a failed QCOMPARE returns at once and
    // QTemporaryDir could not then empty a read-only directory.
    QFile::setPermissions(programa, QFileDevice::Permissions(0x7700));
    QCOMPARE(estado, respuesta);
}

// An installed program's directory belongs to the system: the listings go
// to the documents folder even for root, who could write there.
void Comun::listadosNuncaEnUnDirectorioDelSistema_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<bool>("delSistema");
    QTest::newRow("/usr/bin") << QStringLiteral("/usr/bin/") << true;
    QTest::newRow("/usr/local/bin") << QStringLiteral("/usr/local/bin/") << true;
    // The dots are resolved before matching, so /tmp/../opt counts as /opt.
    QTest::newRow("/opt, through dots") << QStringLiteral("/tmp/../opt/teclavia/bin/") << true;
    QTest::newRow("a build directory") << QDir::tempPath() + QStringLiteral("/construccion/") << false;
}

void Comun::listadosNuncaEnUnDirectorioDelSistema()
{
    QFETCH(QString, programa);
    QFETCH(bool, delSistema);
    QCOMPARE(DirectorioDelSistema(programa), delSistema);
    QTemporaryDir casa;
    const QString documentos = casa.filePath(QStringLiteral("Documentos/"));
    // Only system directories have a fixed answer here. For a build directory the choice depends
    // on whether it can be written, which the previous test covers.
    if (delSistema)
        QCOMPARE(DirectorioListados(programa, documentos, QStringLiteral("ListadoUsuarios.txt")), documentos);
}

// Writing through another user's link, or over another user's file in a
// folder anyone may add names to, is refused even for root.
void Comun::escrituraNoSigueEnlacesAjenos()
{
    QTemporaryDir dir;
    // 01777 makes the directory world-writable and sticky, the setting in which other users' names
    // are neither followed nor replaced.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString victima = dir.filePath(QStringLiteral("victima"));
    QVERIFY(pruebas::EscribirFichero(victima, "intacto"));
    const QString enlace = dir.filePath(QStringLiteral("enlace.txt"));
    QVERIFY(QFile::link(victima, enlace));
    // lchown gives the link itself, not the file it names, to uid 12345. Handing a file to another
    // user needs privilege.
    QCOMPARE(::lchown(QFile::encodeName(enlace).constData(), 12345, 12345), 0);
    const QString ajeno = dir.filePath(QStringLiteral("ajeno.txt"));
    QVERIFY(pruebas::EscribirFichero(ajeno, "de otro"));
    QCOMPARE(::chown(QFile::encodeName(ajeno).constData(), 12345, 12345), 0);
    OpcionesEscritura opciones;
    opciones.que = QStringLiteral("la prueba");
    for (const QString& ruta : {enlace, ajeno}) {
        try {
            EscribirFicheroAtomico(ruta, "nuevo", opciones);
            QFAIL(qPrintable(ruta + QStringLiteral(" was written")));
        } catch (const ErrorFichero& e) {
            QVERIFY2(e.texto().startsWith(QStringLiteral("No se ha podido guardar la prueba en ")), qPrintable(e.texto()));
        }
    }
    // Neither the named file nor the stranger's file changed, and the link was not swapped for a
    // regular file.
    QCOMPARE(pruebas::LeerFichero(victima), QByteArray("intacto"));
    QCOMPARE(pruebas::LeerFichero(ajeno), QByteArray("de otro"));
    QVERIFY(QFileInfo(enlace).isSymLink());
}

QTEST_GUILESS_MAIN(Comun)
#include "tst_common.moc"
