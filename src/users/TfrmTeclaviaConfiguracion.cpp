// The settings-and-progress record of the main window and its file.
#include "app/TfrmTeclavia.h"

#include "common/MostrarMensaje.h"
#include "common/Rutas.h"
#include "common/ErrorFichero.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace teclavia {
namespace {

bool Existe(const QString& ruta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0;
}

} // namespace

QString TfrmTeclavia::RutaConfiguracion() const
{
    return rutas.instalacion + NombreFicheroConfiguracion(rutas.nombrePrograma);
}

void TfrmTeclavia::ConfiguracionPorDefecto()
{
    PonerConfiguracionPorDefecto(practica_.Datos);
}

void TfrmTeclavia::PorDefectoYGuardar()
{
    ConfiguracionPorDefecto();
    try {
        GuardarConfiguracion();
    } catch (const ErrorFichero&) {
        AplicarConfiguracion(); // the window still shows the defaults it works with
        throw;
    }
}

// The stored file could not be read: the program works with the defaults and
// never writes over that file, which may hold the only copy of the progress.
void TfrmTeclavia::ConfiguracionIlegible(const QString& motivo)
{
    ConfiguracionNoLeida = true;
    ConfiguracionPorDefecto();
    AplicarConfiguracion();
    if (avisadoNoLeida_)
        return;
    avisadoNoLeida_ = true;
    MostrarError(motivo + QStringLiteral(" Se trabaja con la configuración por defecto; el fichero se conserva "
                                         "sin tocar y el progreso de esta sesión no se guardará en él."));
}

void TfrmTeclavia::CargarConfiguracion()
{
    const QString ruta = RutaConfiguracion();
    const QString nombre = QDir::toNativeSeparators(ruta);
    CrearDirectorioDe(ruta);
    ConfiguracionNoLeida = false;
    if (!Existe(ruta)) {
        PorDefectoYGuardar();
        AplicarConfiguracion();
        return;
    }
    bool valido = false;
    DatosConfiguracion leidos{};
    qint64 cuantos = 0;
    try {
        ComprobarLegible(ruta);
        valido = VerificarFichero(ruta);
        if (valido)
            cuantos = LeerConfiguracion(ruta, leidos);
    } catch (const ErrorFichero& e) {
        ConfiguracionIlegible(QStringLiteral("No se ha podido leer el progreso guardado en %1: %2.")
                                  .arg(nombre, e.numero() ? RazonSistema(e.numero()) : e.texto()));
        return;
    }
    if (valido && cuantos == qint64(kTamanoDatosConfiguracion)) {
        practica_.Datos = leidos;
        AplicarConfiguracion();
        return;
    }
    // Damaged or short: kept under a name of its own before the defaults
    // take its place, so the progress can still be recovered by hand.
    try {
        GuardarCopiaDeSeguridad(ruta, servicios_.fallos);
    } catch (const ErrorFichero& e) {
        ConfiguracionIlegible(
            QStringLiteral("El progreso guardado en %1 está dañado y no se ha podido guardar una copia: %2.")
                .arg(nombre, e.numero() ? RazonSistema(e.numero()) : e.texto()));
        return;
    }
    PorDefectoYGuardar();
    AplicarConfiguracion();
    if (valido) { // sealed, but shorter than the record
        servicios_.sonido.Pitido();
        MostrarMensaje("Error en el fichero con la configuración.",
                       "Se ha dejado la configuración por defecto.");
    }
}

void TfrmTeclavia::GuardarConfiguracion()
{
    if (ConfiguracionNoLeida)
        return; // the stored file stays as it is
    const QString ruta = RutaConfiguracion();
    CrearDirectorioDe(ruta);
    EscribirConfiguracion(ruta, practica_.Datos, servicios_.fallos);
}

} // namespace teclavia
