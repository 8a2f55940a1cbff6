// The history database on its own: attempts and mistakes read back as
// written, the figures of a learner's summary, the days and weeks drawn,
// files this program cannot use moved aside whole, and a folder it may not
// write failing with a Spanish message that names the file.
#include "historial/Historial.h"
#include "ayuda/AyudaFicheros.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace teclavia;
using namespace pruebas;

// Registers the vector of attempts with Qt's metatype system, which QTest::addColumn and QFETCH
// need in order to carry whole lists of attempts as row data.
Q_DECLARE_METATYPE(std::vector<teclavia::IntentoRegistrado>)

namespace {

// Every attempt in these tests falls in one fixed month, and only the day and the time vary, so
// ordering, grouping by day and grouping by week depend only on these two arguments.
QDateTime En(int dia, int hora = 10, int minuto = 0)
{
    return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto));
}

// Fills in an attempt. The speed comes from VelocidadDe, and the rows of resumen_data expect 60
// characters in 1000·k ms to give 3600/k a minute.
IntentoRegistrado Intento(const QString& usuario, const QDateTime& cuando, const QString& ejercicio, qint64 ms,
                          int caracteres, int porcentaje, std::vector<ErrorTecleado> errores = {})
{
    IntentoRegistrado i;
    i.usuario = usuario;
    i.momento = cuando;
    i.ejercicio = ejercicio;
    i.milisegundos = ms;
    i.caracteres = caracteres;
    i.porcentaje = porcentaje;
    // An attempt counts as correct only at 100 % with no mistakes. This reads errores before it is
    // moved out below, because the moved-from vector cannot be relied on.
    i.correcto = porcentaje == 100 && errores.empty();
    i.velocidad = VelocidadDe(caracteres, ms);
    i.errores = std::move(errores);
    return i;
}

// Hidden files are listed as well and sorted by name, so a stray journal file or dot file makes a
// comparison with an empty list fail.
QStringList Entradas(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A database of another schema version, made with SQLite itself.
QByteArray BaseDeVersion(const QString& dir, int version, bool conTabla)
{
    // The connection has its own name so it cannot take the test's other connections. The inner
    // scope destroys the QSqlDatabase and QSqlQuery before removeDatabase, which expects no open
    // handles to the connection.
    const QString ruta = dir + QStringLiteral("/otra.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otra"));
        db.setDatabaseName(ruta);
        db.open();
        QSqlQuery q(db);
        if (conTabla)
            q.exec(QStringLiteral("CREATE TABLE intentos (x)"));
        // The rows of apartada that use these bytes expect a file stamped with any version other
        // than Historial::kVersion to be moved aside.
        q.exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("otra"));
    // Only the bytes leave this helper. The file is deleted, and each row writes the bytes again
    // at the history's own path.
    const QByteArray bytes = LeerFichero(ruta);
    QFile::remove(ruta);
    return bytes;
}

} // namespace

class PruebaHistorial : public QObject {
    Q_OBJECT
private slots:
    void registrarYLeer_data();
    void registrarYLeer();
    void resumen_data();
    void resumen();
    void erroresDe_data();
    void erroresDe();
    void porDiaYSemana();
    void fallosPorCaracter();
    void apartada_data();
    void apartada();
    void apartadasNuncaPisadas();
    void carpetaSinEscribir_data();
    void carpetaSinEscribir();
    void sinOpcionNoHayFichero();
};

void PruebaHistorial::registrarYLeer_data()
{
    QTest::addColumn<std::vector<IntentoRegistrado>>("intentos");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<int>("esperados"); // of 'intentos', the user's, in order

    // The two nameless attempts are given in reverse time order, the second day first, so reading
    // them back also checks that they come out sorted by time and not in insertion order.
    const std::vector<IntentoRegistrado> mezcla = {
        Intento(QString(), En(2, 9), QStringLiteral("1.1.1"), 30000, 120, 100),
        Intento(QStringLiteral("Íñigo"), En(2, 10), QStringLiteral("3.2.12"), 61234, 57, 96,
                {{3, QStringLiteral("ñ"), QStringLiteral("n")}, {40, QStringLiteral("€"), QStringLiteral("e")}}),
        Intento(QString(), En(1, 8), QStringLiteral("5.1.1"), 120000, 600, 88, {{0, QStringLiteral("«"), QStringLiteral(" ")}}),
    };
    QTest::newRow("nobody, oldest first") << mezcla << QString() << 2;
    QTest::newRow("a user, UTF-8 name and mistakes") << mezcla << QStringLiteral("Íñigo") << 1;
    QTest::newRow("a user with none") << mezcla << QStringLiteral("Ana") << 0;
}

