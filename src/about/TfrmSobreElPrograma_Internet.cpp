/*
 * Builds the fixed-size about dialog: a bevelled panel with the program's image, name and version,
 * a prompt, a clickable web address, a contact line, and an OK button with a drawn check icon. The
 * constructor places every child at absolute coordinates through Crear and the local Etiqueta
 * helper, then centres the dialog on a screen. The web address is a plain label, not a link
 * widget. The dialog filters that label's mouse releases in eventFilter and passes a left click
 * inside it to lblPaginaWebClick. That method calls the injected opener and, only when the opener
 * returns false, reports the failure through the message observer.
 */
#include "about/TfrmSobreElPrograma_Internet.h"

#include "common/ImagenPantalla.h"
#include "common/PanelBiselado.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "common/Dialogo.h"

namespace teclavia {
namespace {

QPixmap Visto(const QColor& relleno, const QColor& borde, qreal densidad)
{
    constexpr int kLado = 18;
    QPixmap pm(QSize(kLado, kLado) * densidad);
    pm.setDevicePixelRatio(densidad);
    // QPixmap starts with undefined contents, and only the check is painted, so the rest must be
    // cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath visto;
    visto.moveTo(1.5, 9.5);
    visto.lineTo(4.5, 6.5);
    visto.lineTo(7.5, 10);
    visto.lineTo(14, 2.5);
    visto.lineTo(17, 5.5);
    visto.lineTo(7.5, 16);
    visto.closeSubpath();
    p.setPen(QPen(borde, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(relleno);
    p.drawPath(visto);
    return pm;
}

// A green check for the normal state and a grey one for the disabled state, each at ratios 1 and
// 2, so Qt can pick the image that matches the screen's density and the button's state.
QIcon IconoVisto()
{
    QIcon icono;
    for (qreal densidad : {1.0, 2.0}) {
        icono.addPixmap(Visto(QColor(0, 160, 0), QColor(0, 96, 0), densidad), QIcon::Normal);
        icono.addPixmap(Visto(QColor(192, 192, 192), QColor(128, 128, 128), densidad), QIcon::Disabled);
    }
    return icono;
}

// Every text label is black, centred horizontally, top-aligned and plain text. Its size is given
// in pixels, not points, so the text keeps to the fixed boxes below whatever the screen's DPI.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QRect& caja, int pixeles,
                 const QString& texto = {})
{
    auto* l = Crear<QLabel>(padre, nombre, caja, texto);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Plain text keeps the caller's version string literal, even if it holds markup-like
    // characters.
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(pixeles);
    l->setFont(f);
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(paleta);
    return l;
}

} // namespace

// The shown label, its accessible name and the opened URL all derive from this one string.
QString PaginaWeb()
{
    return QStringLiteral("www.teclavia.example");
}

TfrmSobreElPrograma_Internet::TfrmSobreElPrograma_Internet(QWidget* propietario, const QString& version,
                                                           AbridorEnlaces abrirEnlace, ObservadorMensajes mensajes)
    : QDialog(propietario), abrirEnlace_(std::move(abrirEnlace)), mensajes_(std::move(mensajes))
{
    PrepararDialogo(this, "frmSobreElPrograma_Internet", QStringLiteral("Sobre el programa..."));
    // The size matches the absolute layout: the panel ends at (302, 180) and the button at y 211,
    // inside 309 by 214.
    setFixedSize(309, 214);

    Panel1 = Crear<PanelBiselado>(this, "Panel1", QRect(8, 8, 294, 172));
    Panel1->setBiselExterior(Bisel::Hundido);
    Panel1->setBiselInterior(Bisel::Elevado);

    ProgramIcon = Crear<QLabel>(Panel1, "ProgramIcon", QRect(8, 8, 65, 57));
    ProgramIcon->setAccessibleName(QStringLiteral("Teclavia"));
    ProgramIcon->setScaledContents(true);
    // The image is loaded for this dialog's pixel ratio, then stretched into the 65x57 box by
    // setScaledContents.
    ProgramIcon->setPixmap(CargarImagenParaPantalla(QStringLiteral(":/sobre/programa.png"), devicePixelRatioF()));

    lblNombre = Etiqueta(Panel1, "lblNombre", QRect(83, 16, 199, 22), 17, QStringLiteral("Teclavia"));
    lblVersion = Etiqueta(Panel1, "lblVersion", QRect(83, 40, 199, 13), 12, version);
    lblTexto1 = Etiqueta(Panel1, "lblTexto1", QRect(8, 68, 274, 40), 15,
                         QStringLiteral("Para obtener otros programas de enseñanza visite la página:"));
    // The 40-pixel-high box leaves room for the prompt to wrap onto a second line at 15 pixels.
    lblTexto1->setWordWrap(true);

    lblPaginaWeb = Etiqueta(Panel1, "lblPaginaWeb", QRect(8, 108, 274, 18), 15, PaginaWeb());
    lblPaginaWeb->setWordWrap(true);
    QFont subrayada = lblPaginaWeb->font();
    subrayada.setUnderline(true);
    lblPaginaWeb->setFont(subrayada);
    QPalette enlace = lblPaginaWeb->palette();
    // The active highlight colour, underline and hand cursor make the label read as a link.
    enlace.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    lblPaginaWeb->setPalette(enlace);
    lblPaginaWeb->setCursor(Qt::PointingHandCursor);
    // The dialog receives this label's events first; see eventFilter.
    lblPaginaWeb->installEventFilter(this);

    // A screen reader passes over a dialog's labels of one or two words:
    // these say what they are.
    lblNombre->setAccessibleName(QStringLiteral("Nombre del programa: Teclavia"));
    // The visible version line is only the caller's string, so the accessible name adds what it
    // belongs to.
    lblVersion->setAccessibleName(version + QStringLiteral(" del programa"));
    lblPaginaWeb->setAccessibleName(QStringLiteral("Página web: ") + PaginaWeb());

    lblTexto2 = Etiqueta(Panel1, "lblTexto2", QRect(8, 127, 274, 18), 15,
                         QStringLiteral("O póngase en contacto en el teléfono:"));
    lblTexto2->setWordWrap(true);
    lblTelefono = Etiqueta(Panel1, "lblTelefono", QRect(8, 145, 274, 18), 15,
                           QStringLiteral("9 0 0   1 2 3   4 5 6"));
    lblTelefono->setWordWrap(true);

    OKButton = Crear<QPushButton>(this, "OKButton", QRect(111, 185, 77, 26), QStringLiteral("OK"));
    OKButton->setFont(FuentePrograma(12, true));
    OKButton->setIcon(IconoVisto());
    OKButton->setIconSize(QSize(18, 18));
    OKButton->setDefault(true); // Esc rejects the dialog: the button is the cancel one too
    // Clicking accepts the dialog, so exec in the caller returns Accepted.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Uses the owner's screen, or the primary screen when there is no owner; when no screen is
    // found, the window manager's placement stands.
    const QScreen* pantalla = propietario ? propietario->screen() : QGuiApplication::primaryScreen();
    if (pantalla)
        move(pantalla->availableGeometry().center() - rect().center());
}

// Acts on release rather than press, and only inside the label, so a press dragged off the label
// opens nothing. A handled click is consumed; every other event goes on to QDialog.
bool TfrmSobreElPrograma_Internet::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == lblPaginaWeb && evento->type() == QEvent::MouseButtonRelease) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        // position() is in the label's own coordinates, which matches lblPaginaWeb->rect().
        if (raton->button() == Qt::LeftButton && lblPaginaWeb->rect().contains(raton->position().toPoint())) {
            lblPaginaWebClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Public, so it can run without a mouse event. It adds the scheme to the host name, so the opener
// gets an absolute http address. A true result ends here; a false one produces a three-part
// message through mensajes_, which may be empty.
void TfrmSobreElPrograma_Internet::lblPaginaWebClick()
{
    if (abrirEnlace_(QUrl(QStringLiteral("http://") + PaginaWeb())))
        return;
    MostrarMensaje(mensajes_, "Error al abrir \"Internet Explorer\".", "No se encontró en su ubicación por defecto:",
                   "C:\\Archivos de programa\\Internet Explorer\\IEXPLORE.EXE");
}

} // namespace teclavia
