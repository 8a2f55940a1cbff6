// The users file without windows: the record layout, reading up to the last
// full record, the four questions, adding, deleting and changing records,
// the listing, file permissions, and the faults that must leave the users
// file whole (a failing rename, a read-only directory, a file that cannot
// be taken away).
#include "ayuda/AyudaFicheros.h"
#include "common/ErrorFichero.h"
#include "users/FicheroUsuarios.h"

#include "AyudaUsuarios.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace teclavia;
using namespace pruebas;

namespace {



// The three-record starting file most tests use. The trailing ':a' marks the first entry as
// administrator, as the preguntas rows for that name expect; the other two are plain users.
const QList<QByteArray> kTres = {"tornasolmegav:" CLAVE_ESPERADA ":a", "ana:secreto", "luis:1234"};

} // namespace

// QtTest runs each private slot as a test, calling init before and cleanup after every one, so
// each test starts with a fresh, empty temporary directory. A slot ending in _data supplies the
// rows its namesake is run once per.
class FicheroUsuariosPruebas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void disposicionDelRegistro_data();
    void disposicionDelRegistro();
    void administradorPorDefecto();
    void longitudMayorDeVeinte();
    void preguntas_data();
    void preguntas();
    void registroParcialIgnorado_data();
    void registroParcialIgnorado();
    void primeroQueCoincide();
    void anadirAnadeUnRegistro();
    void anadirTrasUnRegistroParcial();
    void anadirQueFallaDejaElFichero();
    void borrarQuitaTodosLosDelNombre();
    void borrarSinQueQuedeNadieNoToca();
    void cambiarClaveEnTodosLosDelNombre();
    void fallosDeLaReescritura_data();
    void fallosDeLaReescritura();
    void directorioDeSoloLectura_data();
    void directorioDeSoloLectura();
    void ficheroQueNoSePuedeQuitar();
    void ficheroQueFalta();
    void lineasDelListado_data();
    void lineasDelListado();
    void listadoDeTresUsuarios();
    void permisos_data();
    void permisos();
    void noEscribeATravesDeEnlaces_data();
    void noEscribeATravesDeEnlaces();
    void ficheroSinRegistrosCuentaComoQueFalta_data();
    void ficheroSinRegistrosCuentaComoQueFalta();
    void rutaDeConfiguracionDelUsuario_data();
    void rutaDeConfiguracionDelUsuario();

private:
    // Owned by the fixture: created in init and deleted in cleanup, which also removes every file,
    // link and listing a test left in it.
    QTemporaryDir* dir = nullptr;
    // Only the path is set up, never the file, so tests that need a missing users file start from
    // that state without extra work.
    QString ruta;
};

void FicheroUsuariosPruebas::init()
{
    dir = new QTemporaryDir;
    ruta = dir->filePath(QStringLiteral("usuarios.dat"));
}

void FicheroUsuariosPruebas::cleanup()
{
    // Deleting the QTemporaryDir removes the directory tree. The tests that take write permission
    // away from the directory give it back before their checks, so this removal can still succeed
    // after a failed comparison.
    delete dir;
}

void FicheroUsuariosPruebas::disposicionDelRegistro_data()
{
    QTest::addColumn<QByteArray>("nombre");
    QTest::addColumn<QByteArray>("clave");
    QTest::addColumn<bool>("administrador");
    // Traced from the rows: byte 0 is the name length and bytes 1 to 20 the name; byte 21 is the
    // password length and bytes 22 to 41 the password; byte 42 is the administrator flag; bytes 43
    // to 102 stay zero. For "ana" and "xy" that gives 03 'a' 'n' 'a' at the start and 02 'x' 'y'
    // from byte 21.
    QTest::addColumn<QByteArray>("esperado"); // the 103 bytes
    const QByteArray ceros(103, '\0');
    QByteArray ana = ceros;
    ana.replace(0, 4, QByteArray("\x03" "ana"));
    ana.replace(21, 3, QByteArray("\x02" "xy"));
    QTest::newRow("ordinary user") << QByteArray("ana") << QByteArray("xy") << false << ana;
    QByteArray admin = ceros;
    admin.replace(0, 2, QByteArray("\x01" "a"));
    admin[42] = 1;
    QTest::newRow("administrator, empty password") << QByteArray("a") << QByteArray() << true << admin;
    QByteArray largo = ceros;
    // A 25-byte name is cut to its first 20 bytes, and its length byte becomes 0x14 (20), not 25.
    // The 30-byte password at byte 21 is cut the same way.
    largo.replace(0, 21, QByteArray("\x14") + QByteArray(20, 'n'));
    largo.replace(21, 21, QByteArray("\x14") + QByteArray(20, '\xF1'));
    QTest::newRow("cut to 20") << QByteArray(25, 'n') << QByteArray(30, '\xF1') << false << largo;
    // An empty name and password with no administrator flag produce a record of 103 zero bytes.
    QTest::newRow("all empty") << QByteArray() << QByteArray() << false << ceros;
}