void PruebaHistorial::registrarYLeer()
{
    QFETCH(std::vector<IntentoRegistrado>, intentos);
    QFETCH(QString, usuario);
    QFETCH(int, esperados);
    QTemporaryDir dir;
    std::vector<IntentoRegistrado> suyos;
    {
        // The scope closes this connection before the file is opened again below, so the reread
        // goes through a fresh connection.
        Historial h(Historial::RutaEn(dir.path() + QLatin1Char('/')));
        for (const IntentoRegistrado& i : intentos) {
            h.Registrar(i);
            if (i.usuario == usuario)
                suyos.push_back(i);
        }
    }
    // Intentos returns a user's attempts oldest first, so the expected list is sorted the same way
    // before the two are compared pair by pair.
    std::sort(suyos.begin(), suyos.end(), [](const auto& a, const auto& b) { return a.momento < b.momento; });
    // Read back by another connection, as the next run would.
    Historial h(Historial::RutaEn(dir.path() + QLatin1Char('/')));
    const std::vector<IntentoRegistrado> leidos = h.Intentos(usuario);
    QCOMPARE(int(leidos.size()), esperados);
    for (std::size_t n = 0; n < leidos.size(); ++n) {
        IntentoRegistrado e = suyos[n];
        e.usuario = usuario;
        // The comparisons field by field come before the whole-record check, so a failure names
        // the field that differs.
        QCOMPARE(leidos[n].momento, e.momento);
        QCOMPARE(leidos[n].ejercicio, e.ejercicio);
        QCOMPARE(leidos[n].errores, e.errores);
        QVERIFY(leidos[n] == e);
    }
    // A healthy file is never moved aside.
    QVERIFY(h.Apartado().isEmpty());
}

void PruebaHistorial::resumen_data()
{
    QTest::addColumn<int>("cuantos");
    QTest::addColumn<int>("intentos");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<double>("velocidad");
    QTest::addColumn<double>("acierto");
    // Attempt k (from 1) takes k seconds for 60 characters (3600/k a
    // minute) and is k% right; the last ten count.
    QTest::newRow("none") << 0 << 0 << qint64(0) << 0.0 << 0.0;
    QTest::newRow("one") << 1 << 1 << qint64(1000) << 3600.0 << 1.0;
    // Attempts are placed at En(1) plus k minutes, so the last ten by time are k = 3 to 12. The
    // milliseconds sum to 1000·(1+…+12) = 78000, and the mean of the percentages 3 to 12 is 75/10
    // = 7.5.
    double v12 = 0;
    for (int k = 3; k <= 12; ++k)
        v12 += 3600.0 / k;
    QTest::newRow("twelve: the last ten") << 12 << 12 << qint64(78000) << v12 / 10 << 7.5;
}

void PruebaHistorial::resumen()
{
    QFETCH(int, cuantos);
    QTemporaryDir dir;
    Historial h(Historial::RutaEn(dir.path() + QLatin1Char('/')));
    // Inserted out of order: "last" is by time, not by insertion.
    for (int k = cuantos; k >= 1; --k)
        h.Registrar(Intento(QStringLiteral("ana"), En(1).addSecs(60 * k), QStringLiteral("1.1.1"), 1000 * k, 60, k));
    // This other user's attempt is later and far longer, so if it were counted into ana's figures
    // it would change every one of them.
    h.Registrar(Intento(QStringLiteral("otro"), En(20), QStringLiteral("1.1.2"), 999999, 5, 50));
    const ResumenAlumno r = h.Resumen(QStringLiteral("ana"));
    QTEST(r.intentos, "intentos");
    QTEST(r.milisegundosPracticados, "ms");
    // The last practice is ana's latest time stamp, and with no attempts it is an invalid
    // QDateTime.
    QCOMPARE(r.ultimaPractica, cuantos ? En(1).addSecs(60 * cuantos) : QDateTime());
    QFETCH(double, velocidad);
    QFETCH(double, acierto);
    QVERIFY2(qAbs(r.velocidadReciente - velocidad) < 1e-6, qPrintable(QString::number(r.velocidadReciente)));
    QVERIFY2(qAbs(r.aciertoReciente - acierto) < 1e-6, qPrintable(QString::number(r.aciertoReciente)));
}

