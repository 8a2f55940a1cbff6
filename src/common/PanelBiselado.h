// The program's panel: a rectangle with a raised or lowered bevel, an
// optional fill colour (none leaves the parent showing), an optional centred
// caption, an optional vector symbol in a picture box, and a tooltip that can
// be switched on and off. Key panels, the lesson bar, the clock and the
// lights are all panels.
#pragma once

#include "common/Colores.h"
#include "common/SimboloTecla.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QPainter;

namespace teclavia {

enum class Bisel { Ninguno, Elevado, Hundido };

class PanelBiselado : public QWidget {
    Q_OBJECT
public:
    explicit PanelBiselado(QWidget* padre = nullptr);

    void setBiselExterior(Bisel b);
    Bisel biselExterior() const { return exterior_; }
    void setBiselInterior(Bisel b);
    void setAnchoBisel(int ancho);

    // An invalid colour means no fill.
    void setColor(const QColor& color);
    QColor color() const { return color_; }

    // A key to press next is marked in this colour, framed; an invalid
    // colour removes the mark.
    void setMarca(const QColor& color);
    QColor marca() const { return marca_; }

    // "&" marks a mnemonic when mnemonicos is on ("&&" shows one "&").
    void setTitulo(const QString& titulo);
    QString titulo() const { return titulo_; }
    void setMnemonicos(bool activos) { mnemonicos_ = activos; }

    void setSimbolo(Simbolo simbolo, const QRect& caja, const QString& caracteres = {},
                    bool fondoOpaco = false);

    // The hint text and whether it shows; a command is available exactly
    // while its panel shows its hint.
    void setAyuda(const QString& texto);
    QString ayuda() const { return ayuda_; }
    void setMuestraAyuda(bool muestra);
    bool muestraAyuda() const { return muestraAyuda_; }

    void setReaccionaAlRaton(bool reacciona) { reaccionaRaton_ = reacciona; }

    // The inside of the bevels, where the caption goes.
    QRect cara() const;
    int banderasTitulo() const;

signals:
    void pulsado();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    Bisel exterior_ = Bisel::Elevado;
    Bisel interior_ = Bisel::Ninguno;
    int anchoBisel_ = 1;
    QColor color_;
    QColor marca_;
    QString titulo_;
    bool mnemonicos_ = false;
    Simbolo simbolo_ = Simbolo::Ninguno;
    QRect caja_;
    QString caracteres_;
    bool fondoOpaco_ = false;
    QString ayuda_;
    bool muestraAyuda_ = false;
    bool reaccionaRaton_ = false;
    bool ratonDentro_ = false;
};

// A caption as it is drawn in a face: at its own font when it fits; else
// on two lines where it breaks (after a full stop, or before a capital that
// follows a small letter); else at the largest smaller font that fits.
// Measured by the painter that draws it, so it holds at any scale.
struct TituloCompuesto {
    QFont fuente;
    QString texto;  // with a line break where it was split
    QRectF medida;  // the painter's bounding rectangle of the text
};
TituloCompuesto ComponerTitulo(QPainter& p, const QRect& cara, const QString& titulo,
                               const QFont& fuente, int banderas);

} // namespace teclavia