void FicheroUsuariosPruebas::disposicionDelRegistro()
{
    QFETCH(QByteArray, nombre);
    QFETCH(QByteArray, clave);
    QFETCH(bool, administrador);
    QFETCH(QByteArray, esperado);
    // The record's bytes must match the expected 103 exactly, reserved tail included.
    QCOMPARE(Bytes(NuevoRegistro(nombre, clave, administrador)), esperado);
}

void FicheroUsuariosPruebas::administradorPorDefecto()
{
    const RegistroUsuario r = AdministradorPorDefecto();
    QCOMPARE(r.NombreUsuario(), QByteArray("tornasolmegav"));
    QCOMPARE(r.ClaveUsuario(), QByteArray(CLAVE_ESPERADA));
    QVERIFY(r.EsAdministrador());
    // Junk left in the path checks that creating the file replaces the old content. Afterwards the
    // file holds exactly one record, the default administrator, and no temporary file is left.
    EscribirFichero(ruta, "restos de otro fichero");
    CrearFicheroUsuarios(ruta);
    QCOMPARE(LeerFichero(ruta), Bytes(r));
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
}

void FicheroUsuariosPruebas::longitudMayorDeVeinte()
{
    // Starts from a valid record whose name already fills all 20 bytes.
    QByteArray r = Usuarios({"abcdefghijklmnopqrst:clave"});
    // A length byte larger than the 20-byte field is clamped, so the whole name field is used.
    r[0] = char(200); // read as 20
    // The password length of 21 is also over the field size. With the 20 digits written into bytes
    // 22 to 41, the clamped password is exactly those digits.
    r[21] = char(21);
    r.replace(22, 20, QByteArray("01234567890123456789"));
    EscribirFichero(ruta, r);
    QVERIFY(ExisteUsuario(ruta, "abcdefghijklmnopqrst"));
    QVERIFY(ClaveCorrecta(ruta, "abcdefghijklmnopqrst", "01234567890123456789"));
    QCOMPARE(Contenido(ruta), (QList<QByteArray>{"abcdefghijklmnopqrst:01234567890123456789"}));
}

