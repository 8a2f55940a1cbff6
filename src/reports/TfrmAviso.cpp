/*
 * Builds a fixed-size notice with a warning picture and a word-wrapped plain-text label.
 * PonerTexto fills in the message.
 */
#include "reports/TfrmAviso.h"

#include "common/ImagenPantalla.h"

#include <QLabel>
#include <QPixmap>

#include "common/Dialogo.h"

namespace teclavia {

TfrmAviso::TfrmAviso(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmAviso", QStringLiteral("Atención"));
    setFixedSize(392, 112);

    imgAviso = Crear<QLabel>(this, "imgAviso", QRect(16, 24, 73, 65));
    imgAviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgAviso->setPixmap(CargarImagenParaPantalla(QStringLiteral(":/informes/aviso.png"), devicePixelRatioF()));

    lblAviso = Crear<QLabel>(this, "lblAviso", QRect(96, 24, 289, 73));
    lblAviso->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAviso->setWordWrap(true);
    lblAviso->setTextFormat(Qt::PlainText);
}

void TfrmAviso::PonerTexto(const QString& texto)
{
    QString t = texto;
    // Each CR becomes a line feed so the plain-text label breaks there. "\r\r" therefore leaves
    // one empty line.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblAviso->setText(t);
}

} // namespace teclavia
