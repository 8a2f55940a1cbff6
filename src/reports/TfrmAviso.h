// A small notice that asks the user to wait while a long operation runs.
// Shown without modality; it only informs.
#pragma once

#include <QDialog>

class QLabel;

namespace teclavia {

class TfrmAviso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAviso(QWidget* propietario);

    // A carriage return starts a new line.
    void PonerTexto(const QString& texto);

private:
    QLabel* imgAviso;
    QLabel* lblAviso;
};

} // namespace teclavia
