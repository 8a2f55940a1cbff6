/*
 * Draws the program's icon in code at any requested size. IconoPrograma hands the QIcon a
 * MotorIcono, whose pixmap and paint both end in Dibujar, which lays the typewriter out in a 32 by
 * 32 unit box scaled to the target rectangle.
 */
#include "common/Icono.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace teclavia {
namespace {

void Dibujar(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    // Coordinates ending in .5 put the 1-unit lines on pixel centres at 32 pixels, so they stay
    // sharp at that size.
    p.scale(r.width() / 32.0, r.height() / 32.0);
    p.setPen(QPen(Qt::black, 1));
    // The sheet of paper standing in the roller.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 1.5, 13, 12));
    p.setPen(QPen(QColor(0, 0, 128), 0.8));
    for (int y = 4; y <= 10; y += 3)
        p.drawLine(QPointF(11.5, y + 0.5), QPointF(20.5, y + 0.5));
    p.setPen(QPen(Qt::black, 1));
    // The roller.
    p.setBrush(QColor(64, 64, 64));
    p.drawRoundedRect(QRectF(4.5, 11.5, 23, 3), 1.5, 1.5);
    // The yellow body.
    p.setBrush(QColor(255, 255, 0));
    const QPolygonF cuerpo{{5.5, 14.5}, {26.5, 14.5}, {30.5, 28.5}, {1.5, 28.5}};
    p.drawPolygon(cuerpo);
    // Three rows of keys.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int fila = 0; fila < 3; ++fila) {
        const qreal y = 18 + fila * 3.3;
        // Each lower row starts and ends 1.1 units further out, widening along with the trapezoid
        // body.
        const qreal inicio = 7 - fila * 1.1, fin = 25 + fila * 1.1;
        for (qreal x = inicio; x <= fin; x += 3)
            p.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }
    p.setBrush(QColor(128, 128, 0));
    p.drawRect(QRectF(8, 27, 16, 1));
    p.restore();
}

// Draws the icon at whatever size is asked for, when it is asked for.
class MotorIcono final : public QIconEngine {
public:
    void paint(QPainter* p, const QRect& r, QIcon::Mode, QIcon::State) override { Dibujar(*p, r); }
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override
    {
        QPixmap pm(tamano);
        // The transparent fill means only the drawn shapes show around the icon.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), tamano), modo, estado);
        return pm;
    }
    QIconEngine* clone() const override { return new MotorIcono; }
};

} // namespace

QIcon IconoPrograma()
{
    return QIcon(new MotorIcono);
}

} // namespace teclavia
