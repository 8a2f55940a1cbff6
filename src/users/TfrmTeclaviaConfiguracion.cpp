// The settings-and-progress record of the main window and its file.
#include "app/TfrmTeclavia.h"

namespace teclavia {

void TfrmTeclavia::ConfiguracionPorDefecto()
{
    PonerConfiguracionPorDefecto(Datos);
}

void TfrmTeclavia::CargarConfiguracion()
{
    // The checksummed settings file comes with its own change; until then
    // every start begins from the defaults.
    ConfiguracionPorDefecto();
    AplicarConfiguracion();
}

void TfrmTeclavia::GuardarConfiguracion()
{
}

void TfrmTeclavia::IniciarSesion()
{
}

} // namespace teclavia
