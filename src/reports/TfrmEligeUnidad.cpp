#include "reports/TfrmEligeUnidad.h"

#include "common/GrupoRadio.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "common/Dialogo.h"

namespace teclavia {

TfrmEligeUnidad::TfrmEligeUnidad(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmEligeUnidad", QStringLiteral("Gr\u00E1ficos"));
    setFixedSize(363, 167);

    radioUnidades = new GrupoRadio(QStringLiteral("&Elige una unidad"), this);
    radioUnidades->setObjectName(QStringLiteral("radioUnidades"));
    radioUnidades->setGeometry(10, 10, 215, 143);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(248, 16, 97, 25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    brnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    brnCancelar->setObjectName(QStringLiteral("brnCancelar"));
    brnCancelar->setGeometry(248, 56, 97, 25);
    brnCancelar->setAutoDefault(false);
    connect(brnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    const QScreen* pantalla = propietario ? propietario->screen() : QGuiApplication::primaryScreen();
    if (pantalla)
        move(pantalla->availableGeometry().center() - rect().center());
}

} // namespace teclavia
