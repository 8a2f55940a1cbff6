// Applying the preferences to the main window, and the two sounds.
#include "app/TfrmTeclavia.h"

#include "app/DisposicionTeclado.h"
#include "common/ErrorFichero.h"
#include "common/MostrarMensaje.h"
#include "common/PanelBiselado.h"
#include "common/ImagenPantalla.h"
#include "common/Rutas.h"
#include "prefs/ImagenJpeg.h"
#include "prefs/TfrmConfiguracion.h"

#include <QFile>
#include <QTimer>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace teclavia {

void TfrmTeclavia::AbrirConfiguracion(int pagina)
{
    if (!practica_.Disponible(pagina == 1 ? Comando::Sonidos : Comando::Pantalla))
        return;
    const PreferenciasRegistro p = practica_.PreferenciasActuales();
    TfrmConfiguracion frmConfiguracion(this,
                                       {.manos = p.manos,
                                        .teclado = p.teclado,
                                        .tamanoLetra = p.tamanoLetra,
                                        .sonidoTecla = p.sonidoTecla,
                                        .sonidoLeccion = p.sonidoLeccion,
                                        .ayudas = ayudas_},
                                       pagina);
    if (frmConfiguracion.exec() == QDialog::Accepted) {
        const ValoresConfiguracion v = frmConfiguracion.Valores();
        practica_.CambiarPreferencias({.manos = v.manos,
                                       .teclado = v.teclado,
                                       .tamanoLetra = v.tamanoLetra,
                                       .sonidoTecla = v.sonidoTecla,
                                       .sonidoLeccion = v.sonidoLeccion});
        AplicarConfiguracion();
        // The aids live in a file of their own; saved at once, as chosen.
        if (v.ayudas != ayudas_) {
            ayudas_ = v.ayudas;
            MostrarMenuProgreso();
            try {
                GuardarAyudas(RutaOpciones(rutas.instalacion), ayudas_, servicios_.fallos);
            } catch (const ErrorFichero& e) {
                MostrarError(e.texto()); // they hold for this run all the same
            }
        }
    }
}

void TfrmTeclavia::AplicarConfiguracion()
{
    MostrarManos();
    PintarTeclado();
}

static QImage DecodificarRecurso(const QString& recurso)
{
    QFile f(recurso);
    QString error;
    return f.open(QIODevice::ReadOnly) ? DecodificarJpeg(f.readAll(), &error) : QImage();
}

// The hands pictures are decoded the first time they are shown; the 2x one
// only on a dense screen.
static void CargarImagen(QLabel* img, const char* recurso)
{
    if (!img->pixmap().isNull())
        return;
    const QString ruta = QString::fromLatin1(recurso);
    const qreal ratio = img->devicePixelRatioF();
    const QImage imagen = DecodificarRecurso(ruta);
    if (!imagen.isNull())
        img->setPixmap(ImagenParaPantalla(imagen, ratio > 1 ? DecodificarRecurso(RutaDoble(ruta)) : QImage(), ratio));
}

void TfrmTeclavia::MostrarManos()
{
    if (practica_.Registro().Manos == 1)
        CargarImagen(imgManos, ":/manos.jpg");
    else if (practica_.Registro().Manos == 2)
        CargarImagen(imgManosPintadas, ":/manos-pintadas.jpg");
    switch (practica_.Registro().Manos) {
    case 0: imgManos->hide(); imgManosPintadas->hide(); break;
    case 1: imgManos->show(); imgManosPintadas->hide(); break;
    case 2: imgManos->hide(); imgManosPintadas->show(); break;
    default: break; // other values leave the window as it is
    }
}

void TfrmTeclavia::PintarTeclado()
{
    if (practica_.Registro().TecladoPintado > 1)
        return;
    for (const TeclaPintada& t : TeclasPintadas())
        Tecla(t.nombre)->setColor(practica_.Registro().TecladoPintado == 1 ? QColor(ColorDedo(t.dedo)) : ColorCaraBoton());
}

void TfrmTeclavia::SonarTecla()
{
    servicios_.sonido.Pitido();
}

void TfrmTeclavia::SonarResultado(bool correcto)
{
    const QString nombre = practica_.SonidoFinal(correcto);
    if (nombre.isEmpty())
        return;
    // Looked for by the sound output, away from this thread: a file on a
    // dead mount may never answer.
    QStringList rutasSonido;
    for (const QString& dir : {rutas.programa, rutas.datos})
        if (!dir.isEmpty())
            rutasSonido << dir + nombre;
    // The clock does not advance while the sound plays, so the speed is
    // that of the typing alone.
    const bool relojEnMarcha = Reloj->isActive();
    Reloj->stop();
    const QString error = servicios_.sonido.ReproducirHastaElFinal(rutasSonido);
    if (relojEnMarcha)
        Reloj->start();
    if (!error.isEmpty())
        MostrarError(error); // reported; the exercise is still completed
}

} // namespace teclavia
