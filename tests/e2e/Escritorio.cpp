/*
 * Drives the program under test on a private Xvfb display. IniciarServidor starts Xvfb and openbox
 * and places the program, and Arrancar launches it with the harness's data directory and finds its
 * main window. The key helpers turn keycodes and text into xdotool command lines, and the waits
 * poll xdotool for window ids and titles. Synchronisation rests on IdaYVuelta, which pings a
 * window over a raw xcb connection and waits for each echo. IniciarServidor must run before
 * Arrancar because it sets display_ and rutaPrograma_, and PararServidor stops the program, then
 * openbox, then Xvfb.
 */
#include "e2e/Escritorio.h"

#include "app/TablaTeclas.h"
#include "ayuda/Administrador.h"
#include "ayuda/AyudaVentanas.h"
#include "ayuda/RutasDeLaPrueba.h"
#include "lessons/Catalogo.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <poll.h>
#include <xcb/xcb.h>
#include <memory>

using namespace teclavia;

namespace e2e {

// X keycodes (evdev + 8) of the physical keys, whatever the server's layout.
int CodigoX(std::uint16_t codigo)
{
    // Each row is matched by position and offset from its first keycode: 'Q' gives 24 and 'P'
    // gives 33, 'A' gives 38, and 'Z' gives 52. Only uppercase letters match these rows.
    static const char filaQ[] = "QWERTYUIOP", filaA[] = "ASDFGHJKL", filaZ[] = "ZXCVBNM";
    for (int i = 0; i < 10; ++i)
        if (filaQ[i] == codigo)
            return 24 + i;
    for (int i = 0; i < 9; ++i)
        if (filaA[i] == codigo)
            return 38 + i;
    for (int i = 0; i < 7; ++i)
        if (filaZ[i] == codigo)
            return 52 + i;
    // '1'..'9' map to 10..18 and '0' to 19, so the digit row is contiguous.
    if (codigo >= '1' && codigo <= '9')
        return 10 + (codigo - '1');
    switch (codigo) {
    case '0': return 19;
    case vk::Oem4: return 20;
    case vk::Oem6: return 21;
    case vk::Back: return 22;
    case vk::Oem1: return 34;
    case vk::OemPlus: return 35;
    case vk::Return: return 36;
    case vk::Oem3: return 47;
    case vk::Oem7: return 48;
    case vk::Oem5: return 49;
    case vk::Oem2: return 51;
    case vk::OemComma: return 59;
    case vk::OemPeriod: return 60;
    case vk::OemMinus: return 61;
    case vk::Space: return 65;
    case vk::Capital: return 66;
    case vk::Oem102: return 94;
    // 0 means no physical key; Escribe fails the test on it.
    default: return 0;
    }
}

int TeclaF(int n)
{
    // F1..F10 map to 67..76 and F11, F12 to 95, 96. For example, TeclaF(6) gives 72 and TeclaF(11)
    // gives 95.
    return n <= 10 ? 66 + n : 95 + (n - 11);
}

QByteArray Texto(int u, int l, int e)
{
    const auto t = TextoEjercicio(u, l, e);
    // The explicit size keeps every byte of the text rather than stopping at a zero byte.
    return QByteArray(t.data(), qsizetype(t.size()));
}


void Escritorio::IniciarServidor(const QStringList& argumentosXvfb, const QString& programa, const QString& pantalla)
{
    // Each tool this harness starts is checked up front, so a missing one fails with a clear
    // message rather than a timeout later.
    for (const char* p : {"Xvfb", "openbox", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (the README's test command installs it)").arg(p)));
    // A display of our own: Xvfb picks a free number and writes it to its
    // standard output, so suites started together never collide.
    xvfb_.start(QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                    QStringLiteral("-screen"), QStringLiteral("0"), pantalla,
                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")} +
                                            argumentosXvfb);
    QVERIFY(xvfb_.waitForStarted());
    QByteArray numero;
    // Up to 100 reads of 100 ms each (about 10 s) until Xvfb has written a whole line holding its
    // display number.
    for (int i = 0; i < 100 && !numero.endsWith('\n'); ++i) {
        xvfb_.waitForReadyRead(100);
        numero += xvfb_.readAllStandardOutput();
    }
    QVERIFY2(numero.endsWith('\n'), "Xvfb did not start");
    // For example, output "7\n" gives ":7".
    display_ = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
    // Set in this process too, so the xdotool, xprop and import children reach the same server.
    qputenv("DISPLAY", display_.toLatin1());
    // The window manager is up once it has claimed the screen; one that
    // ended before that is started again, and what it said is kept.
    QByteArray gestor, dijo;
    // At most three starts of openbox; the loop ends as soon as one has claimed the screen.
    for (int intento = 0; intento < 3 && gestor.isEmpty(); ++intento) {
        wm_.start(QStringLiteral("openbox"), {});
        QVERIFY(wm_.waitForStarted());
        // Polls xprop up to 500 times, 20 ms apart, and stops early if openbox has exited.
        for (int i = 0; i < 500 && gestor.isEmpty() && wm_.state() == QProcess::Running; ++i) {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            xprop.waitForFinished(5000);
            // xprop prints "window id" only once the root window carries _NET_SUPPORTING_WM_CHECK.
            if (xprop.readAllStandardOutput().contains("window id"))
                gestor = "listo";
            else
                QThread::msleep(20);
        }
        if (gestor.isEmpty()) {
            wm_.kill();
            wm_.waitForFinished();
            // Keeps the last 500 bytes of each failed attempt's stderr for the final message.
            dijo += wm_.readAllStandardError().right(500);
            qWarning("openbox did not claim the screen: %s", dijo.constData());
        }
    }
    QVERIFY2(!gestor.isEmpty(), qPrintable(QStringLiteral("the window manager did not start: ") +
                                            QString::fromLocal8Bit(dijo)));

    // An installed program is started where it is, with no copy.
    if (!programa.isEmpty()) {
        rutaPrograma_ = programa;
        return;
    }
    // The program runs from a directory of its own: the listings land there.
    rutaPrograma_ = dirPrograma_.filePath(QStringLiteral("teclavia"));
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(rutaPrograma_);
    QVERIFY(QFile::copy(pruebas::RutaPrograma(), rutaPrograma_));
    // Copies the permissions too, so the copy keeps its executable bits.
    QFile::setPermissions(rutaPrograma_, QFile::permissions(pruebas::RutaPrograma()));
}

void Escritorio::PararServidor()
{
    // The program goes first, while its display still exists, then the window manager, then the
    // server.
    Matar();
    wm_.kill();
    wm_.waitForFinished();
    xvfb_.terminate();
    xvfb_.waitForFinished();
}

void Escritorio::Matar()
{
    if (programa_.state() != QProcess::NotRunning) {
        programa_.kill();
        programa_.waitForFinished();
    }
}

bool Escritorio::Xdotool(const QStringList& args, QByteArray* salida, int esperaMs)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    // A timeout counts as failure and leaves 'salida' untouched; a finished run reports success
    // only on exit code 0.
    if (!p.waitForFinished(esperaMs))
        return false;
    if (salida)
        *salida = p.readAllStandardOutput();
    return p.exitCode() == 0;
}

void Escritorio::Arrancar(const QProcessEnvironment& entorno, bool comoNadie)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the program's per-user data at datos_, so settings land in the harness's temporary
    // directory.
    env.insert(QStringLiteral("XDG_DATA_HOME"), datos_.path());
    env.insert(QStringLiteral("DISPLAY"), display_);
    // Removed so a platform set for the test process does not stop the program from drawing on the
    // X display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Inserted last, so the caller's variables override those set above.
    env.insert(entorno);
    programa_.setProcessEnvironment(env);
    QStringList orden = envoltorio_ + QStringList{rutaPrograma_};
    // setpriv switches to uid and gid 65534 and drops supplementary groups before running the rest
    // of the command.
    if (comoNadie)
        orden = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups")} + orden;
    // The first word is the executable and the rest are its arguments.
    programa_.start(orden.takeFirst(), orden);
    QVERIFY(programa_.waitForStarted());
    // This matches a title on any process; the loop below narrows it to this program's pid.
    QVERIFY(EsperarVentana(QStringLiteral("^Teclavia")));
    ventana_.clear();
    // Up to 50 tries, 100 ms apart, for a visible window of this pid with the program's title.
    for (int i = 0; i < 50 && ventana_.isEmpty(); ++i) {
        ventana_ = VentanaPrincipal();
        if (ventana_.isEmpty())
            QThread::msleep(100);
    }
    QVERIFY(!ventana_.isEmpty());
    VolverAPrincipal();
}

void Escritorio::Cerrar()
{
    // "&Terminar" through the menu, with the keyboard: Alt+F, then T.
    Acorde(kAltIzq, 41);
    // The ping makes sure the menu opened by Alt+F (keycode 41) is up before 'T' (keycode 28)
    // picks its entry.
    QVERIFY2(IdaYVuelta(), "the program did not answer after Alt+F");
    Pulsa(28);
    QVERIFY(programa_.waitForFinished(kEsperaFinMs));
    QCOMPARE(programa_.exitCode(), 0);
}

void Escritorio::TerminarAdministracionYSesion()
{
    // Alt+T first closes the administration dialog back to the login ("Usuarios"), and a second
    // Alt+T there ends the program.
    Acorde(kAltIzq, 28);
    QVERIFY(EsperarActiva(QStringLiteral("^Usuarios$")));
    Acorde(kAltIzq, 28);
    QVERIFY(programa_.waitForFinished(kEsperaFinMs));
}

void Escritorio::Entrar(const QByteArray& nombre, const QByteArray& clave)
{
    QVERIFY(EsperarActiva(QStringLiteral("^Usuarios$")));
    Escribe(nombre);
    Pulsa(kTab);
    Escribe(clave);
    Pulsa(kTab);
    // Two Tabs move from the name box to the password and then to the button.
    Pulsa(kEspacio); // presses the focused "&Ok"
}

void Escritorio::EntrarComoAdministrador()
{
    Entrar(pruebas::kAdministrador, pruebas::kClaveAdministrador);
    // The administration dialog's title starts with "Gesti"; it gets 20 s since logging in may
    // take longer.
    QVERIFY(EsperarActiva(QStringLiteral("^Gesti"), 20000));
}

namespace {

// Deleter for unique_ptr, so every early return closes the xcb connection.
struct DesconectarXcb {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

xcb_atom_t Atomo(xcb_connection_t* c, const char* nombre)
{
    const xcb_intern_atom_cookie_t peticion = xcb_intern_atom(c, 0, uint16_t(qstrlen(nombre)), nombre);
    // xcb replies are malloc'd and freed with free; a failed request yields a null reply and so
    // XCB_ATOM_NONE.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> r(xcb_intern_atom_reply(c, peticion, nullptr), &free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

// The window manager's ping (_NET_WM_PING): the program's main thread
// answers it to the root window when it comes to it in its X events, after
// every event sent before it. An answer says those events were read; their
// key events are delivered a turn of the event loop later, and what those
// post, one more: three pings one after another cover all three.
bool Escritorio::IdaYVuelta(int ms, const QString& otra)
{
    const bool principal = otra.isEmpty();
    // Pinging the main window needs its id, and any ping needs the program to be running.
    if ((principal && ventana_.isEmpty()) || programa_.state() != QProcess::Running)
        return false;
    int numeroPantalla = 0;
    std::unique_ptr<xcb_connection_t, DesconectarXcb> c(xcb_connect(display_.toLatin1().constData(), &numeroPantalla));
    if (xcb_connection_has_error(c.get()))
        return false;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    // Walks to the screen number that xcb_connect reported, whose root is used below.
    for (int i = 0; i < numeroPantalla; ++i)
        xcb_screen_next(&it);
    const xcb_window_t raiz = it.data->root;
    // The answer goes to the root window for whoever listens to its
    // structure (the window manager redirects it; we only listen).
    const uint32_t mascara = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c.get(), raiz, XCB_CW_EVENT_MASK, &mascara);
    const xcb_atom_t protocolos = Atomo(c.get(), "WM_PROTOCOLS"), ping = Atomo(c.get(), "_NET_WM_PING");
    // xdotool prints ids in decimal, which toUInt reads back.
    const xcb_window_t destino = (principal ? ventana_ : otra).toUInt();
    QElapsedTimer reloj;
    reloj.start();
    // Three pings in turn, one per stage of delivery described above.
    for (uint32_t vuelta = 1; vuelta <= 3; ++vuelta) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = destino;
        e.type = protocolos;
        e.data.data32[0] = ping;
        e.data.data32[1] = XCB_CURRENT_TIME;
        e.data.data32[2] = destino;
        // Only an echo carrying this same value ends the turn, so a late reply to an earlier turn
        // does not count.
        e.data.data32[3] = 0x7e57 + vuelta; // this turn's answer, told from any other
        // Sent straight to the target with an empty event mask, so only the client owning that
        // window receives it.
        xcb_send_event(c.get(), 0, destino, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c.get());
        for (bool contestado = false; !contestado;) {
            // One deadline covers all three turns together, not each turn.
            const qint64 queda = ms - reloj.elapsed();
            if (queda <= 0 || (principal && programa_.state() != QProcess::Running))
                return false;
            pollfd p{xcb_get_file_descriptor(c.get()), POLLIN, 0};
            ::poll(&p, 1, int(qMin<qint64>(queda, 100)));
            while (xcb_generic_event_t* ev = xcb_poll_for_event(c.get())) {
                // The high bit marks events delivered through SendEvent and is masked off before
                // comparing types.
                if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(ev);
                    // Other client messages are skipped, and every queued event is drained and
                    // freed before the next wait.
                    contestado = contestado || (m->type == protocolos && m->data.data32[0] == ping &&
                                                m->data.data32[3] == 0x7e57 + vuelta);
                }
                free(ev);
            }
            if (xcb_connection_has_error(c.get()))
                return false;
        }
    }
    return true;
}

QString Escritorio::VentanaActiva()
{
    QByteArray activa;
    // An empty id means xdotool found no active window or failed.
    Xdotool({QStringLiteral("getactivewindow")}, &activa);
    return QString::fromLatin1(activa.trimmed());
}

bool Escritorio::EsperarActiva(const QString& nombre, int ms)
{
    const QRegularExpression titulo(nombre);
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        const QString activa = VentanaActiva();
        QByteArray suNombre;
        if (!activa.isEmpty() && Xdotool({QStringLiteral("getwindowname"), activa}, &suNombre) &&
            titulo.match(QString::fromLocal8Bit(suNombre.trimmed())).hasMatch())
            return IdaYVuelta(int(qMax<qint64>(ms - reloj.elapsed(), 1000)));
        if (reloj.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
}

void Escritorio::ResponderConIntro()
{
    QVERIFY2(EsperarModal(), "no box has the focus");
    // The box's id is taken before Enter, so its disappearance can be checked.
    const QString caja = VentanaActiva();
    Pulsa(kIntro);
    QVERIFY2(IdaYVuelta(), "the program did not answer after Enter");
    QByteArray visibles;
    // Up to 500 checks, 20 ms apart (about 10 s).
    for (int i = 0; i < 500; ++i) {
        Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(PidPrograma())},
                &visibles);
        // Gone, and the focus moved on, so the next keys have a window.
        if (!visibles.split('\n').contains(caja.toLatin1())) {
            const QString activa = VentanaActiva();
            if (!activa.isEmpty() && activa != caja)
                return;
        }
        QThread::msleep(20);
    }
    QFAIL("the box stayed after Enter, or left no window with the focus");
}

void Escritorio::VolverAPrincipal()
{
    // --sync makes xdotool wait until the window is actually active before the ping.
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), ventana_});
    QVERIFY2(IdaYVuelta(), "the program did not answer");
}

