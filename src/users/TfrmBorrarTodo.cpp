/*
 * Builds the confirmation dialog shown before every user is erased and the administrator is reset.
 * Si accepts the dialog and No rejects it, so the caller decides from the dialog's result.
 */
#include "users/TfrmBorrarTodo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dialogo.h"

namespace teclavia {

TfrmBorrarTodo::TfrmBorrarTodo(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmBorrarTodo", QStringLiteral("Borrar TODOS los usuarios"), Marco::Redimensionable);

    lblTexto1 = new QLabel(QStringLiteral("Se van a borrar TODOS los usuarios que tiene el programa. El administrador se "
                                          "inicializará también, y tendrá la clave por defecto que tenía cuando se le "
                                          "suministró el programa, por lo que se aconseja que le cambie la clave."),
                           this);
    lblTexto1->setObjectName(QStringLiteral("lblTexto1"));
    lblTexto1->setWordWrap(true);

    lblTexto2 = new QLabel(QStringLiteral("¿Está seguro de querer BORRAR TODO?"), this);
    lblTexto2->setObjectName(QStringLiteral("lblTexto2"));
    lblTexto2->setWordWrap(true);
    lblTexto2->setAlignment(Qt::AlignCenter);

    // The '&' makes Alt+S and Alt+N answer from the keyboard.
    btnSi = new QPushButton(QStringLiteral("&Si"), this);
    btnSi->setObjectName(QStringLiteral("btnSi"));
    connect(btnSi, &QPushButton::clicked, this, &QDialog::accept);
    btnNo = new QPushButton(QStringLiteral("&No"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);

    // Stretches on both sides keep the two buttons centred, 24 pixels apart.
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnSi);
    botones->addSpacing(24);
    botones->addWidget(btnNo);
    botones->addStretch();
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(16, 16, 16, 12);
    columna->setSpacing(12);
    columna->addWidget(lblTexto1);
    columna->addWidget(lblTexto2);
    // The stretch keeps the buttons at the bottom when the dialog is made taller.
    columna->addStretch();
    columna->addLayout(botones);
    resize(409, 161);
    // Focus starts on No, so the keyboard's default answer is not the deletion.
    btnNo->setFocus();
}

} // namespace teclavia
