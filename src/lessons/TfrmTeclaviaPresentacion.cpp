// Putting the current exercise on screen and finding the next one to do.
#include "app/TfrmTeclavia.h"

#include "app/EtiquetaTexto.h"
#include "common/PanelBiselado.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"

namespace teclavia {

void TfrmTeclavia::BuscarPendiente()
{
    UnidadActual = LeccionActual = EjercicioActual = 1;
    RecorrerEjercicios(NumUnidades, NumLecciones, [this](const Posicion& p) {
        if (Datos.Completado(p.unidad, p.leccion, p.ejercicio))
            return true;
        UnidadActual = p.unidad;
        LeccionActual = p.leccion;
        EjercicioActual = p.ejercicio;
        return false;
    });
    MostrarEjercicio();
}

void TfrmTeclavia::MostrarEjercicio()
{
    const Posicion p{UnidadActual, LeccionActual, EjercicioActual};
    panelLecciones->setTitulo(TextoEncabezado(p));
    lblTextoOrigen->setTexto(TextoVisible(TextoEjercicio(p.unidad, p.leccion, p.ejercicio)));
    lblTextoEscrito->setTexto({});
    if (UnidadActual <= 3) {
        lblTextoOrigen->setGeometry(lblTextoOrigen->x(), 280, lblTextoOrigen->width(), 130);
        lblTextoEscrito->setGeometry(lblTextoEscrito->x(), 416, lblTextoEscrito->width(), 130);
    } else {
        lblTextoOrigen->setGeometry(lblTextoOrigen->x(), 30, lblTextoOrigen->width(), 260);
        lblTextoEscrito->setGeometry(lblTextoEscrito->x(), 290, lblTextoEscrito->width(), 260);
    }
}

} // namespace teclavia
