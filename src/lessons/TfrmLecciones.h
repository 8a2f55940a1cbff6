// The lesson selection dialog: every exercise of the catalogue in order,
// checked when completed. The marks only inform; the user cannot change them.
#pragma once

#include "lessons/Catalogo.h"

#include <QByteArray>
#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace teclavia {

// One line of the list: its Windows-1252 text and its completed mark.
struct EntradaLeccion {
    QByteArray texto;
    bool completada = false;
};

class TfrmLecciones : public QDialog {
    Q_OBJECT
public:
    TfrmLecciones(QWidget* propietario, const std::vector<EntradaLeccion>& entradas);

    // The exercise of the selected line, or of the first when none is;
    // nothing for an empty list.
    std::optional<Posicion> Eleccion() const;

    // For a screen reader: the list's keyboard cursor starts on this line,
    // nothing selected, so the arrows move from the current exercise.
    void SituarCursor(int fila);

private:
    void Anadir(const EntradaLeccion& entrada);
    QListWidget* chkTemas;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;
    void chkTemasClickCheck(QListWidgetItem* item);
    bool restaurando_ = false;
};

} // namespace teclavia
