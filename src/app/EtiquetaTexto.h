// A fixed-size, transparent, word-wrapped text label for the exercise texts.
// It keeps its text as Windows-1252 bytes, shows "&" as itself and breaks
// lines at spaces and carriage returns. Appending or removing at the end
// lays out and repaints only the lines that change, so typing costs the
// same at the last key of a long text as at the first. Nothing is measured
// or laid out until the text is needed, so a hidden label costs nothing.
#pragma once

#include <QByteArray>
#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

namespace teclavia {

class EtiquetaTexto : public QWidget {
    Q_OBJECT
public:
    explicit EtiquetaTexto(QWidget* padre = nullptr);

    void setTexto(const QByteArray& texto);
    const QByteArray& texto() const { return texto_; }

    // Appends at the end and repaints the changed lines at once.
    void anadir(const QByteArray& bytes);
    // Removes the last character, if any, and repaints at once.
    void quitarUltimo();

    int numeroLineas() const;
    QByteArray linea(int i) const; // for tests: the bytes of line i

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Linea {
        int inicio = 0;
        int largo = 0;
        QString texto; // cached for painting
    };
    void MedirFuente() const;
    int Avance(unsigned char c) const;
    void Asegurar() const;                // lays out if anything changed since
    void Recolocar(int desdeLinea) const; // lays out again from that line to the end
    QRect RectLineas(int desde, int hasta) const;
    void RepintarDesde(int desdeLinea, int lineasAntes);

    QByteArray texto_;
    // The layout, kept up to date on demand.
    mutable std::vector<Linea> lineas_;
    mutable bool sucia_ = true;
    mutable bool medida_ = false;
    mutable QFontMetrics medidas_{QFont()};
    mutable std::array<int, 256> avance_{};
    mutable int altoLinea_ = 1;
    mutable int ascenso_ = 0;
};

} // namespace teclavia