QStringList Escritorio::VentanasDurante(const std::function<void()>& accion)
{
    const QString pid = QString::number(PidPrograma());
    auto ventanas = [&](bool soloVisibles) {
        QByteArray salida;
        QStringList args{QStringLiteral("search")};
        if (soloVisibles)
            args << QStringLiteral("--onlyvisible");
        Xdotool(args << QStringLiteral("--pid") << pid, &salida);
        QStringList ids = QString::fromLatin1(salida.trimmed()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ids.sort();
        return ids;
    };
    // Both lists are sorted snapshots taken before the action: every window of the pid, mapped or
    // not, and the visible ones.
    const QStringList todasAntes = ventanas(false), visiblesAntes = ventanas(true);
    accion();
    if (!IdaYVuelta())
        return {QStringLiteral("(the program did not answer)")};
    // A window the program made meanwhile counts even before the window
    // manager has put it on the screen.
    QStringList nuevas;
    for (const QString& id : ventanas(false))
        if (!todasAntes.contains(id))
            nuevas << id;
    // Adds windows that already existed but became visible, skipping those already counted as new.
    for (const QString& id : ventanas(true))
        if (!visiblesAntes.contains(id) && !nuevas.contains(id))
            nuevas << id;
    QStringList titulos;
    for (const QString& id : nuevas) {
        QByteArray titulo;
        Xdotool({QStringLiteral("getwindowname"), id}, &titulo);
        titulos << QString::fromLocal8Bit(titulo.trimmed());
    }
    return titulos;
}

QString Escritorio::VentanaPrincipal()
{
    QByteArray salida;
    // setpriv execs the program, so the pid is the program's either way.
    // --all: a window of the program's pid AND with its title, not either.
    Xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
             QString::number(PidPrograma()), QStringLiteral("--name"), QStringLiteral("^Teclavia")},
            &salida);
    // With no match the output trims to empty and its single split part is empty, so the result is
    // an empty id.
    const QList<QByteArray> ids = salida.trimmed().split('\n');
    return ids.isEmpty() ? QString() : QString::fromLatin1(ids.first());
}

