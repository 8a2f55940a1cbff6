// The about dialog of the main window.
#include "app/TfrmTeclavia.h"

#include "about/TfrmSobreElPrograma_Internet.h"
#include "common/PanelBiselado.h"

#include <QLabel>

namespace teclavia {

void TfrmTeclavia::MostrarSobrePrograma()
{
    if (!Tecla("btnF1")->muestraAyuda())
        return;
    auto* frmSobreElPrograma_Internet = new TfrmSobreElPrograma_Internet(this, servicios_.abrirEnlace, servicios_.mensajes);
    frmSobreElPrograma_Internet->lblVersion->setText(QStringLiteral("Versi\u00F3n 1.1"));
    frmSobreElPrograma_Internet->exec();
    delete frmSobreElPrograma_Internet;
}

} // namespace teclavia
