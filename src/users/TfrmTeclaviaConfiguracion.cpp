// The settings-and-progress record of the main window and its file.
#include "app/TfrmTeclavia.h"

#include "common/MostrarMensaje.h"
#include "common/Pitido.h"
#include "common/Rutas.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QFileInfo>

namespace teclavia {

QString TfrmTeclavia::RutaConfiguracion() const
{
    return rutas.instalacion + NombreFicheroConfiguracion(rutas.nombrePrograma);
}

void TfrmTeclavia::ConfiguracionPorDefecto()
{
    PonerConfiguracionPorDefecto(Datos);
}

void TfrmTeclavia::CargarConfiguracion()
{
    const QString ruta = RutaConfiguracion();
    CrearDirectorioDe(ruta);
    if (!QFileInfo::exists(ruta)) {
        ConfiguracionPorDefecto();
        GuardarConfiguracion();
        AplicarConfiguracion();
        return;
    }
    if (!VerificarFichero(ruta)) {
        // Kept so that a learner's progress can still be recovered by hand.
        GuardarCopiaDeSeguridad(ruta);
        ConfiguracionPorDefecto();
        GuardarConfiguracion();
        AplicarConfiguracion();
        return;
    }
    if (LeerConfiguracion(ruta, Datos) == qint64(kTamanoDatosConfiguracion)) {
        AplicarConfiguracion();
        return;
    }
    GuardarCopiaDeSeguridad(ruta);
    ConfiguracionPorDefecto();
    GuardarConfiguracion();
    AplicarConfiguracion();
    Pitido();
    MostrarMensaje("Error en el fichero con la configuraci\xF3n.",
                   "Se ha dejado la configuraci\xF3n por defecto.");
}

void TfrmTeclavia::GuardarConfiguracion()
{
    const QString ruta = RutaConfiguracion();
    CrearDirectorioDe(ruta);
    EscribirConfiguracion(ruta, Datos);
}

} // namespace teclavia
