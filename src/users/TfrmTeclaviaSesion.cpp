// The login of the logout command and the administration it leads to.
#include "app/TfrmTeclavia.h"

#include "common/Mensajes.h"
#include "common/MostrarMensaje.h"
#include "common/Texto1252.h"
#include "users/FicheroUsuarios.h"
#include "users/TfrmGestionUsuarios.h"
#include "users/TfrmUsuarios.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace teclavia {

void TfrmTeclavia::IniciarSesion()
{
    if (FaltaFicheroUsuarios(FicheroUsuarios))
        CrearFicheroUsuarios(FicheroUsuarios, servicios_.fallos);
    bool conectado = false;
    while (!conectado) {
        auto frmUsuarios = std::make_unique<TfrmUsuarios>(this);
        if (frmUsuarios->exec() != QDialog::Accepted) {
            frmUsuarios.reset();
            servicios_.terminar();
            return;
        }
        const QByteArray nombre = A1252(frmUsuarios->editUsuario->text());
        const QByteArray clave = A1252(frmUsuarios->editClave->text());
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
        }
    }
}

void TfrmTeclavia::GestionarUsuarios()
{
    auto frmGestionUsuarios = std::make_unique<TfrmGestionUsuarios>(this, rutas.instalacion, rutas.programa,
                                                                     RutaConfiguracion(), rutas.documentos,
                                                                     servicios_.mensajes, servicios_.fallos);
    frmGestionUsuarios->lblFicheroUsuarios->setText(FicheroUsuarios);
    frmGestionUsuarios->exec();
}

} // namespace teclavia