void PruebaHistorial::erroresDe_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperados"); // "pos:expected>typed" joined by spaces
    QTest::newRow("right") << "casa" << "casa" << "";
    QTest::newRow("short, right so far") << "ca" << "casa" << "";
    // In "cssá" against "casa", position 1 holds s for a and position 3 holds á for a. Position 2
    // matches, since s equals s, and is not a mistake.
    QTest::newRow("two wrong") << "cssá" << "casa" << "1:a>s 3:a>á";
    QTest::newRow("accent missed") << "cancion" << "canción" << "5:ó>o";
}

void PruebaHistorial::erroresDe()
{
    QFETCH(QString, escrito);
    QFETCH(QString, texto);
    QStringList partes;
    for (const ErrorTecleado& e : ErroresDe(escrito, texto))
        partes << QStringLiteral("%1:%2>%3").arg(e.posicion).arg(e.esperado, e.escrito);
    QTEST(partes.join(QLatin1Char(' ')), "esperados");
}

void PruebaHistorial::porDiaYSemana()
{
    // 2026-03-01 is a Sunday: the 1st closes one week, the 2nd opens the next.
    const std::vector<IntentoRegistrado> intentos = {
        Intento({}, En(1, 9), QStringLiteral("1.1.1"), 60000, 100, 90),
        Intento({}, En(1, 23, 59), QStringLiteral("1.1.2"), 60000, 300, 70),
        Intento({}, En(1, 12), QStringLiteral("1.1.1"), 30000, 50, 80),
        Intento({}, En(2, 8), QStringLiteral("1.1.3"), 120000, 240, 100),
        Intento({}, En(8, 8), QStringLiteral("1.1.3"), 1000, 10, 100),
    };
    // Grouping is by calendar date, so the attempt at 23:59 still belongs to day 1. That gives
    // three days, in date order.
    const std::vector<DiaPractica> dias = PorDia(intentos);
    QCOMPARE(int(dias.size()), 3);
    QCOMPARE(dias[0].dia, QDate(2026, 3, 1));
    QCOMPARE(dias[0].intentos, 3);
    // The day's speed is the mean of the attempts' speeds: 100 characters in 60 s gives 100, 300
    // in 60 s gives 300, and 50 in 30 s gives 100. The day's percentage is (90+70+80)/3 = 80.
    // Exercise 1.1.1 is listed once even though it was practised twice.
    QCOMPARE(dias[0].velocidad, (100.0 + 300.0 + 100.0) / 3);
    QCOMPARE(dias[0].porcentaje, 80.0);
    QCOMPARE(dias[0].ejercicios, QStringList({QStringLiteral("1.1.1"), QStringLiteral("1.1.2")}));
    QCOMPARE(dias[1].dia, QDate(2026, 3, 2));
    QCOMPARE(dias[1].velocidad, 120.0);
    QCOMPARE(dias[2].ejercicios, QStringList(QStringLiteral("1.1.3")));

    // Weeks are keyed by their Monday. Day 1 gives 60000+60000+30000 = 150000 ms to its week, and
    // the week that opens on the 2nd gets 120000 from day 2 plus 1000 from day 8.
    const std::vector<SemanaPractica> semanas = PorSemana(intentos);
    QCOMPARE(int(semanas.size()), 2);
    QCOMPARE(semanas[0].lunes, QDate(2026, 2, 23));
    QCOMPARE(semanas[0].milisegundos, qint64(150000));
    QCOMPARE(semanas[1].lunes, QDate(2026, 3, 2));
    QCOMPARE(semanas[1].milisegundos, qint64(121000));

    // A week without practice between two is there, empty.
    const std::vector<SemanaPractica> conHueco =
        PorSemana({intentos[3], Intento({}, En(18, 8), QStringLiteral("1.1.4"), 5000, 10, 100)});
    QCOMPARE(int(conHueco.size()), 3);
    QCOMPARE(conHueco[1].lunes, QDate(2026, 3, 9));
    QCOMPARE(conHueco[1].milisegundos, qint64(0));
    QCOMPARE(conHueco[2].lunes, QDate(2026, 3, 16));
}

