/*
 * Lays out a fixed-size chooser: a radio group of units, Ok and Cancel buttons, and centring on
 * the owner's screen. Unidad reads the choice back as the item index plus one.
 */
#include "reports/TfrmEligeUnidad.h"

#include "common/GrupoRadio.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "common/Dialogo.h"

namespace teclavia {

TfrmEligeUnidad::TfrmEligeUnidad(QWidget* propietario, const EleccionUnidad& eleccion) : QDialog(propietario)
{
    PrepararDialogo(this, "frmEligeUnidad", QStringLiteral("Gráficos"));
    setFixedSize(363, 167);

    radioUnidades = Crear<GrupoRadio>(this, "radioUnidades", QRect(10, 10, 215, 143),
                                      QStringLiteral("&Elige una unidad"));

    btnOk = Crear<QPushButton>(this, "btnOk", QRect(248, 16, 97, 25), QStringLiteral("&Ok"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    brnCancelar = Crear<QPushButton>(this, "brnCancelar", QRect(248, 56, 97, 25), QStringLiteral("&Cancelar"));
    brnCancelar->setAutoDefault(false);
    connect(brnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Items after the buttons, which come first in the tab order.
    for (int u : eleccion.unidades)
        radioUnidades->Anadir(QStringLiteral("Unidad Nº &") + QString::number(u));
    // The index is the unit minus one, which only holds while the items are units 1, 2, … in
    // order. Unit 0 gives index -1.
    radioUnidades->setIndice(eleccion.unidad - 1);

    // The dialog is centred on the owner's screen, or the primary one without an owner. With no
    // screen it stays where it is.
    const QScreen* pantalla = propietario ? propietario->screen() : QGuiApplication::primaryScreen();
    if (pantalla)
        move(pantalla->availableGeometry().center() - rect().center());
}

int TfrmEligeUnidad::Unidad() const
{
    // Index 2 gives unit 3. An index of -1 gives 0, the "none" value.
    return radioUnidades->indice() + 1;
}

} // namespace teclavia
