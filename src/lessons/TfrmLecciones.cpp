/*
 * Shows one checkable row per exercise entry, with its Windows-1252 text converted for display,
 * and reads the chosen row's text back into a position. Each row keeps its completed mark in an
 * extra data role, and whenever the list toggles a box, chkTemasClickCheck sets every box back to
 * that mark. The caller builds the dialog, may place the screen reader's cursor with SituarCursor,
 * runs it, and then asks Eleccion.
 */
#include "lessons/TfrmLecciones.h"

#include "common/PanelBiselado.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"

#include <QAccessible>
#include <QListWidget>
#include <QPushButton>

#include "common/Dialogo.h"

namespace teclavia {
namespace {
// Item data role holding the completed mark as it came in; every box is reset to this value.
constexpr int kMarcaOriginal = Qt::UserRole + 1;
}

TfrmLecciones::TfrmLecciones(QWidget* propietario, const std::vector<EntradaLeccion>& entradas)
    : QDialog(propietario)
{
    PrepararDialogo(this, "frmLecciones", QStringLiteral("Lecciones"));
    setFixedSize(470, 371);

    chkTemas = Crear<QListWidget>(this, "chkTemas", QRect(10, 10, 447, 321));
    chkTemas->setAccessibleName(QStringLiteral("Ejercicios"));
    chkTemas->setSelectionMode(QAbstractItemView::SingleSelection);
    chkTemas->setUniformItemSizes(true);
    // Placeholders of the design, emptied before the list is filled.
    chkTemas->addItems({QStringLiteral("linea-1"), QStringLiteral("linea.2"), QStringLiteral("linea-3")});
    chkTemas->clear();
    connect(chkTemas, &QListWidget::itemChanged, this, &TfrmLecciones::chkTemasClickCheck);

    btnAceptar = Crear<QPushButton>(this, "btnAceptar", QRect(248, 340, 89, 25), QStringLiteral("&Aceptar"));
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    btnCancelar = Crear<QPushButton>(this, "btnCancelar", QRect(368, 340, 89, 25), QStringLiteral("&Cancelar"));
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    chkTemas->setUpdatesEnabled(false);
    for (const EntradaLeccion& e : entradas)
        Anadir(e);
    chkTemas->setUpdatesEnabled(true);
    // With no row selected and no current row, Eleccion falls back to the first row unless the
    // user picks one.
    chkTemas->clearSelection();
    chkTemas->setCurrentRow(-1);
}

void TfrmLecciones::Anadir(const EntradaLeccion& entrada)
{
    // itemChanged is already connected, so setting the box here would run chkTemasClickCheck for
    // each new row; the blocker keeps it quiet.
    const QSignalBlocker bloqueo(chkTemas);
    auto* item = new QListWidgetItem(Desde1252(entrada.texto), chkTemas);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(entrada.completada ? Qt::Checked : Qt::Unchecked);
    item->setData(kMarcaOriginal, entrada.completada);
    item->setSizeHint(QSize(-1, 13));
}

void TfrmLecciones::SituarCursor(int fila)
{
    // A row of -1, as when the current exercise was not found, is ignored.
    if (!QAccessible::isActive() || fila < 0 || fila >= chkTemas->count())
        return;
    const QModelIndex i = chkTemas->model()->index(fila, 0);
    // NoUpdate moves the keyboard cursor without selecting the row.
    chkTemas->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    chkTemas->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

std::optional<Posicion> TfrmLecciones::Eleccion() const
{
    if (chkTemas->count() == 0)
        return std::nullopt;
    // Single selection leaves at most one selected row; with none, row 0 stands.
    int elegida = 0;
    for (int i = 0; i < chkTemas->count(); ++i)
        if (chkTemas->item(i)->isSelected())
            elegida = i;
    // The text goes back to Windows-1252 bytes because PosicionDeEntrada parses those bytes.
    return PosicionDeEntrada(A1252(chkTemas->item(elegida)->text()));
}

// The list has already toggled the box: put every mark back at once.
void TfrmLecciones::chkTemasClickCheck(QListWidgetItem*)
{
    // Setting a box below emits itemChanged again, and this flag stops that nested call.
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

} // namespace teclavia
