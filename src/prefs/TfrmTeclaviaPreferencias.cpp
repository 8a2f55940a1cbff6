// Applying the preferences to the main window, and the two sounds.
#include "app/TfrmTeclavia.h"

#include "app/DisposicionTeclado.h"
#include "common/MostrarMensaje.h"
#include "common/PanelBiselado.h"
#include "common/Pitido.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace teclavia {

QColor ColorDeDedo(Dedo dedo)
{
    switch (dedo) {
    case Dedo::Pulgar: return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    case Dedo::Indice: return QColor(0, 255, 255);
    case Dedo::Corazon: return QColor(0, 255, 0);
    case Dedo::Anular: return QColor(255, 255, 0);
    case Dedo::Menique: return QColor(255, 0, 0);
    }
    return {};
}

void TfrmTeclavia::AbrirConfiguracion(int)
{
    if (!Tecla("btnF9")->muestraAyuda())
        return;
    // The preferences dialog comes with its own change.
}

void TfrmTeclavia::AplicarConfiguracion()
{
    MostrarManos();
    PintarTeclado();
}

void TfrmTeclavia::MostrarManos()
{
    switch (Datos.Manos) {
    case 0: imgManos->hide(); imgManosPintadas->hide(); break;
    case 1: imgManos->show(); imgManosPintadas->hide(); break;
    case 2: imgManos->hide(); imgManosPintadas->show(); break;
    default: break; // other values leave the window as it is
    }
}

void TfrmTeclavia::PintarTeclado()
{
    if (Datos.TecladoPintado > 1)
        return;
    for (const TeclaPintada& t : TeclasPintadas())
        Tecla(t.nombre)->setColor(Datos.TecladoPintado == 1 ? ColorDeDedo(t.dedo) : ColorCaraBoton());
}

void TfrmTeclavia::SonarTecla()
{
    if (EjercicioEnCurso && Datos.SonidoTecla)
        Pitido();
}

void TfrmTeclavia::SonarResultado(bool correcto)
{
    if (!Datos.SonidoLeccion)
        return;
    const QString ruta = rutas.programa + (correcto ? QStringLiteral("bien.wav") : QStringLiteral("mal.wav"));
    if (!QFileInfo::exists(ruta)) {
        Pitido();
        return;
    }
    const QString error = Sonido().ReproducirHastaElFinal(ruta);
    if (!error.isEmpty())
        MostrarError(error); // reported; the exercise is still completed
}

} // namespace teclavia
