// The about dialog of the main window.
#include "app/TfrmTeclavia.h"

#include "about/AbridorEnlaces.h"
#include "about/TfrmSobreElPrograma_Internet.h"
#include "common/PanelBiselado.h"

namespace teclavia {

// Shows the about dialog modally while the practice state allows the command, and does nothing
// otherwise.
void TfrmTeclavia::MostrarSobrePrograma()
{
    if (!practica_.Disponible(Comando::SobreElPrograma))
        return;
    // When the services hold no opener, the desktop one is used, so the dialog gets a callable
    // either way. Messages pass through as given.
    TfrmSobreElPrograma_Internet frmSobreElPrograma_Internet(this, QStringLiteral("Versión " TECLAVIA_VERSION),
                                                             servicios_.abrirEnlace ? servicios_.abrirEnlace
                                                                                    : AbridorEnlaces(AbrirEnlace),
                                                             servicios_.mensajes);
    frmSobreElPrograma_Internet.exec();
}

} // namespace teclavia