void FicheroUsuariosPruebas::preguntas_data()
{
    // Each row asks one of four questions. For K the name column is ignored, because the question
    // is about any administrator's password.
    QTest::addColumn<QByteArray>("pregunta"); // E existe, C clave, K clave de admin, A administrador
    QTest::addColumn<QByteArray>("nombre");
    QTest::addColumn<QByteArray>("clave");
    QTest::addColumn<bool>("respuesta");
    QTest::newRow("existe ana") << QByteArray("E") << QByteArray("ana") << QByteArray() << true;
    // Names compare as whole, case-sensitive byte strings: "Ana" and "an" do not match "ana", and
    // an empty name matches nobody.
    QTest::newRow("existe Ana: case counts") << QByteArray("E") << QByteArray("Ana") << QByteArray() << false;
    QTest::newRow("existe an: whole name") << QByteArray("E") << QByteArray("an") << QByteArray() << false;
    QTest::newRow("existe: empty name") << QByteArray("E") << QByteArray() << QByteArray() << false;
    QTest::newRow("clave right") << QByteArray("C") << QByteArray("ana") << QByteArray("secreto") << true;
    QTest::newRow("clave of another user") << QByteArray("C") << QByteArray("ana") << QByteArray("1234") << false;
    QTest::newRow("clave case counts") << QByteArray("C") << QByteArray("ana") << QByteArray("Secreto") << false;
    // The name and password are Windows-1252 bytes, compared as raw bytes with no conversion.
    QTest::newRow("clave with accent") << QByteArray("C") << QByteArray("pe\xF1" "a") << QByteArray("\xE1rbol") << true;
    QTest::newRow("admin password") << QByteArray("K") << QByteArray() << QByteArray(CLAVE_ESPERADA) << true;
    QTest::newRow("user password is not admin's") << QByteArray("K") << QByteArray() << QByteArray("secreto") << false;
    QTest::newRow("is admin") << QByteArray("A") << QByteArray("tornasolmegav") << QByteArray() << true;
    QTest::newRow("user is not admin") << QByteArray("A") << QByteArray("ana") << QByteArray() << false;
    QTest::newRow("second admin") << QByteArray("A") << QByteArray("jefa") << QByteArray() << true;
    // The password of the second administrator in the file also counts, so K is not limited to the
    // first administrator.
    QTest::newRow("second admin's password") << QByteArray("K") << QByteArray() << QByteArray("otra") << true;
}

void FicheroUsuariosPruebas::preguntas()
{
    QFETCH(QByteArray, pregunta);
    QFETCH(QByteArray, nombre);
    QFETCH(QByteArray, clave);
    QFETCH(bool, respuesta);
    // Five records: kTres plus an accented plain user and a second administrator, "jefa".
    EscribirFichero(ruta, Usuarios(kTres + QList<QByteArray>{"pe\xF1" "a:\xE1rbol", "jefa:otra:a"}));
    bool r = false;
    switch (pregunta[0]) {
    case 'E': r = ExisteUsuario(ruta, nombre); break;
    case 'C': r = ClaveCorrecta(ruta, nombre, clave); break;
    case 'K': r = EsClaveAdministrador(ruta, clave); break;
    // Every row that is not E, C or K uses 'A'.
    default: r = EsAdministrador(ruta, nombre); break;
    }
    QCOMPARE(r, respuesta);
}

void FicheroUsuariosPruebas::registroParcialIgnorado_data()
{
    // Records are 103 bytes long, so 102 extra bytes is one short of a third full record.
    QTest::addColumn<int>("sobrantes"); // bytes of a partial record after two full ones
    QTest::newRow("one extra byte") << 1;
    QTest::newRow("102 extra bytes") << 102;
    QTest::newRow("none") << 0;
}

void FicheroUsuariosPruebas::registroParcialIgnorado()
{
    QFETCH(int, sobrantes);
    const QByteArray tercero = Usuarios({"eva:e"});
    // Adds only the first sobrantes bytes of eva's record; with 0 the file holds exactly two whole
    // records.
    EscribirFichero(ruta, Usuarios({"ana:a", "luis:l"}) + tercero.left(sobrantes));
    QVERIFY(ExisteUsuario(ruta, "luis"));
    QVERIFY(!ExisteUsuario(ruta, "eva"));
    // Only whole records are read. The partial tail is neither listed nor matched by any question.
    QCOMPARE(Contenido(ruta).size(), 2);
}

void FicheroUsuariosPruebas::primeroQueCoincide()
{
    // The login takes the first record with that name and password.
    EscribirFichero(ruta, Usuarios({"ana:x:a", "ana:x"}));
    // The search goes in file order and stops at the first record the predicate accepts. Here the
    // administrator copy of ana comes first, so that is the one returned.
    const auto r = BuscarRegistro(ruta, [](const RegistroUsuario& u) {
        return u.NombreUsuario() == "ana" && u.ClaveUsuario() == "x";
    });
    QVERIFY(r);
    QVERIFY(r->EsAdministrador());
}