qint64 Escritorio::PidPrograma() const
{
    const qint64 pid = programa_.processId();
    // Without a wrapper, or before the process has a pid, the started process is the program.
    if (envoltorio_.isEmpty() || pid <= 0)
        return pid;
    // Started through another command: the program is its child.
    QFile hijos(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!hijos.open(QIODevice::ReadOnly))
        return pid;
    // For example, children "4321 4400" give 4321. The wrapper's own pid is used when the file is
    // unreadable or lists no child.
    const QByteArray primero = hijos.readAll().trimmed().split(' ').first();
    return primero.isEmpty() ? pid : primero.toLongLong();
}

bool Escritorio::EsperarVentana(const QString& nombre, int ms)
{
    QByteArray salida;
    // About ms/100 searches, 100 ms apart; a match on any process counts.
    for (int t = 0; t < ms; t += 100) {
        if (Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), nombre}, &salida) &&
            !salida.trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

// A modal box of the program has the focus: a second visible top-level
// window. Visible, since the focus may still be on a box just closed.
bool Escritorio::EsperarModal(int ms)
{
    for (int t = 0; t < ms; t += 20) {
        const QString activa = VentanaActiva();
        if (!activa.isEmpty() && activa != ventana_) {
            QByteArray visibles;
            Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(PidPrograma())},
                    &visibles);
            // The active window must be visible and belong to the program's pid.
            if (visibles.split('\n').contains(activa.toLatin1()))
                return true;
        }
        QThread::msleep(20);
    }
    return false;
}

