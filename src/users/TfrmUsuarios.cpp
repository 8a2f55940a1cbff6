/*
 * Builds the login dialog with a name field, a password field and two buttons, and hands the
 * entries back as code-page bytes. Ok accepts and Terminar rejects.
 */
#include "users/TfrmUsuarios.h"

#include "common/Texto1252.h"
#include "users/CampoTexto.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dialogo.h"

namespace teclavia {

// Neither default nor auto-default, so Enter in the dialog presses no button.
void PrepararBoton(QPushButton* boton)
{
    boton->setAutoDefault(false);
    boton->setDefault(false);
}

// True for Escape and both Enter keys, which a QDialog would otherwise use to reject or accept.
bool EsTeclaDeDialogo(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

TfrmUsuarios::TfrmUsuarios(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmUsuarios", QStringLiteral("Usuarios"), Marco::SinBotones);
    setFixedSize(241, 113);

    lblUsuario = Crear<QLabel>(this, "lblUsuario", QRect(12, 16, 60, 13), QStringLiteral("&Usuario:"));
    editUsuario = Crear<QLineEdit>(this, "editUsuario", QRect(76, 12, 153, 21));
    PrepararCampo(editUsuario, Campo::Texto);
    lblUsuario->setBuddy(editUsuario);

    lblClave = Crear<QLabel>(this, "lblClave", QRect(12, 44, 60, 13), QStringLiteral("&Clave:"));
    editClave = Crear<QLineEdit>(this, "editClave", QRect(76, 40, 153, 21));
    PrepararCampo(editClave, Campo::Clave);
    lblClave->setBuddy(editClave);

    btnOk = Crear<QPushButton>(this, "btnOk", QRect(32, 76, 81, 25), QStringLiteral("&Ok"));
    PrepararBoton(btnOk);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    btnTerminar = Crear<QPushButton>(this, "btnTerminar", QRect(128, 76, 81, 25), QStringLiteral("&Terminar"));
    PrepararBoton(btnTerminar);
    connect(btnTerminar, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(editUsuario, editClave);
    setTabOrder(editClave, btnOk);
    setTabOrder(btnOk, btnTerminar);
    editUsuario->setFocus();
}

Credenciales TfrmUsuarios::Valores() const
{
    // Both fields are converted to the code page, the form used when they are compared with the
    // users file.
    return {A1252(editUsuario->text()), A1252(editClave->text())};
}

void TfrmUsuarios::keyPressEvent(QKeyEvent* e)
{
    // Swallowed so that Escape does not reject and Enter does not accept; only the buttons close
    // the dialog.
    if (EsTeclaDeDialogo(e))
        return;
    QDialog::keyPressEvent(e);
}

} // namespace teclavia
