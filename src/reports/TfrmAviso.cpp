#include "reports/TfrmAviso.h"

#include "common/ImagenPantalla.h"

#include <QLabel>
#include <QPixmap>

// Resources of a static library are registered by name.
static void CargarRecursosInformes()
{
    Q_INIT_RESOURCE(informes);
}

#include "common/Dialogo.h"

namespace teclavia {

TfrmAviso::TfrmAviso(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmAviso", QStringLiteral("Atenci\u00F3n"));
    CargarRecursosInformes();
    setFixedSize(392, 112);

    imgAviso = new QLabel(this);
    imgAviso->setObjectName(QStringLiteral("imgAviso"));
    imgAviso->setGeometry(16, 24, 73, 65);
    imgAviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgAviso->setPixmap(CargarImagenParaPantalla(QStringLiteral(":/informes/aviso.png"), devicePixelRatioF()));

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setGeometry(96, 24, 289, 73);
    lblAviso->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAviso->setWordWrap(true);
    lblAviso->setTextFormat(Qt::PlainText);
}

void TfrmAviso::PonerTexto(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblAviso->setText(t);
}

} // namespace teclavia
