// The geometry of the progress graph of one unit: scale, bar width, axes,
// bars, attempt counts and lesson numbers as an ordered list of things to
// draw in image pixels. Pure arithmetic; drawing them is the window's job.
#pragma once

#include "users/DatosConfiguracion.h"

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace teclavia {

// One existing exercise of the unit, in catalogue order.
struct EjercicioGrafico {
    std::uint16_t leccion = 1, ejercicio = 1;
    std::uint16_t intentos = 0;
    bool completado = false;
};

std::vector<EjercicioGrafico> EjerciciosDeUnidad(const DatosConfiguracion& datos, int unidad,
                                                 int numLecciones);

// What the drawing needs to know of the image and its font.
struct MedidasGrafico {
    int ancho = 0, alto = 0;  // W, H
    int altoTexto = 0;        // T: the text height of the font
    int anchoLecciones = 0;   // text width of "Lecciones"
    int margen = 5;
};

struct TrazoGrafico {
    enum class Tipo { Relleno, Texto };
    Tipo tipo = Tipo::Relleno;
    // Relleno: the pixels filled (axes are one pixel wide). Texto: the text's
    // top-left corner; its cell is painted white first.
    QRect caja;
    QColor color;
    QByteArray texto;
};

struct Grafico {
    int escala = 1;     // M: the largest attempts count, at least 1
    int anchoBarra = 0; // B
    int base = 0;       // y of the horizontal axis
    std::vector<TrazoGrafico> trazos; // in drawing order
};

// The chart said in words, for a screen reader: per lesson, each exercise
// with its attempts and whether it is completed.
QString TextoGrafico(const std::vector<EjercicioGrafico>& ejercicios);

Grafico CalcularGrafico(const std::vector<EjercicioGrafico>& ejercicios, const MedidasGrafico& m);

} // namespace teclavia