void PruebaHistorial::fallosPorCaracter()
{
    QTemporaryDir dir;
    Historial h(Historial::RutaEn(dir.path() + QLatin1Char('/')));
    h.Registrar(Intento({}, En(1), QStringLiteral("A"), 1000, 4, 75, {{1, QStringLiteral("ñ"), QStringLiteral("n")}}));
    h.Registrar(Intento({}, En(2), QStringLiteral("A"), 1000, 4, 75, {{1, QStringLiteral("ñ"), QStringLiteral("l")}}));
    h.Registrar(Intento({}, En(3), QStringLiteral("A"), 1000, 2, 50, {{0, QStringLiteral("a"), QStringLiteral("s")}}));
    h.Registrar(Intento({}, En(4), QStringLiteral("B"), 1000, 3, 100));
    h.Registrar(Intento(QStringLiteral("otro"), En(4), QStringLiteral("B"), 1000, 3, 0,
                        {{0, QStringLiteral("x"), QStringLiteral("y")}}));
    int pedidos = 0;
    // The callback supplies an exercise's text from its code, and the counter shows that the text
    // is asked for once per code, even though code A has three attempts.
    const auto f = h.FallosPorCaracter({}, [&](const QString& codigo) {
        ++pedidos;
        return codigo == QLatin1String("A") ? QStringLiteral("añoz") : QStringLiteral("xyz");
    });
    QCOMPARE(pedidos, 2); // each text asked for once
    // Only the first caracteres characters of the text count as typed. The third A attempt covers
    // just "añ", so "a" and "ñ" are seen three times, and "z" only twice from A.
    QCOMPARE(f.at(QChar(u'a')).veces, 3);
    QCOMPARE(f.at(QChar(u'a')).fallos, 1);
    QCOMPARE(f.at(QChar(u'ñ')).veces, 3);
    QCOMPARE(f.at(QChar(u'ñ')).fallos, 2);
    QCOMPARE(f.at(QChar(u'z')).veces, 3); // 2 from "añoz", 1 from "xyz"
    QCOMPARE(f.at(QChar(u'z')).fallos, 0);
    // The default user's B attempt has no mistakes, and the other user's mistake on "x" is left
    // out.
    QCOMPARE(f.at(QChar(u'x')).fallos, 0); // another user's mistake
}

void PruebaHistorial::apartada_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<bool>("conWal");
    QTemporaryDir dir;
    QByteArray buena;
    {
        // A good file is built here, inside this function's own temporary folder; only its bytes
        // outlive the folder.
        Historial h(dir.path() + QStringLiteral("/b.sqlite"));
        h.Registrar(Intento({}, En(1), QStringLiteral("1.1.1"), 1000, 10, 100));
    }
    buena = LeerFichero(dir.path() + QStringLiteral("/b.sqlite"));
    QTest::newRow("not a database") << QByteArray("esto no es una base de datos\n").repeated(200) << false;
    QTest::newRow("newer schema") << BaseDeVersion(dir.path(), Historial::kVersion + 1, true) << false;
    QTest::newRow("older schema, unnumbered") << BaseDeVersion(dir.path(), 0, true) << false;
    QByteArray rota = buena;
    // The first 100 bytes, the SQLite header, are left alone, so the file still looks like a
    // database while the pages after the header are damaged.
    for (qsizetype i = 100; i < rota.size(); i += 7)
        rota[i] = char(0x5A);
    QTest::newRow("pages overwritten") << rota << false;
    // This row also writes a journal file beside the junk, to check that the journal goes aside
    // together with it.
    QTest::newRow("with a journal beside it") << QByteArray("basura").repeated(1000) << true;
}

void PruebaHistorial::apartada()
{
    QFETCH(QByteArray, contenido);
    QFETCH(bool, conWal);
    QTemporaryDir dir;
    const QString ruta = Historial::RutaEn(dir.path() + QLatin1Char('/'));
    QVERIFY(EscribirFichero(ruta, contenido));
    const QByteArray wal = QByteArray("un diario ajeno").repeated(50);
    if (conWal)
        QVERIFY(EscribirFichero(ruta + QStringLiteral("-wal"), wal));
    {
        Historial h(ruta);
        // The first write opens the file, finds it unusable, moves it aside and writes the attempt
        // into a new database.
        h.Registrar(Intento({}, En(1), QStringLiteral("1.1.1"), 1000, 10, 100));
        QVERIFY(!h.Apartado().isEmpty());
        // The name kept aside is the history's file name plus a stamp of 8 digits and 6 digits and
        // a .1.bak ending.
        QVERIFY2(QRegularExpression(QStringLiteral("/historial\\.sqlite\\.\\d{8}-\\d{6}\\.1\\.bak$"))
                     .match(h.Apartado()).hasMatch(), qPrintable(h.Apartado()));
        // The file is moved whole: its bytes equal what was written. The journal, when there is
        // one, keeps the same name with -wal added.
        QCOMPARE(LeerFichero(h.Apartado()), contenido);
        if (conWal)
            QCOMPARE(LeerFichero(h.Apartado() + QStringLiteral("-wal")), wal);
    }
    // A new connection at the same path finds the fresh database holding the one attempt, and has
    // nothing of its own to move aside.
    Historial otra(ruta);
    QCOMPARE(int(otra.Intentos({}).size()), 1);
    QVERIFY(otra.Apartado().isEmpty());
}

