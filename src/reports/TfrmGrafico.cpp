/*
 * Fills the screen's work area with a maximised dialog and sizes the picture label and Ok button
 * from the dialog's own size. It creates a white image at the screen's pixel density and paints a
 * precomputed Grafico onto it. The caller must go in order: PrepararGrafico, then Medidas, which
 * reads the label size it set, then Dibujar.
 */
#include "reports/TfrmGrafico.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "common/Dialogo.h"

namespace teclavia {

TfrmGrafico::TfrmGrafico(QWidget* propietario, int unidad) : QDialog(propietario)
{
    PrepararDialogo(this, "frmGrafico", QStringLiteral("Gráfico de la unidad Nº ") + QString::number(unidad));
    // The font is captured once, so Medidas and DibujarGrafico measure and draw with the same one.
    fuenteImagen_ = font();

    imgGrafico = new QLabel(this);
    imgGrafico->setObjectName(QStringLiteral("imgGrafico"));
    imgGrafico->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->resize(89, 25);
    btnOk->setDefault(true); // Esc rejects the dialog: the button is the cancel one too
    connect(btnOk, &QPushButton::clicked, this, &TfrmGrafico::btnOkClick);

    FormCreate();
}

void TfrmGrafico::FormCreate()
{
    Margen = 5;
    // The work area is what a maximised window covers; on a desktop with
    // panels the whole screen would put the button under them.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (pantalla)
        setGeometry(pantalla->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void TfrmGrafico::PrepararGrafico()
{
    const int alto = height(), ancho = width(), altoBoton = btnOk->height();
    // The label leaves three margins across and room for two button heights below. The max(1, …)
    // keeps it non-empty on a tiny window.
    imgGrafico->setGeometry(Margen, Margen, std::max(1, ancho - 3 * Margen),
                            std::max(1, alto - 3 * Margen - 2 * altoBoton));
    // The button is centred horizontally, one margin above the room left at the bottom.
    btnOk->move((ancho - btnOk->width()) / 2, alto - 2 * altoBoton - Margen);

    const qreal densidad = screen() ? screen()->devicePixelRatio() : 1.0;
    // The image is sized in device pixels and given the ratio, so painting works in logical
    // pixels. An 800×500 label at 2.0 becomes 1600×1000.
    Imagen = QImage(imgGrafico->size() * densidad, QImage::Format_RGB32);
    Imagen.setDevicePixelRatio(densidad);
    Imagen.fill(Qt::white);
    imgGrafico->setPixmap(QPixmap::fromImage(Imagen));
}

MedidasGrafico TfrmGrafico::Medidas() const
{
    const QFontMetrics fm(fuenteImagen_);
    return {imgGrafico->width(), imgGrafico->height(), fm.height(),
            fm.horizontalAdvance(QStringLiteral("Lecciones")), Margen};
}

void DibujarGrafico(QImage& imagen, const Grafico& grafico, const QFont& fuente)
{
    const QFontMetrics fm(fuente);
    QPainter p(&imagen);
    p.setFont(fuente);
    for (const TrazoGrafico& t : grafico.trazos) {
        if (t.tipo == TrazoGrafico::Tipo::Relleno) {
            p.fillRect(t.caja, t.color);
            continue;
        }
        // The texts are bytes of Latin-1 digits and words.
        const QString texto = QString::fromLatin1(t.texto);
        // Each text cell is as wide as the text and as tall as the font. It is painted white
        // first, so a count over the axis or a bar stays readable.
        const QRect celda(t.caja.topLeft(), QSize(fm.horizontalAdvance(texto), fm.height()));
        p.fillRect(celda, Qt::white);
        p.setPen(t.color);
        p.drawText(celda, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
    }
}

void TfrmGrafico::PonerTextoAlternativo(const QString& texto)
{
    imgGrafico->setAccessibleName(QStringLiteral("Gráfico de intentos por ejercicio"));
    imgGrafico->setAccessibleDescription(texto);
    // Set on the dialog as well as on the picture label.
    setAccessibleDescription(texto); // said when the dialog opens
}

void TfrmGrafico::Dibujar(const Grafico& grafico)
{
    DibujarGrafico(Imagen, grafico, fuenteImagen_);
    imgGrafico->setPixmap(QPixmap::fromImage(Imagen));
}

} // namespace teclavia
