// The unit chooser of the progress graph: one radio item per unit that has
// exercises, added by the caller.
#pragma once

#include <QDialog>

class QPushButton;

namespace teclavia {

class GrupoRadio;

class TfrmEligeUnidad : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEligeUnidad(QWidget* propietario);

    GrupoRadio* radioUnidades;
    QPushButton* btnOk;
    QPushButton* brnCancelar;
};

} // namespace teclavia
