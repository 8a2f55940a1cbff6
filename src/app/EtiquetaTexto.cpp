#include "app/EtiquetaTexto.h"

#include "common/Texto1252.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace teclavia {

EtiquetaTexto::EtiquetaTexto(QWidget* padre) : QWidget(padre)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtiquetaTexto::MedirFuente() const
{
    medida_ = true;
    // Widths are measured on first use: measuring characters that never
    // occur (the control codes) sends the font system looking for fallbacks.
    medidas_ = QFontMetrics(font());
    avance_.fill(-1);
    altoLinea_ = qMax(1, medidas_.height());
    ascenso_ = medidas_.ascent();
}

int EtiquetaTexto::Avance(unsigned char c) const
{
    int& a = avance_[c];
    if (a < 0)
        a = medidas_.horizontalAdvance(CaracterDe1252(c));
    return a;
}

void EtiquetaTexto::Asegurar() const
{
    if (!sucia_)
        return;
    if (!medida_)
        MedirFuente();
    Recolocar(0);
    sucia_ = false;
}

void EtiquetaTexto::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) {
        medida_ = false;
        sucia_ = true;
        update();
    }
    QWidget::changeEvent(e);
}

void EtiquetaTexto::resizeEvent(QResizeEvent*)
{
    sucia_ = true;
}

void EtiquetaTexto::setTexto(const QByteArray& texto)
{
    texto_ = texto;
    sucia_ = true;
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
    const Linea& l = lineas_.at(std::size_t(i));
    return texto_.mid(l.inicio, l.largo);
}

void EtiquetaTexto::Recolocar(int desdeLinea) const
{
    int inicio = 0;
    if (desdeLinea > 0 && desdeLinea < int(lineas_.size()))
        inicio = lineas_[std::size_t(desdeLinea)].inicio;
    else
        desdeLinea = 0;
    lineas_.resize(std::size_t(desdeLinea));

    const int ancho = width();
    const int n = int(texto_.size());
    const char* t = texto_.constData();
    auto cerrar = [&](int desde, int hasta) {
        Linea l;
        l.inicio = desde;
        l.largo = hasta - desde;
        l.texto = Desde1252(std::string_view(t + desde, std::size_t(hasta - desde)));
        lineas_.push_back(std::move(l));
    };

    int x = 0, corte = -1; // corte: where the line may break (after spaces)
    for (int i = inicio; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\r') {
            cerrar(inicio, i);
            inicio = i + 1;
            x = 0;
            corte = -1;
            continue;
        }
        const int a = Avance(c);
        if (c == ' ') { // spaces hang at the end of a line
            x += a;
            corte = i + 1;
            continue;
        }
        if (x + a > ancho && i > inicio) {
            if (corte > inicio && corte <= i) {
                cerrar(inicio, corte);
                inicio = corte;
                x = 0;
                for (int k = inicio; k < i; ++k)
                    x += Avance(static_cast<unsigned char>(t[k]));
                if (x + a > ancho && i > inicio) {
                    // The word carried down is itself wider than a line:
                    // break it where it stops fitting, as a fresh line would.
                    cerrar(inicio, i);
                    inicio = i;
                    x = 0;
                }
            } else {
                cerrar(inicio, i);
                inicio = i;
                x = 0;
            }
            corte = -1;
        }
        x += a;
    }
    cerrar(inicio, n);
}

QRect EtiquetaTexto::RectLineas(int desde, int hasta) const
{
    return QRect(0, desde * altoLinea_, width(), (hasta - desde) * altoLinea_);
}

void EtiquetaTexto::RepintarDesde(int desdeLinea, int lineasAntes)
{
    const int hasta = qMax(lineasAntes, int(lineas_.size()));
    const QRect r = RectLineas(desdeLinea, hasta).intersected(rect());
    if (isVisible() && !r.isEmpty())
        repaint(r);
}

void EtiquetaTexto::anadir(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    Asegurar();
    const int antes = int(lineas_.size());
    const int desde = qMax(0, antes - 1);
    const int inicioUltima = lineas_.empty() ? 0 : lineas_.back().inicio;
    const int finAntes = int(texto_.size());
    texto_ += bytes;
    Recolocar(desde);
    if (int(lineas_.size()) == antes && lineas_.back().inicio == inicioUltima) {
        // Still on the same line: only the new characters need painting.
        int x = 0;
        for (int k = inicioUltima; k < finAntes; ++k)
            x += Avance(static_cast<unsigned char>(texto_[k]));
        const QRect r = QRect(x, desde * altoLinea_, width() - x, altoLinea_).intersected(rect());
        if (isVisible() && !r.isEmpty())
            repaint(r);
        return;
    }
    RepintarDesde(desde, antes);
}

void EtiquetaTexto::quitarUltimo()
{
    if (texto_.isEmpty())
        return;
    Asegurar();
    const int antes = int(lineas_.size());
    texto_.chop(1);
    // A shorter end can pull words back up several lines (a word broken
    // across lines, a lone space before it): lay out the last paragraph
    // again. Lines before its carriage return cannot change.
    const int parrafo = int(texto_.lastIndexOf('\r')) + 1;
    int desde = antes - 1;
    while (desde > 0 && lineas_[std::size_t(desde)].inicio > parrafo)
        --desde;
    Recolocar(desde);
    RepintarDesde(desde, antes);
}

void EtiquetaTexto::paintEvent(QPaintEvent* e)
{
    Asegurar();
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int primera = qMax(0, e->rect().top() / altoLinea_);
    const int ultima = qMin(int(lineas_.size()) - 1, e->rect().bottom() / altoLinea_);
    for (int i = primera; i <= ultima; ++i)
        p.drawText(0, i * altoLinea_ + ascenso_, lineas_[std::size_t(i)].texto);
}

} // namespace teclavia
