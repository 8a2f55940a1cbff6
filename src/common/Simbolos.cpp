/*
 * Draws each picture legend of a key as vector shapes into a caller's painter and box.
 * DibujarSimbolo saves the painter, fills the box silver when asked, sets a black 1.2-pixel mitred
 * pen and a black brush, then picks the drawing by symbol. The helpers above it draw arrow heads,
 * the hollow Shift arrow and the two-character legend. In that legend, punctuation goes through
 * Marca as whole-pixel rectangles instead of glyphs. Pen, brush and font changed by any helper are
 * changed inside that saved state, so the final restore hands the painter back as it came.
 */
#include "common/Simbolos.h"

#include "common/Colores.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>

namespace teclavia {
namespace {

// Filled arrow head pointing from 'desde' to 'punta'.
void Punta(QPainter& p, QPointF desde, QPointF punta, qreal ancho)
{
    // The axis runs from the tip back toward 'desde', and n is its unit normal, found as the
    // normal's unit end minus its start. The base centre lies 'ancho' back from the tip and the
    // base is 'ancho' wide, so 'desde' only sets the direction. For a tip at x 1 aimed from x 8
    // with width 6, the base centre is at x 7 and the base corners are 3 above and below the line.
    QLineF eje(punta, desde);
    const QPointF n = eje.normalVector().unitVector().p2() - eje.p1();
    const QPointF atras = punta + (desde - punta) / eje.length() * ancho;
    const QPolygonF t{punta, atras + n * ancho / 2, atras - n * ancho / 2};
    p.drawPolygon(t);
}

// True for the four spacing accent characters that DosCaracteres sets in larger type and lower.
bool EsMarcaDeAcento(QChar ch)
{
    return ch == QChar(0x60) || ch == QChar(0x5E) || ch == QChar(0xB4) || ch == QChar(0xA8);
}

// Full stop, comma, colon, semicolon, hyphen and low line are specks and
// hairlines as glyphs of this size; they are drawn as whole-pixel shapes.
qreal AnchoDeMarca(QChar ch)
{
    // The width is the horizontal extent Marca gives the shape, so an upper mark starts at the
    // box's right edge minus this value. Zero sends the character to the font path instead, and
    // the if in DosCaracteres relies on zero being false.
    switch (ch.unicode()) {
    case '.': case ',': case ':': case ';': return 3;
    case '-': return 6;
    case '_': return 8;
    default: return 0;
    }
}

// 'base' is the baseline; every shape sits above it except the comma's tail, which hangs 3 pixels
// below. A colon's dots are 3-pixel squares at base-3 and base-9, so with base 20 they fill rows
// 17 to 20 and 11 to 14.
void Marca(QPainter& p, QChar ch, qreal x, qreal base)
{
    auto punto = [&](qreal arriba) { p.drawRect(QRectF(x, arriba, 3, 3)); };
    auto coma = [&] {
        punto(base - 3);
        // The tail is a slanted quadrilateral from the dot's bottom at the baseline down to
        // base+3, leaning one and a half pixels to the left.
        p.drawPolygon(QPolygonF{{x + 1, base}, {x + 3, base}, {x + 1.5, base + 3}, {x, base + 3}});
    };
    // With NoPen only the brush fills, so the rectangles keep whole-pixel edges; save and restore
    // keep NoPen from outlasting the mark.
    p.save();
    p.setPen(Qt::NoPen);
    switch (ch.unicode()) {
    case '.': punto(base - 3); break;
    case ',': coma(); break;
    case ':': punto(base - 3); punto(base - 9); break;
    case ';': coma(); punto(base - 9); break;
    case '-': p.drawRect(QRectF(x, base - 6, 6, 2)); break;
    case '_': p.drawRect(QRectF(x, base - 1, 8, 2)); break;
    default: break;
    }
    p.restore();
}

// Unshifted symbol at the bottom left, shifted one at the top right. Accent
// marks sit high in their glyph box, so they are drawn larger and lower.
void DosCaracteres(QPainter& p, const QRectF& c, const QString& caracteres)
{
    // Index 1 holds the shifted character, so fewer than two characters draws nothing.
    if (caracteres.size() < 2)
        return;
    auto dibujar = [&](QChar ch, bool arriba) {
        // Marks are placed by their own width. On top the baseline is 9 below the box top and the
        // mark ends at the right edge; below, the baseline is 2 above the bottom. In a box with
        // top 0 and right 30, an upper hyphen covers x 24 to 30 and rows 3 to 5.
        if (const qreal ancho = AnchoDeMarca(ch)) {
            const qreal base = arriba ? c.top() + 9 : c.bottom() - 2;
            Marca(p, ch, arriba ? c.right() - ancho : c.left(), base);
            return;
        }
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setBold(true);
        const bool acento = EsMarcaDeAcento(ch);
        // Accents get 15-pixel type against 10 for other characters.
        f.setPixelSize(acento ? 15 : 10);
        p.setFont(f);
        const QString s(ch);
        // The advance width right-aligns the upper character: its x is the right edge minus this
        // width.
        const qreal ancho = QFontMetricsF(f).horizontalAdvance(s);
        const qreal x = arriba ? c.right() - ancho : c.left();
        qreal base = arriba ? c.top() + 9 : c.bottom() - 1;
        // Accents move down 5 on top or 4 below, so an upper accent in a box with top 0 sits on
        // baseline 14 instead of 9.
        if (acento)
            base += arriba ? 5 : 4;
        p.drawText(QPointF(x, base), s);
    };
    // Each call sets its own font, so the order only decides which glyph paints over the other
    // where they overlap.
    dibujar(caracteres.at(1), true);
    dibujar(caracteres.at(0), false);
}

// Drawn as an outline only, since the brush is cleared. The head spans at most 14 pixels and
// reaches 8 below the top edge; the stem is half the head's width and ends one pixel above the
// bottom. In a box 20 wide the head is 14 wide and the stem 7.
void FlechaHueca(QPainter& p, const QRectF& c)
{
    const qreal cx = c.center().x(), w = qMin(c.width(), 14.0);
    QPolygonF f{{cx, c.top() + 1},           {cx + w / 2, c.top() + 8},
                {cx + w / 4, c.top() + 8},   {cx + w / 4, c.bottom() - 1},
                {cx - w / 4, c.bottom() - 1}, {cx - w / 4, c.top() + 8},
                {cx - w / 2, c.top() + 8}};
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(f);
}

} // namespace

void DibujarSimbolo(QPainter& p, Simbolo s, const QRectF& c, const QString& caracteres,
                    bool fondoOpaco)
{
    // Everything happens between save and restore, so the pen, brush, font and hints set here or
    // in a helper are undone for the caller.
    p.save();
    if (fondoOpaco)
        p.fillRect(c, kPlata);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pluma(Qt::black, 1.2);
    pluma.setJoinStyle(Qt::MiterJoin);
    p.setPen(pluma);
    p.setBrush(Qt::black);
    const qreal cy = c.center().y(), cx = c.center().x();

    switch (s) {
    case Simbolo::Ninguno:
        break;
    case Simbolo::DosCaracteres:
        DosCaracteres(p, c, caracteres);
        break;
    case Simbolo::Tabulador: {
        // The arrows run 4 pixels inside the top and bottom. Each bar is 8 tall, centred on its
        // arrow's line at the left or right edge. Each head is 6 long with its tip one pixel
        // inside its bar.
        const qreal y1 = c.top() + 4, y2 = c.bottom() - 4;
        // Upper arrow left to a bar, lower arrow right to a bar.
        p.drawLine(QPointF(c.left(), y1 - 4), QPointF(c.left(), y1 + 4));
        p.drawLine(QPointF(c.left() + 5, y1), QPointF(c.right() - 2, y1));
        Punta(p, QPointF(c.left() + 8, y1), QPointF(c.left() + 1, y1), 6);
        p.drawLine(QPointF(c.right(), y2 - 4), QPointF(c.right(), y2 + 4));
        p.drawLine(QPointF(c.left() + 2, y2), QPointF(c.right() - 5, y2));
        Punta(p, QPointF(c.right() - 8, y2), QPointF(c.right() - 1, y2), 6);
        break;
    }
    case Simbolo::MayusculasHueca:
        FlechaHueca(p, c);
        break;
    case Simbolo::LogoVentana: {
        // Four panes of a window, slightly apart.
        const qreal lado = qMin(c.width(), c.height()) - 3;
        const QRectF v(cx - lado / 2, cy - lado / 2, lado, lado);
        const qreal m = lado / 2 - 0.8;
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(v.left(), v.top(), m, m));
        p.drawRect(QRectF(v.right() - m, v.top(), m, m));
        p.drawRect(QRectF(v.left(), v.bottom() - m, m, m));
        p.drawRect(QRectF(v.right() - m, v.bottom() - m, m, m));
        break;
    }
    case Simbolo::MenuRaton: {
        // A menu with three lines and a mouse pointer over it.
        const QRectF menu(c.left() + 1, c.top() + 1, c.width() - 7, c.height() - 5);
        p.setBrush(Qt::white);
        p.drawRect(menu);
        for (int i = 1; i <= 3; ++i) {
            const qreal y = menu.top() + i * menu.height() / 4;
            p.drawLine(QPointF(menu.left() + 2, y), QPointF(menu.right() - 2, y));
        }
        const QPointF o(c.right() - 7, c.center().y());
        QPolygonF flecha{o, o + QPointF(0, 9), o + QPointF(2.2, 7), o + QPointF(4, 10.5),
                         o + QPointF(5.3, 9.8), o + QPointF(3.6, 6.5), o + QPointF(6.5, 6.3)};
        p.setBrush(Qt::black);
        p.drawPolygon(flecha);
        break;
    }
    case Simbolo::Borrar:
        // The shaft starts 5 in from the left, so the head, 8 long from the left edge, covers its
        // end.
        p.drawLine(QPointF(c.left() + 5, cy), QPointF(c.right(), cy));
        Punta(p, QPointF(c.left() + 8, cy), QPointF(c.left(), cy), 8);
        break;
    case Simbolo::Intro: {
        // The path is drawn without a brush so its open corner is not filled. It runs down the
        // right side to 6 above the bottom, then left to 6 from the left edge, where the head,
        // whose tip is one pixel in, covers the join.
        const qreal x = c.right() - 3, y = c.bottom() - 6;
        p.setBrush(Qt::NoBrush);
        QPainterPath camino(QPointF(x, c.top() + 2));
        camino.lineTo(x, y);
        camino.lineTo(c.left() + 6, y);
        p.drawPath(camino);
        p.setBrush(Qt::black);
        Punta(p, QPointF(c.left() + 8, y), QPointF(c.left() + 1, y), 8);
        break;
    }
    case Simbolo::FlechaIzquierda:
    case Simbolo::FlechaDerecha: {
        // One case serves both directions. The tip is one pixel inside the edge the arrow points
        // to and the tail one pixel inside the opposite edge. The point 6 behind the tip only aims
        // the head; its length is the 8.
        const bool izq = s == Simbolo::FlechaIzquierda;
        const QPointF punta(izq ? c.left() + 1 : c.right() - 1, cy);
        const QPointF cola(izq ? c.right() - 1 : c.left() + 1, cy);
        p.drawLine(cola, punta);
        Punta(p, QPointF(izq ? punta.x() + 6 : punta.x() - 6, cy), punta, 8);
        break;
    }
    case Simbolo::FlechaArriba:
    case Simbolo::FlechaAbajo: {
        // Same layout as the horizontal arrows, turned upright about the box's centre.
        const bool arriba = s == Simbolo::FlechaArriba;
        const QPointF punta(cx, arriba ? c.top() + 1 : c.bottom() - 1);
        const QPointF cola(cx, arriba ? c.bottom() - 1 : c.top() + 1);
        p.drawLine(cola, punta);
        Punta(p, QPointF(cx, arriba ? punta.y() + 6 : punta.y() - 6), punta, 8);
        break;
    }
    }
    p.restore();
}

} // namespace teclavia