void FicheroUsuariosPruebas::anadirAnadeUnRegistro()
{
    EscribirFichero(ruta, Usuarios(kTres));
    const QByteArray antes = LeerFichero(ruta);
    QVERIFY(AnadirRegistro(ruta, NuevoRegistro("eva", "clave")));
    const QByteArray despues = LeerFichero(ruta);
    // Exactly one 103-byte record is appended, and the earlier bytes are left untouched.
    QCOMPARE(despues.size(), antes.size() + 103);
    QVERIFY(despues.startsWith(antes));
    QCOMPARE(despues.mid(antes.size()), Bytes(NuevoRegistro("eva", "clave")));
}

void FicheroUsuariosPruebas::anadirTrasUnRegistroParcial()
{
    // An interrupted write left 5 bytes; the new user must still be found.
    EscribirFichero(ruta, Usuarios({"ana:a"}) + QByteArray("\x03" "xyz"));
    QVERIFY(AnadirRegistro(ruta, NuevoRegistro("eva", "e")));
    // The file held 103 + 5 bytes. 206 is 2 × 103, so the new record was written at offset 103,
    // over the 5 leftover bytes, keeping records aligned.
    QCOMPARE(LeerFichero(ruta).size(), 206);
    QCOMPARE(Contenido(ruta), (QList<QByteArray>{"ana:a", "eva:e"}));
}

void FicheroUsuariosPruebas::anadirQueFallaDejaElFichero()
{
    EscribirFichero(ruta, Usuarios(kTres));
    const QByteArray antes = LeerFichero(ruta);
    // The injector makes the named write step fail with ENOSPC. AnadirRegistro reports this by
    // returning false, and the file must stay byte-for-byte as before.
    QVERIFY(!AnadirRegistro(ruta, NuevoRegistro("eva", "clave"), FallarEnPaso("usuarios: escribir", ENOSPC)));
    QCOMPARE(LeerFichero(ruta), antes);
}

void FicheroUsuariosPruebas::borrarQuitaTodosLosDelNombre()
{
    // "anabel" starts with "ana" but must survive, since deletion matches whole names. Both ana
    // records must go.
    EscribirFichero(ruta, Usuarios({"tornasolmegav:t:a", "ana:1", "luis:2", "ana:3", "anabel:4"}));
    QCOMPARE(BorrarUsuario(ruta, "ana"), ResultadoReescritura::Hecha);
    QCOMPARE(Contenido(ruta), (QList<QByteArray>{"tornasolmegav:t:a", "luis:2", "anabel:4"}));
    // Three records remain, with no partial bytes left over from the rewrite.
    QCOMPARE(LeerFichero(ruta).size(), 3 * 103);
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
}

void FicheroUsuariosPruebas::borrarSinQueQuedeNadieNoToca()
{
    // Emptying the file would leave nobody able to log in or administer.
    EscribirFichero(ruta, Usuarios({"ana:1", "ana:2"}));
    const QByteArray antes = LeerFichero(ruta);
    // In that case the result is SinEfecto and nothing is written, not even a temporary file.
    QCOMPARE(BorrarUsuario(ruta, "ana"), ResultadoReescritura::SinEfecto);
    QCOMPARE(LeerFichero(ruta), antes);
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
}

void FicheroUsuariosPruebas::cambiarClaveEnTodosLosDelNombre()
{
    QByteArray bytes = Usuarios({"tornasolmegav:t:a", "ana:vieja", "luis:2", "ana:otra"});
    // Byte 50 of the second record lies in the reserved zone (bytes 43 to 102), which the rewrite
    // must copy as it is.
    bytes[103 + 50] = 'R'; // reserved bytes travel unchanged
    EscribirFichero(ruta, bytes);
    // The new password is 25 bytes long and is stored cut to 20: "nueva" plus 15 'z'. Both ana
    // records get it.
    QCOMPARE(CambiarClave(ruta, "ana", "nueva" + QByteArray(20, 'z')), ResultadoReescritura::Hecha);
    const QByteArray z15(15, 'z');
    QCOMPARE(Contenido(ruta), (QList<QByteArray>{"tornasolmegav:t:a", "ana:nueva" + z15, "luis:2", "ana:nueva" + z15}));
    QCOMPARE(LeerFichero(ruta).at(103 + 50), 'R');
    // A name with no records gives SinEfecto, not an error.
    QCOMPARE(CambiarClave(ruta, "nadie", "x"), ResultadoReescritura::SinEfecto);
}

