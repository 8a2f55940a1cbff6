/*
 * Paints a bevelled panel and turns left-button clicks into pulsado. The setters store their
 * values and schedule a repaint. paintEvent draws the outer and then the inner bevel rings,
 * shrinking one rectangle as it goes, fills what remains with the mark frame or the colour, fits
 * the caption into cara() through ComponerTitulo and draws the symbol on top.
 */
#include "common/PanelBiselado.h"

#include "common/Simbolos.h"

#include <QMouseEvent>
#include <QPainter>

namespace teclavia {

PanelBiselado::PanelBiselado(QWidget* padre) : QWidget(padre)
{
    color_ = ColorCaraBoton();
    setFocusPolicy(Qt::NoFocus);
}

void PanelBiselado::setBiselExterior(Bisel b)
{
    if (exterior_ == b)
        return;
    exterior_ = b;
    update();
}

void PanelBiselado::setBiselInterior(Bisel b)
{
    interior_ = b;
    update();
}

void PanelBiselado::setAnchoBisel(int ancho)
{
    anchoBisel_ = ancho;
    update();
}

void PanelBiselado::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
}

void PanelBiselado::setMarca(const QColor& color)
{
    if (marca_ == color)
        return;
    marca_ = color;
    update();
}

void PanelBiselado::setTitulo(const QString& titulo)
{
    if (titulo_ == titulo)
        return;
    titulo_ = titulo;
    update();
}

void PanelBiselado::setSimbolo(Simbolo simbolo, const QRect& caja, const QString& caracteres,
                               bool fondoOpaco)
{
    simbolo_ = simbolo;
    caja_ = caja;
    caracteres_ = caracteres;
    fondoOpaco_ = fondoOpaco;
    update();
}

void PanelBiselado::setAyuda(const QString& texto)
{
    ayuda_ = texto;
    // The tooltip stays empty while hints are off; setMuestraAyuda brings the stored text back.
    setToolTip(muestraAyuda_ ? ayuda_ : QString());
}

void PanelBiselado::setMuestraAyuda(bool muestra)
{
    muestraAyuda_ = muestra;
    setToolTip(muestraAyuda_ ? ayuda_ : QString());
}

QRect PanelBiselado::cara() const
{
    // Each bevel that is drawn takes anchoBisel_ pixels on every side: a width of 2 with both
    // bevels on turns a 40x20 panel into a 32x12 face.
    const int anchos = (exterior_ != Bisel::Ninguno ? anchoBisel_ : 0) + (interior_ != Bisel::Ninguno ? anchoBisel_ : 0);
    return rect().adjusted(anchos, anchos, -anchos, -anchos);
}

int PanelBiselado::banderasTitulo() const
{
    return Qt::AlignCenter | (mnemonicos_ ? Qt::TextShowMnemonic : 0);
}

namespace {

// Where a caption may be split into two lines, or -1.
qsizetype PuntoDeCorte(const QString& t)
{
    // i runs from 1 to size-2, so a split never leaves an empty line, and the first break found
    // wins: "RePág" splits into "Re" and "Pág".
    for (qsizetype i = 1; i + 1 < t.size(); ++i) {
        if (t.at(i - 1) == QLatin1Char('.') && t.at(i) != QLatin1Char(' '))
            return i;
        if (t.at(i - 1).isLower() && t.at(i).isUpper())
            return i;
    }
    return -1;
}

// A glyph's ink may stray a fraction of a pixel outside its advance: a
// caption keeps a pixel clear on either side.
bool Cabe(const QRectF& medida, const QRect& cara)
{
    return medida.width() <= cara.width() - 2 && medida.height() <= cara.height();
}

} // namespace

TituloCompuesto ComponerTitulo(QPainter& p, const QRect& cara, const QString& titulo, const QFont& fuente,
                               int banderas)
{
    const qsizetype corte = PuntoDeCorte(titulo);
    QString partido;
    if (corte > 0)
        partido = titulo.left(corte) + QLatin1Char('\n') + titulo.mid(corte);
    QFont f = fuente;
    // A font set in points has a pixelSize of -1; such a caption starts at 11 pixels.
    const int original = fuente.pixelSize() > 0 ? fuente.pixelSize() : 11;
    TituloCompuesto r;
    // Narrower letters read better than smaller ones: each size is tried
    // at its normal width, then condensed, before the next smaller size.
    for (int tam = original; tam >= 6; --tam) {
        f.setPixelSize(tam);
        for (int ancho : {100, 88, 76}) {
            f.setStretch(ancho);
            p.setFont(f);
            // r keeps only the last one-line try, so when nothing fits, the result is the one-line
            // caption at stretch 76.
            r = {f, titulo, p.boundingRect(QRectF(cara), banderas, titulo)};
            if (Cabe(r.medida, cara))
                return r;
            if (!partido.isEmpty()) {
                TituloCompuesto dos{f, partido, p.boundingRect(QRectF(cara), banderas, partido)};
                if (Cabe(dos.medida, cara))
                    return dos;
            }
        }
    }
    return r; // the smallest size; nothing smaller would be read
}

void PanelBiselado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    const QColor claro = palette().color(QPalette::Light);
    const QColor oscuro = palette().color(QPalette::Dark);

    // r is captured by reference: each ring shrinks it by one pixel, so the inner bevel is drawn
    // inside the outer one and the fill covers only what the bevels leave.
    auto marco = [&](Bisel b, int ancho) {
        if (b == Bisel::Ninguno)
            return;
        const QColor arriba = b == Bisel::Elevado ? claro : oscuro;
        const QColor abajo = b == Bisel::Elevado ? oscuro : claro;
        // Raised means light top and left edges with dark right and bottom edges; the light strips
        // stop one pixel short, so the dark edges own those corners. Drawing stops once the
        // rectangle is one pixel wide or high.
        for (int i = 0; i < ancho && r.width() > 1 && r.height() > 1; ++i) {
            p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), arriba);
            p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), arriba);
            p.fillRect(QRect(r.right(), r.top(), 1, r.height()), abajo);
            p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), abajo);
            r.adjust(1, 1, -1, -1);
        }
    };
    marco(exterior_, anchoBisel_);
    marco(interior_, anchoBisel_);
    if (marca_.isValid()) {
        // A key to press next: its finger's colour inside a black and white
        // frame that shows on any fill, painted keyboard or not.
        p.fillRect(r, Qt::black);
        p.fillRect(r.adjusted(2, 2, -2, -2), Qt::white);
        p.fillRect(r.adjusted(3, 3, -3, -3), marca_);
    } else if (color_.isValid()) {
        p.fillRect(r, color_);
    }

    if (!titulo_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        const TituloCompuesto t = ComponerTitulo(p, cara(), titulo_, font(), banderasTitulo());
        p.setFont(t.fuente);
        p.drawText(QRectF(cara()), banderasTitulo(), t.texto);
    }
    // The symbol is drawn last, over the fill and the caption.
    if (simbolo_ != Simbolo::Ninguno)
        DibujarSimbolo(p, simbolo_, QRectF(caja_), caracteres_, fondoOpaco_);
}

void PanelBiselado::mousePressEvent(QMouseEvent* e)
{
    // Only a left press with reactions on arms the click; any other press disarms it.
    ratonDentro_ = reaccionaRaton_ && e->button() == Qt::LeftButton;
}

void PanelBiselado::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing outside the panel cancels the click, and every release disarms it.
    const bool clic = ratonDentro_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    ratonDentro_ = false;
    if (clic)
        emit pulsado();
}

} // namespace teclavia
