#include "app/EtiquetaTexto.h"

#include "common/Texto1252.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace teclavia {

QString TextoLeido(const QByteArray& bytes)
{
    return Desde1252(std::string_view(bytes.constData(), std::size_t(bytes.size())))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

EtiquetaTexto::EtiquetaTexto(QWidget* padre) : QWidget(padre)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

const MedidasFuente& EtiquetaTexto::Medidas() const
{
    if (!medidas_)
        medidas_.emplace(font());
    return *medidas_;
}

void EtiquetaTexto::Asegurar() const
{
    if (!sucia_)
        return;
    Recolocar(0);
    sucia_ = false;
}

void EtiquetaTexto::Recolocar(int desdeLinea) const
{
    PartirLineas(std::string_view(texto_.constData(), std::size_t(texto_.size())), Medidas(), width(), lineas_,
                 desdeLinea);
    const std::size_t desde = std::min(textos_.size(), std::size_t(qMax(0, desdeLinea)));
    textos_.resize(lineas_.size());
    for (std::size_t i = desde; i < lineas_.size(); ++i)
        textos_[i] = Desde1252(std::string_view(texto_.constData() + lineas_[i].inicio, std::size_t(lineas_[i].largo)));
}

void EtiquetaTexto::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) {
        medidas_.reset();
        sucia_ = true;
        update();
    }
    QWidget::changeEvent(e);
}

void EtiquetaTexto::resizeEvent(QResizeEvent*)
{
    sucia_ = true;
}

void EtiquetaTexto::moveEvent(QMoveEvent*)
{
    update(); // how much of a label that runs past its parent can be seen
}

void EtiquetaTexto::setTexto(const QByteArray& texto)
{
    if (QAccessible::isActive() && texto != texto_) {
        QAccessibleTextUpdateEvent cambio(this, 0, TextoLeido(texto_), TextoLeido(texto));
        QAccessible::updateAccessibility(&cambio);
    }
    texto_ = texto;
    posicion_ = 0;
    sucia_ = true;
    update();
}

void EtiquetaTexto::setSeguir(Seguir s)
{
    seguir_ = s;
    update();
}

int EtiquetaTexto::numeroLineas() const
{
    Asegurar();
    return int(lineas_.size());
}

QByteArray EtiquetaTexto::linea(int i) const
{
    Asegurar();
    const LineaTexto& l = lineas_.at(std::size_t(i));
    return texto_.mid(l.inicio, l.largo);
}

// The part of the label inside its parent: a label may run past the bottom.
int EtiquetaTexto::AltoVisible() const
{
    int alto = height();
    if (parentWidget())
        alto = qMin(alto, parentWidget()->height() - y());
    return qMax(0, alto);
}

int EtiquetaTexto::lineasVisibles() const
{
    return qMax(1, AltoVisible() / Medidas().AltoLinea());
}

int EtiquetaTexto::LineaDe(int indice) const
{
    const auto despues = std::upper_bound(lineas_.begin(), lineas_.end(), indice,
                                          [](int i, const LineaTexto& l) { return i < l.inicio; });
    return qMax(0, int(despues - lineas_.begin()) - 1);
}

int EtiquetaTexto::primeraLineaVisible() const
{
    Asegurar();
    const int n = int(lineas_.size());
    if (n * Medidas().AltoLinea() <= AltoVisible())
        return 0; // it fits
    const int filas = lineasVisibles();
    const int ultimaPosible = n - filas;
    if (seguir_ == Seguir::Final)
        return ultimaPosible;
    // One line of what was copied stays above the line being copied.
    return std::clamp(LineaDe(posicion_) - 1, 0, ultimaPosible);
}

void EtiquetaTexto::setPosicion(int indice)
{
    if (indice == posicion_)
        return;
    const int antes = primeraLineaVisible();
    const QRectF rectAntes = marcarPosicion_ ? CajaMarca(posicion_) : QRectF();
    posicion_ = indice;
    if (QAccessible::isActive()) { // the caret of a screen reader is where the typing is
        QAccessibleTextCursorEvent cursor(this, indice);
        QAccessible::updateAccessibility(&cursor);
    }
    if (primeraLineaVisible() != antes) {
        if (isVisible())
            update();
    } else if (marcarPosicion_ && isVisible()) {
        // Only the two characters whose mark changed, with what their
        // glyphs may stray; painted with the next frame, after the typed
        // character, which the learner waits for.
        const int margen = Medidas().Desborde() + 1;
        for (const QRectF& r : {rectAntes, CajaMarca(posicion_)})
            if (!r.isEmpty())
                update(r.toAlignedRect().adjusted(-margen, -margen, margen, margen).intersected(rect()));
    }
}

void EtiquetaTexto::setMarcarPosicion(bool marcar)
{
    if (marcar == marcarPosicion_)
        return;
    marcarPosicion_ = marcar;
    update();
}

void EtiquetaTexto::setModelo(const QByteArray& modelo)
{
    if (modelo == modelo_)
        return;
    modelo_ = modelo;
    update();
}

