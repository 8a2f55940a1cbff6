/*
 * A layer that lets mouse events through and draws a ring at the PuntasDedos centre of each finger
 * given to setDedos.
 */
#include "prefs/MarcaDedos.h"

#include <QPainter>

namespace teclavia {

MarcaDedos::MarcaDedos(QWidget* padre, const PuntasDedos& puntas) : QWidget(padre), puntas_(puntas)
{
    setObjectName(QStringLiteral("marcaDedos"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void MarcaDedos::setDedos(const std::vector<Dedo_>& dedos)
{
    // An unchanged list skips the repaint.
    if (dedos == dedos_)
        return;
    dedos_ = dedos;
    update();
}

void MarcaDedos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (const Dedo_& d : dedos_) {
        const QPointF c = Centro(d);
        // A centre at the origin draws no ring.
        if (c.isNull())
            continue;
        // Black outside white: seen on skin, on nails and on the window.
        p.setPen(QPen(Qt::black, 5));
        p.drawEllipse(c, 17, 17);
        // The 2 px white stroke over the 5 px black one leaves a black edge on each side.
        p.setPen(QPen(Qt::white, 2));
        p.drawEllipse(c, 17, 17);
    }
}

} // namespace teclavia
