// Putting the current exercise on screen and finding the next one to do.
#include "app/TfrmTeclavia.h"

#include "app/EtiquetaTexto.h"
#include "common/PanelBiselado.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"

namespace teclavia {

void TfrmTeclavia::BuscarPendiente()
{
    practica_.BuscarPendiente(NumUnidades, NumLecciones);
    MostrarEjercicio();
}

void TfrmTeclavia::MostrarEjercicio()
{
    QuitarErrores(); // a wrong copy of the exercise before goes
    const Posicion p = practica_.Actual();
    panelLecciones->setTitulo(TextoEncabezado(p));
    lblTextoOrigen->setTexto(TextoVisible(practica_.TextoActual()));
    lblTextoEscrito->setTexto({});
    ColocarEtiquetas(false);
}

} // namespace teclavia
