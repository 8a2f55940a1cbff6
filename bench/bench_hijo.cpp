// The real main window for measurements from outside: "arranque" reports
// its first paint and quits; "escritura" starts a run of the longest
// exercise and waits for keys from the X server; "preparar-manos" leaves a
// settings file that shows the hands.
#include "EjercicioMasLargo.h"
#include "Hijo.h"

#include "app/TfrmTeclavia.h"
#include "lessons/Catalogo.h"
#include "prefs/SonidoEscritorio.h"

#include <cstring>

using namespace teclavia;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool escritura = argc > 1 && std::strcmp(argv[1], "escritura") == 0;
    const auto sonido = CrearSalidaSonidoEscritorio();
    TfrmTeclavia w(Servicios{.sonido = *sonido});
    if (argc > 1 && std::strcmp(argv[1], "preparar-manos") == 0) {
        w.Datos.Manos = 1; // saved on close: the next start shows the hands
        w.close();
        return 0;
    }
    if (escritura) {
        const Posicion larga = EjercicioMasLargo();
        w.UnidadActual = larga.unidad;
        w.LeccionActual = larga.leccion;
        w.EjercicioActual = larga.ejercicio;
        w.MostrarEjercicio();
        w.EmpezarTerminar();
    }
    AvisoPintado aviso(&w, !escritura);
    w.show();
    return QApplication::exec();
}
