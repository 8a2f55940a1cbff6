// What a blind learner hears: Orca, the screen reader, runs against the
// program on the private X server, with a session bus of its own and
// speech-dispatcher (its silent output module), and what it says is read
// from its debug log. The X server has the Spanish layout, as the learner's.
// Orca's settings are a typist's: character echo on, so a printable key
// is not named when the focus is where the typing goes.
#include "e2e/Escritorio.h"

#include "ayuda/Administrador.h"

#include "ayuda/AyudaFicheros.h"
#include "ayuda/RutasDeLaPrueba.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"
#include "users/FicheroUsuarios.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <csignal>
#include <optional>

using namespace teclavia;
using namespace e2e;

namespace {

// Orca's review keys on the keypad, as X keycodes.
constexpr int kRevisarAnterior = 79, kRevisarLinea = 80, kRevisarSiguiente = 81, kSalirRevision = 82,
              kRevisarPalabra = 84, kRevisarCaracter = 88, kLeerTodo = 86;
constexpr int kAbajo = 116, kArriba = 111;
constexpr int kRetroceso = 22, kTeclaAgudo = 48, kTeclaGrave = 34;
// ms between keys: a quick typist's. Built with AddressSanitizer, the
// program takes several times as long over each key and the word it sends
// Orca about it, and keys at that pace reach it out of order through Orca;
// there they come at a slower typist's pace.
//
// Orca gives up on a question to a program after 0.8 s and takes it for
// hung. The instrumented program, on a machine busy with other suites, has
// taken longer over a flat review's many questions: there Orca waits up to
// 5 s. The normal build is held to Orca's own patience (0: unchanged).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPausaTecla = 150;
constexpr int kEsperaAtspiMs = 5000;
#else
constexpr int kPausaTecla = 60;
constexpr int kEsperaAtspiMs = 0;
#endif
// A whole exercise, some 250 keys, at that slower pace in any build: on a
// busy machine Orca answers keys late, and a quick typist's keys have been
// seen to go astray there before the text was complete.
constexpr int kPausaTextoEntero = 150;

QString Encabezado(const Posicion& p)
{
    return TextoEncabezado(p).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The text without blanks: what review lines, joined, must give back.
QString SinBlancos(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

} // namespace

class LectorOrca : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { reloj_.start(); }
    // The program must still be there when a test ends: a crash under the
    // reader (its report is on this suite's error output) fails the test.
    void cleanup()
    {
        AnotarTiempo();
        const bool vivo = programa_.state() != QProcess::NotRunning;
        Matar();
        QVERIFY2(vivo, "the program ended during the test");
    }
    void estadoDelEjercicio();
    void textoACopiarEnRevision();
    void textoACopiarLeidoEntero();
    void relojEnRevision();
    void caracteresEscritos_data();
    void caracteresEscritos();
    void claves();
    void dialogos_data();
    void dialogos();
    void listaDesdeElEjercicioActual();
    void menusConSusAtajos();

private:
    QProcessEnvironment Entorno() const;
    void ArrancarConLector();
    // Orca's flat review over the window at rest, then left.
    void RevisarEnReposo();
    // Every utterance so far, in order; a mark is a count of them.
    QStringList Dicho() const;
    int Marca() const { return int(Dicho().size()); }
    QStringList DichoDesde(int marca) const { return Dicho().mid(marca); }
    // Waits for an utterance after the mark that contains 'texto'.
    bool EsperarDicho(const QString& texto, int marca, int ms = 10000) const;
    // Waits until Orca has said nothing new for 'ms'.
    void EsperarSilencio(int ms = 700) const;
    // What was said after the mark, the last of it, for a failure's message.
    QString Informe(int marca) const
    {
        const QStringList d = DichoDesde(marca);
        return d.mid(qMax(0, int(d.size()) - 30)).join(QStringLiteral(" | "));
    }

    // Each test's seconds, appended to tst_orca-tiempos.txt in the working
    // folder: the test command prints the slowest, as Orca's pace varies most
    // from run to run.
    void AnotarTiempo() const;

    QProcess bus_, orca_;
    QElapsedTimer reloj_;
    // Orca's log as read so far: the bytes read, what its ended entries said,
    // the entry still open (indented lines may go on with it), and the start
    // of a line not yet ended.
    struct Leido {
        qint64 posicion = 0;
        QStringList dicho;
        std::optional<QString> abierta;
        QByteArray lineaSinFin;
    };
    mutable Leido leido_;
    QTemporaryDir casa_;
    QString direccionBus_, registro_;
};

void LectorOrca::AnotarTiempo() const
{
    QFile f(QStringLiteral("tst_orca-tiempos.txt"));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(QStringLiteral("%1 %2(%3)\n")
                    .arg(reloj_.elapsed() / 1000.0, 0, 'f', 1)
                    .arg(QString::fromLatin1(QTest::currentTestFunction()),
                         QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : ""))
                    .toUtf8());
}

