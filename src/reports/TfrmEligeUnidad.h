// The unit chooser of the progress graph: one radio item per unit that has
// exercises, added by the caller.
#pragma once

#include <QDialog>

#include <vector>

class QPushButton;

namespace teclavia {

class GrupoRadio;

// The units listed, in order, and the one chosen. Items count as units: the
// n-th item stands for unit n. 0 is no unit.
struct EleccionUnidad {
    std::vector<int> unidades;
    int unidad = 0;
};

class TfrmEligeUnidad : public QDialog {
    Q_OBJECT
public:
    TfrmEligeUnidad(QWidget* propietario, const EleccionUnidad& eleccion);

    int Unidad() const; // the chosen unit, 0 when none is

private:
    GrupoRadio* radioUnidades;
    QPushButton* btnOk;
    QPushButton* brnCancelar;
};

} // namespace teclavia
