// Where each fingertip is in the painted hands picture, found from the
// picture itself: each finger's nail is painted in its finger's colour
// (app/DisposicionTeclado.h), the left hand in the left half.
#pragma once

#include "app/DisposicionTeclado.h"

#include <QImage>
#include <QPointF>
#include <array>

namespace teclavia {

struct PuntasDedos {
    // [0] left hand, [1] right hand; by Dedo. A null point: not found.
    std::array<std::array<QPointF, 5>, 2> centro{};
    QPointF Centro(bool izquierda, Dedo dedo) const { return centro[izquierda ? 0 : 1][std::size_t(dedo)]; }
};

PuntasDedos BuscarPuntasDedos(const QImage& pintadas);

} // namespace teclavia
