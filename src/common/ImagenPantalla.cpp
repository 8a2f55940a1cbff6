/*
 * Chooses between a picture's 1x and 2x files for a screen's device pixel ratio.
 */
#include "common/ImagenPantalla.h"

#include <cmath>

namespace teclavia {

QPixmap ImagenParaPantalla(const QImage& normal, const QImage& doble, qreal ratio)
{
    if (ratio <= 1 || doble.isNull())
        return QPixmap::fromImage(normal);
    // At ratio 1.5, a 20x10 picture needs 30x15 device pixels; a 40x20 2x picture is reduced to
    // that, and the ratio makes it draw at 20x10.
    const QSize tam(int(std::lround(normal.width() * ratio)), int(std::lround(normal.height() * ratio)));
    QImage imagen = doble.size() == tam ? doble : doble.scaled(tam, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    imagen.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(imagen);
}

QString RutaDoble(const QString& ruta)
{
    const qsizetype punto = ruta.lastIndexOf(QLatin1Char('.'));
    const qsizetype barra = ruta.lastIndexOf(QLatin1Char('/'));
    // A name with no dot, or only a leading one, gets @2x appended at the end.
    if (punto <= barra + 1)
        return ruta + QStringLiteral("@2x");
    return ruta.left(punto) + QStringLiteral("@2x") + ruta.mid(punto);
}

QPixmap CargarImagenParaPantalla(const QString& ruta, qreal ratio)
{
    const QImage normal(ruta);
    return ImagenParaPantalla(normal, ratio > 1 ? QImage(RutaDoble(ruta)) : QImage(), ratio);
}

} // namespace teclavia
