// Progress per learner without a window: the file name each user's
// progress gets, the option in the options file beside the aids, and the
// class table's bytes.
#include "app/Ayudas.h"
#include "common/GrupoIni.h"
#include "users/ProgresoAlumno.h"
#include "users/TablaClase.h"

#include "ayuda/AyudaFicheros.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace teclavia;
using pruebas::EscribirFichero;
using pruebas::LeerFichero;

// Each private slot runs as a QtTest case with no window. A slot that has a _data twin runs once
// per row the twin adds, and fetches that row's columns by name.
class ProgresoAlumno : public QObject {
    Q_OBJECT
private slots:
    void nombresDeFichero_data();
    void nombresDeFichero();
    void cadaNombreSuFicheroYDentroDeLaCarpeta();
    void grupoIni_data();
    void grupoIni();
    void opcionJuntoALasAyudas();
    void tablaClase_data();
    void tablaClase();
};

void ProgresoAlumno::nombresDeFichero_data()
{
    // The rows map names given as raw bytes to Unicode file names. Bytes the code page defines
    // become their characters. '/', '\\', control bytes, NUL, undefined bytes and '%' become '%'
    // plus two hex digits. ".cfg" is then appended.
    QTest::addColumn<QByteArray>("nombre"); // Windows-1252
    QTest::addColumn<QString>("fichero");
    QTest::newRow("ordinary") << QByteArray("ana") << "ana.cfg";
    // A name whose result would equal the installation's own file gets a trailing '%' instead.
    // That is why "teclavia%" must become "teclavia%25", so the two stay distinct; the match is
    // case-sensitive, as the capitals row shows.
    QTest::newRow("the program's own name") << QByteArray("teclavia") << "teclavia%.cfg";
    QTest::newRow("the program's name in capitals") << QByteArray("Teclavia") << "Teclavia.cfg";
    QTest::newRow("the program's name and a %") << QByteArray("teclavia%") << "teclavia%25.cfg";
    QTest::newRow("the own file's whole name") << QByteArray("teclavia.cfg") << "teclavia.cfg.cfg";
    QTest::newRow("dots") << QByteArray("ana.m") << "ana.m.cfg";
    // Dots are left alone. With ".cfg" appended, ".." gives "...cfg", which is an ordinary entry
    // and not the parent folder.
    QTest::newRow("..") << QByteArray("..") << "...cfg";
    QTest::newRow("a single dot") << QByteArray(".") << "..cfg";
    // Escaping '/' keeps "../fuera" as the single entry "..%2Ffuera.cfg" inside the folder.
    QTest::newRow("up and out") << QByteArray("../fuera") << "..%2Ffuera.cfg";
    QTest::newRow("down and up") << QByteArray("sub/../../x") << "sub%2F..%2F..%2Fx.cfg";
    QTest::newRow("absolute") << QByteArray("/etc/passwd") << "%2Fetc%2Fpasswd.cfg";
    QTest::newRow("backslash") << QByteArray("a\\b") << "a%5Cb.cfg";
    QTest::newRow("spaces") << QByteArray(" ana mar\xED" "a ") << QStringLiteral(" ana maría .cfg");
    QTest::newRow("accents") << QByteArray("jos\xE9 \xF1\xFC\xC7") << QStringLiteral("josé ñüÇ.cfg");
    QTest::newRow("the code page's own signs") << QByteArray("\x80\x9C\x8A") << QStringLiteral("€œŠ.cfg");
    QTest::newRow("undefined bytes of the code page") << QByteArray("a\x81\x9D") << "a%81%9D.cfg";
    QTest::newRow("control characters") << QByteArray("a\nb\x7F", 4) << "a%0Ab%7F.cfg";
    QTest::newRow("a NUL byte") << QByteArray("a\0b", 3) << "a%00b.cfg";
    QTest::newRow("a colon, as a resource path") << QByteArray(":/x") << ":%2Fx.cfg";
}

