// The real main window for measurements from outside: "arranque" reports
// its first paint and quits; "escritura" starts a run of the longest
// exercise and waits for keys from the X server; "preparar-manos" leaves a
// settings file that shows the hands; "preparar-ayudas" and "quitar-ayudas"
// turn the learner's aids on and off.
#include "EjercicioMasLargo.h"
#include "Hijo.h"
#include "Manejo.h"

#include "app/Ayudas.h"
#include "app/TfrmTeclavia.h"
#include "common/Rutas.h"
#include "lessons/Catalogo.h"
#include "prefs/SonidoEscritorio.h"
#include "users/FicheroConfiguracion.h"

#include <QFile>
#include <cstring>

using namespace teclavia;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool escritura = argc > 1 && std::strcmp(argv[1], "escritura") == 0;
    const auto sonido = CrearSalidaSonidoEscritorio();
    TfrmTeclavia w(Servicios{.sonido = *sonido});
    if (argc > 1 && std::strcmp(argv[1], "preparar-manos") == 0) {
        // As the preferences would leave it: the next start shows the hands.
        DatosConfiguracion d = w.practica().Registro();
        d.Manos = 1;
        const RutasPrograma r = RutasPrograma::DelSistema();
        EscribirConfiguracion(r.instalacion + NombreFicheroConfiguracion(r.nombrePrograma), d);
        return 0;
    }
    if (argc > 1 && (std::strcmp(argv[1], "preparar-ayudas") == 0 || std::strcmp(argv[1], "quitar-ayudas") == 0)) {
        // Every aid that works at each key, for the typing measured next;
        // or none again.
        const QString ruta = RutaOpciones(RutasPrograma::DelSistema().instalacion);
        if (std::strcmp(argv[1], "quitar-ayudas") == 0)
            return QFile::remove(ruta) ? 0 : 1;
        GuardarAyudas(ruta, {.teclaSiguiente = true, .posicion = true, .errores = true, .erroresAlEscribir = true,
                             .velocidad = true});
        return 0;
    }
    if (escritura) {
        const Posicion larga = EjercicioMasLargo();
        IrA(w, larga);
        Orden(w, "menuEmpezar");
    }
    AvisoPintado aviso(&w, !escritura);
    w.show();
    return QApplication::exec();
}
