/*
 * Test helpers: they answer modal dialogs from the event loop, run code in a forked child that has
 * given up root, read and write whole files, make one file-write step fail on demand, and feed key
 * presses to the main window. CuandoHayaModal polls with a heap timer that frees itself, and
 * AceptarMensaje builds on it. VentanaDePrueba installs its counting sound output before the
 * window exists and removes it only after the window is gone. Escribir turns text into key presses
 * through TeclasPara and Pulsar.
 */
#include "comun/AyudaPruebas.h"

#include "app/TablaTeclas.h"
#include "lessons/Catalogo.h"
#include "users/ErrorFichero.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QFile>
#include <QTimer>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

void CuandoHayaModal(std::function<void(QWidget*)> accion, int timeoutMs)
{
    auto* reloj = new QTimer;
    auto* transcurrido = new QElapsedTimer;
    transcurrido->start();
    QObject::connect(reloj, &QTimer::timeout, [=]() {
        QWidget* modal = QApplication::activeModalWidget();
        // The check runs every 10 ms. The timer stops at the first modal widget or once timeoutMs
        // has passed, and on a timeout the action never runs.
        if (!modal && transcurrido->elapsed() < timeoutMs)
            return;
        reloj->stop();
        reloj->deleteLater();
        // Nothing reads the clock after the stop, so it can be freed here. The timer, whose slot
        // is still running, is left to deleteLater.
        delete transcurrido;
        if (modal)
            accion(modal);
    });
    reloj->start(10);
}

void AceptarMensaje(QStringList* textos, int timeoutMs)
{
    CuandoHayaModal(
        [textos](QWidget* modal) {
            auto* caja = qobject_cast<QMessageBox*>(modal);
            // Any other modal widget still ends the wait, without being answered.
            if (!caja)
                return;
            if (textos)
                textos->append(caja->text());
            caja->accept();
        },
        timeoutMs);
}

namespace {
QByteArray pasoQueFalla;
bool Inyectar(const char* paso)
{
    return pasoQueFalla == paso;
}
} // namespace

void FallarEnPaso(const QByteArray& paso)
{
    pasoQueFalla = paso;
    // An empty name removes the injector. Otherwise the injector fails only the step whose name
    // matches the stored one.
    teclavia::EstablecerInyectorFallos(paso.isEmpty() ? nullptr : &Inyectar);
}

QByteArray LeerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EscribirFichero(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

int ComoNadie(const std::function<int()>& operacion, QString* error)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return -1;
    const pid_t hijo = fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        if (geteuid() == 0) {
            const passwd* nadie = getpwnam("nobody");
            // The group is changed first, because once the user id is dropped setgid would no
            // longer be allowed.
            if (!nadie || setgid(nadie->pw_gid) != 0 || setuid(nadie->pw_uid) != 0)
                _exit(3);
        }
        try {
            // _exit skips exit handlers and any stdio buffers copied from the parent. The status
            // is cut to 0–255.
            _exit(operacion());
        } catch (const teclavia::ErrorFichero& e) {
            const QByteArray t = e.texto().toUtf8();
            if (::write(tubo[1], t.constData(), size_t(t.size())) < 0)
                _exit(4);
            _exit(1);
        }
    }
    ::close(tubo[1]);
    QByteArray texto;
    char trozo[256];
    // The parent's copy of the write end is already closed, so read reaches end-of-file once the
    // child exits.
    for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;)
        texto.append(trozo, n);
    ::close(tubo[0]);
    if (error)
        *error = QString::fromUtf8(texto);
    int estado = 0;
    if (waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

bool DarANadie(const QString& ruta)
{
    if (geteuid() != 0)
        return true; // ComoNadie runs as ourselves: the directory is already ours
    const passwd* nadie = getpwnam("nobody");
    return nadie && chown(QFile::encodeName(ruta).constData(), nadie->pw_uid, nadie->pw_gid) == 0;
}

QByteArray TextoActual(const teclavia::TfrmTeclavia& w)
{
    const auto t = teclavia::TextoEjercicio(w.UnidadActual, w.LeccionActual, w.EjercicioActual);
    return QByteArray(t.data(), qsizetype(t.size()));
}

VentanaDePrueba::VentanaDePrueba()
{
    teclavia::EstablecerSalidaSonido(&sonido);
}

VentanaDePrueba::~VentanaDePrueba()
{
    // The window is destroyed first, while its sound output is still installed.
    w.reset();
    teclavia::EstablecerSalidaSonido(nullptr);
}

teclavia::RutasPrograma VentanaDePrueba::Rutas() const
{
    return {instalacion.path() + QLatin1Char('/'), programa.path() + QLatin1Char('/'),
            QStringLiteral("teclavia"), datos.path() + QLatin1Char('/'), documentos.path() + QLatin1Char('/')};
}

void VentanaDePrueba::Crear()
{
    w = std::make_unique<teclavia::TfrmTeclavia>(Rutas());
}

void Pulsar(teclavia::TfrmTeclavia& w, std::uint16_t codigo, std::uint8_t mods)
{
    std::uint16_t k = codigo;
    w.TeclaPulsada(k, mods);
    // The release carries the original code again even if the press handler rewrote k.
    k = codigo;
    w.TeclaSoltada(k, mods);
}

void Escribir(teclavia::TfrmTeclavia& w, const QByteArray& texto)
{
    for (const PulsacionTecla& t : TeclasPara(texto))
        Pulsar(w, t.codigo, t.modificadores);
}

} // namespace pruebas