void ProgresoAlumno::nombresDeFichero()
{
    QFETCH(QByteArray, nombre);
    QFETCH(QString, fichero);
    // The second argument is the installation's file name, the one name a user's file must avoid.
    // The full path must be the folder, given with its trailing '/', followed by that same file
    // name.
    QCOMPARE(NombreFicheroAlumno(nombre, QStringLiteral("teclavia.cfg")), fichero);
    QCOMPARE(RutaProgresoAlumno(QStringLiteral("/datos/Teclavia/"), nombre, QStringLiteral("teclavia.cfg")),
             QStringLiteral("/datos/Teclavia/") + fichero);
}

// Every name of up to two bytes and the awkward ones: no two share a file,
// none is the installation's, each is one entry of the folder.
void ProgresoAlumno::cadaNombreSuFicheroYDentroDeLaCarpeta()
{
    // These hand-picked names probe the escaping: the installation name and its escaped forms, a
    // prefix of it, runs of '%', and an already escaped "a%2Fb" beside the raw "a/b". None of them
    // may collide.
    QSet<QByteArray> nombres{"teclavia", "teclavia%", "teclavia%25", "teclavi", "teclavia.cfg", "..", "...",
                              "../teclavia", "a%2Fb", "a/b", "%", "%%", "%25"};
    // With the empty name, every one-byte and two-byte name is added as well, 1 + 256 + 65536
    // entries before the set drops repeats. Every control byte, NUL and undefined byte is
    // therefore tried in every pair.
    nombres.insert(QByteArray());
    for (int a = 0; a < 256; ++a) {
        nombres.insert(QByteArray(1, char(a)));
        for (int b = 0; b < 256; ++b)
            nombres.insert(QByteArray(1, char(a)) + char(b));
    }
    const QString instalacion = QStringLiteral("/datos/Teclavia/");
    QSet<QString> vistos;
    for (const QByteArray& n : nombres) {
        const QString fichero = NombreFicheroAlumno(n, QStringLiteral("teclavia.cfg"));
        // A repeated file name would mean two different users share one progress file; the failure
        // message prints that name.
        QVERIFY2(!vistos.contains(fichero), qPrintable(fichero));
        vistos.insert(fichero);
        QVERIFY(fichero != QStringLiteral("teclavia.cfg"));
        // With no '/' and no NUL, the result stays one entry of the folder.
        QVERIFY2(!fichero.contains(QLatin1Char('/')) && !fichero.contains(QChar(0)), qPrintable(fichero));
        const QString ruta = RutaProgresoAlumno(instalacion, n, QStringLiteral("teclavia.cfg"));
        // cleanPath folds any "." and ".." segments. If the cleaned path's folder is still the
        // installation folder, the name neither climbs out nor goes down into a subfolder.
        QCOMPARE(QFileInfo(QDir::cleanPath(ruta)).path(), QStringLiteral("/datos/Teclavia"));
    }
    // vistos only grows with new names, so equal sizes prove that no two names map to the same
    // file.
    QCOMPARE(vistos.size(), nombres.size());
}

void ProgresoAlumno::grupoIni_data()
{
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<QByteArray>("despues");
    // When the file has no [Usuarios] group, the group is appended. An unfinished last line is
    // ended first, and other groups keep their bytes and order.
    QTest::newRow("empty file") << QByteArray() << QByteArray("[Usuarios]\nX=1\n");
    QTest::newRow("another group kept") << QByteArray("[Ayudas]\nPosicion=true\n")
                                        << QByteArray("[Ayudas]\nPosicion=true\n[Usuarios]\nX=1\n");
    QTest::newRow("last line without its end") << QByteArray("[Ayudas]\nPosicion=true")
                                               << QByteArray("[Ayudas]\nPosicion=true\n[Usuarios]\nX=1\n");
    // A group that is already present is replaced where it stands. Its old keys, Y=2 among them,
    // are dropped, and [B] stays after it.
    QTest::newRow("replaced in its place") << QByteArray("[A]\na=1\n[Usuarios]\nX=0\nY=2\n[B]\nb=2\n")
                                           << QByteArray("[A]\na=1\n[Usuarios]\nX=1\n[B]\nb=2\n");
}

