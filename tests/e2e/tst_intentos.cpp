// End to end, the history of attempts: the real program on a real X
// server, with the history turned on in its options file. What it wrote is
// read back with the sqlite3 command, as anyone would: after a run closed
// normally, after SIGKILL with the verdict on screen, and on a disk with
// no room for it, where the practice and the settings file go on.
#include "e2e/Escritorio.h"

#include "ayuda/AyudaVentanas.h"
#include "app/Ayudas.h"
#include "users/FicheroConfiguracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/mount.h>

using namespace teclavia;
using namespace e2e;

namespace {

// One query through the sqlite3 command; its rows, fields split by '|'.
QStringList Consulta(const QString& base, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-noheader"), base, sql});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) {
        qWarning() << "sqlite3:" << p.readAllStandardError();
        return {QStringLiteral("<sqlite3 failed>")};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList Entradas(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class Intentos : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase() { IniciarServidor(); }
    void cleanupTestCase() { PararServidor(); }
    void init();
    void cleanup() { Matar(); }
    void historialTrasUnEjercicio_data();
    void historialTrasUnEjercicio();
    void sinOpcionNoHayBase();
    void discoSinSitioParaElHistorial();

private:
    QString Instalacion() const { return datos_.path() + QStringLiteral("/Teclavia/"); }
    QString Base() const { return Instalacion() + QStringLiteral("historial.sqlite"); }
};

void Intentos::init()
{
    QDir(datos_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(Instalacion()));
}

void Intentos::historialTrasUnEjercicio_data()
{
    QTest::addColumn<bool>("matar"); // SIGKILL with the verdict on screen
    QTest::newRow("closed as ever") << false;
    QTest::newRow("SIGKILL with the verdict open") << true;
}

// An attempt stopped with F6 and a copy finished with one wrong character:
// both in the file, the second before its verdict shows.
void Intentos::historialTrasUnEjercicio()
{
    QFETCH(bool, matar);
    GuardarAyudas(RutaOpciones(Instalacion()), {.historial = true});
    Arrancar();
    const QByteArray texto = Texto(1, 1, 1);
    Pulsa(TeclaF(6));
    Escribe(texto.left(5));
    Pulsa(TeclaF(6));
    QVERIFY2(IdaYVuelta(), "the program did not answer after F6");
    QByteArray copia = texto;
    copia[3] = copia[3] == 'k' ? 'j' : 'k';
    Pulsa(TeclaF(6));
    Escribe(copia);
    QVERIFY2(EsperarModal(), "no verdict");
    if (matar) {
        QCOMPARE(::kill(pid_t(programa_.processId()), SIGKILL), 0);
        QVERIFY(programa_.waitForFinished(kEsperaFinMs));
    } else {
        ResponderConIntro();
        Cerrar();
    }
    QCOMPARE(Consulta(Base(), QStringLiteral("PRAGMA integrity_check")), QStringList(QStringLiteral("ok")));
    QCOMPARE(Consulta(Base(), QStringLiteral("SELECT usuario, ejercicio, caracteres, correcto, porcentaje,"
                                             " milisegundos > 0, velocidad > 0 FROM intentos ORDER BY id")),
             (QStringList{QStringLiteral("|1.1.1|5|0|100|1|1"),
                          QStringLiteral("|1.1.1|%1|0|%2|1|1").arg(texto.size()).arg((texto.size() - 1) * 100 / texto.size())}));
    QCOMPARE(Consulta(Base(), QStringLiteral("SELECT intento, posicion, esperado, escrito FROM errores")),
             QStringList(QStringLiteral("2|3|%1|%2").arg(QChar::fromLatin1(texto[3])).arg(QChar::fromLatin1(copia[3]))));
    // The settings file holds the same two attempts.
    QCOMPARE(int(Registro().Intentos(1, 1, 1)), 2);
}

// Without the option: a run leaves no database, nothing beside the settings.
void Intentos::sinOpcionNoHayBase()
{
    Arrancar();
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    QVERIFY2(EsperarModal(), "no verdict");
    ResponderConIntro();
    Cerrar();
    QCOMPARE(Entradas(Instalacion()), QStringList(QStringLiteral("teclavia.cfg")));
}

// Two pages left on a small disk: the settings file still fits, the
// history does not. One message says so, naming the file and the reason;
// the next exercise is practised and saved without another.
void Intentos::discoSinSitioParaElHistorial()
{
    QTemporaryDir punto;
    if (::mount("tmpfs", QFile::encodeName(punto.path()).constData(), "tmpfs", 0, "size=4m,mode=0755") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (%1): needs root, as the CI runs")
                             .arg(QString::fromLocal8Bit(strerror(errno)))));
    auto desmontar = qScopeGuard([&] { ::umount2(QFile::encodeName(punto.path()).constData(), MNT_DETACH); });
    const QString datos = punto.path() + QStringLiteral("/datos"), instalacion = datos + QStringLiteral("/Teclavia/");
    QVERIFY(QDir().mkpath(instalacion));
    GuardarAyudas(RutaOpciones(instalacion), {.historial = true});
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos);
    Arrancar(env);
    {
        QFile relleno(punto.path() + QStringLiteral("/relleno"));
        QVERIFY(relleno.open(QIODevice::WriteOnly));
        const QByteArray trozo(4096, 'r');
        while (relleno.write(trozo) == trozo.size() && relleno.flush()) {
        }
        relleno.close();
        QVERIFY(relleno.resize(relleno.size() / 4096 * 4096 - 2 * 4096));
    }
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 1));
    QVERIFY2(EsperarModal(), "no word of the history");
    ResponderConIntro();
    QVERIFY2(EsperarModal(), "no verdict");
    ResponderConIntro();
    // The next one: its verdict only.
    VolverAPrincipal();
    Pulsa(TeclaF(6));
    Escribe(Texto(1, 1, 2));
    QVERIFY2(EsperarModal(), "no verdict");
    QCOMPARE(VentanasDurante([&] { ResponderConIntro(); }), QStringList()); // no second message
    const DatosConfiguracion d = Registro(instalacion + QStringLiteral("teclavia.cfg"));
    QCOMPARE(d.Completado(1, 1, 1), 1);
    QCOMPARE(d.Completado(1, 1, 2), 1);
    Cerrar();
    // A history that could not be made left nothing to take the room.
    QCOMPARE(Entradas(instalacion), (QStringList{QStringLiteral("opciones.ini"), QStringLiteral("teclavia.cfg")}));
}

QTEST_MAIN(Intentos)
#include "tst_intentos.moc"