QRectF EtiquetaTexto::CajaMarca(int indice) const
{
    QRectF r = rectCaracter(indice);
    if (!r.isNull() && r.width() < 1)
        r.setWidth(Medidas().Avance(' '));
    return r;
}

// One line, with the aids' marks: the wrong characters in red and
// underlined (colour is never the only sign), the position beneath.
void EtiquetaTexto::DibujarLinea(QPainter& p, int linea, qreal y) const
{
    const MedidasFuente& m = Medidas();
    const LineaTexto& l = lineas_[std::size_t(linea)];
    const int alto = m.AltoLinea();
    if (marcarPosicion_ && posicion_ >= l.inicio && posicion_ < l.inicio + qMax(l.largo, 1)) {
        const qreal x = m.Ancho(std::string_view(texto_.constData() + l.inicio, std::size_t(posicion_ - l.inicio)));
        const unsigned char c = posicion_ < texto_.size() ? static_cast<unsigned char>(texto_[posicion_]) : ' ';
        const qreal ancho = qMax<qreal>(c == '\r' ? m.Avance(' ') : m.Avance(c), 2);
        const QColor resalte = palette().color(QPalette::Highlight);
        QColor fondo = resalte;
        fondo.setAlpha(60);
        p.fillRect(QRectF(x, y - m.Ascenso(), ancho, alto), fondo);
        p.fillRect(QRectF(x, y - m.Ascenso() + alto - 2, ancho, 2), resalte);
    }
    const QString& texto = textos_[std::size_t(linea)];
    const qsizetype comparables = qBound(qsizetype(0), modelo_.size() - l.inicio, qsizetype(l.largo));
    if (modelo_.isEmpty() ||
        std::memcmp(texto_.constData() + l.inicio, modelo_.constData() + l.inicio, std::size_t(comparables)) == 0) {
        p.drawText(QPointF(0, y), texto);
        return;
    }
    // Runs of right and wrong characters, each drawn where the whole line
    // would put it.
    const QPen normal = p.pen();
    int i = 0;
    while (i < l.largo) {
        auto malo = [&](int k) {
            const int pos = l.inicio + k;
            return pos < modelo_.size() && texto_[pos] != modelo_[pos];
        };
        const bool error = malo(i);
        int j = i + 1;
        while (j < l.largo && malo(j) == error)
            ++j;
        const qreal x = m.Ancho(std::string_view(texto_.constData() + l.inicio, std::size_t(i)));
        if (error) {
            const qreal ancho = m.Ancho(std::string_view(texto_.constData() + l.inicio + i, std::size_t(j - i)));
            p.setPen(QColor(0xC0, 0x00, 0x00));
            p.drawText(QPointF(x, y), texto.mid(i, j - i));
            p.fillRect(QRectF(x, y + 2, qMax<qreal>(ancho, 2), 2), QColor(0xC0, 0x00, 0x00));
            p.setPen(normal);
        } else {
            p.drawText(QPointF(x, y), texto.mid(i, j - i));
        }
        i = j;
    }
}

QRectF EtiquetaTexto::rectLinea(int i) const
{
    Asegurar();
    const LineaTexto& l = lineas_.at(std::size_t(i));
    const int alto = Medidas().AltoLinea();
    return QRectF(0, (i - primeraLineaVisible()) * alto,
                  AnchoDibujado(std::string_view(texto_.constData() + l.inicio, std::size_t(l.largo)), Medidas()),
                  alto);
}

int EtiquetaTexto::inicioLinea(int i) const
{
    Asegurar();
    return lineas_.at(std::size_t(i)).inicio;
}

int EtiquetaTexto::lineaDe(int indice) const
{
    Asegurar();
    return LineaDe(indice);
}

QRectF EtiquetaTexto::rectCaracter(int indice) const
{
    Asegurar();
    if (indice < 0 || indice >= texto_.size())
        return {};
    const int i = LineaDe(indice);
    // A line outside the window of lines shown is drawn nowhere.
    const int primera = primeraLineaVisible();
    const int n = int(lineas_.size());
    const int filas = primera > 0 || n * Medidas().AltoLinea() > AltoVisible() ? lineasVisibles() : n;
    if (i < primera || i >= primera + filas)
        return {};
    const LineaTexto& l = lineas_[std::size_t(i)];
    const int alto = Medidas().AltoLinea();
    const std::string_view antes(texto_.constData() + l.inicio, std::size_t(qMax(0, indice - l.inicio)));
    // A carriage return is drawn nowhere: it sits, empty, at its line's end.
    const qreal ancho = texto_[indice] == '\r' ? 0 : Medidas().Avance(static_cast<unsigned char>(texto_[indice]));
    return QRectF(Medidas().Ancho(antes), (i - primera) * alto, ancho, alto);
}

int EtiquetaTexto::indiceEn(const QPointF& punto) const
{
    Asegurar();
    const int alto = Medidas().AltoLinea();
    if (punto.y() < 0 || lineas_.empty())
        return -1;
    const int i = primeraLineaVisible() + int(punto.y()) / alto;
    if (i >= int(lineas_.size()))
        return -1;
    const LineaTexto& l = lineas_[std::size_t(i)];
    qreal x = 0;
    for (int k = l.inicio; k < l.inicio + l.largo; ++k) {
        x += Medidas().Avance(static_cast<unsigned char>(texto_[k]));
        if (punto.x() < x)
            return k;
    }
    return -1;
}