void ProgresoAlumno::grupoIni()
{
    QFETCH(QByteArray, antes);
    QFETCH(QByteArray, despues);
    // The group body is passed with its own trailing newline.
    QCOMPARE(PonerGrupoIni(antes, "Usuarios", "X=1\n"), despues);
}

// The option and the aids share a file; each keeps the other's settings.
void ProgresoAlumno::opcionJuntoALasAyudas()
{
    // The folder is fresh for this run and is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString ruta = RutaOpciones(dir.path() + QLatin1Char('/'));
    QVERIFY(!LeerProgresoPorAlumno(ruta));
    const Ayudas ayudas{.posicion = true, .letraGrande = 20};
    GuardarAyudas(ruta, ayudas);
    const QByteArray soloAyudas = LeerFichero(ruta);
    // Saving the aids alone leaves the option off. soloAyudas keeps those bytes for the final
    // comparison.
    QVERIFY(!LeerProgresoPorAlumno(ruta));
    GuardarProgresoPorAlumno(ruta, true);
    QVERIFY(LeerProgresoPorAlumno(ruta));
    QCOMPARE(LeerAyudas(ruta), ayudas);
    // Saving either side keeps the other side's settings in the same file.
    GuardarAyudas(ruta, {.teclaSiguiente = true});
    QVERIFY(LeerProgresoPorAlumno(ruta));
    QCOMPARE(LeerAyudas(ruta), (Ayudas{.teclaSiguiente = true}));
    GuardarProgresoPorAlumno(ruta, false);
    QVERIFY(!LeerProgresoPorAlumno(ruta));
    GuardarAyudas(ruta, ayudas);
    // Once switched off, the option stays in the file as "false". Saving the same aids again
    // reproduces the earlier bytes with the [Usuarios] group after them.
    QCOMPARE(LeerFichero(ruta), soloAyudas + "[Usuarios]\nProgresoPorAlumno=false\n");
    QVERIFY(EscribirFichero(ruta, "[Usuarios]\nProgresoPorAlumno=nada\n[Usuarios\n"));
    QVERIFY(!LeerProgresoPorAlumno(ruta)); // a file QSettings cannot make sense of: off
    // Saving into folders that do not exist throws ErrorFichero.
    QVERIFY_THROWS_EXCEPTION(ErrorFichero,
                             GuardarProgresoPorAlumno(dir.filePath(QStringLiteral("no/hay/opciones.ini")), true));
}

