#include "lessons/TfrmLecciones.h"

#include "app/TfrmTeclavia.h"
#include "common/PanelBiselado.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"

#include <QListWidget>
#include <QPushButton>

#include "common/Dialogo.h"

namespace teclavia {
namespace {
constexpr int kMarcaOriginal = Qt::UserRole + 1;
}

TfrmLecciones::TfrmLecciones(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmLecciones", QStringLiteral("Lecciones"));
    setFixedSize(470, 371);

    chkTemas = new QListWidget(this);
    chkTemas->setObjectName(QStringLiteral("chkTemas"));
    chkTemas->setAccessibleName(QStringLiteral("Ejercicios"));
    chkTemas->setGeometry(10, 10, 447, 321);
    chkTemas->setSelectionMode(QAbstractItemView::SingleSelection);
    chkTemas->setUniformItemSizes(true);
    // Placeholders of the design, emptied before the list is filled.
    chkTemas->addItems({QStringLiteral("linea-1"), QStringLiteral("linea.2"), QStringLiteral("linea-3")});
    chkTemas->clear();
    connect(chkTemas, &QListWidget::itemChanged, this, &TfrmLecciones::chkTemasClickCheck);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setGeometry(248, 340, 89, 25);
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(368, 340, 89, 25);
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLecciones::Anadir(const QByteArray& texto, bool marcada)
{
    const QSignalBlocker bloqueo(chkTemas);
    auto* item = new QListWidgetItem(Desde1252(texto), chkTemas);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    item->setData(kMarcaOriginal, marcada);
    item->setSizeHint(QSize(-1, 13));
}

// The list has already toggled the box: put every mark back at once.
void TfrmLecciones::chkTemasClickCheck(QListWidgetItem*)
{
    if (restaurando_)
        return;
    restaurando_ = true;
    for (int i = 0; i < chkTemas->count(); ++i) {
        QListWidgetItem* it = chkTemas->item(i);
        const Qt::CheckState original = it->data(kMarcaOriginal).toBool() ? Qt::Checked : Qt::Unchecked;
        if (it->checkState() != original)
            it->setCheckState(original);
    }
    restaurando_ = false;
}

void TfrmTeclavia::AbrirLeccion()
{
    if (!Tecla("btnF5")->muestraAyuda())
        return;
    auto* frmLecciones = new TfrmLecciones(this);
    frmLecciones->chkTemas->setUpdatesEnabled(false);
    RecorrerEjercicios(NumUnidades, NumLecciones, [&](const Posicion& p) {
        frmLecciones->Anadir(TextoEntradaLista(p), practica_.Datos.Completado(p.unidad, p.leccion, p.ejercicio) != 0);
        return true;
    });
    frmLecciones->chkTemas->setUpdatesEnabled(true);
    frmLecciones->chkTemas->clearSelection();
    frmLecciones->chkTemas->setCurrentRow(-1);

    if (frmLecciones->exec() == QDialog::Accepted && frmLecciones->chkTemas->count() > 0) {
        int elegida = 0;
        for (int i = 0; i < frmLecciones->chkTemas->count(); ++i)
            if (frmLecciones->chkTemas->item(i)->isSelected())
                elegida = i;
        const QByteArray texto = A1252(frmLecciones->chkTemas->item(elegida)->text());
        if (auto p = PosicionDeEntrada(texto))
            practica_.IrA(*p);
    }
    delete frmLecciones;
    MostrarEjercicio();
}

} // namespace teclavia