void Escritorio::Teclas(const QStringList& pasos, int pausaMs)
{
    // xdotool takes a list of commands chained on one line.
    QStringList linea;
    for (const QString& p : pasos) {
        if (p == QLatin1String("key") || p == QLatin1String("keydown") || p == QLatin1String("keyup")) {
            // Each key command gets its own delay; for example, {"key","36"} becomes "key --delay
            // 3 36".
            linea << p << QStringLiteral("--delay") << QString::number(pausaMs);
        } else {
            linea << p;
        }
    }
    // A long timeout, since a long chain at a slow pace can run for minutes.
    QVERIFY(Xdotool(linea, nullptr, 120000));
}

void Escritorio::Acorde(int modificador, int codigoX)
{
    // The modifier stays down only for this one key and is released after it.
    Teclas({QStringLiteral("keydown"), QString::number(modificador), QStringLiteral("key"), QString::number(codigoX),
            QStringLiteral("keyup"), QString::number(modificador)});
}

void Escritorio::Escribe(const QByteArray& texto, int pausaMs)
{
    QStringList pasos;
    // Shift alone is sent with the left Shift key and Control+Alt with AltGr; any other modifier
    // set presses the key bare.
    for (const pruebas::PulsacionTecla& t : pruebas::TeclasPara(texto)) {
        const int x = CodigoX(t.codigo);
        QVERIFY2(x != 0, "no physical key");
        if (t.modificadores == kMayus)
            pasos << QStringLiteral("keydown") << QString::number(kMayusIzq);
        else if (t.modificadores == (kControl | kAlt))
            pasos << QStringLiteral("keydown") << QString::number(kAltGr);
        pasos << QStringLiteral("key") << QString::number(x);
        if (t.modificadores == kMayus)
            pasos << QStringLiteral("keyup") << QString::number(kMayusIzq);
        else if (t.modificadores == (kControl | kAlt))
            pasos << QStringLiteral("keyup") << QString::number(kAltGr);
        // Flushed past 600 words to keep the command line bounded; each character adds 2 to 6
        // words.
        if (pasos.size() > 600) {
            Teclas(pasos, pausaMs);
            pasos.clear();
        }
    }
    if (!pasos.isEmpty())
        Teclas(pasos, pausaMs);
}