void FicheroUsuariosPruebas::fallosDeLaReescritura_data()
{
    QTest::addColumn<QByteArray>("paso");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("borrar"); // BorrarUsuario, else CambiarClave
    // A value of -1 means the operation must throw ErrorFichero. Otherwise the value is the
    // ResultadoReescritura it must return.
    QTest::addColumn<int>("resultado"); // -1: ErrorFichero thrown
    // Failures while creating or writing the temporary file throw. A failure at the rename step
    // returns a result instead: EPERM maps to ErrorBorrando and EIO to ErrorRenombrando, for both
    // operations.
    QTest::newRow("temporary not creatable") << QByteArray("usuarios: crear") << EACCES << true << -1;
    QTest::newRow("write fails") << QByteArray("usuarios: escribir") << ENOSPC << false << -1;
    QTest::newRow("old file cannot go, Baja") << QByteArray("usuarios: renombrar") << EPERM << true << int(ResultadoReescritura::ErrorBorrando);
    QTest::newRow("rename fails, Baja") << QByteArray("usuarios: renombrar") << EIO << true << int(ResultadoReescritura::ErrorRenombrando);
    QTest::newRow("rename fails, Modificar") << QByteArray("usuarios: renombrar") << EIO << false << int(ResultadoReescritura::ErrorRenombrando);
}

void FicheroUsuariosPruebas::fallosDeLaReescritura()
{
    QFETCH(QByteArray, paso);
    QFETCH(int, numero);
    QFETCH(bool, borrar);
    QFETCH(int, resultado);
    EscribirFichero(ruta, Usuarios(kTres));
    const QByteArray antes = LeerFichero(ruta);
    const InyectorFallos fallos = FallarEnPaso(paso, numero);
    // Captures by reference, so the same injector and path reach whichever operation the row
    // picks.
    auto operacion = [&] {
        return borrar ? BorrarUsuario(ruta, "ana", fallos) : CambiarClave(ruta, "ana", "x", fallos);
    };
    if (resultado < 0)
        QVERIFY_THROWS_EXCEPTION(ErrorFichero, operacion());
    else
        QCOMPARE(int(operacion()), resultado);
    // Whatever the failure, the users file must be unchanged and the temporary file removed.
    QCOMPARE(LeerFichero(ruta), antes);
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
}

void FicheroUsuariosPruebas::directorioDeSoloLectura_data()
{
    QTest::addColumn<int>("operacion"); // 0 Baja, 1 Modificar, 2 new file, 3 listing into it
    QTest::newRow("Baja") << 0;
    QTest::newRow("Modificar") << 1;
    QTest::newRow("default administrator") << 2;
    QTest::newRow("listing") << 3;
}

void FicheroUsuariosPruebas::directorioDeSoloLectura()
{
    QFETCH(int, operacion);
    EscribirFichero(ruta, Usuarios(kTres));
    const QByteArray antes = LeerFichero(ruta);
    // The users file becomes read-only. The directory keeps read and search permission but loses
    // write, so nothing can be created, renamed or removed in it.
    QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString listado = dir->filePath(QStringLiteral("ListadoUsuarios.txt"));
    // The lambda returns 0 only when the operation finishes. The expected status 1 stands for an
    // ErrorFichero raised by the operation.
    const int estado = ComoNadie([&] {
        switch (operacion) {
        case 0: BorrarUsuario(ruta, "ana"); break;
        case 1: CambiarClave(ruta, "ana", "x"); break;
        case 2: CrearFicheroUsuarios(ruta); break;
        default: EscribirListadoUsuarios(ruta, listado); break;
        }
        return 0;
    });
    // Write permission comes back before any check, so a failing comparison still leaves a
    // directory that cleanup can delete.
    QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(estado, 1); // ErrorFichero
    QCOMPARE(LeerFichero(ruta), antes);
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
    // The listing case must not leave even an empty listing file behind.
    QVERIFY(!QFile::exists(listado));
}

