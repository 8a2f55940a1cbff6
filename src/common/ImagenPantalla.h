// Pictures sharp on dense screens: every picture comes at 1x and at 2x
// ("name@2x.ext" beside "name.ext"); a widget shows the one for its screen's
// device pixel ratio, the 2x one smoothly reduced for ratios in between.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace teclavia {

// The picture for a screen of this device pixel ratio, from its two sizes
// (the 2x one may be null: then the 1x one is shown as it is).
QPixmap ImagenParaPantalla(const QImage& normal, const QImage& doble, qreal ratio);

// "dir/name@2x.ext" for "dir/name.ext".
QString RutaDoble(const QString& ruta);

// A picture file (or resource) and its 2x companion, for this ratio.
QPixmap CargarImagenParaPantalla(const QString& ruta, qreal ratio);

} // namespace teclavia
