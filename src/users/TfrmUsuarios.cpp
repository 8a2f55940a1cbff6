#include "users/TfrmUsuarios.h"

#include "users/CampoTexto.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dialogo.h"

namespace teclavia {


void PrepararBoton(QPushButton* boton, const char* nombre)
{
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setAutoDefault(false);
    boton->setDefault(false);
}

bool EsTeclaDeDialogo(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

TfrmUsuarios::TfrmUsuarios(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmUsuarios", QStringLiteral("Usuarios"), Marco::SinBotones);
    setFixedSize(241, 113);

    lblUsuario = new QLabel(QStringLiteral("&Usuario:"), this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblUsuario->setGeometry(12, 16, 60, 13);
    editUsuario = new QLineEdit(this);
    editUsuario->setObjectName(QStringLiteral("editUsuario"));
    editUsuario->setGeometry(76, 12, 153, 21);
    PrepararCampo(editUsuario, Campo::Texto);
    lblUsuario->setBuddy(editUsuario);

    lblClave = new QLabel(QStringLiteral("&Clave:"), this);
    lblClave->setObjectName(QStringLiteral("lblClave"));
    lblClave->setGeometry(12, 44, 60, 13);
    editClave = new QLineEdit(this);
    editClave->setObjectName(QStringLiteral("editClave"));
    editClave->setGeometry(76, 40, 153, 21);
    PrepararCampo(editClave, Campo::Clave);
    lblClave->setBuddy(editClave);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    PrepararBoton(btnOk, "btnOk");
    btnOk->setGeometry(32, 76, 81, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    btnTerminar = new QPushButton(QStringLiteral("&Terminar"), this);
    PrepararBoton(btnTerminar, "btnTerminar");
    btnTerminar->setGeometry(128, 76, 81, 25);
    connect(btnTerminar, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(editUsuario, editClave);
    setTabOrder(editClave, btnOk);
    setTabOrder(btnOk, btnTerminar);
    editUsuario->setFocus();
}

void TfrmUsuarios::keyPressEvent(QKeyEvent* e)
{
    if (EsTeclaDeDialogo(e))
        return;
    QDialog::keyPressEvent(e);
}

} // namespace teclavia