void LectorOrca::initTestCase()
{
    QFile::remove(QStringLiteral("tst_orca-tiempos.txt"));
    for (const char* p : {"orca", "speech-dispatcher", "setxkbmap", "dbus-daemon"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (the README's test command installs it)").arg(p)));
    if (qEnvironmentVariableIsSet("TECLAVIA_GUARDAR_REGISTRO"))
        casa_.setAutoRemove(false);
    IniciarServidor();
    programa_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("es")}), 0);

    bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    QVERIFY(bus_.waitForStarted());
    QByteArray linea;
    for (int i = 0; i < 100 && !linea.endsWith('\n'); ++i) {
        bus_.waitForReadyRead(100);
        linea += bus_.readAllStandardOutput();
    }
    direccionBus_ = QString::fromLatin1(linea.trimmed());
    QVERIFY(!direccionBus_.isEmpty());

    // A home of its own: Orca's settings, speech-dispatcher's silent output
    // (no sound device is needed, and none may block it).
    const QString casa = casa_.path();
    QVERIFY(QDir().mkpath(casa + QStringLiteral("/config/speech-dispatcher")));
    QVERIFY(QDir().mkpath(casa + QStringLiteral("/orca")));
    QVERIFY(QDir().mkpath(casa + QStringLiteral("/run")));
    QFile::setPermissions(casa + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto escribir = [](const QString& ruta, const QByteArray& contenido) {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
    };
    QVERIFY(escribir(casa + QStringLiteral("/config/speech-dispatcher/speechd.conf"),
                     "AddModule \"dummy\" \"sd_dummy\" \"\"\nDefaultModule dummy\nAudioOutputMethod \"oss\"\n"));
    QVERIFY(escribir(casa + QStringLiteral("/orca/user-settings.conf"),
                     R"({"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"],
   "enableEchoByCharacter": true, "enableBraille": false}}})"));

    registro_ = casa + QStringLiteral("/orca.log");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(Entorno());
    env.insert(QStringLiteral("HOME"), casa);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa + QStringLiteral("/run"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), casa);
    if (kEsperaAtspiMs > 0)
        env.insert(QStringLiteral("TECLAVIA_ESPERA_ATSPI_MS"), QString::number(kEsperaAtspiMs));
    orca_.setProcessEnvironment(env);
    orca_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    orca_.setStandardOutputFile(QProcess::nullDevice());
    orca_.start(QStringLiteral("/usr/bin/python3"),
                {pruebas::RutaFuentes() + QStringLiteral("/tests/e2e/orca-registro.py"), QStringLiteral("--user-prefs"),
                 casa + QStringLiteral("/orca"), QStringLiteral("--debug-file"), registro_});
    QVERIFY(orca_.waitForStarted());
    for (int i = 0; i < 300 && Dicho().isEmpty(); ++i)
        QThread::msleep(100);
    QVERIFY2(!Dicho().isEmpty(), "Orca said nothing at start");
}

void LectorOrca::cleanupTestCase()
{
    Matar();
    orca_.terminate();
    if (!orca_.waitForFinished(5000)) {
        orca_.kill();
        orca_.waitForFinished();
    }
    QFile pid(casa_.path() + QStringLiteral("/run/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (pid.open(QIODevice::ReadOnly))
        if (const int n = pid.readAll().trimmed().toInt(); n > 0)
            ::kill(n, SIGTERM);
    bus_.terminate();
    bus_.waitForFinished();
    PararServidor();
}

QProcessEnvironment LectorOrca::Entorno() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), direccionBus_);
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return env;
}

