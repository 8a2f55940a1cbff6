// The lesson selection dialog: every exercise of the catalogue in order,
// checked when completed. The marks only inform; the user cannot change them.
#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace teclavia {

class TfrmLecciones : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLecciones(QWidget* propietario);

    QListWidget* chkTemas;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;

    // Appends an entry (Windows-1252 text) with its completed mark.
    void Anadir(const QByteArray& texto, bool marcada);

private:
    void chkTemasClickCheck(QListWidgetItem* item);
    bool restaurando_ = false;
};

} // namespace teclavia