void EtiquetaTexto::RepintarLineas(int desde, int hasta)
{
    const int alto = Medidas().AltoLinea();
    const int primera = primeraLineaVisible();
    const QRect r = QRect(0, (desde - primera) * alto, width(), (hasta - desde) * alto).intersected(rect());
    if (isVisible() && !r.isEmpty())
        repaint(r);
}

void EtiquetaTexto::Anadir(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    Asegurar();
    const int primeraAntes = primeraLineaVisible();
    const int antes = int(lineas_.size());
    const int desde = qMax(0, antes - 1);
    const int inicioUltima = lineas_.empty() ? 0 : lineas_.back().inicio;
    const int finAntes = int(texto_.size());
    texto_ += bytes;
    Recolocar(desde);
    if (QAccessible::isActive()) { // a screen reader hears what was typed
        QAccessibleTextInsertEvent tecleado(this, finAntes, TextoLeido(bytes));
        QAccessible::updateAccessibility(&tecleado);
    }
    if (!isVisible())
        return;
    if (primeraLineaVisible() != primeraAntes) {
        repaint(); // the window of lines moved
        return;
    }
    if (int(lineas_.size()) == antes && lineas_.back().inicio == inicioUltima) {
        // Still on the same line: only the new characters need painting,
        // from where the painter puts them, widened by what a glyph may
        // stray outside its advance.
        const qreal x = Medidas().Ancho(std::string_view(texto_.constData() + inicioUltima,
                                                         std::size_t(finAntes - inicioUltima)));
        const int alto = Medidas().AltoLinea();
        const int margen = Medidas().Desborde();
        const int izquierda = qMax(0, int(std::floor(x)) - margen);
        const QRect r = QRect(izquierda, (desde - primeraAntes) * alto - margen, width() - izquierda, alto + 2 * margen)
                            .intersected(rect());
        if (!r.isEmpty())
            repaint(r);
        return;
    }
    RepintarLineas(desde, qMax(antes, int(lineas_.size())));
}

void EtiquetaTexto::QuitarUltimo()
{
    if (texto_.isEmpty())
        return;
    Asegurar();
    const int primeraAntes = primeraLineaVisible();
    const int antes = int(lineas_.size());
    if (QAccessible::isActive()) {
        QAccessibleTextRemoveEvent borrado(this, int(texto_.size()) - 1, TextoLeido(texto_.right(1)));
        QAccessible::updateAccessibility(&borrado);
    }
    texto_.chop(1);
    // A shorter end can pull words back up several lines (a word broken
    // across lines, a lone space before it): lay out the last paragraph
    // again. Lines before its carriage return cannot change.
    const int parrafo = int(texto_.lastIndexOf('\r')) + 1;
    int desde = antes - 1;
    while (desde > 0 && lineas_[std::size_t(desde)].inicio > parrafo)
        --desde;
    Recolocar(desde);
    if (primeraLineaVisible() != primeraAntes) {
        if (isVisible())
            repaint();
        return;
    }
    RepintarLineas(desde, qMax(antes, int(lineas_.size())));
}

void EtiquetaTexto::paintEvent(QPaintEvent* e)
{
    Asegurar();
    const MedidasFuente& m = Medidas();
    const int alto = m.AltoLinea();
    const int n = int(lineas_.size());
    const int primera = primeraLineaVisible();
    // A text that does not fit shows whole lines only.
    const int filas = primera > 0 || n * alto > AltoVisible() ? lineasVisibles() : n;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // Glyphs may stray into the lines next to theirs: draw those too.
    const int desde = qMax(0, e->rect().top() / alto - 1);
    const int hasta = qMin(filas - 1, e->rect().bottom() / alto + 1);
    for (int fila = desde; fila <= hasta && primera + fila < n; ++fila)
        DibujarLinea(p, primera + fila, fila * alto + m.Ascenso());
    if (marcarPosicion_ && n * alto > AltoVisible()) {
        // A text taller than the label: a bar at its right edge shows which
        // part of the whole is in view, and a triangle at its bottom that
        // more follows.
        const QColor resalte = palette().color(QPalette::Highlight);
        const int altoVisto = filas * alto;
        const int arriba = altoVisto * primera / n, largo = qMax(4, altoVisto * filas / n);
        p.fillRect(QRect(width() - 3, arriba, 3, largo), resalte);
        if (primera + filas < n) {
            const qreal x = width() - 6 - alto * 0.6, y = altoVisto - alto * 0.5;
            const QPointF punta[] = {{x, y}, {x + alto * 0.6, y}, {x + alto * 0.3, y + alto * 0.4}};
            p.setBrush(resalte);
            p.setPen(Qt::NoPen);
            p.drawPolygon(punta, 3);
        }
    }
}

} // namespace teclavia
