// The program's panel: a rectangle with a raised or lowered bevel, an
// optional fill colour (none leaves the parent showing), an optional centred
// caption, an optional vector symbol in a picture box, and a tooltip that can
// be switched on and off. Key panels, the lesson bar, the clock and the
// lights are all panels.
#pragma once

#include "app/DisposicionTeclado.h"

#include <QColor>
#include <QWidget>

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

// The system's button-face colour.
QColor ColorCaraBoton();

} // namespace teclavia
