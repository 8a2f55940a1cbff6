// The full-screen window of the progress graph. It shows a chart drawn once
// into its image before it opens, and closes.
#pragma once

#include "reports/GeometriaGrafico.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <cstdint>

class QLabel;
class QPushButton;

namespace teclavia {

class TfrmGrafico : public QDialog {
    Q_OBJECT
public:
    // The caption names the unit charted.
    TfrmGrafico(QWidget* propietario, int unidad);

    std::uint16_t Margen = 0;
    // The chart's bitmap, at the screen's pixel density; imgGrafico shows it.
    QImage Imagen;

    void PrepararGrafico();
    // The measures of the blank image and its font, for CalcularGrafico.
    MedidasGrafico Medidas() const;
    void Dibujar(const Grafico& grafico);
    // What the chart shows, in words, for a screen reader.
    void PonerTextoAlternativo(const QString& texto);

private:
    QLabel* imgGrafico;
    QPushButton* btnOk;
    void FormCreate();
    void btnOkClick() { accept(); }
    QFont fuenteImagen_;
};

// Draws the chart in logical pixels; an image with a device pixel ratio
// above 1 gets it at its full resolution.
void DibujarGrafico(QImage& imagen, const Grafico& grafico, const QFont& fuente);

} // namespace teclavia
