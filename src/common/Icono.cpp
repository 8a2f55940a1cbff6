#include "common/Icono.h"

#include <QPainter>
#include <QPixmap>

namespace teclavia {
namespace {

QPixmap Dibujar(int lado)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 32.0, lado / 32.0);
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
    QPolygonF cuerpo{{5.5, 14.5}, {26.5, 14.5}, {30.5, 28.5}, {1.5, 28.5}};
    p.drawPolygon(cuerpo);
    // Three rows of keys.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int fila = 0; fila < 3; ++fila) {
        const qreal y = 18 + fila * 3.3;
        const qreal inicio = 7 - fila * 1.1, fin = 25 + fila * 1.1;
        for (qreal x = inicio; x <= fin; x += 3)
            p.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }
    p.setBrush(QColor(128, 128, 0));
    p.drawRect(QRectF(8, 27, 16, 1));
    return pm;
}

} // namespace

QIcon IconoPrograma()
{
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        icono.addPixmap(Dibujar(lado));
    return icono;
}

} // namespace teclavia