void PruebaHistorial::apartadasNuncaPisadas()
{
    QTemporaryDir dir;
    const QString ruta = Historial::RutaEn(dir.path() + QLatin1Char('/'));
    QStringList apartadas;
    for (int n = 0; n < 3; ++n) {
        // Each round writes different content, so the check below can tell whether a later round
        // overwrote an earlier file kept aside.
        QVERIFY(EscribirFichero(ruta, "dañado " + QByteArray::number(n)));
        Historial h(ruta);
        // Opening alone is enough for the file to be moved aside; no write is needed.
        h.Abrir();
        apartadas << h.Apartado();
    }
    // Three in the same second or not: three names, three contents.
    apartadas.removeDuplicates();
    QCOMPARE(apartadas.size(), 3);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(LeerFichero(apartadas[n]), "dañado " + QByteArray::number(n));
}

void PruebaHistorial::carpetaSinEscribir_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("razon");
    // The mode is octal: 0500 leaves the folder readable and searchable but not writable. Mode 0
    // leaves the folder alone and makes the database file read-only instead.
    QTest::newRow("read-only folder") << 0500 << QStringLiteral("permiso denegado");
    QTest::newRow("read-only file") << 0 << QStringLiteral("permiso denegado");
}

void PruebaHistorial::carpetaSinEscribir()
{
    QFETCH(int, modo);
    QTemporaryDir dir;
    const QString carpeta = dir.path() + QStringLiteral("/datos");
    QVERIFY(QDir().mkpath(carpeta));
    const QString ruta = Historial::RutaEn(carpeta + QLatin1Char('/'));
    QByteArray antes;
    if (modo == 0) {
        {
            Historial h(ruta);
            h.Registrar(Intento({}, En(1), QStringLiteral("1.1.1"), 1000, 10, 100));
        }
        QFile::remove(ruta + QStringLiteral("-wal"));
        QFile::remove(ruta + QStringLiteral("-shm"));
        ::chmod(QFile::encodeName(ruta).constData(), 0400);
        antes = LeerFichero(ruta);
    }
    QVERIFY(DarANadie(carpeta));
    if (modo == 0)
        QVERIFY(DarANadie(ruta));
    if (modo)
        ::chmod(QFile::encodeName(carpeta).constData(), mode_t(modo));
    QString error;
    // ComoNadie runs the lambda and returns a status, putting the error text into error. Status 3
    // makes the test skip, and the test expects 1 here.
    const int estado = ComoNadie([&] {
        Historial h(ruta);
        h.Registrar(Intento({}, En(2), QStringLiteral("1.1.2"), 1000, 10, 100));
        return 0;
    }, &error);
    if (estado == 3)
        QSKIP("no user nobody");
    QCOMPARE(estado, 1);
    QVERIFY2(error.contains(ruta), qPrintable(error));
    QVERIFY2(error.startsWith(QStringLiteral("No se ha podido")), qPrintable(error));
    QFETCH(QString, razon);
    // Either wording of the reason is accepted.
    QVERIFY2(error.contains(razon) || error.contains(QStringLiteral("solo lectura")), qPrintable(error));
    ::chmod(QFile::encodeName(carpeta).constData(), 0700);
    if (modo == 0)
        QCOMPARE(LeerFichero(ruta), antes); // not changed
    else
        QCOMPARE(Entradas(carpeta), QStringList());
}

void PruebaHistorial::sinOpcionNoHayFichero()
{
    // Made and dropped, and read from: nothing on disk, nothing found.
    QTemporaryDir dir;
    { Historial h(Historial::RutaEn(dir.path() + QLatin1Char('/'))); }
    QCOMPARE(Entradas(dir.path()), QStringList());
    Historial h(Historial::RutaEn(dir.path() + QLatin1Char('/')));
    // Every read on a missing file returns empty results, and none of them creates the file.
    const ResumenAlumno r = h.Resumen(QStringLiteral("ana"));
    QCOMPARE(r.intentos, 0);
    QVERIFY(!r.ultimaPractica.isValid());
    QVERIFY(h.Intentos({}).empty());
    QVERIFY(h.FallosPorCaracter({}, [](const QString&) { return QStringLiteral("abc"); }).empty());
    QCOMPARE(Entradas(dir.path()), QStringList());
}

// A QCoreApplication is enough here, since no widgets are made.
QTEST_GUILESS_MAIN(PruebaHistorial)
#include "tst_historial.moc"
