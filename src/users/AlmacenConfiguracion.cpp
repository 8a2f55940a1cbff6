#include "users/AlmacenConfiguracion.h"

#include "users/FicheroConfiguracion.h"

#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <utility>

namespace teclavia {
namespace {

QString Razon(const ErrorFichero& e)
{
    return e.numero() ? RazonSistema(e.numero()) : e.texto();
}

} // namespace

AlmacenConfiguracion::AlmacenConfiguracion(QString instalacion, QString documentos, InyectorFallos fallos)
    : instalacion_(std::move(instalacion)), documentos_(std::move(documentos)), fallos_(std::move(fallos))
{
}

QString AlmacenConfiguracion::Ruta() const
{
    return fichero_.isEmpty() ? instalacion_ : fichero_;
}

QString AlmacenConfiguracion::RutaSesion()
{
    if (rutaSesion_.isEmpty())
        rutaSesion_ = RutaSesionAparte(Ruta());
    return rutaSesion_;
}

void AlmacenConfiguracion::CambiarFichero(const QString& ruta, DatosConfiguracion& datos)
{
    if (noLeido_)
        noLeidos_.insert(Ruta(), sesionAparte_ ? rutaSesion_ : QString());
    fichero_ = ruta;
    rutaSesion_.clear();
    sesionAparte_ = false;
    noLeido_ = noLeidos_.contains(Ruta());
    if (!noLeido_)
        return; // Cargar reads it
    PonerConfiguracionPorDefecto(datos);
    const QString aparte = noLeidos_.value(Ruta());
    if (!aparte.isEmpty()) {
        try {
            const LecturaConfiguracion l = LeerConfiguracionGuardada(aparte);
            if (l.sellado && l.leidos == qint64(kTamanoDatosConfiguracion)) {
                datos = l.datos;
                rutaSesion_ = aparte;
                sesionAparte_ = true;
            }
        } catch (const ErrorFichero&) {
            // Left as it is; this session goes to a file of its own.
        }
    }
    aSalvo_ = datos;
}

AlmacenConfiguracion::ResultadoCarga AlmacenConfiguracion::Cargar(DatosConfiguracion& datos)
{
    ResultadoCarga r;
    r.ruta = Ruta();
    CrearDirectorioDe(r.ruta);
    if (noLeido_) {
        r.carga = Carga::SigueSinLeer;
        return r;
    }
    // The file stays as it is for the rest of the run; the defaults need no keeping.
    auto sinLeer = [&](Carga carga, const QString& razon) {
        noLeido_ = true;
        PonerConfiguracionPorDefecto(datos);
        aSalvo_ = datos;
        r.carga = carga;
        r.razon = razon;
        r.rutaSesion = RutaSesion();
        return r;
    };
    LecturaConfiguracion leida;
    try {
        leida = LeerConfiguracionGuardada(r.ruta);
    } catch (const ErrorFichero& e) {
        return sinLeer(Carga::Ilegible, Razon(e));
    }
    if (leida.falta) {
        PonerConfiguracionPorDefecto(datos);
        Guardar(datos);
        r.carga = Carga::Falta;
        return r;
    }
    if (leida.sellado && leida.leidos == qint64(kTamanoDatosConfiguracion)) {
        datos = leida.datos;
        aSalvo_ = leida.datos;
        r.carga = Carga::Leido;
        return r;
    }
    // Damaged or short: kept under a name of its own before the defaults
    // take its place, so the progress can still be recovered by hand.
    try {
        r.copia = GuardarCopiaDeSeguridad(r.ruta, fallos_);
    } catch (const ErrorFichero& e) {
        return sinLeer(Carga::DanadoSinCopia, Razon(e));
    }
    PonerConfiguracionPorDefecto(datos);
    Guardar(datos);
    r.carga = leida.sellado ? Carga::CortoCopiado : Carga::DanadoCopiado;
    return r;
}

void AlmacenConfiguracion::Guardar(const DatosConfiguracion& datos)
{
    if (noLeido_)
        return; // the stored file stays as it is
    const QString ruta = Ruta();
    CrearDirectorioDe(ruta);
    EscribirConfiguracion(ruta, datos, fallos_);
    aSalvo_ = datos;
}

AlmacenConfiguracion::ResultadoGuardado AlmacenConfiguracion::GuardarProgreso(const DatosConfiguracion& datos)
{
    ResultadoGuardado g;
    if (!noLeido_) {
        try {
            Guardar(datos);
            sesionAparte_ = false; // all of it is in its own file now
            return g;
        } catch (const ErrorFichero& e) {
            g.error = e.texto();
        }
    }
    // Nothing new since the record was last kept somewhere: nothing to keep.
    if (std::memcmp(&aSalvo_, &datos, sizeof aSalvo_) == 0) {
        g.destino = Destino::SinNovedad;
        g.aparte = noLeido_ || sesionAparte_;
        if (sesionAparte_)
            g.rutaAparte = rutaSesion_;
        return g;
    }
    // Beside the stored file, or in the documents folder when that folder
    // takes nothing at all.
    QStringList lugares{RutaSesion()};
    if (!documentos_.isEmpty())
        lugares << documentos_ + QFileInfo(RutaSesion()).fileName();
    for (const QString& lugar : lugares) {
        try {
            CrearDirectorioDe(lugar);
            EscribirConfiguracion(lugar, datos); // the test seam fails the own file only
            g.destino = Destino::Aparte;
            g.aparte = true;
            g.rutaAparte = lugar;
            rutaSesion_ = lugar;
            sesionAparte_ = true;
            aSalvo_ = datos;
            return g;
        } catch (const ErrorFichero& e) {
            if (g.razonAparte.isEmpty())
                g.razonAparte = Razon(e);
        }
    }
    g.destino = Destino::NingunSitio;
    return g;
}

} // namespace teclavia
