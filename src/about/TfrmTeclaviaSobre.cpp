// The about dialog of the main window.
#include "app/TfrmTeclavia.h"

#include "common/PanelBiselado.h"

namespace teclavia {

void TfrmTeclavia::MostrarSobrePrograma()
{
    if (!Tecla("btnF1")->muestraAyuda())
        return;
    // The about dialog comes with its own change.
}

} // namespace teclavia