// In a directory with the sticky bit, another user's file cannot be taken
// away: the rename itself fails, and the old file stays.
void FicheroUsuariosPruebas::ficheroQueNoSePuedeQuitar()
{
    // The running user must own the file that the other user then tries to replace, which needs
    // root.
    if (geteuid() != 0)
        QSKIP("needs root to own the file that another user may not replace");
    EscribirFichero(ruta, Usuarios(kTres));
    const QByteArray antes = LeerFichero(ruta);
    QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // Mode 01777 lets any user create the temporary file in the directory, while the sticky bit
    // keeps them from removing or renaming over the owner's file.
    QCOMPARE(::chmod(QFile::encodeName(dir->path()).constData(), 01777), 0);
    const int estado = ComoNadie([&] { return int(BorrarUsuario(ruta, "ana")); });
    // Set back to 0700 before the checks so cleanup can still remove the directory.
    QCOMPARE(::chmod(QFile::encodeName(dir->path()).constData(), 0700), 0);
    // The rename failure is reported as ErrorBorrando, not as an exception.
    QCOMPARE(estado, int(ResultadoReescritura::ErrorBorrando));
    QCOMPARE(LeerFichero(ruta), antes);
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
}

void FicheroUsuariosPruebas::ficheroQueFalta()
{
    // Reading, adding and deleting all throw on a missing file. None of them creates the file or a
    // temporary.
    QVERIFY_THROWS_EXCEPTION(ErrorFichero, ExisteUsuario(ruta, "ana"));
    QVERIFY_THROWS_EXCEPTION(ErrorFichero, AnadirRegistro(ruta, NuevoRegistro("ana", "a")));
    QVERIFY_THROWS_EXCEPTION(ErrorFichero, BorrarUsuario(ruta, "ana"));
    QVERIFY(!QFile::exists(ruta));
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".tmp")));
    // Checks the user-facing message with the path filled in, and that the errno kept in the error
    // is ENOENT.
    try {
        ExisteUsuario(ruta, "ana");
        QFAIL("no error for a missing file");
    } catch (const ErrorFichero& e) {
        QCOMPARE(e.texto(), QStringLiteral("No se ha podido leer el fichero de usuarios %1: no existe el fichero o "
                                           "la carpeta. El fichero no se ha modificado.").arg(ruta));
        QCOMPARE(e.numero(), ENOENT);
    }
}

void FicheroUsuariosPruebas::lineasDelListado_data()
{
    QTest::addColumn<QByteArray>("registro");
    QTest::addColumn<QByteArray>("linea");
    // Each line is the name padded to 21 columns, the password padded to 21, then Si or No: 21 +
    // 21 + 2 = 44 bytes. A 20-byte name still gets one space after it.
    QTest::newRow("user") << Usuarios({"ana:secreto"})
                          << QByteArray("ana                  secreto              No");
    QTest::newRow("administrator") << Usuarios({"tornasolmegav:tornasolmegav:a"})
                                   << QByteArray("tornasolmegav        tornasolmegav        Si");
    QTest::newRow("20 characters each") << Usuarios({"abcdefghijklmnopqrst:ABCDEFGHIJKLMNOPQRST"})
                                        << QByteArray("abcdefghijklmnopqrst ABCDEFGHIJKLMNOPQRST No");
    QTest::newRow("empty name and password") << Usuarios({":"}) << QByteArray(42, ' ') + "No";
    // Non-ASCII bytes pass through unconverted and count as one column each: the 4-byte name gets
    // 17 spaces and the 1-byte password gets 20.
    QTest::newRow("Windows-1252 kept") << Usuarios({"pe\xF1" "a:\x80"}) << QByteArray("pe\xF1" "a") + QByteArray(17, ' ') + "\x80" + QByteArray(20, ' ') + "No";
}

void FicheroUsuariosPruebas::lineasDelListado()
{
    QFETCH(QByteArray, registro);
    QFETCH(QByteArray, linea);
    RegistroUsuario r;
    // Fills the record directly from the raw bytes Usuarios built, sizeof r of them.
    std::memcpy(&r, registro.constData(), sizeof r);
    QCOMPARE(LineaListado(r), linea);
    QCOMPARE(linea.size(), 44);
}

