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
    if (!Tecla("btnF9")->muestraAyuda())
        return;
    DatosConfiguracion& datos = practica_.Datos;
    TfrmConfiguracion frmConfiguracion(this,
                                       {.manos = datos.Manos,
                                        .teclado = datos.TecladoPintado,
                                        .tamanoLetra = datos.TamanoLetra,
                                        .sonidoTecla = datos.SonidoTecla != 0,
                                        .sonidoLeccion = datos.SonidoLeccion != 0,
                                        .ayudas = ayudas_},
                                       pagina);
    if (frmConfiguracion.exec() == QDialog::Accepted) {
        const ValoresConfiguracion v = frmConfiguracion.Valores();
        datos.Manos = std::uint8_t(v.manos);
        datos.TecladoPintado = std::uint8_t(v.teclado);
        datos.SonidoTecla = v.sonidoTecla ? 1 : 0;
        datos.SonidoLeccion = v.sonidoLeccion ? 1 : 0;
        datos.TamanoLetra = std::uint16_t(v.tamanoLetra);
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
    if (practica_.Datos.Manos == 1)
        CargarImagen(imgManos, ":/manos.jpg");
    else if (practica_.Datos.Manos == 2)
        CargarImagen(imgManosPintadas, ":/manos-pintadas.jpg");
    switch (practica_.Datos.Manos) {
    case 0: imgManos->hide(); imgManosPintadas->hide(); break;
    case 1: imgManos->show(); imgManosPintadas->hide(); break;
    case 2: imgManos->hide(); imgManosPintadas->show(); break;
    default: break; // other values leave the window as it is
    }
}

void TfrmTeclavia::PintarTeclado()
{
    if (practica_.Datos.TecladoPintado > 1)
        return;
    for (const TeclaPintada& t : TeclasPintadas())
        Tecla(t.nombre)->setColor(practica_.Datos.TecladoPintado == 1 ? QColor(ColorDedo(t.dedo)) : ColorCaraBoton());
}

void TfrmTeclavia::SonarTecla()
{
    servicios_.sonido.Pitido();
}

void TfrmTeclavia::SonarResultado(bool correcto)
{
    if (!practica_.Datos.SonidoLeccion)
        return;
    // Looked for by the sound output, away from this thread: a file on a
    // dead mount may never answer.
    const QString nombre = correcto ? QStringLiteral("bien.wav") : QStringLiteral("mal.wav");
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
