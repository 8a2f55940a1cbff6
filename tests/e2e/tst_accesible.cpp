// What a screen reader gets of the program, read through AT-SPI on the real
// X server (a session bus of its own and the accessibility bus it starts):
// every key by name, the headline, the lights, both exercise texts with
// their text, an announcement for each typed character, the verdict box,
// the login dialog's controls, and "Mi progreso"'s figures in words.
#include "e2e/Escritorio.h"

#include "app/Ayudas.h"
#include "ayuda/RutasDeLaPrueba.h"
#include "common/Texto1252.h"
#include "historial/Historial.h"
#include "historial/Progreso.h"
#include "lessons/Encabezado.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>

using namespace teclavia;
using namespace e2e;

namespace {

struct Objeto {
    QString rol, nombre, texto;
    bool tieneTexto = false;
    QString descripcion;
};

} // namespace

class Accesible : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { Matar(); }
    void ventanaPrincipal();
    void dialogos_data();
    void dialogos();
    void miProgresoEnPalabras();

private:
    QProcessEnvironment Entorno() const;
    QList<Objeto> Arbol();
    // The tree, read again until 'listo' holds of it (or 10 s have gone).
    QList<Objeto> ArbolCuando(const std::function<bool(const QList<Objeto>&)>& listo);
    const Objeto* Buscar(const QList<Objeto>& arbol, const QString& rol, const QString& nombre);

    QProcess bus_;
    QString direccionBus_;
};

void Accesible::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")) || QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QFAIL("python3 and dbus-daemon are needed (the README's test command installs them)");
    IniciarServidor();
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
    // The first question starts the accessibility bus, as a desktop session has it running.
    Arbol();
}

void Accesible::cleanupTestCase()
{
    Matar();
    bus_.terminate();
    bus_.waitForFinished();
    PararServidor();
}

QProcessEnvironment Accesible::Entorno() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), direccionBus_);
    // What a running screen reader asks of Qt programs.
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return env;
}

QList<Objeto> Accesible::Arbol()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(Entorno());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/usr/bin/python3"), {pruebas::RutaFuentes() + QStringLiteral("/tests/e2e/leer-atspi.py"),
                                                 QStringLiteral("arbol")});
    p.waitForFinished(30000);
    QList<Objeto> r;
    for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(l).object();
        if (o.isEmpty())
            continue;
        r.append({o.value(QStringLiteral("rol")).toString(), o.value(QStringLiteral("nombre")).toString(),
                  o.value(QStringLiteral("texto")).toString(), o.value(QStringLiteral("texto")).isString(),
                  o.value(QStringLiteral("descripcion")).toString()});
    }
    return r;
}

QList<Objeto> Accesible::ArbolCuando(const std::function<bool(const QList<Objeto>&)>& listo)
{
    QElapsedTimer reloj;
    reloj.start();
    QList<Objeto> arbol = Arbol();
    while (!listo(arbol) && reloj.elapsed() < 10000) {
        QThread::msleep(100);
        arbol = Arbol();
    }
    return arbol;
}

const Objeto* Accesible::Buscar(const QList<Objeto>& arbol, const QString& rol, const QString& nombre)
{
    for (const Objeto& o : arbol)
        if (o.rol == rol && o.nombre == nombre)
            return &o;
    return nullptr;
}