namespace {
// "hh:mm:ss.uuuuuu - SPEECH OUTPUT: 'what was said'" and Orca's voice after
// it; an utterance of several lines goes on in indented lines.
const QRegularExpression& ExpresionDicho()
{
    static const QRegularExpression dicho(QStringLiteral("SPEECH OUTPUT: '(.*)'(?:[\\[{ ]|$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return dicho;
}

// One line of the log into its entries: an indented line goes on with the
// open entry, any other closes it (what it said into 'dicho') and opens one.
void AnadirLinea(const QString& linea, std::optional<QString>& abierta, QStringList& dicho)
{
    if (abierta && linea.startsWith(QLatin1Char(' '))) {
        *abierta += QLatin1Char('\n') + linea.trimmed();
        return;
    }
    if (abierta)
        if (const QRegularExpressionMatch m = ExpresionDicho().match(*abierta); m.hasMatch())
            dicho << m.captured(1);
    abierta = linea;
}
} // namespace

QStringList LectorOrca::Dicho() const
{
    // Only what Orca wrote since the last look is read: the log grows to tens
    // of megabytes over the suite, and it is looked at ten times a second.
    QFile f(registro_);
    if (f.open(QIODevice::ReadOnly) && f.size() >= leido_.posicion && f.seek(leido_.posicion)) {
        const QByteArray nuevo = f.readAll();
        leido_.posicion += nuevo.size();
        leido_.lineaSinFin += nuevo;
        if (const qsizetype fin = leido_.lineaSinFin.lastIndexOf('\n'); fin >= 0) {
            for (const QByteArray& l : leido_.lineaSinFin.left(fin).split('\n'))
                AnadirLinea(QString::fromUtf8(l), leido_.abierta, leido_.dicho);
            leido_.lineaSinFin.remove(0, fin + 1);
        }
    }
    // The open entry, and a line Orca has not ended yet, count as they stand.
    std::optional<QString> abierta = leido_.abierta;
    QStringList r = leido_.dicho;
    AnadirLinea(QString::fromUtf8(leido_.lineaSinFin), abierta, r);
    AnadirLinea(QString(), abierta, r);
    return r;
}

bool LectorOrca::EsperarDicho(const QString& texto, int marca, int ms) const
{
    for (int t = 0; t < ms; t += 100) {
        for (const QString& d : DichoDesde(marca))
            if (d.contains(texto))
                return true;
        QThread::msleep(100);
    }
    return false;
}

void LectorOrca::EsperarSilencio(int ms) const
{
    int n = Marca();
    for (int quieto = 0, t = 0; quieto < ms && t < 20000; t += 100) {
        QThread::msleep(100);
        const int ahora = Marca();
        quieto = ahora == n ? quieto + 100 : 0;
        n = ahora;
    }
}

void LectorOrca::ArrancarConLector()
{
    QDir(datos_.path()).removeRecursively();
    QDir().mkpath(datos_.path());
    const int marca = Marca();
    Arrancar(Entorno());
    QVERIFY2(EsperarDicho(QStringLiteral("Teclavia"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
}

void LectorOrca::RevisarEnReposo()
{
    Pulsa(kRevisarLinea);
    // At a person's pace: each line is read before the next is asked for.
    for (int i = 0; i < 12; ++i) {
        Pulsa(kRevisarSiguiente);
        QThread::msleep(150);
    }
    Pulsa(kSalirRevision);
}

// The headline when the program starts and whenever the exercise changes;
// a run's start and end; Escape's new attempt; the verdict box.
void LectorOrca::estadoDelEjercicio()
{
    int marca = Marca();
    QDir(datos_.path()).removeRecursively();
    const RegistroUsuario admin = AdministradorPorDefecto(), ana = NuevoRegistro("ana", "c");
    QVERIFY(QDir().mkpath(datos_.path() + QStringLiteral("/Teclavia")));
    QVERIFY(pruebas::EscribirFichero(datos_.path() + QStringLiteral("/Teclavia/usuarios.dat"),
                                     QByteArray(reinterpret_cast<const char*>(&admin), 103) +
                                         QByteArray(reinterpret_cast<const char*>(&ana), 103)));
    Arrancar(Entorno());
    QVERIFY2(EsperarDicho(QStringLiteral("Teclavia"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    QVERIFY2(EsperarDicho(Encabezado({1, 1, 1}), marca), qPrintable(Informe(marca)));

    const QList<std::pair<QStringList, QString>> pasos = {
        {{QStringLiteral("key"), QString::number(TeclaF(6))}, QStringLiteral("Ejercicio empezado")},
        {{QStringLiteral("key"), QString::number(CodigoX('Q')), QStringLiteral("key"), QStringLiteral("Escape")},
         QStringLiteral("Nuevo intento")},
        {{QStringLiteral("key"), QString::number(TeclaF(6))}, QStringLiteral("Ejercicio terminado")},
    };
    for (const auto& [teclas, oido] : pasos) {
        marca = Marca();
        Teclas(teclas);
        QVERIFY2(EsperarDicho(oido, marca), qPrintable(oido + QStringLiteral(": ") + Informe(marca)));
    }

    // A whole exercise: the verdict is read, and after it the next exercise.
    Pulsa(TeclaF(6));
    EsperarSilencio();
    marca = Marca();
    // Orca sees each key before the program does: typed at a person's pace.
    // On a busy machine Orca answers each key late, and the program, which
    // waits for that answer, can still be taking the last keys long after
    // they were sent: the verdict is waited for a minute.
    Escribe(Texto(1, 1, 1), kPausaTextoEntero);
    QVERIFY2(EsperarModal(60000), qPrintable(Informe(marca)));
    QVERIFY2(EsperarDicho(QStringLiteral("Ejercicio correcto"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    marca = Marca();
    Pulsa(kIntro);
    QVERIFY2(EsperarDicho(Encabezado({1, 1, 2}), marca), qPrintable(Informe(marca)));
    EsperarSilencio();

    // The lesson list accepted with no entry chosen goes to the first one.
    marca = Marca();
    Pulsa(TeclaF(5));
    QVERIFY(EsperarModal());
    EsperarSilencio();
    Pulsa(kIntro);
    QVERIFY2(EsperarDicho(Encabezado({1, 1, 1}), marca), qPrintable(Informe(marca)));
    EsperarSilencio();

    // After a logout and a login the exercise is said again.
    marca = Marca();
    Acorde(kControlIzq, TeclaF(4));
    QVERIFY(EsperarVentana(QStringLiteral("^Usuarios$")));
    EsperarSilencio();
    Escribe("ana", kPausaTecla);
    Pulsa(kTab);
    Escribe("c", kPausaTecla);
    Pulsa(kTab);
    EsperarSilencio();
    const int antes = Marca();
    Pulsa(kEspacio);
    QVERIFY2(EsperarDicho(Encabezado({1, 1, 1}), antes), qPrintable(Informe(marca)));
}

// Flat review reads the text to copy as lines of text, the lines drawn,
// even when Orca first met it hidden; word and character review work in it.
void LectorOrca::textoACopiarEnRevision()
{
    ArrancarConLector();
    RevisarEnReposo(); // while the texts are hidden
    const int antes = Marca();
    Pulsa(TeclaF(6));
    // The exercise has started and Orca has caught up with it: on a busy
    // machine its speech runs seconds behind the keys.
    QVERIFY2(EsperarDicho(QStringLiteral("Ejercicio empezado"), antes, 30000), qPrintable(Informe(antes)));
    EsperarSilencio();

    // From the text to copy's first line (the reader starts there) down.
    // Orca's review of the whole window asks the program hundreds of
    // questions; the instrumented program on a loaded machine has once been
    // taken for hung in them, and then Orca reads nothing: once out of
    // review, it is asked again.
    const QString texto = Desde1252(TextoVisible(Texto(1, 1, 1).toStdString()));
    QStringList lineas;
    const int inicio = Marca();
    for (int intento = 0; intento < 3 && lineas.size() < 2; ++intento) {
        if (intento > 0) {
            Pulsa(kSalirRevision);
            EsperarSilencio();
        }
        lineas.clear();
        const int comienzo = Marca();
        int marca = comienzo;
        Pulsa(kRevisarLinea);
        for (int t = 0; t < 5000 && Marca() == comienzo; t += 100)
            QThread::msleep(100);
        EsperarSilencio(400);
        for (int i = 0; i < 10; ++i) {
            const QStringList oido = DichoDesde(marca);
            if (oido.isEmpty() || oido.last().trimmed().isEmpty() || !texto.contains(oido.last().trimmed()))
                break;
            lineas << oido.last().trimmed();
            marca = Marca();
            Pulsa(kRevisarSiguiente);
            EsperarSilencio(400);
        }
    }
    QVERIFY2(lineas.size() > 1, qPrintable(Informe(inicio)));
    QCOMPARE(SinBlancos(lineas.join(QString())), SinBlancos(texto));

    // Back up to the first line: its first word and character.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        Pulsa(kRevisarAnterior);
        EsperarSilencio(300);
    }
    const QString primera = texto.section(QLatin1Char(' '), 0, 0);
    int marca = Marca();
    Pulsa(kRevisarPalabra);
    QVERIFY2(EsperarDicho(primera, marca), qPrintable(Informe(marca)));
    EsperarSilencio(400);
    // Once, under a loaded machine, Orca's own call for the character's
    // extents failed on the bus and it said nothing; the key is asked again
    // then, and the character must be said alone. A second press within
    // Orca's double-press time would ask for it spelt, hence the wait.
    marca = Marca();
    for (int intento = 0; intento < 3 && !DichoDesde(marca).contains(texto.left(1)); ++intento) {
        if (intento > 0)
            QThread::msleep(800);
        Pulsa(kRevisarCaracter);
        EsperarSilencio(400);
    }
    QVERIFY2(DichoDesde(marca).contains(texto.left(1)), qPrintable(Informe(marca)));
    Pulsa(kSalirRevision);

    // Its caret follows the typing, and Orca is told each move.
    Escribe(Texto(1, 1, 1).left(3), kPausaTecla);
    const QString movido = QStringLiteral("object:text-caret-moved for [text | Texto a copiar] in [application | "
                                          "Teclavia] (3, ");
    bool visto = false;
    for (int t = 0; t < 5000 && !visto; t += 100) {
        QFile f(registro_);
        visto = f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(movido);
        QThread::msleep(100);
    }
    QVERIFY(visto);
}

// At a run's start the reader is on the text to copy: say-all reads it
// whole, and again after Escape's new attempt. The first key takes the
// reader to the typed text, where each character is echoed.
void LectorOrca::textoACopiarLeidoEntero()
{
    ArrancarConLector();
    const QString texto = Desde1252(TextoVisible(Texto(1, 1, 1).toStdString()));
    auto leido = [&](int marca) {
        Pulsa(kLeerTodo);
        EsperarDicho(texto.right(6).trimmed(), marca, 15000);
        EsperarSilencio();
        QString todo;
        for (const QString& d : DichoDesde(marca))
            if (texto.contains(d.trimmed()))
                todo += d;
        return SinBlancos(todo);
    };
    int marca = Marca();
    Pulsa(TeclaF(6));
    QVERIFY2(EsperarDicho(QStringLiteral("Texto a copiar"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    marca = Marca();
    QCOMPARE(leido(marca), SinBlancos(texto));

    marca = Marca();
    Escribe(Texto(1, 1, 1).left(1), kPausaTecla);
    EsperarSilencio();
    QVERIFY2(DichoDesde(marca).count(texto.left(1)) == 1, qPrintable(Informe(marca)));
    marca = Marca();
    Pulsa(QStringLiteral("Escape"));
    QVERIFY2(EsperarDicho(QStringLiteral("Nuevo intento"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    QCOMPARE(leido(Marca()), SinBlancos(texto));
}

// The clock of the speed unit, shown only while a run goes on, is found
// with flat review and read with the time it shows.
void LectorOrca::relojEnRevision()
{
    QDir(datos_.path()).removeRecursively();
    SembrarCompletadosHasta(5, 1, 1);
    int marca = Marca();
    Arrancar(Entorno());
    QVERIFY2(EsperarDicho(QStringLiteral("Teclavia"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    RevisarEnReposo(); // while the clock is hidden
    Pulsa(TeclaF(6));
    // The clock has to run for a second or more to show a time other than
    // nought: time itself is what is waited for here.
    QThread::msleep(2500);
    EsperarSilencio();
    marca = Marca();
    Pulsa(kRevisarLinea);
    for (int i = 0; i < 20 && !EsperarDicho(QStringLiteral("Tiempo "), marca, 400); ++i)
        Pulsa(kRevisarAnterior);
    const QRegularExpression reloj(QStringLiteral("Tiempo 00:0[1-9]"));
    bool oido = false;
    for (const QString& d : DichoDesde(marca))
        oido = oido || reloj.match(d).hasMatch();
    QVERIFY2(oido, qPrintable(Informe(marca)));
    Pulsa(kSalirRevision);
}

void LectorOrca::caracteresEscritos_data()
{
    QTest::addColumn<QStringList>("teclas"); // xdotool steps, in a run
    QTest::addColumn<QStringList>("oido");   // what is heard, in order
    QTest::addColumn<QStringList>("unaVez"); // characters heard once only
    const QString k = QStringLiteral("key"), abajo = QStringLiteral("keydown"), arriba = QStringLiteral("keyup");
    const QString mayus = QString::number(kMayusIzq), altGr = QString::number(kAltGr);
    auto n = [](int x) { return QString::number(x); };
    // A learner's pace: a pause after a dead key.
    const QString pausa = QStringLiteral("sleep"), tiempo = QStringLiteral("0.4");
    QTest::newRow("acute a") << QStringList{k, n(kTeclaAgudo), pausa, tiempo, k, n(CodigoX('A'))}
                             << QStringList{QStringLiteral("acento agudo"), QStringLiteral("á")}
                             << QStringList{QStringLiteral("á")};
    // Two characters at once: said together.
    QTest::newRow("acute b") << QStringList{k, n(kTeclaAgudo), pausa, tiempo, k, n(CodigoX('B'))}
                             << QStringList{QStringLiteral("acento agudo"), QStringLiteral("´b")} << QStringList{};
    QTest::newRow("diaeresis u") << QStringList{abajo, mayus, k, n(kTeclaAgudo), arriba, mayus, pausa, tiempo,
                                                  k, n(CodigoX('U'))}
                                 << QStringList{QStringLiteral("diéresis"), QStringLiteral("ü")}
                                 << QStringList{QStringLiteral("ü")};
    QTest::newRow("grave e") << QStringList{k, n(kTeclaGrave), pausa, tiempo, k, n(CodigoX('E'))}
                             << QStringList{QStringLiteral("acento grave"), QStringLiteral("è")}
                             << QStringList{QStringLiteral("è")};
    QTest::newRow("altgr 2") << QStringList{abajo, altGr, k, n(CodigoX('2')), arriba, altGr}
                             << QStringList{QStringLiteral("@")} << QStringList{QStringLiteral("@")};
    QTest::newRow("backspace") << QStringList{k, n(CodigoX('J')), k, n(kRetroceso)}
                               << QStringList{QStringLiteral("j"), QStringLiteral("j")} << QStringList{};
    // The program types nothing for AltGr+E: nothing is heard, not the key.
    QTest::newRow("altgr e") << QStringList{abajo, altGr, k, n(CodigoX('E')), arriba, altGr, k, n(CodigoX('K'))}
                             << QStringList{QStringLiteral("k")} << QStringList{QStringLiteral("k")};
}

// Each character the program adds is heard once, as that character; a
// pending dead key is named; Backspace says what went.
void LectorOrca::caracteresEscritos()
{
    QFETCH(QStringList, teclas);
    QFETCH(QStringList, oido);
    QFETCH(QStringList, unaVez);
    ArrancarConLector();
    Pulsa(TeclaF(6));
    EsperarSilencio();
    const int marca = Marca();
    Teclas(teclas, kPausaTecla);
    EsperarDicho(oido.last(), marca, 5000);
    EsperarSilencio();
    const QStringList dicho = DichoDesde(marca);
    // In order, each heard as itself; a name may come inside a longer utterance.
    qsizetype i = 0;
    for (const QString& d : dicho)
        if (i < oido.size() && (d == oido[i] || (oido[i].size() > 1 && d.contains(oido[i]))))
            ++i;
    QVERIFY2(i == oido.size(), qPrintable(Informe(marca)));
    for (const QString& c : unaVez)
        QVERIFY2(dicho.count(c) == 1, qPrintable(c + QStringLiteral(": ") + Informe(marca)));
    for (const QString& d : dicho)
        QVERIFY2(!d.contains(QStringLiteral("euro")) && !d.contains(QStringLiteral("€")), qPrintable(Informe(marca)));
}

// A password is neither spoken nor readable through AT-SPI, in the login
// and in the users administration.
void LectorOrca::claves()
{
    ArrancarConLector();
    auto arbol = [this] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(Entorno());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/usr/bin/python3"),
                {pruebas::RutaFuentes() + QStringLiteral("/tests/e2e/leer-atspi.py"), QStringLiteral("arbol")});
        p.waitForFinished(30000);
        QList<QJsonObject> r;
        for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
            if (const QJsonObject o = QJsonDocument::fromJson(l).object(); !o.isEmpty())
                r << o;
        return r;
    };
    // While 'clave' sits typed in the focused field.
    auto comprobar = [&](const QByteArray& clave, int marca) {
        EsperarSilencio();
        for (const QString& d : DichoDesde(marca)) {
            QVERIFY2(!d.contains(QString::fromLatin1(clave)), qPrintable(Informe(marca)));
            for (char c : clave)
                QVERIFY2(d.trimmed() != QString(QLatin1Char(c)), qPrintable(Informe(marca)));
        }
        int campos = 0;
        for (const QJsonObject& o : arbol()) {
            if (o.value(QStringLiteral("rol")).toString() != QLatin1String("password text"))
                continue;
            ++campos;
            const QString t = o.value(QStringLiteral("texto")).toString();
            QVERIFY2(!t.contains(QString::fromLatin1(clave).left(2)), qPrintable(t));
        }
        QVERIFY(campos > 0);
    };

    Acorde(kControlIzq, TeclaF(4));
    QVERIFY(EsperarVentana(QStringLiteral("^Usuarios$")));
    EsperarSilencio();
    Escribe(pruebas::kAdministrador, kPausaTecla);
    Pulsa(kTab);
    EsperarSilencio();
    int marca = Marca();
    Escribe(pruebas::kClaveAdministrador, kPausaTecla);
    comprobar(pruebas::kClaveAdministrador, marca);
    Pulsa(kTab);
    Pulsa(kEspacio);
    QVERIFY(EsperarVentana(QStringLiteral("^Gesti")));
    EsperarSilencio();
    Pulsa(kTab);
    Escribe("ana");
    Pulsa(kTab);
    EsperarSilencio();
    marca = Marca();
    Escribe("clave1", kPausaTecla);
    comprobar("clave1", marca);
}

void LectorOrca::dialogos_data()
{
    QTest::addColumn<bool>("todoHecho");   // every exercise completed
    QTest::addColumn<QStringList>("teclas"); // xdotool steps
    QTest::addColumn<QString>("dialogo");    // the title of a dialog they open, for 'despues'
    QTest::addColumn<QStringList>("despues"); // steps once that dialog has the keyboard
    QTest::addColumn<QStringList>("oido");   // heard, each inside some utterance
    const QString k = QStringLiteral("key");
    const QString f1 = QString::number(TeclaF(1)), f5 = QString::number(TeclaF(5)), f7 = QString::number(TeclaF(7)),
                  f8 = QString::number(TeclaF(8)), intro = QString::number(kIntro);
    const QString entrada = Desde1252(TextoEntradaLista({1, 1, 1}));
    QTest::newRow("lessons, current pending") << false << QStringList{k, f5} << QString() << QStringList()
                                              << QStringList{QStringLiteral("Ejercicio actual, sin completar: ") + entrada};
    QTest::newRow("lessons, current completed") << true << QStringList{k, f5} << QString() << QStringList()
                                                << QStringList{QStringLiteral("Ejercicio actual, completado: ") + entrada};
    QTest::newRow("about") << false << QStringList{k, f1} << QString() << QStringList()
                           << QStringList{QStringLiteral("Nombre del programa: Teclavia"), QStringLiteral("Versión 1.1"),
                                          QStringLiteral("www.teclavia.example"), QStringLiteral("9 0 0")};
    // The unit chooser, then the graph of the first unit.
    QTest::newRow("graph") << true << QStringList{k, f7} << QStringLiteral("^Gráficos$") << QStringList{k, intro}
                           << QStringList{QStringLiteral("Lección Nº 1: ejercicio 1, 1 intento, completado; ejercicio 2")};
    // Tab reaches the letter size at its selected value, the middle one.
    QTest::newRow("radio group") << false
                                 << QStringList{k, QString::number(TeclaF(9))} << QStringLiteral("^Configuración$")
                                 << QStringList{k, QStringLiteral("Tab"), k, QStringLiteral("Tab"), k, QStringLiteral("Tab"),
                                                k, QStringLiteral("Tab"), k, QStringLiteral("Tab")}
                                 << QStringList{QStringLiteral("Tamaño de la letra"), QStringLiteral("Mediana")};
    QTest::newRow("statistics") << false << QStringList{k, f8} << QString() << QStringList()
                                << QStringList{QStringLiteral("Estadísticas enviadas al fichero: ") +
                                               dirPrograma_.path()};
}

// Dialogs and passing windows say their state: the lesson list the current
// exercise with its mark, the about box every line, the graph its bars in
// words, the statistics listing where it went.
void LectorOrca::dialogos()
{
    QFETCH(bool, todoHecho);
    QFETCH(QStringList, teclas);
    QFETCH(QString, dialogo);
    QFETCH(QStringList, despues);
    QFETCH(QStringList, oido);
    QDir(datos_.path()).removeRecursively();
    QDir().mkpath(datos_.path());
    if (todoHecho)
        SembrarCompletadosHasta(99, 1, 1, [](DatosConfiguracion& d) {
            RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
                d.Intentos(p.unidad, p.leccion, p.ejercicio) = 1;
                return true;
            });
        });
    const int marca = Marca();
    Arrancar(Entorno());
    QVERIFY2(EsperarDicho(QStringLiteral("Teclavia"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    Teclas(teclas);
    if (!dialogo.isEmpty()) {
        // Dialogs open slowly in the sanitizer build: the next keys are for it.
        QVERIFY2(EsperarActiva(dialogo, 30000), qPrintable(dialogo));
        Teclas(despues);
    }
    for (const QString& o : oido)
        QVERIFY2(EsperarDicho(o, marca), qPrintable(o + QStringLiteral(": ") + Informe(marca)));
}

// The lesson list's arrows move from the current exercise: Down says the
// one after it, Up the one before.
void LectorOrca::listaDesdeElEjercicioActual()
{
    QDir(datos_.path()).removeRecursively();
    SembrarCompletadosHasta(1, 2, 3);
    int marca = Marca();
    Arrancar(Entorno());
    QVERIFY2(EsperarDicho(Encabezado({1, 2, 3}), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    Pulsa(TeclaF(5));
    QVERIFY(EsperarModal());
    QVERIFY2(EsperarDicho(Desde1252(TextoEntradaLista({1, 2, 3})), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    for (const auto& [tecla, p] : {std::pair{kAbajo, Posicion{1, 2, 4}}, std::pair{kArriba, Posicion{1, 2, 3}},
                                   std::pair{kArriba, Posicion{1, 2, 2}}}) {
        marca = Marca();
        Pulsa(tecla);
        QVERIFY2(EsperarDicho(Desde1252(TextoEntradaLista(p)), marca, 5000), qPrintable(Informe(marca)));
        EsperarSilencio(400);
    }
    // What the arrows reached is chosen.
    marca = Marca();
    Pulsa(kIntro);
    QVERIFY2(EsperarDicho(Encabezado({1, 2, 2}), marca), qPrintable(Informe(marca)));
}

// An open menu's entries are read with the key that runs them.
void LectorOrca::menusConSusAtajos()
{
    ArrancarConLector();
    int marca = Marca();
    // Alt+F at a person's pace: the menu opens on its first entry.
    Teclas({QStringLiteral("keydown"), QString::number(kAltIzq), QStringLiteral("sleep"), QStringLiteral("0.1"),
            QStringLiteral("key"), QString::number(CodigoX('F')), QStringLiteral("sleep"), QStringLiteral("0.1"),
            QStringLiteral("keyup"), QString::number(kAltIzq)});
    QVERIFY2(EsperarDicho(QStringLiteral("Abrir Lección... F5"), marca), qPrintable(Informe(marca)));
    EsperarSilencio();
    const QList<std::pair<QString, QString>> entradas = {
        {QStringLiteral("Empezar"), QStringLiteral("F6")},
        {QStringLiteral("Gráfico"), QStringLiteral("F7")},
        {QStringLiteral("Estadísticas"), QStringLiteral("F8")},
    };
    for (const auto& [nombre, atajo] : entradas) {
        marca = Marca();
        Pulsa(kAbajo);
        QVERIFY2(EsperarDicho(nombre, marca, 5000), qPrintable(Informe(marca)));
        EsperarSilencio(400);
        bool junto = false;
        for (const QString& d : DichoDesde(marca))
            junto = junto || (d.contains(nombre) && d.contains(atajo));
        if (!junto) { // the shortcut may come as an utterance of its own
            const QStringList d = DichoDesde(marca);
            for (qsizetype i = 0; i + 1 < d.size(); ++i)
                junto = junto || (d[i].contains(nombre) && d[i + 1].contains(atajo));
        }
        QVERIFY2(junto, qPrintable(nombre + QStringLiteral(": ") + Informe(marca)));
    }
    Pulsa(QStringLiteral("Escape"));
    Pulsa(QStringLiteral("Escape"));
}

QTEST_MAIN(LectorOrca)
#include "tst_orca.moc"
