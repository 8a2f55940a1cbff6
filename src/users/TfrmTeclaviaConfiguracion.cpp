// The settings-and-progress record of the main window and its file.
#include "app/TfrmTeclavia.h"

#include "common/MostrarMensaje.h"
#include "common/Rutas.h"
#include "common/ErrorFichero.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstring>

namespace teclavia {

QString TfrmTeclavia::RutaConfiguracionInstalacion() const
{
    return rutas.instalacion + NombreFicheroConfiguracion(rutas.nombrePrograma);
}

QString TfrmTeclavia::RutaConfiguracion() const
{
    return ficheroAlumno_.isEmpty() ? RutaConfiguracionInstalacion() : ficheroAlumno_;
}

// Each file keeps its own safety for the whole run: one that could not be
// read stays untouched when the window comes back to it, and its session
// goes on from where it was kept aside. The record of the file left was
// saved (or kept aside) by the logout before.
void TfrmTeclavia::CambiarFicheroProgreso(const QString& ruta)
{
    if (ConfiguracionNoLeida)
        noLeidos_.insert(RutaConfiguracion(), sesionAparte_ ? rutaSesion_ : QString());
    ficheroAlumno_ = ruta;
    rutaSesion_.clear();
    sesionAparte_ = false;
    avisadoGuardar_ = false;
    ConfiguracionNoLeida = noLeidos_.contains(RutaConfiguracion());
    avisadoNoLeida_ = ConfiguracionNoLeida;
    if (!ConfiguracionNoLeida)
        return; // CargarConfiguracion reads it
    ConfiguracionPorDefecto();
    const QString aparte = noLeidos_.value(RutaConfiguracion());
    if (!aparte.isEmpty()) {
        try {
            const LecturaConfiguracion l = LeerConfiguracionGuardada(aparte);
            if (l.sellado && l.leidos == qint64(kTamanoDatosConfiguracion)) {
                practica_.CargarRegistro(l.datos);
                rutaSesion_ = aparte;
                sesionAparte_ = true;
            }
        } catch (const ErrorFichero&) {
            // Left as it is; this session goes to a file of its own.
        }
    }
    aSalvo_ = practica_.Registro();
}

void TfrmTeclavia::ConfiguracionPorDefecto()
{
    practica_.RegistroPorDefecto();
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
// never writes over that file again in this run, whatever becomes of it
// meanwhile: it may hold the only copy of the progress. The session's
// progress goes to a file of its own beside it.
void TfrmTeclavia::ConfiguracionIlegible(const QString& motivo)
{
    ConfiguracionNoLeida = true;
    ConfiguracionPorDefecto();
    AplicarConfiguracion();
    aSalvo_ = practica_.Registro(); // defaults need no keeping
    if (avisadoNoLeida_)
        return;
    avisadoNoLeida_ = true;
    MostrarError(motivo + QStringLiteral(" Se trabaja con la configuración por defecto; el fichero se conserva "
                                         "sin tocar y el progreso de esta sesión se guardará aparte, en %1.")
                              .arg(QDir::toNativeSeparators(RutaSesion())));
}

void TfrmTeclavia::CargarConfiguracion()
{
    const QString ruta = RutaConfiguracion();
    const QString nombre = QDir::toNativeSeparators(ruta);
    CrearDirectorioDe(ruta);
    if (ConfiguracionNoLeida) {
        // Unread once, untouched for the rest of the run: the session goes
        // on with the record it holds, which is kept aside.
        AplicarConfiguracion();
        return;
    }
    LecturaConfiguracion leida;
    try {
        leida = LeerConfiguracionGuardada(ruta);
    } catch (const ErrorFichero& e) {
        ConfiguracionIlegible(QStringLiteral("No se ha podido leer el progreso guardado en %1: %2.")
                                  .arg(nombre, e.numero() ? RazonSistema(e.numero()) : e.texto()));
        return;
    }
    if (leida.falta) {
        PorDefectoYGuardar();
        AplicarConfiguracion();
        return;
    }
    if (leida.sellado && leida.leidos == qint64(kTamanoDatosConfiguracion)) {
        practica_.CargarRegistro(leida.datos);
        aSalvo_ = leida.datos;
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
    if (leida.sellado) { // sealed, but shorter than the record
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
    EscribirConfiguracion(ruta, practica_.Registro(), servicios_.fallos);
    aSalvo_ = practica_.Registro();
}

QString TfrmTeclavia::RutaSesion()
{
    if (rutaSesion_.isEmpty())
        rutaSesion_ = RutaSesionAparte(RutaConfiguracion());
    return rutaSesion_;
}

TfrmTeclavia::Guardado TfrmTeclavia::GuardarProgreso()
{
    Guardado g;
    if (!ConfiguracionNoLeida) {
        try {
            GuardarConfiguracion();
            g.enSuFichero = true;
            sesionAparte_ = false; // all of it is in its own file now
            return g;
        } catch (const ErrorFichero& e) {
            g.texto = e.texto();
        }
    }
    // Nothing new since the record was last kept somewhere: nothing to keep.
    if (std::memcmp(&aSalvo_, &practica_.Registro(), sizeof aSalvo_) == 0) {
        g.aparte = ConfiguracionNoLeida || sesionAparte_;
        if (sesionAparte_)
            g.texto += QStringLiteral(" El progreso de esta sesión está guardado en %1.")
                           .arg(QDir::toNativeSeparators(rutaSesion_));
        g.texto = g.texto.trimmed();
        return g;
    }
    // Beside the stored file, or in the documents folder when that folder
    // takes nothing at all.
    QStringList lugares{RutaSesion()};
    if (!rutas.documentos.isEmpty())
        lugares << rutas.documentos + QFileInfo(RutaSesion()).fileName();
    QString motivo;
    for (const QString& lugar : lugares) {
        try {
            CrearDirectorioDe(lugar);
            EscribirConfiguracion(lugar, practica_.Registro()); // the test seam fails the own file only
            g.aparte = true;
            rutaSesion_ = lugar;
            sesionAparte_ = true;
            aSalvo_ = practica_.Registro();
            g.texto += QStringLiteral(" El progreso de esta sesión se ha guardado en %1.")
                           .arg(QDir::toNativeSeparators(lugar));
            return g;
        } catch (const ErrorFichero& e) {
            if (motivo.isEmpty())
                motivo = e.numero() ? RazonSistema(e.numero()) : e.texto();
        }
    }
    g.texto += QStringLiteral(" Tampoco se ha podido guardar aparte el progreso de esta sesión: %1.").arg(motivo);
    g.texto = g.texto.trimmed();
    return g;
}

// After each counted attempt: the attempt is on disk before its verdict.
// A failure is told once, until a save works again; a session kept aside
// because its file could not be read was told at the start.
void TfrmTeclavia::GuardarTrasIntento()
{
    const Guardado g = GuardarProgreso();
    RegistrarIntento();
    if (g.enSuFichero || (ConfiguracionNoLeida && g.aparte)) {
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