void FicheroUsuariosPruebas::listadoDeTresUsuarios()
{
    // The trailing "x" is a partial record and must not appear in the listing.
    EscribirFichero(ruta, Usuarios({"tornasolmegav:tornasolmegav:a", "ana:secreto", "luis:1234"}) + "x");
    const QString listado = dir->filePath(QStringLiteral("ListadoUsuarios.txt"));
    // The listing must replace this longer content completely, with no bytes of it left after the
    // new text.
    EscribirFichero(listado, QByteArray(5000, 'v')); // an older, longer listing
    EscribirListadoUsuarios(ruta, listado);
    // The header puts "Clave" at column 21 and the 0xBF byte at column 41, and it is 56 bytes
    // long, as long as the row of '=' under it. Every line ends in CR LF.
    const QByteArray esperado =
        "Usuario              Clave               \xBF" "Administrador?\r\n" + QByteArray(56, '=') + "\r\n"
        "tornasolmegav        tornasolmegav        Si\r\n"
        "ana                  secreto              No\r\n"
        "luis                 1234                 No\r\n";
    QCOMPARE(LeerFichero(listado), esperado);
    const QList<QByteArray> lineas = LeerFichero(listado).split('\n');
    // Splitting on LF yields an empty sixth piece after the final CR LF, so 6 pieces means exactly
    // five lines.
    QCOMPARE(lineas.size(), 6); // five lines and nothing after the last CR LF
    // 56 header bytes plus the CR that the split keeps.
    QCOMPARE(lineas[0].size(), 57);
    QCOMPARE(CabeceraListado().indexOf("Clave"), 21);
    QCOMPARE(CabeceraListado().indexOf("\xBF"), 41);
}

void FicheroUsuariosPruebas::permisos_data()
{
    QTest::addColumn<int>("caso"); // 0 new users file, 1 after a rewrite, 2 listing over a readable one
    QTest::addColumn<int>("mascara");
    QTest::newRow("new users file") << 0 << 0;
    // A 0277 umask would turn a requested 0600 into 0400. Expecting 0600 shows the mode does not
    // follow the umask.
    QTest::newRow("new users file, narrow umask") << 0 << 0277;
    QTest::newRow("users file after a rewrite") << 1 << 0;
    // An existing 0644 listing under a 022 umask must still end up at 0600.
    QTest::newRow("listing replacing a world-readable one") << 2 << 022;
}

void FicheroUsuariosPruebas::permisos()
{
    QFETCH(int, caso);
    QFETCH(int, mascara);
    QString fichero = ruta;
    if (caso != 0) {
        EscribirFichero(ruta, Usuarios(kTres));
        // The users file starts world-readable and world-writable, so the rewritten file must not
        // take over that mode.
        QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther));
    }
    if (caso == 2) {
        fichero = dir->filePath(QStringLiteral("ListadoUsuarios.txt"));
        EscribirFichero(fichero, "old");
        QVERIFY(QFile::setPermissions(fichero, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ReadGroup));
    }
    // The umask is process-wide, so it is set back right after the call and before the comparison
    // that could end the test.
    const mode_t antes = ::umask(mode_t(mascara));
    if (caso == 0)
        CrearFicheroUsuarios(ruta);
    else if (caso == 1)
        CambiarClave(ruta, "ana", "x");
    else
        EscribirListadoUsuarios(ruta, fichero);
    ::umask(antes);
    QCOMPARE(Permisos(fichero), 0600);
}

void FicheroUsuariosPruebas::noEscribeATravesDeEnlaces_data()
{
    QTest::addColumn<QString>("enlace");
    QTest::newRow("listing") << "ListadoUsuarios.txt";
    QTest::newRow("temporary file") << "usuarios.dat.tmp";
}

