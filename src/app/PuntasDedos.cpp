/*
 * Finds each fingertip as the centroid of the pixels close to its finger's colour. For every
 * finger and each half of the picture, it sums the matching pixels' coordinates and divides by
 * their count.
 */
#include "app/PuntasDedos.h"

#include <cstdlib>

namespace teclavia {

PuntasDedos BuscarPuntasDedos(const QImage& pintadas)
{
    PuntasDedos p;
    // RGB32 lets each scan line be read as an array of QRgb, whatever format the picture came in.
    const QImage imagen = pintadas.convertToFormat(QImage::Format_RGB32);
    const int mitad = imagen.width() / 2;
    for (int d = 0; d < 5; ++d) {
        const QRgb color = ColorDedo(Dedo(d));
        for (int mano = 0; mano < 2; ++mano) {
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 0; y < imagen.height(); ++y) {
                const auto* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
                for (int x = mano == 0 ? 0 : mitad; x < (mano == 0 ? mitad : imagen.width()); ++x) {
                    const QRgb c = fila[x];
                    // Near the colour: the JPEG's noise and the nail's shine.
                    if (std::abs(qRed(c) - qRed(color)) + std::abs(qGreen(c) - qGreen(color)) +
                            std::abs(qBlue(c) - qBlue(color)) < 100) {
                        sx += x;
                        sy += y;
                        ++n;
                    }
                }
            }
            // Twenty matching pixels or fewer leave the point null, so a few stray pixels of a
            // similar colour give no tip.
            if (n > 20)
                p.centro[std::size_t(mano)][std::size_t(d)] = QPointF(sx / n, sy / n);
        }
    }
    return p;
}

} // namespace teclavia