void Accesible::ventanaPrincipal()
{
    Arrancar(Entorno());
    Pulsa(TeclaF(6));
    Escribe("qw");

    // Each typed character is announced on the typed text.
    QProcess escucha;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(Entorno());
    escucha.setProcessEnvironment(env);
    escucha.start(QStringLiteral("/usr/bin/python3"), {pruebas::RutaFuentes() + QStringLiteral("/tests/e2e/leer-atspi.py"),
                                                       QStringLiteral("escuchar"), QStringLiteral("3")});
    QVERIFY(escucha.waitForReadyRead(20000));
    // The program learns of a new listener from the registry, on its own
    // time, and nothing outside shows when: a moment's grace.
    QThread::msleep(300);
    Escribe("er");
    QVERIFY(escucha.waitForFinished(20000));
    const QByteArray eventos = escucha.readAllStandardOutput();
    QVERIFY2(eventos.contains(R"({"nombre": "Texto escrito", "texto": "e"})") &&
                 eventos.contains(R"({"nombre": "Texto escrito", "texto": "r"})"),
             eventos.constData());

    const QList<Objeto> arbol = Arbol();
    QVERIFY(arbol.size() > 100);
    // The keys, as a person names them.
    for (const char* tecla : {"Ñ", "Bloq. Mayús", "Intro", "F6", "Q", "Alt Gr", "Espacio", "Acento agudo"})
        QVERIFY2(Buscar(arbol, QStringLiteral("push button"), QString::fromUtf8(tecla)), tecla);
    // The headline, the lights, and the two texts with their contents.
    QVERIFY(Buscar(arbol, QStringLiteral("label"),
                   TextoEncabezado({1, 1, 1}).replace(QStringLiteral("&&"), QStringLiteral("&"))));
    QVERIFY(Buscar(arbol, QStringLiteral("label"), QStringLiteral("Luz de Bloq. Mayús, apagada")));
    const Objeto* origen = Buscar(arbol, QStringLiteral("text"), QStringLiteral("Texto a copiar"));
    const Objeto* escrito = Buscar(arbol, QStringLiteral("text"), QStringLiteral("Texto escrito"));
    QVERIFY(origen && escrito);
    QCOMPARE(origen->texto,
             Desde1252(TextoVisible(Texto(1, 1, 1).toStdString())).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QCOMPARE(escrito->texto, QStringLiteral("qwer"));
    // Nothing a learner meets is nameless; fillers and separators are layout.
    for (const Objeto& o : arbol)
        if (o.rol != QLatin1String("filler") && o.rol != QLatin1String("separator"))
            QVERIFY2(!o.nombre.isEmpty(), qPrintable(QStringLiteral("a %1 without a name").arg(o.rol)));

    // The verdict box reads its message.
    Escribe(Texto(1, 1, 1).mid(4));
    QVERIFY(EsperarModal());
    const auto veredicto = [](const QList<Objeto>& arbol) {
        return std::any_of(arbol.begin(), arbol.end(), [](const Objeto& o) {
            return o.nombre.startsWith(QStringLiteral("Ejercicio correcto.")) ||
                   o.texto.startsWith(QStringLiteral("Ejercicio correcto."));
        });
    };
    QVERIFY(veredicto(ArbolCuando(veredicto)));
    Pulsa(kIntro);
}

void Accesible::dialogos_data()
{
    QTest::addColumn<QStringList>("teclas"); // xdotool key steps that open it
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("cajas");          // edit boxes it has
    QTest::newRow("login") << QStringList{QStringLiteral("keydown"), QString::number(kControlIzq), QStringLiteral("key"),
                                          QString::number(TeclaF(4)), QStringLiteral("keyup"), QString::number(kControlIzq)}
                           << QStringLiteral("Usuarios") << 2;
    QTest::newRow("preferences") << QStringList{QStringLiteral("key"), QString::number(TeclaF(9))}
                                 << QStringLiteral("Configuración") << 0;
    QTest::newRow("lessons") << QStringList{QStringLiteral("key"), QString::number(TeclaF(5))} << QStringLiteral("Lecciones")
                             << 0;
    QTest::newRow("about") << QStringList{QStringLiteral("key"), QString::number(TeclaF(1))}
                           << QStringLiteral("Sobre el programa...") << 0;
}

// Every control of a dialog has a name: buttons, boxes, choices, lists,
// tabs, pictures.
void Accesible::dialogos()
{
    QFETCH(QStringList, teclas);
    QFETCH(QString, titulo);
    QFETCH(int, cajas);
    Arrancar(Entorno());
    Teclas(teclas);
    QVERIFY(EsperarModal());
    const QList<Objeto> arbol = ArbolCuando([&](const QList<Objeto>& a) {
        return std::any_of(a.begin(), a.end(), [&](const Objeto& o) {
            return o.rol == QLatin1String("dialog") && o.nombre == titulo;
        });
    });
    const QStringList controles = {QStringLiteral("text"),         QStringLiteral("password text"),
                                   QStringLiteral("push button"),  QStringLiteral("radio button"),
                                   QStringLiteral("check box"),    QStringLiteral("list"),
                                   QStringLiteral("page tab"),     QStringLiteral("image"),
                                   QStringLiteral("label")};
    bool dentro = false;
    int vistas = 0, encontradas = 0;
    for (const Objeto& o : arbol) {
        if (o.rol == QLatin1String("dialog"))
            dentro = o.nombre == titulo;
        if (!dentro || !controles.contains(o.rol))
            continue;
        ++vistas;
        QVERIFY2(!o.nombre.isEmpty(), qPrintable(QStringLiteral("a %1 without a name").arg(o.rol)));
        encontradas += o.rol == QLatin1String("text") || o.rol == QLatin1String("password text");
    }
    QVERIFY(vistas > 0);
    QCOMPARE(encontradas, cajas);
}

// With the history kept and a few attempts in it, "Mi progreso" reaches a
// screen reader as words: the summary, each chart's figures, the keys
// missed most.
void Accesible::miProgresoEnPalabras()
{
    const QString instalacion = datos_.path() + QStringLiteral("/Teclavia/");
    const QString modulo = QFileInfo(rutaPrograma_).absolutePath() + QLatin1Char('/') + QLatin1String(kModuloProgreso);
    auto limpiar = qScopeGuard([&] {
        QFile::remove(modulo);
        QFile::remove(RutaOpciones(instalacion));
        for (const char* f : {"", "-wal", "-shm"})
            QFile::remove(Historial::RutaEn(instalacion) + QLatin1String(f));
    });
    QVERIFY(QDir().mkpath(instalacion));
    GuardarAyudas(RutaOpciones(instalacion), {.historial = true});
    {
        Historial h(Historial::RutaEn(instalacion));
        for (int k = 0; k < 3; ++k) {
            IntentoRegistrado i;
            i.momento = QDateTime(QDate(2026, 3, 2 + k), QTime(10, 0));
            i.ejercicio = QStringLiteral("1.1.1");
            i.milisegundos = 60000;
            i.caracteres = 10;
            i.velocidad = 100;
            i.porcentaje = 90;
            i.errores = {{0, QString(QChar::fromLatin1(Texto(1, 1, 1)[0])), QStringLiteral("x")}};
            h.Registrar(i);
        }
    }
    QVERIFY(QFile::copy(pruebas::RutaModuloProgreso(), modulo));
    Arrancar(Entorno());
    Acorde(kAltIzq, 41); // "&Fichero", then "&Mi progreso..."
    QVERIFY2(IdaYVuelta(), "the program did not answer after Alt+F");
    Pulsa(58);
    QVERIFY(EsperarVentana(QStringLiteral("^Mi progreso$")));
    // Its figures are in the tree once the window has read the history.
    const QList<Objeto> arbol = ArbolCuando([](const QList<Objeto>& a) {
        return std::any_of(a.begin(), a.end(), [](const Objeto& o) {
            return o.nombre == QStringLiteral("Teclado coloreado por los errores") && !o.descripcion.isEmpty();
        });
    });
    QString resumen, dias, teclado;
    for (const Objeto& o : arbol) {
        if (o.nombre.startsWith(QStringLiteral("3 intentos en 3 días")))
            resumen = o.nombre;
        if (o.nombre == QStringLiteral("Velocidad y aciertos por día"))
            dias = o.descripcion;
        if (o.nombre == QStringLiteral("Teclado coloreado por los errores"))
            teclado = o.descripcion;
    }
    QCOMPARE(resumen, QStringLiteral("3 intentos en 3 días, 3 minutos de práctica."));
    QVERIFY2(dias.startsWith(QStringLiteral("2 de marzo de 2026: 100 pulsaciones por minuto, 90 % de aciertos, 1 intento (1.1.1)")),
             qPrintable(dias));
    QVERIFY2(teclado.startsWith(QStringLiteral("Los caracteres que más falla: «%1», 3 de ").arg(QChar::fromLatin1(Texto(1, 1, 1)[0]))),
             qPrintable(teclado));
    Teclas({QStringLiteral("key"), QStringLiteral("Escape")});
}

QTEST_MAIN(Accesible)
#include "tst_accesible.moc"
