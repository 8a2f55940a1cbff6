// The login of the logout command and the administration it leads to.
#include "app/TfrmTeclavia.h"

#include "common/Mensajes.h"
#include "common/MostrarMensaje.h"
#include "common/Texto1252.h"
#include "common/Rutas.h"
#include "users/FicheroUsuarios.h"
#include "users/FinPrograma.h"
#include "users/ProgresoAlumno.h"
#include "users/TfrmGestionUsuarios.h"
#include "users/TfrmUsuarios.h"

#include <QFileInfo>

namespace teclavia {

// Loops on the login dialog. A wrong name or password shows an error and asks again; an
// administrator gets the administration dialog and then the login again; any other user ends the
// loop logged in. A dismissed login ends the program, through servicios_.terminar when it is set.
void TfrmTeclavia::IniciarSesion()
{
    // Nobody is logged in while the login runs: the installation's progress.
    if (almacen_.DeAlumno()) {
        CambiarFicheroProgreso({});
        try {
            CargarConfiguracion();
        } catch (const ErrorFichero&) {
            UsuarioConectado.clear(); // nobody is logged in from here on
            throw;
        }
    }
    // Created when missing, so the search below has a file to read.
    if (FaltaFicheroUsuarios(FicheroUsuarios))
        CrearFicheroUsuarios(FicheroUsuarios, servicios_.fallos);
    bool conectado = false;
    while (!conectado) {
        TfrmUsuarios frmUsuarios(this);
        if (frmUsuarios.exec() != QDialog::Accepted)
            break; // the dialog goes before the program ends
        const Credenciales credenciales = frmUsuarios.Valores();
        const QByteArray& nombre = credenciales.nombre;
        const QByteArray& clave = credenciales.clave;
        // A record matches only when both the name and the password bytes are equal; the first
        // match decides.
        const auto registro = BuscarRegistro(FicheroUsuarios, [&](const RegistroUsuario& r) {
            return r.NombreUsuario() == nombre && r.ClaveUsuario() == clave;
        });
        if (!registro) {
            MostrarMensaje(CabeceraError(), "Usuario o clave incorrectas");
        } else if (registro->EsAdministrador()) {
            GestionarUsuarios();
        } else {
            conectado = true;
            setWindowTitle(QStringLiteral("Teclavia. Usuario conectado: ") + Desde1252(nombre));
            UsuarioConectado = nombre;
            // Chosen by the administrator: the user's own progress, loaded by the caller.
            if (LeerProgresoPorAlumno(RutaOpciones(rutas.instalacion)))
                CambiarFicheroProgreso(RutaProgresoAlumno(rutas.instalacion, nombre,
                                                          NombreFicheroConfiguracion(rutas.nombrePrograma)));
        }
    }
    // Reached only when the loop broke on a dismissed login.
    if (!conectado) {
        if (servicios_.terminar)
            servicios_.terminar();
        else
            TerminarPrograma();
    }
}

void TfrmTeclavia::GestionarUsuarios()
{
    // The dialog gets the window's message observer and fault injector, and the options path is
    // passed explicitly.
    TfrmGestionUsuarios frmGestionUsuarios(this,
                                           {.ficheroUsuarios = FicheroUsuarios,
                                            .instalacion = rutas.instalacion,
                                            .programa = rutas.programa,
                                            .configuracionPropia = RutaConfiguracionInstalacion(),
                                            .documentos = rutas.documentos,
                                            .opciones = RutaOpciones(rutas.instalacion)},
                                           servicios_.mensajes, servicios_.fallos);
    // Set before exec so the class table can fill each user's summary fields.
    frmGestionUsuarios.PonerResumenes(ResumenesDelHistorial());
    frmGestionUsuarios.exec();
}

} // namespace teclavia
