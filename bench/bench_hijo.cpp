// The real main window for measurements from outside: "arranque" reports
// its first paint and quits; "escritura" starts a run of the longest
// exercise and waits for keys from the X server; "preparar-manos" leaves a
// settings file that shows the hands.
#include "Hijo.h"

#include "app/TfrmTeclavia.h"
#include "lessons/Catalogo.h"

#include <cstring>

using namespace teclavia;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool escritura = argc > 1 && std::strcmp(argv[1], "escritura") == 0;
    TfrmTeclavia w;
    if (argc > 1 && std::strcmp(argv[1], "preparar-manos") == 0) {
        w.Datos.Manos = 1; // saved on close: the next start shows the hands
        w.close();
        return 0;
    }
    if (escritura) {
        Posicion larga{};
        std::size_t maximo = 0;
        RecorrerEjercicios(7, 12, [&](const Posicion& p) {
            if (TextoEjercicio(p.unidad, p.leccion, p.ejercicio).size() > maximo) {
                maximo = TextoEjercicio(p.unidad, p.leccion, p.ejercicio).size();
                larga = p;
            }
            return true;
        });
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
