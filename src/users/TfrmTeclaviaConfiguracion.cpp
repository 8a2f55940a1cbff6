// The settings-and-progress record of the main window: the storage
// (users/AlmacenConfiguracion.h) keeps it, the window tells what happened.
#include "app/TfrmTeclavia.h"

#include "common/MostrarMensaje.h"
#include "common/Rutas.h"
#include "common/ErrorFichero.h"

#include <QDir>

namespace teclavia {

QString TfrmTeclavia::RutaConfiguracionInstalacion() const
{
    return almacen_.RutaInstalacion();
}

QString TfrmTeclavia::RutaConfiguracion() const
{
    return almacen_.Ruta();
}

void TfrmTeclavia::CambiarFicheroProgreso(const QString& ruta)
{
    DatosConfiguracion datos = practica_.Registro();
    almacen_.CambiarFichero(ruta, datos);
    practica_.CargarRegistro(datos);
    avisadoGuardar_ = false;
}

// The record is the window's from here on, whatever the load found; the
// learner hears of what was not as it should be.
void TfrmTeclavia::CargarConfiguracion()
{
    AlmacenConfiguracion::ResultadoCarga r;
    DatosConfiguracion datos = practica_.Registro();
    try {
        r = almacen_.Cargar(datos);
    } catch (const ErrorFichero&) {
        practica_.CargarRegistro(datos);
        AplicarConfiguracion(); // the window still shows the defaults it works with
        throw;
    }
    practica_.CargarRegistro(datos);
    AplicarConfiguracion();
    const QString nombre = QDir::toNativeSeparators(r.ruta);
    QString motivo;
    switch (r.carga) {
    case AlmacenConfiguracion::Carga::Leido:
    case AlmacenConfiguracion::Carga::Falta:
    case AlmacenConfiguracion::Carga::DanadoCopiado: // silently: the backup keeps it
    case AlmacenConfiguracion::Carga::SigueSinLeer:  // told when it was first met
        return;
    case AlmacenConfiguracion::Carga::CortoCopiado:
        servicios_.sonido.Pitido();
        MostrarMensaje("Error en el fichero con la configuración.", "Se ha dejado la configuración por defecto.");
        return;
    case AlmacenConfiguracion::Carga::Ilegible:
        motivo = QStringLiteral("No se ha podido leer el progreso guardado en %1: %2.").arg(nombre, r.razon);
        break;
    case AlmacenConfiguracion::Carga::DanadoSinCopia:
        motivo = QStringLiteral("El progreso guardado en %1 está dañado y no se ha podido guardar una copia: %2.")
                     .arg(nombre, r.razon);
        break;
    }
    MostrarError(motivo + QStringLiteral(" Se trabaja con la configuración por defecto; el fichero se conserva "
                                         "sin tocar y el progreso de esta sesión se guardará aparte, en %1.")
                              .arg(QDir::toNativeSeparators(r.rutaSesion)));
}

TfrmTeclavia::Guardado TfrmTeclavia::GuardarProgreso()
{
    const AlmacenConfiguracion::ResultadoGuardado r = almacen_.GuardarProgreso(practica_.Registro());
    Guardado g;
    g.aparte = r.aparte;
    switch (r.destino) {
    case AlmacenConfiguracion::Destino::SuFichero:
        g.enSuFichero = true;
        break;
    case AlmacenConfiguracion::Destino::SinNovedad:
        g.texto = r.error;
        if (!r.rutaAparte.isEmpty())
            g.texto += QStringLiteral(" El progreso de esta sesión está guardado en %1.")
                           .arg(QDir::toNativeSeparators(r.rutaAparte));
        g.texto = g.texto.trimmed();
        break;
    case AlmacenConfiguracion::Destino::Aparte:
        g.texto = r.error + QStringLiteral(" El progreso de esta sesión se ha guardado en %1.")
                                .arg(QDir::toNativeSeparators(r.rutaAparte));
        break;
    case AlmacenConfiguracion::Destino::NingunSitio:
        g.texto = (r.error + QStringLiteral(" Tampoco se ha podido guardar aparte el progreso de esta sesión: %1.")
                                 .arg(r.razonAparte))
                      .trimmed();
        break;
    }
    return g;
}

// After each counted attempt: the attempt is on disk before its verdict.
// A failure is told once, until a save works again; a session kept aside
// because its file could not be read was told at the start.
void TfrmTeclavia::GuardarTrasIntento()
{
    const Guardado g = GuardarProgreso();
    RegistrarIntento();
    if (g.enSuFichero || (almacen_.NoLeido() && g.aparte)) {
        avisadoGuardar_ = false;
        return;
    }
    if (avisadoGuardar_)
        return;
    avisadoGuardar_ = true;
    MostrarError(g.texto);
}

void TfrmTeclavia::GuardarAlTerminarDeGolpe() noexcept
{
    try {
        (void)GuardarProgreso();
    } catch (...) {
        // The process is ending; nothing is left to tell.
    }
}

} // namespace teclavia