QImage Escritorio::Captura(const QString& ventana)
{
    // Every capture goes to the same path; a null image comes back if nothing can be read there.
    const QString ruta = datos_.filePath(QStringLiteral("captura.png"));
    QProcess p;
    p.start(QStringLiteral("import"), {QStringLiteral("-display"), display_, QStringLiteral("-window"), ventana.isEmpty() ? ventana_ : ventana, ruta});
    p.waitForFinished(20000);
    return QImage(ruta);
}

QString Escritorio::RutaConfiguracion() const
{
    // The same path SembrarCompletadosHasta writes.
    return datos_.path() + QStringLiteral("/Teclavia/teclavia.cfg");
}

DatosConfiguracion Escritorio::Registro(const QString& otra)
{
    // Stays default-initialised when the file fails verification or is missing.
    DatosConfiguracion d{};
    const QString ruta = otra.isEmpty() ? RutaConfiguracion() : otra;
    if (VerificarFichero(ruta))
        LeerConfiguracion(ruta, d);
    return d;
}

void Escritorio::SembrarCompletadosHasta(int u, int l, int e,
                                         const std::function<void(DatosConfiguracion&)>& ajustar)
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        // Tuples compare in order, so (2,1,1) marks every exercise of unit 1 and nothing from the
        // first exercise of unit 2 onwards.
        if (std::tie(p.unidad, p.leccion, p.ejercicio) >= std::tie(u, l, e))
            return false;
        d.Completado(p.unidad, p.leccion, p.ejercicio) = 1;
        return true;
    });
    // Runs after the marks, so the caller can change or undo any of them.
    if (ajustar)
        ajustar(d);
    // The directory must exist before the file is written into it.
    QDir().mkpath(datos_.path() + QStringLiteral("/Teclavia"));
    EscribirConfiguracion(datos_.path() + QStringLiteral("/Teclavia/teclavia.cfg"), d);
}

} // namespace e2e