// A link planted where the program writes must not carry its writing
// (passwords included) anywhere else.
void FicheroUsuariosPruebas::noEscribeATravesDeEnlaces()
{
    QFETCH(QString, enlace);
    EscribirFichero(ruta, Usuarios(kTres));
    const QString ajeno = dir->filePath(QStringLiteral("ajeno.txt"));
    EscribirFichero(ajeno, "ajeno");
    // On Unix QFile::link makes a symbolic link at the named path, pointing to ajeno.
    QVERIFY(QFile::link(ajeno, dir->filePath(enlace)));
    if (enlace.endsWith(QStringLiteral(".tmp"))) {
        // With a link sitting on the temporary file's name, the rewrite still succeeds, and the
        // file the link points to keeps its content.
        QCOMPARE(BorrarUsuario(ruta, "ana"), ResultadoReescritura::Hecha);
        QCOMPARE(LeerFichero(ajeno), QByteArray("ajeno"));
    } else {
        // The learner's own link to the listing: the file it names gets the
        // listing, owner-only, and the link stays.
        EscribirListadoUsuarios(ruta, dir->filePath(enlace));
        QVERIFY(QFileInfo(dir->filePath(enlace)).isSymLink());
        // The listing's header line begins with "Usuario ".
        QVERIFY(LeerFichero(ajeno).startsWith("Usuario "));
        QCOMPARE(Permisos(ajeno), 0600);
    }
}

void FicheroUsuariosPruebas::ficheroSinRegistrosCuentaComoQueFalta_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<bool>("falta");
    // Neither an empty file nor 102 bytes holds a whole 103-byte record, so both count as missing.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("102 bytes") << QByteArray(102, 'x') << true;
    QTest::newRow("one whole record") << Usuarios({"ana:a"}) << false;
}

void FicheroUsuariosPruebas::ficheroSinRegistrosCuentaComoQueFalta()
{
    QFETCH(QByteArray, contenido);
    QFETCH(bool, falta);
    // Before anything is written the path does not exist, so it is reported as missing.
    QVERIFY(FaltaFicheroUsuarios(ruta));
    EscribirFichero(ruta, contenido);
    QCOMPARE(FaltaFicheroUsuarios(ruta), falta);
    QVERIFY(!FaltaFicheroUsuarios(dir->path())); // a directory is not missing: reading it fails
}

void FicheroUsuariosPruebas::rutaDeConfiguracionDelUsuario_data()
{
    QTest::addColumn<QByteArray>("nombre");
    QTest::addColumn<QString>("fichero"); // empty: refused
    QTest::newRow("plain") << QByteArray("ana") << QStringLiteral("ana.cfg");
    // The Windows-1252 byte in the name becomes the matching character in the file name.
    QTest::newRow("Windows-1252") << QByteArray("pe\xF1" "a") << QStringLiteral("peña.cfg");
    // Any name that would lead outside the installation folder is refused with an empty path:
    // parent references, absolute paths, a backslash, or an empty name.
    QTest::newRow("up one level") << QByteArray("../ana") << QString();
    QTest::newRow("two levels") << QByteArray("../../etc/x") << QString();
    QTest::newRow("absolute") << QByteArray("/etc/passwd") << QString();
    QTest::newRow("backslash") << QByteArray("..\\ana") << QString();
    QTest::newRow("dot dot alone") << QByteArray("..") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    // Found by fuzzing: a leading ':' is a Qt resource path to QDir.
    QTest::newRow("leading colon") << QByteArray(":]") << QStringLiteral(":].cfg");
}

void FicheroUsuariosPruebas::rutaDeConfiguracionDelUsuario()
{
    QFETCH(QByteArray, nombre);
    QFETCH(QString, fichero);
    // With a trailing separator; the result must be the installation path followed directly by the
    // file name.
    const QString instalacion = dir->path() + QLatin1Char('/');
    const QString r = RutaConfiguracionUsuario(instalacion, nombre);
    QCOMPARE(r, fichero.isEmpty() ? QString() : instalacion + fichero);
    // Without the trailing separator too.
    QCOMPARE(RutaConfiguracionUsuario(dir->path(), nombre), r);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(FicheroUsuariosPruebas)
#include "tst_ficherousuarios.moc"
