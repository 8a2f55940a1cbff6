// The statistics listing and the progress graph of the main window.
#include "app/TfrmTeclavia.h"

#include "common/PanelBiselado.h"

namespace teclavia {

void TfrmTeclavia::MostrarGrafico()
{
    if (!Tecla("btnF7")->muestraAyuda())
        return;
    // The graph comes with its own change.
}

void TfrmTeclavia::CrearEstadisticas()
{
    // The listing comes with its own change; it runs in both states.
}

} // namespace teclavia
