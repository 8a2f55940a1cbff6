// Putting the current exercise on screen, finding the next one to do, and
// the lesson dialog that picks another.
#include "app/TfrmTeclavia.h"

#include "common/PanelBiselado.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"
#include "lessons/TfrmLecciones.h"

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

void TfrmTeclavia::AbrirLeccion()
{
    if (!practica_.Disponible(Comando::AbrirLeccion))
        return;
    std::vector<EntradaLeccion> entradas;
    const Posicion actual = practica_.Actual();
    int filaActual = -1;
    RecorrerEjercicios(NumUnidades, NumLecciones, [&](const Posicion& p) {
        if (p.unidad == actual.unidad && p.leccion == actual.leccion && p.ejercicio == actual.ejercicio)
            filaActual = int(entradas.size());
        entradas.push_back({TextoEntradaLista(p), practica_.Registro().Completado(p.unidad, p.leccion, p.ejercicio) != 0});
        return true;
    });
    {
        TfrmLecciones frmLecciones(this, entradas);
        // Said as the list opens: which exercise is current, and whether it is done.
        const Posicion p = practica_.Actual();
        frmLecciones.setAccessibleDescription(
            (practica_.Registro().Completado(p.unidad, p.leccion, p.ejercicio)
                 ? QStringLiteral("Ejercicio actual, completado: ")
                 : QStringLiteral("Ejercicio actual, sin completar: ")) +
            Desde1252(TextoEntradaLista(p)));
        frmLecciones.SituarCursor(filaActual);
        if (frmLecciones.exec() == QDialog::Accepted) {
            if (auto p = frmLecciones.Eleccion())
                practica_.IrA(*p);
        }
    } // gone before the exercise is shown
    MostrarEjercicio();
}

} // namespace teclavia