void ProgresoAlumno::tablaClase_data()
{
    QTest::addColumn<bool>("porAlumno");
    QTest::addColumn<QByteArray>("csv");
    // The header opens with a UTF-8 byte order mark, and every line ends in CRLF.
    const QByteArray cabecera =
        "\xEF\xBB\xBFUsuario,Unidad 1 (completados),Unidad 2 (completados),Tiempo practicado,\xC3\x9Altima pr\xC3\xA1" "ctica,"
        "Velocidad reciente (pulsaciones por minuto),Acierto reciente (%),Progreso\r\n";
    // The last column reads "propio" when porAlumno is true. Names starting with '=', '-', '@' or
    // '+' get a leading apostrophe. Names are written as UTF-8, and fields with a comma or a quote
    // are wrapped in quotes, with inner quotes doubled.
    QTest::newRow("each user's own") << true << cabecera + QByteArray(
        "tornasolmegav,0,0,,,,,propio\r\n"
        "ana,12,3,1:02:05,2026-12-01 09:30,187,96,propio\r\n"
        "\"'=HYPERLINK(\"\"x\"\")\",,,0:00:59,,40,100,propio\r\n"
        "'-2+3,0,0,,,,,propio\r\n"
        "\"jos\xC3\xA9, el de \"\"atr\xC3\xA1s\"\"\",1,0,,,,,propio\r\n"
        "'@suma,0,0,,,,,propio\r\n"
        "\"'+ a;b \",0,0,,,,,propio\r\n");
    // The rows are identical except that the last column reads "compartido".
    QTest::newRow("shared") << false << cabecera + QByteArray(
        "tornasolmegav,0,0,,,,,compartido\r\n"
        "ana,12,3,1:02:05,2026-12-01 09:30,187,96,compartido\r\n"
        "\"'=HYPERLINK(\"\"x\"\")\",,,0:00:59,,40,100,compartido\r\n"
        "'-2+3,0,0,,,,,compartido\r\n"
        "\"jos\xC3\xA9, el de \"\"atr\xC3\xA1s\"\"\",1,0,,,,,compartido\r\n"
        "'@suma,0,0,,,,,compartido\r\n"
        "\"'+ a;b \",0,0,,,,,compartido\r\n");
}

// Names that a spreadsheet would run as formulas, commas, quotes and
// accents; a user with no history and one whose progress could not be
// read leave their cells blank.
void ProgresoAlumno::tablaClase()
{
    QFETCH(bool, porAlumno);
    QFETCH(QByteArray, csv);
    ResumenAlumno ana;
    ana.intentos = 40;
    // 3725400 ms is 1 h 2 min 5.4 s, written "1:02:05". The 9:30:59 of the line below is written
    // "09:30", and 186.6 and 95.5 round to 187 and 96.
    ana.milisegundosPracticados = 3725'400;
    ana.ultimaPractica = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 59));
    ana.velocidadReciente = 186.6;
    ana.aciertoReciente = 95.5;
    ResumenAlumno formula;
    formula.intentos = 1;
    // 59999 ms gives "0:00:59", so seconds are cut, not rounded, and 40.4 gives 40. With no last
    // practice set, that cell stays blank.
    formula.milisegundosPracticados = 59'999;
    formula.velocidadReciente = 40.4;
    formula.aciertoReciente = 100;
    // Empty unit counts {} leave the unit cells blank, while {0, 0} writes zeros. A default
    // summary leaves time, last practice, speed and accuracy blank.
    const QList<FilaClase> filas{
        {"tornasolmegav", {0, 0}, {}},
        {"ana", {12, 3}, ana},
        {"=HYPERLINK(\"x\")", {}, formula},
        {"-2+3", {0, 0}, {}},
        {"jos\xE9, el de \"atr\xE1s\"", {1, 0}, {}},
        {"@suma", {0, 0}, {}},
        {"+ a;b ", {0, 0}, {}},
    };
    // 2 is the number of unit columns in the table.
    const QByteArray hecho = TablaClase(filas, porAlumno, 2);
    // On a mismatch both byte arrays are printed in full, before QCOMPARE reports.
    if (hecho != csv)
        qWarning().noquote() << "\n" << hecho << "\n" << csv;
    QCOMPARE(hecho, csv);
    QCOMPARE(CompletadosPorUnidad(DatosConfiguracion{}, 2), (QList<int>{0, 0}));
    DatosConfiguracion d{};
    // The first index is the unit. Unit 1 has two completions in different lessons and unit 2 has
    // one, while unit 3 lies past the two units asked for, giving {2, 1}.
    d.Completado(1, 1, 1) = 1;
    d.Completado(1, 12, 15) = 1;
    d.Completado(2, 3, 4) = 1;
    d.Completado(3, 1, 1) = 1; // beyond the units asked for
    QCOMPARE(CompletadosPorUnidad(d, 2), (QList<int>{2, 1}));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ProgresoAlumno)
#include "tst_progresoalumno.moc"
