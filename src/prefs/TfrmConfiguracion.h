// The preferences dialog: hands, keyboard painting and letter size on the
// first page, the two sound switches on the second, the learner's aids on
// the third.
#pragma once

#include "app/Ayudas.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace teclavia {

class GrupoRadio;

// The five preferences as the dialog shows them: item indexes and switches.
struct ValoresConfiguracion {
    int manos = 0;       // no, plain, painted
    int teclado = 0;     // plain, painted
    int tamanoLetra = 0; // small, medium, large
    bool sonidoTecla = false;
    bool sonidoLeccion = false;
    Ayudas ayudas{}; // the third page
};

class TfrmConfiguracion : public QDialog {
    Q_OBJECT
public:
    // Opens on the given page (0 screen, 1 sounds, 2 aids) showing 'valores'.
    TfrmConfiguracion(QWidget* propietario, const ValoresConfiguracion& valores, int pagina = 0);

    ValoresConfiguracion Valores() const;

private:
    QPushButton *btnOK, *btnCancelar;
    QTabWidget* tabConfig;
    GrupoRadio *radioManos, *radioTeclado, *radioTamanoLetra;
    QCheckBox *chkSonidoTecla, *chkSonidoLeccion;
    QCheckBox *chkTeclaSiguiente, *chkPosicion, *chkErrores, *chkErroresAlEscribir, *chkVelocidad,
              *chkHistorial;
    GrupoRadio* radioLetraGrande;
};

} // namespace teclavia
