// Generates Teclavia's pictures and sounds from code.
//
// Usage: generar-recursos OUTDIR
//
// Writes into OUTDIR:
//   manos.jpg, manos-pintadas.jpg  two hands resting on the keyboard (449 x 281),
//                                  plain and with each fingertip coloured by finger
//   NAME@2x.EXT                    each picture again at twice its size, for dense screens
//   bien.wav, mal.wav              "right" chime and "wrong" tone (mono, 16-bit PCM)
//   aviso.png                      warning sign (67 x 61, transparent)
//   programa.png                   keyboard with a compact disc on it (118 x 82)
//
// Everything is drawn or synthesised here; the program reads no input files.

#include "app/DisposicionTeclado.h"

#include <QByteArray>
#include <QColor>
#include <QConicalGradient>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------
// Drawing helpers
// ---------------------------------------------------------------------------

// Smooth curve (Catmull-Rom turned into cubic Béziers) through the points.
QPainterPath curvaSuave(const std::vector<QPointF>& p, bool cerrada)
{
    // Builds a Catmull-Rom spline as cubic Béziers: each span from p1 to p2 takes its control
    // points from the neighbours p0 and p3, so the curve passes through every input point. With
    // fewer than two points the path stays empty.
    QPainterPath c;
    const int n = int(p.size());
    if (n < 2)
        return c;
    // Closed curves wrap the index, so with n = 5, i = -1 gives point 4 and i = 5 gives point 0.
    // Open curves clamp the index instead, which repeats an end point and flattens the tangent
    // there.
    auto punto = [&](int i) {
        if (cerrada)
            return p[std::size_t(((i % n) + n) % n)];
        return p[std::size_t(std::clamp(i, 0, n - 1))];
    };
    c.moveTo(p[0]);
    // A closed curve needs one more span than an open one, the span that runs from the last point
    // back to the first.
    const int tramos = cerrada ? n : n - 1;
    for (int i = 0; i < tramos; ++i) {
        const QPointF p0 = punto(i - 1), p1 = punto(i), p2 = punto(i + 1), p3 = punto(i + 2);
        // Worked example with p0 = (0,0), p1 = (6,0), p2 = (12,6) and p3 = (18,6): the first
        // control is (6,0) + (12,6)/6 = (8,1), and the second is (12,6) - (12,6)/6 = (10,5).
        c.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (cerrada)
        c.closeSubpath();
    return c;
}

// One box-blur pass over a line of premultiplied ARGB pixels.
void desenfocarLinea(std::uint32_t* datos, int n, std::ptrdiff_t paso, int radio,
                     std::vector<std::uint32_t>& copia)
{
    // The line is copied first because results are written back in place while the sliding window
    // still needs the original values. The caller passes the same vector for every line, so its
    // storage is reused.
    copia.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        copia[std::size_t(i)] = datos[i * paso];
    // Reads past either end repeat the edge pixel. This keeps the borders from darkening toward
    // transparent.
    auto en = [&](int i) { return copia[std::size_t(std::clamp(i, 0, n - 1))]; };
    // Per-channel sums for the four bytes of each pixel, seeded with the window centred on pixel 0
    // (offsets -radio to radio). Averaging each channel separately keeps premultiplied colour at
    // or below alpha.
    int suma[4] = {0, 0, 0, 0};
    for (int k = -radio; k <= radio; ++k) {
        const std::uint32_t v = en(k);
        for (int c = 0; c < 4; ++c)
            suma[c] += int((v >> (8 * c)) & 0xFF);
    }
    const int divisor = 2 * radio + 1;
    for (int i = 0; i < n; ++i) {
        std::uint32_t v = 0;
        for (int c = 0; c < 4; ++c)
            v |= std::uint32_t((suma[c] + divisor / 2) / divisor) << (8 * c);
        datos[i * paso] = v;
        // The window slides one pixel by adding the pixel at i+radio+1 and dropping the one at
        // i-radio. Each pixel therefore costs the same whatever the radius.
        const std::uint32_t entra = en(i + radio + 1), sale = en(i - radio);
        for (int c = 0; c < 4; ++c)
            suma[c] += int((entra >> (8 * c)) & 0xFF) - int((sale >> (8 * c)) & 0xFF);
    }
}

// Approximately Gaussian blur (three box passes each way).
void desenfocar(QImage& img, int radio)
{
    // A radius below 1 leaves the image untouched. Otherwise each of the three passes runs a box
    // of width 2*radio+1 along every row and then every column.
    if (radio < 1)
        return;
    Q_ASSERT(img.format() == QImage::Format_ARGB32_Premultiplied);
    const int w = img.width(), h = img.height();
    // The row stride is counted in 32-bit pixels. The column pass steps by this stride, so any
    // padding at the end of a row is skipped.
    const std::ptrdiff_t fila = img.bytesPerLine() / 4;
    auto* base = reinterpret_cast<std::uint32_t*>(img.bits());
    std::vector<std::uint32_t> copia;
    for (int pasada = 0; pasada < 3; ++pasada) {
        for (int y = 0; y < h; ++y)
            desenfocarLinea(base + y * fila, w, 1, radio, copia);
        for (int x = 0; x < w; ++x)
            desenfocarLinea(base + x, h, fila, radio, copia);
    }
}

// A cleared layer in the premultiplied format that desenfocar asserts, so every layer made here
// can be blurred.
QImage capaVacia(const QSize& tam)
{
    QImage capa(tam, QImage::Format_ARGB32_Premultiplied);
    capa.fill(Qt::transparent);
    return capa;
}

// Linear interpolation of all four channels: t = 0 gives a and t = 1 gives b. With t = 0.25, the
// red channels 241 and 250 give 241 + 9 * 0.25 = 243.25 on the 0-255 scale.
QColor mezclar(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor conAlfa(QColor c, int alfa)
{
    c.setAlpha(alfa);
    return c;
}

// A quality of -1 leaves the choice to Qt's writer. A failure is reported with the path, and false
// is returned so that main can still write the other files and exit with 1.
bool guardar(const QImage& img, const QString& ruta, const char* formato, int calidad = -1)
{
    if (!img.save(ruta, formato, calidad)) {
        std::fprintf(stderr, "generar-recursos: cannot write %s\n", qPrintable(ruta));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Hands
// ---------------------------------------------------------------------------
//
// One right hand is modelled in its own coordinates (seen from the back, wrist
// at the origin, fingers pointing up = negative y, thumb towards negative x).
// The left hand is the same model mirrored.

struct Dedo {
    QPointF base;         // knuckle where the finger leaves the back of the hand
    double angulo;        // degrees from vertical, positive leans to +x
    double largo;         // knuckle to tip
    // anchoBase and anchoPunta are full widths. The outline code halves them to get offsets from
    // the finger axis.
    double anchoBase;
    double anchoPunta;
    double articulacion1; // first visible joint, as a fraction of the length
    double articulacion2; // last joint (start of the last phalanx)
    double anchoUna;      // nail width as a fraction of the tip width
    QColor color;         // colour of the fingertip in the painted picture

    // Maps finger coordinates into hand coordinates: a point is rotated by angulo about the finger
    // base, then moved to the knuckle. Positive angles turn clockwise on screen, because y grows
    // downward.
    QTransform local() const
    {
        QTransform t;
        t.translate(base.x(), base.y());
        t.rotate(angulo);
        return t;
    }
};

// Finger outline in finger coordinates (base at the origin, tip at (0, -largo)).
QPainterPath contornoDedo(const Dedo& d)
{
    // Only the left side is listed, from below the knuckle up to the tip. dentro pushes the
    // outline 26 units into the back of the hand, so the union with the palm leaves no gap. cy
    // puts the centre of the rounded tip a1 * 1.15 below the tip.
    const double L = d.largo, a0 = d.anchoBase / 2, a1 = d.anchoPunta / 2;
    const double dentro = 26.0; // reaches into the back of the hand
    const double cy = -L + a1 * 1.15; // centre of the round tip
    const double j1 = -L * d.articulacion1, j2 = -L * d.articulacion2;
    const double aj1 = (a0 * 0.55 + a1 * 0.45) * 1.04; // slight swelling at the joints
    const double aj2 = (a0 * 0.25 + a1 * 0.75) * 1.03;
    std::vector<QPointF> izquierda = {
        {-a0 * 0.9, dentro},
        {-a0, 0.0},
        {-(a0 + aj1) / 2 * 0.985, (j1) / 2},
        {-aj1, j1},
        {-(aj1 + aj2) / 2 * 0.985, (j1 + j2) / 2},
        {-aj2, j2},
        {-a1, cy},
        {-a1 * std::cos(kPi / 4), cy - a1 * 1.15 * std::sin(kPi / 4)},
    };
    // Order of the closed loop: the left side upward, the tip point, the left side mirrored
    // downward as the right side, then one point under the base to close the shape.
    std::vector<QPointF> p = izquierda;
    p.push_back({0.0, -L});
    for (auto it = izquierda.rbegin(); it != izquierda.rend(); ++it)
        p.push_back({-it->x(), it->y()});
    p.push_back({0.0, dentro + 4});
    return curvaSuave(p, true);
}

// Last phalanx (the area coloured by finger) in finger coordinates.
QPainterPath puntaDedo(const Dedo& d)
{
    // The band begins a little below the last joint. For the middle finger, y = -98 * (0.72 -
    // 0.025) = -68.11. The band is two base widths across and reaches 10 units past the tip, so
    // intersecting it with the outline gives exactly the part of the finger above that curve.
    const double L = d.largo, w = d.anchoBase;
    const double y = -L * (d.articulacion2 - 0.025);
    QPainterPath zona;
    zona.moveTo(-w, y + 1.5);
    // The lower edge bows toward the tip by 5 units at the centre, so the coloured zone follows
    // the rounded shape of the joint crease.
    zona.quadTo(0, y - 3.5, w, y + 1.5);
    zona.lineTo(w, -L - 10);
    zona.lineTo(-w, -L - 10);
    zona.closeSubpath();
    return zona.intersected(contornoDedo(d));
}

QPainterPath unaDedo(const Dedo& d)
{
    // The nail runs from the cuticle, just beyond the last joint, to a1 * 0.32 short of the tip.
    // For the middle finger, a1 = 10.75, nw = 7.525, the top is at -94.56 and the bottom at
    // -75.95.
    const double L = d.largo, a1 = d.anchoPunta / 2;
    const double arriba = -L + a1 * 0.32;                 // free edge, just short of the tip
    const double abajo = -L * (d.articulacion2 + 0.055);    // cuticle
    const double nw = a1 * d.anchoUna;
    const double medio = abajo + (arriba - abajo) * 0.45;
    std::vector<QPointF> p = {
        {0.0, abajo + 1.2},
        {-nw * 0.78, abajo},
        {-nw, medio},
        {-nw * 0.86, arriba + 2.2},
        {0.0, arriba},
        {nw * 0.86, arriba + 2.2},
        {nw, medio},
        {nw * 0.78, abajo},
    };
    return curvaSuave(p, true);
}

// silueta is the palm united with every finger outline in hand coordinates. The drawing code maps
// it once and uses it as the clip for shading.
struct Mano {
    std::vector<Dedo> dedos; // thumb, index, middle, ring, little
    QPainterPath palma;
    QPainterPath silueta;
};

// The order of dedos matters to dibujarMano: index 0 is treated as the thumb (web shading, no
// knuckle highlight, fainter crease), and the neighbouring pairs from index 1 onward get valley
// shading.
Mano construirMano()
{
    Mano m;
    // thumb, index, middle, ring, little
    m.dedos = {
        {{-30, -44}, -57, 110, 42, 23.5, 0.56, 0.745, 0.60, QColor::fromRgb(teclavia::ColorDedo(teclavia::Dedo::Pulgar))},
        {{-34, -141}, -9, 88, 24.5, 20.5, 0.45, 0.72, 0.70, QColor::fromRgb(teclavia::ColorDedo(teclavia::Dedo::Indice))},
        {{-11, -148}, -1, 98, 25.5, 21.5, 0.45, 0.72, 0.70, QColor::fromRgb(teclavia::ColorDedo(teclavia::Dedo::Corazon))},
        {{12, -144}, 8, 90, 24, 20, 0.45, 0.72, 0.70, QColor::fromRgb(teclavia::ColorDedo(teclavia::Dedo::Anular))},
        {{32, -131}, 18, 72, 21, 17.5, 0.45, 0.71, 0.70, QColor::fromRgb(teclavia::ColorDedo(teclavia::Dedo::Menique))},
    };
    m.palma = curvaSuave({{-36, 40},
                          {-43, 4},
                          {-51, -24},
                          {-58, -44},
                          {-50, -100},
                          {-46, -136},
                          {-30, -152},
                          {-10, -158},
                          {12, -154},
                          {32, -143},
                          {46, -124},
                          {51, -92},
                          {49, -50},
                          {42, -8},
                          {38, 40},
                          {0, 46}},
                         true);
    // The finger outlines overlap the palm. simplified() merges the union into a single outline,
    // so stroking it draws no seams inside the hand.
    QPainterPath silueta = m.palma;
    for (const Dedo& d : m.dedos)
        silueta = silueta.united(d.local().map(contornoDedo(d)));
    m.silueta = silueta.simplified();
    return m;
}

const QColor kPiel(0xF1, 0xC6, 0xA4);
const QColor kPielClara(0xFA, 0xDD, 0xC6);
const QColor kPielSombra(0xB8, 0x7A, 0x5C);
const QColor kContorno(0x7E, 0x4E, 0x38);

// Draws one hand onto `lienzo`; `t` maps hand coordinates to pixels.
void dibujarMano(QImage& lienzo, const Mano& mano, const QTransform& t, bool pintada, double escala)
{
    // t already includes the supersampling scale. escala is used only for sizes given in pixels,
    // such as blur radii and stroke widths on the unscaled painter.
    const QSize tam = lienzo.size();
    const QPainterPath silueta = t.map(mano.silueta);

    // Soft shadow on the background.
    {
        // The shadow is painted and blurred on its own layer, then composited before the skin. Its
        // painter q goes out of scope before p opens, so only one painter is ever active on
        // lienzo.
        QImage sombra = capaVacia(tam);
        QPainter p(&sombra);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(1.5 * escala, 3.0 * escala);
        p.fillPath(silueta, QColor(60, 40, 30, 110));
        p.end();
        desenfocar(sombra, int(3 * escala));
        QPainter q(&lienzo);
        q.drawImage(0, 0, sombra);
    }

    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);

    // Base skin colour, a little lighter towards the fingers.
    {
        // The gradient runs over the hand's bounding box from top to bottom: lighter at the
        // fingertips and darker toward the wrist.
        const QRectF caja = silueta.boundingRect();
        QLinearGradient g(caja.topLeft(), caja.bottomLeft());
        g.setColorAt(0.0, mezclar(kPiel, kPielClara, 0.25));
        g.setColorAt(0.6, kPiel);
        g.setColorAt(1.0, mezclar(kPiel, kPielSombra, 0.25));
        p.fillPath(silueta, g);
    }

    // Rounded look: darken near the outline (blurred shadow leaking inwards),
    // plus the valleys between the knuckles.
    {
        // The layer is filled with shadow colour, then the silhouette is punched out, leaving
        // colour only outside the hand. After blurring, that colour bleeds inward. Drawing the
        // layer clipped to the silhouette then shows only the darkened rim.
        QImage capa = capaVacia(tam);
        QPainter q(&capa);
        q.setRenderHint(QPainter::Antialiasing);
        q.fillRect(capa.rect(), kPielSombra);
        q.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        q.fillPath(silueta, Qt::black);
        q.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // From here on, shapes are given in hand coordinates. The punch-out above used the
        // silhouette already in pixels.
        q.setTransform(t);
        // valleys between knuckles on the back of the hand
        for (std::size_t i = 1; i + 1 < mano.dedos.size(); ++i) {
            const QPointF a = mano.dedos[i].base, b = mano.dedos[i + 1].base;
            const QPointF m = (a + b) / 2 + QPointF(0, 12);
            QPainterPath valle;
            valle.moveTo(m + QPointF(0, -14));
            valle.lineTo(m + QPointF(0, 30));
            q.strokePath(valle, QPen(conAlfa(kPielSombra, 120), 5, Qt::SolidLine, Qt::RoundCap));
        }
        // shade along the sides of each finger where they meet
        for (std::size_t i = 1; i + 1 < mano.dedos.size(); ++i) {
            const Dedo& d = mano.dedos[i];
            const Dedo& e = mano.dedos[i + 1];
            // Points on the facing sides of two neighbouring fingers, 20% of the way up each one.
            // The ellipse between them shades the place where the fingers touch.
            const QPointF a = d.local().map(QPointF(d.anchoBase / 2, -d.largo * 0.2));
            const QPointF b = e.local().map(QPointF(-e.anchoBase / 2, -e.largo * 0.2));
            q.setPen(Qt::NoPen);
            q.setBrush(conAlfa(kPielSombra, 150));
            q.drawEllipse((a + b) / 2, 5, 9);
        }
        // the web between thumb and index finger
        {
            const Dedo& pulgar = mano.dedos[0];
            const QPointF w = pulgar.local().map(QPointF(pulgar.anchoBase * 0.42, -pulgar.largo * 0.42));
            q.setBrush(conAlfa(kPielSombra, 110));
            q.drawEllipse(w, 7, 7);
        }
        q.end();
        // With escala 3 the radius is int(13.5) = 13 pixels. The shading is drawn at 75% opacity,
        // clipped to the hand.
        desenfocar(capa, int(4.5 * escala));
        p.save();
        p.setClipPath(silueta);
        p.setOpacity(0.75);
        p.drawImage(0, 0, capa);
        p.restore();
    }

    // Highlights: along each finger, on the knuckles and on the back of the hand.
    {
        QImage capa = capaVacia(tam);
        QPainter q(&capa);
        q.setRenderHint(QPainter::Antialiasing);
        q.setTransform(t);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 248, 240, 70));
        // The broad, soft highlight on the back of the hand, just under the knuckles.
        q.drawEllipse(QPointF(-4, -95), 26, 36);
        // tendons running from the knuckles towards the wrist
        for (std::size_t i = 1; i < mano.dedos.size(); ++i) {
            const QPointF a = mano.dedos[i].base + QPointF(0, 6);
            QPainterPath tendon;
            tendon.moveTo(a);
            tendon.quadTo(a.x() * 0.8, a.y() * 0.6, a.x() * 0.35, -20);
            q.strokePath(tendon, QPen(QColor(255, 250, 244, 110), 4.5, Qt::SolidLine, Qt::RoundCap));
        }
        for (std::size_t i = 0; i < mano.dedos.size(); ++i) {
            const Dedo& d = mano.dedos[i];
            // QTransform products apply the left factor first: finger coordinates go to hand
            // coordinates, then to pixels.
            q.setTransform(d.local() * t);
            QPainterPath linea;
            // The highlight line sits on the -x side of the finger axis, from 12% to 88% of the
            // length. This suggests light coming from one side. The mirrored hand gets the mirror
            // image.
            linea.moveTo(-d.anchoBase * 0.12, -d.largo * 0.12);
            linea.lineTo(-d.anchoPunta * 0.12, -d.largo * 0.88);
            q.strokePath(linea, QPen(QColor(255, 250, 244, 170), d.anchoPunta * 0.28, Qt::SolidLine, Qt::RoundCap));
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(255, 250, 244, 190));
            if (i > 0)
                q.drawEllipse(QPointF(0, -4), d.anchoBase * 0.36, d.anchoBase * 0.3); // knuckle
            q.drawEllipse(QPointF(0, -d.largo * d.articulacion1), d.anchoBase * 0.22, d.anchoBase * 0.2);
        }
        q.end();
        desenfocar(capa, int(3.5 * escala));
        p.save();
        p.setClipPath(silueta);
        p.setOpacity(0.55);
        p.drawImage(0, 0, capa);
        p.restore();
    }

    // Painted fingertips: the finger's own colour, only darkened a little
    // towards the edges so the tip still looks round.
    if (pintada) {
        for (const Dedo& d : mano.dedos) {
            // The last phalanx is mapped to pixels and clipped to the silhouette. The painter has
            // no transform here, so the pen widths are scaled by escala.
            const QPainterPath punta = (d.local() * t).map(puntaDedo(d)).intersected(silueta);
            p.fillPath(punta, d.color);
            p.save();
            p.setClipPath(punta);
            // The stroke is clipped to the tip, so only its inner half shows: a dark band 1.6 *
            // escala wide, with a darker 0.8 * escala edge from the second pen.
            p.strokePath(punta, QPen(conAlfa(d.color.darker(170), 110), 3.2 * escala));
            p.strokePath(punta, QPen(conAlfa(d.color.darker(170), 90), 1.6 * escala));
            p.restore();
        }
    }

    // Joint creases and nails.
    for (std::size_t i = 0; i < mano.dedos.size(); ++i) {
        const Dedo& d = mano.dedos[i];
        // Creases and nails are drawn in each finger's own coordinates. The transform is reset
        // afterwards, before the pixel-space outline.
        p.setTransform(d.local() * t);
        const QColor tinta = pintada ? d.color.darker(260) : kContorno;
        // Draws cuantos arcs 2.2 units apart, centred on y. The full-width arc is picked with
        // integer division: with 3 arcs (dy = -2.2, 0, 2.2) it is the middle one, and with 2 arcs
        // (dy = -1.1, 1.1) it is the first.
        auto pliegues = [&](double y, double ancho, int cuantos, const QColor& color, double alfa) {
            for (int k = 0; k < cuantos; ++k) {
                const double dy = (k - (cuantos - 1) / 2.0) * 2.2;
                const double a = ancho * (k == (cuantos - 1) / 2 ? 1.0 : 0.75);
                QPainterPath c;
                c.moveTo(-a, y + dy + 0.8);
                c.quadTo(0, y + dy - 1.6, a, y + dy + 0.8);
                p.strokePath(c, QPen(conAlfa(color, int(alfa)), 0.75, Qt::SolidLine, Qt::RoundCap));
            }
        };
        const double wj1 = (d.anchoBase * 0.55 + d.anchoPunta * 0.45) / 2;
        // The thumb's crease is fainter (alpha 70 against 120).
        pliegues(-d.largo * d.articulacion1, wj1 * 0.42, 3, kContorno, i == 0 ? 70 : 120);
        if (i > 0) {
            // the knuckle itself: a faint curved fold around its lower side
            QPainterPath nudillo;
            nudillo.moveTo(-d.anchoBase * 0.3, -1.5);
            nudillo.quadTo(0, 5.5, d.anchoBase * 0.3, -1.5);
            p.strokePath(nudillo, QPen(conAlfa(kContorno, 55), 0.8, Qt::SolidLine, Qt::RoundCap));
        }
        const QColor colorDip = pintada ? tinta : kContorno;
        pliegues(-d.largo * d.articulacion2, d.anchoPunta * 0.5 * 0.36, 2, colorDip, 110);

        // nail
        const QPainterPath una = unaDedo(d);
        const QRectF caja = una.boundingRect();
        // The nail gradient runs horizontally across its box, darker at both sides and lightest at
        // 40% of the width, which gives it a curved look.
        QLinearGradient g(caja.topLeft(), caja.topRight());
        if (pintada) {
            const QColor c = mezclar(d.color, Qt::white, 0.30);
            g.setColorAt(0.0, mezclar(c, Qt::black, 0.12));
            g.setColorAt(0.4, c);
            g.setColorAt(1.0, mezclar(c, Qt::black, 0.18));
        } else {
            g.setColorAt(0.0, QColor(0xE8, 0xB8, 0xAA));
            g.setColorAt(0.4, QColor(0xF8, 0xDC, 0xD4));
            g.setColorAt(1.0, QColor(0xDF, 0xAC, 0x9C));
        }
        p.fillPath(una, g);
        // lighter free edge and a small gloss
        p.save();
        p.setClipPath(una);
        QPainterPath borde;
        // The top 20% of the nail's box is the end toward the tip, because negative y points up.
        // Lightening it makes the free edge of the nail.
        borde.addRect(QRectF(caja.left(), caja.top(), caja.width(), caja.height() * 0.2));
        p.fillPath(borde, QColor(255, 255, 255, pintada ? 70 : 110));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawEllipse(QPointF(caja.center().x() - caja.width() * 0.18, caja.center().y()),
                      caja.width() * 0.1, caja.height() * 0.28);
        p.restore();
        p.strokePath(una, QPen(conAlfa(tinta, 170), 0.7));
    }
    // The silhouette was mapped to pixels earlier, so the finger transform must be cleared before
    // the outline is stroked.
    p.resetTransform();

    // Outline.
    p.strokePath(silueta, QPen(kContorno, 1.25 * escala, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Each picture is drawn large, then reduced to its size at 1x and at 2x.
constexpr int kAnchoManos = 449, kAltoManos = 281, kAnchoAviso = 67, kAltoAviso = 61, kAnchoPrograma = 118,
              kAltoPrograma = 82;

// The target size ignores the aspect ratio, but each master is exactly 3 or 4 times its final
// size, so the proportions hold. Converting to RGB32 drops alpha for the JPEGs and for the opaque
// PNG; aviso keeps straight ARGB32.
QImage reducir(const QImage& grande, int ancho, int alto, int factor, QImage::Format formato)
{
    return grande.scaled(ancho * factor, alto * factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(formato);
}

QImage dibujarManos(bool pintadas)
{
    // The canvas is drawn at three times the final size, 1347 x 843 pixels, and filled opaque.
    constexpr int ancho = kAnchoManos, alto = kAltoManos, escala = 3;
    QImage lienzo(ancho * escala, alto * escala, QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(QColor(0xF0, 0xF0, 0xF0));
    const Mano mano = construirMano();
    constexpr double tamMano = 1.06;
    // lado = -1 mirrors the right-hand model into a left hand, so both thumbs point toward the
    // centre. Example: the index knuckle (-34,-141) of the right hand becomes (-36.04,-149.46),
    // then (336.46,146.54), then (1009.38,439.62) in pixels.
    for (int lado : {-1, 1}) {
        QTransform t;
        t.scale(escala, escala);
        // The wrist is placed at y = 296 in 1x units, below the bottom edge at 281, so the wrists
        // are cut off.
        t.translate(ancho / 2.0 + lado * 148.0, 296.0);
        t.scale(lado * tamMano, tamMano);
        dibujarMano(lienzo, mano, t, pintadas, escala);
    }
    return lienzo;
}

// ---------------------------------------------------------------------------
// Warning sign
// ---------------------------------------------------------------------------

QImage dibujarAviso()
{
    // The painter is scaled by 4, so every coordinate below is in the final 67 x 61 units.
    constexpr int ancho = kAnchoAviso, alto = kAltoAviso, escala = 4;
    QImage img(ancho * escala, alto * escala, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(escala, escala);

    QPolygonF triangulo;
    triangulo << QPointF(33.5, 5.5) << QPointF(4.5, 55.5) << QPointF(62.5, 55.5);
    QPainterPath camino;
    camino.addPolygon(triangulo);
    camino.closeSubpath();

    // faint shadow
    p.save();
    // The shadow is a 7-unit stroke shifted down and to the right. The white fill and the 6-unit
    // red stroke drawn after it cover most of it, leaving only a faint outer edge.
    p.translate(0.6, 1.0);
    p.strokePath(camino, QPen(QColor(0, 0, 0, 50), 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();

    p.fillPath(camino, Qt::white);
    QLinearGradient rojo(0, 2, 0, 60);
    rojo.setColorAt(0.0, QColor(0xE8, 0x2A, 0x22));
    rojo.setColorAt(1.0, QColor(0xC0, 0x12, 0x12));
    // The red stroke is centred on the triangle's edges, so half its width falls inside the white
    // area and half outside.
    p.strokePath(camino, QPen(QBrush(rojo), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // exclamation mark
    QPainterPath barra;
    barra.moveTo(30.6, 21.0);
    barra.cubicTo(30.6, 18.6, 36.4, 18.6, 36.4, 21.0);
    barra.lineTo(35.0, 41.0);
    barra.cubicTo(34.9, 42.6, 32.1, 42.6, 32.0, 41.0);
    barra.closeSubpath();
    p.fillPath(barra, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(33.5, 47.6), 2.9, 2.9);
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Keyboard with a compact disc
// ---------------------------------------------------------------------------

struct Tecla {
    double x, y, w, h; // in key units
    bool enterIso = false;
};

std::vector<Tecla> distribucionTeclado()
{
    std::vector<Tecla> t;
    // Places keys from left to right starting at x. A positive width adds a key, and any width
    // advances x by its absolute value, so negative widths leave gaps. Example: {1, -1, 1} puts
    // keys at 0 and 2.
    auto fila = [&](double x, double y, std::initializer_list<double> anchos, double h = 1.0) {
        for (double w : anchos) {
            if (w > 0)
                t.push_back({x, y, w, h});
            x += std::abs(w);
        }
    };
    // The gap from 0.85 to 1.3 separates the function row from the main block. Every main row ends
    // at x = 15: for example, 1.25 * 3 + 6.25 + 1.25 * 4 = 15.
    const double yF = 0, y1 = 1.3, y2 = 2.3, y3 = 3.3, y4 = 4.3, y5 = 5.3;
    // function row (negative widths are gaps)
    fila(0, yF, {1, -1, 1, 1, 1, 1, -0.5, 1, 1, 1, 1, -0.5, 1, 1, 1, 1}, 0.85);
    fila(0, y1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
    fila(0, y2, {1.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The ISO Enter is added on its own, spanning two rows. The row above ends at 1.5 + 12 = 13.5
    // where it starts, and the row below ends at 1.75 + 12 = 13.75, where its narrower lower part
    // begins.
    t.push_back({13.5, y2, 1.5, 2.0, true});
    fila(0, y3, {1.75, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    fila(0, y4, {1.25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.75});
    fila(0, y5, {1.25, 1.25, 1.25, 6.25, 1.25, 1.25, 1.25, 1.25});
    // navigation block
    fila(15.5, yF, {1, 1, 1}, 0.85);
    fila(15.5, y1, {1, 1, 1});
    fila(15.5, y2, {1, 1, 1});
    // Only one key sits on this row of the navigation block, centred over the three keys below.
    // The row above it stays empty.
    fila(16.5, y4, {1});
    fila(15.5, y5, {1, 1, 1});
    // numeric keypad
    fila(19, y1, {1, 1, 1, 1});
    fila(19, y2, {1, 1, 1});
    // Tall keypad keys in column 22 take two rows, so the rows they span list only three keys
    // each.
    t.push_back({22, y2, 1, 2});
    fila(19, y3, {1, 1, 1});
    fila(19, y4, {1, 1, 1});
    t.push_back({22, y4, 1, 2});
    fila(19, y5, {2, 1});
    return t;
}

// Keys are given in units of u and are inset by margen on every side, with corners 0.12u round.
// For the Enter at u = 10 and margen 0.6, the upper rectangle is (135.6, 23.6, 13.8, 8.8) and the
// lower one is (138.1, 23.6, 11.3, 18.8).
QPainterPath formaTecla(const Tecla& k, double u, double margen)
{
    QPainterPath c;
    const double r = u * 0.12;
    if (k.enterIso) {
        // L-shaped Enter: wide on the upper row, narrower on the lower one
        QPainterPath arriba, abajo;
        arriba.addRoundedRect(QRectF(k.x * u + margen, k.y * u + margen, k.w * u - 2 * margen, u - 2 * margen), r, r);
        abajo.addRoundedRect(QRectF((k.x + 0.25) * u + margen, k.y * u + margen, (k.w - 0.25) * u - 2 * margen,
                                    k.h * u - 2 * margen),
                             r, r);
        return arriba.united(abajo);
    }
    c.addRoundedRect(QRectF(k.x * u + margen, k.y * u + margen, k.w * u - 2 * margen, k.h * u - 2 * margen), r, r);
    return c;
}

// A compact disc seen straight from above, on a transparent square `lado` wide.
QImage dibujarDisco(int lado)
{
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centro(lado / 2.0, lado / 2.0);
    // The radius leaves a 2-pixel margin, so the rim stroke is not cut at the image edges. The
    // centre hole is 12.5% of the radius.
    const double radio = lado / 2.0 - 2;
    QPainterPath disco;
    disco.addEllipse(centro, radio, radio);
    QPainterPath agujero;
    agujero.addEllipse(centro, radio * 0.125, radio * 0.125);
    const QPainterPath discoConAgujero = disco.subtracted(agujero);

    // silver with two rainbow-tinted glints on opposite sides
    QConicalGradient brillo(centro, 35);
    const QColor plata(0xC4, 0xCA, 0xD2), oscuro(0x86, 0x8E, 0x99), claro(0xF6, 0xF8, 0xFA);
    // The same stops are set at 0 and at 0.5, so two identical glints appear on opposite sides.
    // The final stop at 1.0 repeats the colour at 0, which hides the seam at the gradient's start
    // angle.
    for (double mitad : {0.0, 0.5}) {
        brillo.setColorAt(mitad + 0.00, plata);
        brillo.setColorAt(mitad + 0.05, QColor(0xFF, 0xEE, 0x8A));
        brillo.setColorAt(mitad + 0.09, QColor(0xFF, 0x9C, 0xC0));
        brillo.setColorAt(mitad + 0.13, QColor(0xA8, 0x90, 0xF4));
        brillo.setColorAt(mitad + 0.17, QColor(0x7C, 0xC0, 0xFF));
        brillo.setColorAt(mitad + 0.21, QColor(0x8E, 0xEA, 0xB4));
        brillo.setColorAt(mitad + 0.26, claro);
        brillo.setColorAt(mitad + 0.40, oscuro);
    }
    brillo.setColorAt(1.00, plata);
    p.fillPath(discoConAgujero, brillo);

    // fine concentric tracks
    for (double r = 0.42; r < 0.99; r += 0.045)
        p.strokePath([&] { QPainterPath c; c.addEllipse(centro, radio * r, radio * r); return c; }(),
                     QPen(QColor(255, 255, 255, 28), lado / 300.0));

    // clear plastic hub with its mirror ring
    QPainterPath anillo;
    anillo.addEllipse(centro, radio * 0.38, radio * 0.38);
    p.fillPath(anillo.subtracted(agujero), QColor(0xBE, 0xC5, 0xCC));
    QPainterPath cubo;
    cubo.addEllipse(centro, radio * 0.29, radio * 0.29);
    // Source mode replaces the pixels inside the hub instead of blending over them. The ring and
    // silver painted there give way to a colour with alpha 170, and the centre becomes
    // see-through.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillPath(cubo.subtracted(agujero), QColor(0xE4, 0xE9, 0xEE, 170));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double fino = lado / 200.0;
    p.strokePath(anillo, QPen(QColor(0x80, 0x88, 0x92, 220), fino));
    p.strokePath(cubo, QPen(QColor(0xFF, 0xFF, 0xFF, 220), fino));
    p.strokePath(agujero, QPen(QColor(0x60, 0x66, 0x6E, 230), fino * 1.2));

    // specular glint and rim
    QRadialGradient reflejo(centro + QPointF(-radio * 0.45, -radio * 0.5), radio * 0.55);
    reflejo.setColorAt(0.0, QColor(255, 255, 255, 120));
    reflejo.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(discoConAgujero, reflejo);
    p.strokePath(disco, QPen(QColor(0x5E, 0x64, 0x6C), fino * 1.4));
    p.end();
    return img;
}

QImage dibujarPrograma()
{
    // The image is not cleared. The opaque radial fill below covers every pixel.
    constexpr int ancho = kAnchoPrograma, alto = kAltoPrograma, escala = 4;
    const QSize tam(ancho * escala, alto * escala);
    QImage img(tam, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Desk surface with soft light from the top left.
    {
        QRadialGradient luz(QPointF(tam.width() * 0.25, tam.height() * 0.1), tam.width() * 1.1);
        luz.setColorAt(0.0, QColor(0xD9, 0xD3, 0xC8));
        luz.setColorAt(0.6, QColor(0xB5, 0xAD, 0xA0));
        luz.setColorAt(1.0, QColor(0x86, 0x7E, 0x72));
        p.fillRect(img.rect(), luz);
    }

    // Flat keyboard coordinates (one key = 10 units) mapped with a slight perspective.
    constexpr double u = 10.0;
    // The flat key area is 23 x 6.3 keys, matching the layout's extent, plus a 6-unit border on
    // each side.
    const QRectF cuerpo(-6, -6, 23 * u + 12, 6.3 * u + 12);
    QPolygonF plano;
    plano << cuerpo.topLeft() << cuerpo.topRight() << cuerpo.bottomRight() << cuerpo.bottomLeft();
    QPolygonF destino;
    // quadToQuad finds the projective map that takes the corners of the flat rectangle to these
    // points in 1x picture units. The right-hand corners lie beyond the 118-unit width, so only
    // the left part of the keyboard is in the picture.
    destino << QPointF(7, 13) << QPointF(198, 0) << QPointF(210, 58) << QPointF(-3, 70);
    QTransform perspectiva;
    QTransform::quadToQuad(plano, destino, perspectiva);
    // Flat units go through the perspective into 1x units, then are scaled by 4 into pixels.
    const QTransform t = perspectiva * QTransform::fromScale(escala, escala);

    // Shadow of the keyboard on the desk.
    {
        QImage sombra = capaVacia(tam);
        QPainter q(&sombra);
        q.setRenderHint(QPainter::Antialiasing);
        // The offset is applied after t, so the shadow moves 8 by 16 pixels on screen, whatever
        // the perspective.
        q.setTransform(t * QTransform::fromTranslate(2 * escala, 4 * escala));
        QPainterPath c;
        c.addRoundedRect(cuerpo, 6, 6);
        q.fillPath(c, QColor(0, 0, 0, 150));
        q.end();
        desenfocar(sombra, 3 * escala);
        p.drawImage(0, 0, sombra);
    }

    p.setTransform(t);
    {
        QPainterPath c;
        c.addRoundedRect(cuerpo, 6, 6);
        // A dark copy of the case, shifted 3.5 units down and drawn before the top face, shows as
        // the front edge.
        p.fillPath(c.translated(0, 3.5), QColor(0x14, 0x16, 0x19)); // front edge, the case's thickness
        QLinearGradient g(cuerpo.topLeft(), cuerpo.bottomLeft());
        g.setColorAt(0.0, QColor(0x5A, 0x5E, 0x66));
        g.setColorAt(0.08, QColor(0x3C, 0x40, 0x47));
        g.setColorAt(1.0, QColor(0x24, 0x27, 0x2C));
        p.fillPath(c, g);
        p.strokePath(c, QPen(QColor(0x15, 0x17, 0x1A), 0.8));
    }
    // Each key is layered in order: a shifted shadow, the wider base (inset 0.6), then the lighter
    // top face (inset 1.7, raised 0.5), so the base shows as the key's sides.
    for (const Tecla& k : distribucionTeclado()) {
        const QPainterPath base = formaTecla(k, u, 0.6);
        p.fillPath(base.translated(0.4, 1.2), QColor(0x10, 0x11, 0x14, 160)); // key shadow
        // The gradients span each key's own height, so every key shades from top to bottom on its
        // own.
        QLinearGradient lado(0, k.y * u, 0, (k.y + k.h) * u);
        lado.setColorAt(0.0, QColor(0xC9, 0xCB, 0xCE));
        lado.setColorAt(1.0, QColor(0x9A, 0x9D, 0xA2));
        p.fillPath(base, lado);
        const QPainterPath cara = formaTecla(k, u, 1.7).translated(0, -0.5);
        QLinearGradient arriba(0, k.y * u, 0, (k.y + k.h) * u);
        arriba.setColorAt(0.0, QColor(0xF7, 0xF7, 0xF5));
        arriba.setColorAt(1.0, QColor(0xDD, 0xDE, 0xDC));
        p.fillPath(cara, arriba);
    }

    // Compact disc lying partly on the keyboard, in the same plane: drawn flat
    // into its own picture, then laid down with the keyboard's perspective.
    const QPointF centro(10.0 * u, 4.6 * u);
    const double radio = 3.35 * u;
    constexpr int ladoDisco = 600;
    const QImage disco = dibujarDisco(ladoDisco);
    // The 600-pixel disc image is mapped to a square 2 * 33.5 = 67 flat units wide, with its
    // top-left at (66.5, 12.5). Composing with t then gives the disc the keyboard's perspective.
    const double aPlano = 2 * radio / ladoDisco;
    const QTransform discoAPlano = QTransform::fromScale(aPlano, aPlano)
        * QTransform::fromTranslate(centro.x() - radio, centro.y() - radio);
    {
        // shadow under the disc
        p.resetTransform();
        QImage sombra = capaVacia(tam);
        QPainter q(&sombra);
        q.setRenderHint(QPainter::SmoothPixmapTransform);
        q.setTransform(discoAPlano * t * QTransform::fromTranslate(1.5 * escala, 2.5 * escala));
        q.drawImage(0, 0, disco);
        // SourceIn repaints the drawn disc in translucent black while keeping its alpha, which
        // turns it into a silhouette. Resetting the transform makes the fill cover the whole
        // layer.
        q.setCompositionMode(QPainter::CompositionMode_SourceIn);
        q.resetTransform();
        q.fillRect(sombra.rect(), QColor(0, 0, 0, 150));
        q.end();
        desenfocar(sombra, 2 * escala);
        p.drawImage(0, 0, sombra);
    }
    // Smooth resampling is needed because the disc image is scaled down and distorted by the
    // perspective.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(discoAPlano * t);
    p.drawImage(0, 0, disco);
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Sounds
// ---------------------------------------------------------------------------

constexpr int kFrecuenciaMuestreo = 44100;

bool escribirWav(const QString& ruta, std::vector<double> muestras, double pico)
{
    // scale to the requested peak
    double maximo = 0;
    for (double m : muestras)
        maximo = std::max(maximo, std::abs(m));
    if (maximo > 0)
        for (double& m : muestras)
            m *= pico / maximo;

    QByteArray b;
    auto u16 = [&](std::uint16_t v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    // Two bytes per mono 16-bit sample. The RIFF size counts everything after its own field: the
    // 36 header bytes plus the data. For sonidoMal, 22050 samples give 44100 data bytes and a RIFF
    // size of 44136.
    const auto bytesDatos = std::uint32_t(muestras.size() * 2);
    b.append("RIFF", 4);
    u32(36 + bytesDatos);
    b.append("WAVE", 4);
    b.append("fmt ", 4);
    u32(16);                             // size of the format chunk
    u16(1);                              // PCM
    u16(1);                              // mono
    u32(kFrecuenciaMuestreo);            // sample rate
    u32(kFrecuenciaMuestreo * 2);        // bytes per second
    u16(2);                              // bytes per frame
    u16(16);                             // bits per sample
    b.append("data", 4);
    u32(bytesDatos);
    for (double m : muestras) {
        // After clamping, each sample is scaled to the signed 16-bit range and rounded. A peak of
        // 0.6 becomes lround(19660.2) = 19660. Going through int16_t to uint16_t writes negative
        // values as two's complement, low byte first.
        const long v = std::lround(std::clamp(m, -1.0, 1.0) * 32767.0);
        u16(std::uint16_t(std::int16_t(v)));
    }
    QFile f(ruta);
    // Any write failure, or a write shorter than the buffer, is reported with the path and returns
    // false. QFile closes the file when it goes out of scope.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) {
        std::fprintf(stderr, "generar-recursos: cannot write %s\n", qPrintable(ruta));
        return false;
    }
    return true;
}

// Raised-cosine ramp from 0 to 1 over `duracion` seconds.
double rampa(double t, double duracion)
{
    // A half-cosine rise: 0 at t = 0, 0.5 at half the duration, 1 at the end, and held at those
    // limits outside that range.
    if (t <= 0)
        return 0;
    if (t >= duracion)
        return 1;
    return 0.5 - 0.5 * std::cos(kPi * t / duracion);
}

// Fades the first and last milliseconds so the sound starts and ends at zero.
void suavizarExtremos(std::vector<double>& m, double entrada, double salida)
{
    // The fade-in is measured from the first sample and the fade-out from the last. Both end
    // samples are multiplied by rampa(0) = 0, so they are exactly zero. A 0.002-second fade-in
    // covers about 88 samples.
    const auto n = m.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kFrecuenciaMuestreo;
        const double resto = double(n - 1 - i) / kFrecuenciaMuestreo;
        m[i] *= rampa(t, entrada) * rampa(resto, salida);
    }
}

std::vector<double> sonidoBien()
{
    const double duracion = 0.55;
    std::vector<double> m(std::size_t(duracion * kFrecuenciaMuestreo), 0.0);
    struct Nota {
        double inicio, frecuencia, decaimiento, volumen;
    };
    // C, E and G of a major chord, one after the other, like a small bell
    const Nota notas[] = {
        {0.000, 1046.50, 0.10, 0.80},
        {0.075, 1318.51, 0.11, 0.85},
        {0.150, 1567.98, 0.16, 1.00},
    };
    // Every note is added into the same buffer. Before its start t is negative and the sample is
    // skipped, so the notes enter 75 ms apart and then overlap. The sum can go above 1;
    // escribirWav normalises it afterwards.
    for (const Nota& n : notas) {
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double t = double(i) / kFrecuenciaMuestreo - n.inicio;
            if (t < 0)
                continue;
            // A 6 ms attack is followed by an exponential decay, so after decaimiento seconds a
            // note is at exp(-1), about 37% of its level.
            const double env = rampa(t, 0.006) * std::exp(-t / n.decaimiento);
            const double w = 2 * kPi * n.frecuencia * t;
            // The second and third harmonics fade much faster than the fundamental (time constants
            // of 50 and 30 ms), which gives the note a bright strike and a pure tail.
            const double tono = std::sin(w) + 0.22 * std::sin(2 * w) * std::exp(-t / 0.05)
                + 0.06 * std::sin(3 * w) * std::exp(-t / 0.03);
            m[i] += n.volumen * env * tono;
        }
    }
    suavizarExtremos(m, 0.002, 0.04);
    return m;
}

std::vector<double> sonidoMal()
{
    const double duracion = 0.5;
    std::vector<double> m(std::size_t(duracion * kFrecuenciaMuestreo), 0.0);
    struct Nota {
        double inicio, fin, desde, hasta;
    };
    // two low notes going down, the second one sagging a little
    const Nota notas[] = {
        {0.000, 0.200, 196.0, 190.0},
        {0.215, 0.500, 146.8, 134.0},
    };
    for (const Nota& n : notas) {
        // The phase is accumulated sample by sample because the frequency glides. This keeps the
        // instantaneous pitch equal to f. For the first note, f runs linearly from 196 to 190 and
        // is 193 at t = 0.1 s.
        double fase = 0;
        const double largo = n.fin - n.inicio;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double t = double(i) / kFrecuenciaMuestreo - n.inicio;
            // Samples outside a note's span are skipped. The second note runs to 0.5 s, which is
            // also the end of the buffer.
            if (t < 0 || t > largo)
                continue;
            const double f = n.desde + (n.hasta - n.desde) * (t / largo);
            fase += 2 * kPi * f / kFrecuenciaMuestreo;
            // soft, rounded timbre: odd and even harmonics falling off quickly
            double tono = 0;
            for (int h = 1; h <= 6; ++h)
                tono += std::sin(h * fase) / double(h * h) * (h % 2 ? 1.0 : 0.6);
            // A 15 ms attack and a 50 ms release at the note's end, times a level that starts at
            // 1.0 and settles toward 0.6.
            const double env = rampa(t, 0.015) * rampa(largo - t, 0.05) * (0.6 + 0.4 * std::exp(-t / 0.1));
            m[i] += env * tono;
        }
    }
    suavizarExtremos(m, 0.002, 0.02);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, since the platform is chosen at construction. The tool
    // can then run without a display unless the environment asks for another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Exits with 2 for wrong usage and 1 for any failure to create or write output.
    if (argc != 2) {
        std::fprintf(stderr, "usage: generar-recursos OUTDIR\n");
        return 2;
    }
    const QDir salida(QString::fromLocal8Bit(argv[1]));
    // mkpath creates any missing parent directories and also succeeds when the directory already
    // exists.
    if (!QDir().mkpath(salida.absolutePath())) {
        std::fprintf(stderr, "generar-recursos: cannot create %s\n", argv[1]);
        return 1;
    }

    bool bien = true;
    // Each master picture is drawn once at high resolution and reduced twice, once for each
    // factor.
    const QImage manos = dibujarManos(false), pintadas = dibujarManos(true), aviso = dibujarAviso(),
                 programa = dibujarPrograma();
    for (int factor : {1, 2}) {
        const QString sufijo = factor == 1 ? QString() : QStringLiteral("@%1x").arg(factor);
        auto ruta = [&](const char* nombre, const char* extension) {
            return salida.filePath(QString::fromLatin1(nombre) + sufijo + QLatin1Char('.') + QString::fromLatin1(extension));
        };
        // &= does not short-circuit, so a failed write still lets the remaining files be written,
        // and main reports failure at the end. The JPEGs use quality 90.
        bien &= guardar(reducir(manos, kAnchoManos, kAltoManos, factor, QImage::Format_RGB32), ruta("manos", "jpg"), "JPG", 90);
        bien &= guardar(reducir(pintadas, kAnchoManos, kAltoManos, factor, QImage::Format_RGB32),
                        ruta("manos-pintadas", "jpg"), "JPG", 90);
        bien &= guardar(reducir(aviso, kAnchoAviso, kAltoAviso, factor, QImage::Format_ARGB32), ruta("aviso", "png"), "PNG");
        bien &= guardar(reducir(programa, kAnchoPrograma, kAltoPrograma, factor, QImage::Format_RGB32),
                        ruta("programa", "png"), "PNG");
    }
    // Both sounds are normalised to the same peak of 0.6, so they play at the same loudness.
    bien &= escribirWav(salida.filePath(QStringLiteral("bien.wav")), sonidoBien(), 0.6);
    bien &= escribirWav(salida.filePath(QStringLiteral("mal.wav")), sonidoMal(), 0.6);
    return bien ? 0 : 1;
}
