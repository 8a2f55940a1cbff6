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
#include <cstdlib>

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

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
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
