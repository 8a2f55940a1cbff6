// The preferences dialog: hands, keyboard painting and letter size on the
// first page, the two sound switches on the second.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace teclavia {

class GrupoRadio;

class TfrmConfiguracion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfiguracion(QWidget* propietario);

    QPushButton *btnOK, *btnCancelar;
    QTabWidget* tabConfig;
    GrupoRadio *radioManos, *radioTeclado, *radioTamanoLetra;
    QCheckBox *chkSonidoTecla, *chkSonidoLeccion;
};

} // namespace teclavia
