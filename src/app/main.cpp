// Teclavia: a typing tutor for the Spanish keyboard.
#include "app/Senales.h"
#include "app/TfrmTeclavia.h"
#include "common/EscrituraAtomica.h"
#include "common/Mensajes.h"
#include "common/MostrarMensaje.h"
#include "common/TraduccionQt.h"
#include "prefs/SonidoEscritorio.h"
#include "users/FinPrograma.h"

#include <QApplication>
#include <QLockFile>
#include <QSessionManager>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

// What must happen however the process ends. The windowing system ends it
// with exit() when the display goes away, past every window handler.
teclavia::TfrmTeclavia* ventanaViva = nullptr;
QLockFile* bloqueoVivo = nullptr;

void AlSalir()
{
    if (ventanaViva)
        ventanaViva->GuardarAlTerminarDeGolpe();
    if (bloqueoVivo)
        bloqueoVivo->unlock();
}

// The window is laid out in fixed pixels. On a screen whose available area
// is smaller than that at the scale the desktop asks for (a dense screen at
// 200 %), the program starts again once at the scale that makes it fit, so
// everything shrinks together and stays crisp. Where it fits, nothing
// changes. Qt reads its scale only when the application is made.
void CaberEnLaPantalla(char* argv[])
{
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    // The window, its title bar and a border.
    constexpr double kAncho = 792 + 16, kAlto = 576 + 40;
    const QSize disponible = pantalla->availableGeometry().size();
    const double cabe = std::min(disponible.width() / kAncho, disponible.height() / kAlto);
    if (cabe >= 1.0)
        return;
    bool leida = false;
    const double actual = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&leida);
    const double ahora = leida && actual > 0 ? actual : 1.0;
    const double nueva = std::max(ahora * cabe, 0.25);
    if (nueva >= ahora * 0.99)
        return; // as small as it may be made
    qputenv("QT_SCALE_FACTOR", QByteArray::number(nueva, 'f', 4));
    ::execv("/proc/self/exe", argv); // returns only when it failed: the window stays as it is
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    CaberEnLaPantalla(argv);
    QApplication::setApplicationName(QStringLiteral("Teclavia"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TECLAVIA_ID)); // the desktop finds its entry and icon
    teclavia::CargarTraduccionQt(aplicacion); // without it, Qt's own buttons stay in English
    const teclavia::RutasPrograma rutas = teclavia::RutasPrograma::DelSistema();

    // A signal or the session's end closes the program as its close box
    // does, saving the settings; one during start-up, once the window
    // exists; one while a second copy says why it does not open, at once.
    teclavia::TfrmTeclavia* ventana = nullptr;
    bool pedido = false;
    auto terminar = [&] {
        pedido = true;
        if (ventana)
            ventana->TerminarPorPeticion();
        else
            QCoreApplication::exit(0);
    };
    teclavia::AlPedirFin(&aplicacion, terminar);
    QObject::connect(&aplicacion, &QGuiApplication::commitDataRequest, &aplicacion,
                     [&](QSessionManager&) { terminar(); });
    // One practice per data folder: a second copy would save its own record
    // over the first one's. A lock left by a copy that died is taken over.
    teclavia::CrearDirectorioPrivado(rutas.instalacion);
    QLockFile bloqueo(rutas.instalacion + QStringLiteral("teclavia.lock"));
    bloqueo.setStaleLockTime(0); // a live copy holds it however long it runs
    if (!bloqueo.tryLock(0) && bloqueo.error() == QLockFile::LockFailedError) {
        teclavia::MostrarMensaje({}, teclavia::CabeceraAtencion(),
                                 QStringLiteral("Teclavia ya está abierto con este mismo progreso."),
                                 QStringLiteral("Siga practicando en esa ventana; esta no se abre, "
                                                "para que ninguna deshaga lo que haga la otra."));
        return 0;
    }
    // Without a lock (a folder that takes no file) the program goes on: its
    // saves say what is wrong.
    bloqueoVivo = &bloqueo;
    std::atexit(AlSalir);

    const std::unique_ptr<teclavia::SalidaSonido> sonido = teclavia::CrearSalidaSonidoEscritorio();
    teclavia::TfrmTeclavia frmTeclavia(teclavia::Servicios{.sonido = *sonido,
                                                           .terminar =
                                                               [&] {
                                                                   bloqueo.unlock();
                                                                   teclavia::TerminarPrograma();
                                                               }},
                                       rutas);
    ventana = &frmTeclavia;
    ventanaViva = &frmTeclavia;
    struct Olvidar {
        ~Olvidar()
        {
            ventanaViva = nullptr;
            bloqueoVivo = nullptr;
        }
    } olvidar;
    if (pedido) {
        frmTeclavia.TerminarPorPeticion();
        return 0;
    }
    frmTeclavia.show();
    return QApplication::exec();
}
