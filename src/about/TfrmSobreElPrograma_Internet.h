// The about dialog: the program's name and version, and where to find more
// teaching programs: a web address that opens in the browser and a phone.
#pragma once

#include "about/AbridorEnlaces.h"
#include "common/MostrarMensaje.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace teclavia {

class PanelBiselado;

class TfrmSobreElPrograma_Internet : public QDialog {
    Q_OBJECT
public:
    // 'version' is the line under the program's name. The link opens with
    // 'abrirEnlace'; its failure is told through 'mensajes'.
    TfrmSobreElPrograma_Internet(QWidget* propietario, const QString& version, AbridorEnlaces abrirEnlace,
                                 ObservadorMensajes mensajes = {});

    void lblPaginaWebClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    AbridorEnlaces abrirEnlace_;
    ObservadorMensajes mensajes_;
    PanelBiselado* Panel1;
    QLabel* ProgramIcon;
    QLabel *lblNombre, *lblVersion, *lblTexto1, *lblPaginaWeb, *lblTexto2, *lblTelefono;
    QPushButton* OKButton;
};

// The site's host name as the dialog shows it, and the address it opens.
QString PaginaWeb();

} // namespace teclavia
