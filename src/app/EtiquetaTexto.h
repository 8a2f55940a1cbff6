// A fixed-size, transparent, word-wrapped text label for the exercise texts.
// It keeps its text as Windows-1252 bytes, shows "&" as itself and breaks
// lines with PartirLineas, measured as the painter draws. Appending or
// removing at the end lays out and repaints only what changes, so typing
// costs the same at the last key of a long text as at the first. Nothing is
// measured or laid out until the text is needed, so a hidden label costs
// nothing.
//
// A text taller than the part of the label that can be seen is shown a
// window of whole lines at a time: around a position (the text to copy) or
// with its last line in view (the typed text). A text that fits is shown
// from its first line, as laid out.
#pragma once

#include "app/CorteLineas.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QPainter;
#include <optional>
#include <vector>

namespace teclavia {

// Bytes of an exercise text as a screen reader reads them: a carriage
// return ends a line, so it reads as a line feed.
QString TextoLeido(const QByteArray& bytes);

class EtiquetaTexto : public QWidget {
    Q_OBJECT
public:
    enum class Seguir { Posicion, Final };

    explicit EtiquetaTexto(QWidget* padre = nullptr);

    void setTexto(const QByteArray& texto);
    const QByteArray& texto() const { return texto_; }

    // Appends at the end and repaints the changed part at once.
    void Anadir(const QByteArray& bytes);
    // Removes the last character, if any, and repaints at once.
    void QuitarUltimo();

    // What a text too tall for the label keeps in view: the line holding
    // the position set with setPosicion, or the last line.
    void setSeguir(Seguir s);
    void setPosicion(int indice);
    int posicion() const { return posicion_; }
    Seguir seguir() const { return seguir_; }

    // Aids: the character at the position marked (a bar beneath it and a
    // light ground), and every character that differs from 'modelo' drawn
    // in red and underlined (empty: none marked).
    void setMarcarPosicion(bool marcar);
    bool marcaPosicion() const { return marcarPosicion_; }
    void setModelo(const QByteArray& modelo);
    const QByteArray& modelo() const { return modelo_; }

    int numeroLineas() const;
    QByteArray linea(int i) const; // the bytes of line i
    int primeraLineaVisible() const;
    int lineasVisibles() const; // whole lines that can be seen
    // Where line i is drawn, in the label's coordinates: its box, as wide
    // as its characters without the spaces at its end.
    QRectF rectLinea(int i) const;
    // For a screen reader: where line i starts, the line holding a
    // character, the box a character is drawn in (the label's coordinates)
    // and the character drawn at a point (-1: none).
    int inicioLinea(int i) const;
    int lineaDe(int indice) const;
    QRectF rectCaracter(int indice) const;
    int indiceEn(const QPointF& punto) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    const MedidasFuente& Medidas() const;
    void Asegurar() const;                // lays out if anything changed since
    void Recolocar(int desdeLinea) const; // lays out again from that line to the end
    int AltoVisible() const;
    int LineaDe(int indice) const;
    void RepintarLineas(int desde, int hasta); // lines [desde, hasta)

    void DibujarLinea(QPainter& p, int linea, qreal y) const;
    // The box of the position's mark: its character's, a space wide at
    // least (a carriage return takes no room of its own).
    QRectF CajaMarca(int indice) const;

    QByteArray texto_;
    QByteArray modelo_;
    bool marcarPosicion_ = false;
    Seguir seguir_ = Seguir::Posicion;
    int posicion_ = 0;
    // The layout, kept up to date on demand.
    mutable std::vector<LineaTexto> lineas_;
    mutable std::vector<QString> textos_; // each line's text, for painting
    mutable bool sucia_ = true;
    mutable std::optional<MedidasFuente> medidas_;
};

} // namespace teclavia
