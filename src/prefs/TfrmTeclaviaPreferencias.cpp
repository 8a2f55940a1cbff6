// Applying the preferences to the main window, and the two sounds.
#include "app/TfrmTeclavia.h"

#include "app/DisposicionTeclado.h"
#include "common/MostrarMensaje.h"
#include "common/PanelBiselado.h"
#include "common/GrupoRadio.h"
#include "common/ImagenPantalla.h"
#include "common/Pitido.h"
#include "common/Rutas.h"
#include "prefs/ImagenJpeg.h"
#include "prefs/TfrmConfiguracion.h"

#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

// The pictures are compiled into this library; a static library must
// register its resources itself.
static void RegistrarRecursosPreferencias()
{
    static const bool hecho = [] {
        Q_INIT_RESOURCE(preferencias);
        return true;
    }();
    (void)hecho;
}

namespace teclavia {

QColor ColorDeDedo(Dedo dedo)
{
    return QColor::fromRgb(ColorDedo(dedo));
}

void TfrmTeclavia::AbrirConfiguracion(int pagina)
{
    if (!Tecla("btnF9")->muestraAyuda())
        return;
    auto* frmConfiguracion = new TfrmConfiguracion(this);
    frmConfiguracion->tabConfig->setCurrentIndex(pagina);
    frmConfiguracion->radioManos->setIndice(practica_.Datos.Manos);
    frmConfiguracion->radioTeclado->setIndice(practica_.Datos.TecladoPintado);
    frmConfiguracion->chkSonidoTecla->setChecked(practica_.Datos.SonidoTecla != 0);
    frmConfiguracion->chkSonidoLeccion->setChecked(practica_.Datos.SonidoLeccion != 0);
    frmConfiguracion->radioTamanoLetra->setIndice(practica_.Datos.TamanoLetra);
    if (frmConfiguracion->exec() == QDialog::Accepted) {
        practica_.Datos.Manos = std::uint8_t(frmConfiguracion->radioManos->indice());
        practica_.Datos.TecladoPintado = std::uint8_t(frmConfiguracion->radioTeclado->indice());
        practica_.Datos.SonidoTecla = frmConfiguracion->chkSonidoTecla->isChecked() ? 1 : 0;
        practica_.Datos.SonidoLeccion = frmConfiguracion->chkSonidoLeccion->isChecked() ? 1 : 0;
        practica_.Datos.TamanoLetra = std::uint16_t(frmConfiguracion->radioTamanoLetra->indice());
        AplicarConfiguracion();
    }
    delete frmConfiguracion;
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
    RegistrarRecursosPreferencias();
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
        Tecla(t.nombre)->setColor(practica_.Datos.TecladoPintado == 1 ? ColorDeDedo(t.dedo) : ColorCaraBoton());
}

void TfrmTeclavia::SonarTecla()
{
    Pitido();
}

void TfrmTeclavia::SonarResultado(bool correcto)
{
    if (!practica_.Datos.SonidoLeccion)
        return;
    const QString ruta = BuscarFichero(correcto ? QStringLiteral("bien.wav") : QStringLiteral("mal.wav"),
                                       {rutas.programa, rutas.datos});
    if (ruta.isEmpty()) {
        Pitido();
        return;
    }
    // The clock does not advance while the sound plays, so the speed is
    // that of the typing alone.
    const bool relojEnMarcha = Reloj->isActive();
    Reloj->stop();
    const QString error = Sonido().ReproducirHastaElFinal(ruta);
    if (relojEnMarcha)
        Reloj->start();
    if (!error.isEmpty())
        MostrarError(error); // reported; the exercise is still completed
}

} // namespace teclavia
