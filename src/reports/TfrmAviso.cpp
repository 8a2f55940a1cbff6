#include "reports/TfrmAviso.h"

#include "common/Texto1252.h"

#include <QLabel>
#include <QPixmap>

// Resources of a static library are registered by name.
static void CargarRecursosInformes()
{
    Q_INIT_RESOURCE(informes);
}

namespace teclavia {

TfrmAviso::TfrmAviso(QWidget* propietario) : QDialog(propietario)
{
    CargarRecursosInformes();
    setObjectName(QStringLiteral("frmAviso"));
    setWindowTitle(QStringLiteral("Atenci\u00F3n"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(392, 112);
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(11);
    setFont(fuente);

    imgAviso = new QLabel(this);
    imgAviso->setObjectName(QStringLiteral("imgAviso"));
    imgAviso->setGeometry(16, 24, 73, 65);
    imgAviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgAviso->setPixmap(QPixmap(QStringLiteral(":/informes/aviso.png")));

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setGeometry(96, 24, 289, 73);
    lblAviso->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAviso->setWordWrap(true);
    lblAviso->setTextFormat(Qt::PlainText);
}

void TfrmAviso::PonerTexto(const QByteArray& texto)
{
    QString t = Desde1252(texto);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblAviso->setText(t);
}

} // namespace teclavia
