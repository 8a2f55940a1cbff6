// Teclavia: a typing tutor for the Spanish keyboard.
#include "app/Senales.h"
#include "app/TfrmTeclavia.h"
#include "prefs/SonidoEscritorio.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teclavia"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TECLAVIA_ID)); // the desktop finds its entry and icon
    // A signal or the session's end closes the program as its close box
    // does, saving the settings; one during start-up, once the window exists.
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
    const std::unique_ptr<teclavia::SalidaSonido> sonido = teclavia::CrearSalidaSonidoEscritorio();
    teclavia::TfrmTeclavia frmTeclavia(teclavia::Servicios{.sonido = *sonido});
    ventana = &frmTeclavia;
    if (pedido) {
        frmTeclavia.TerminarPorPeticion();
        return 0;
    }
    frmTeclavia.show();
    return QApplication::exec();
}
