// Key handling: every key-down and key-up of the window presses or releases
// its panel, works out the key's text and hands it to a running exercise.
#include "app/TfrmTeclavia.h"

#include "app/Accesibilidad.h"
#include "app/EtiquetaTexto.h"
#include "common/Colores.h"
#include "common/PanelBiselado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <utility>

namespace teclavia {
namespace {

// A caption as read: "&&" is one "&".
QString SinDobleAmpersand(QString s)
{
    return s.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

void TfrmTeclavia::keyPressEvent(QKeyEvent* e)
{
    EntregarEvento(e, true);
}

void TfrmTeclavia::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return; // held keys repeat their press, not their release
    EntregarEvento(e, false);
}

void TfrmTeclavia::EntregarEvento(QKeyEvent* e, bool pulsada)
{
    e->accept();
    for (EventoVirtual v : traductor_.Traducir(*e, pulsada)) {
        std::uint16_t codigo = v.codigo;
        if (pulsada)
            TeclaPulsada(codigo, v.modificadores);
        else
            TeclaSoltada(codigo, v.modificadores);
    }
}

bool TfrmTeclavia::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(objeto);
    if (!widget || widget->window() != this || QApplication::activeModalWidget())
        return false;
    auto* e = static_cast<QKeyEvent*>(evento);
    auto entregar = [&] {
        if (tipo == QEvent::KeyPress)
            EntregarEvento(e, true);
        else if (!e->isAutoRepeat())
            EntregarEvento(e, false);
        return true;
    };
    if (widget == MainMenu1 && practica_.EjercicioEnCurso() && !QApplication::activePopupWidget()) {
        // The menu bar took the keyboard (a lone Alt tap): during an exercise
        // the key is the learner's, so space never opens a menu.
        RecuperarTeclado();
        if (tipo == QEvent::ShortcutOverride)
            return false;
        return entregar();
    }
    const bool altDerecho = TraductorTeclas::EsAltDerecho(*e);
    if (tipo == QEvent::ShortcutOverride) {
        // While AltGr is held (or it is the key itself) no menu shortcut or
        // mnemonic may take the key: it is a character of the Spanish keyboard.
        if (altDerecho || traductor_.altGrPulsada()) {
            e->accept();
            return true;
        }
        return false;
    }
    if (!altDerecho)
        return false;
    // The right Alt goes straight to the key handlers, so the menu bar never
    // sees a lone Alt tap.
    return entregar();
}

void TfrmTeclavia::focusOutEvent(QFocusEvent* e)
{
    // A dialog, a menu or the menu bar has the keyboard now, and with it the
    // releases of the keys held down.
    SoltarTeclas();
    QMainWindow::focusOutEvent(e);
}

void TfrmTeclavia::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        SoltarTeclas();
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        // Back at the window (at start, after any dialog): a screen reader
        // hears where the learner is, once it has presented the window.
        QTimer::singleShot(0, this, &TfrmTeclavia::AnunciarLugar);
}

void TfrmTeclavia::AnunciarLugar()
{
    if (!isActiveWindow())
        return;
    if (!avisoPendiente_.isEmpty())
        Anunciar(this, std::exchange(avisoPendiente_, {}));
    else if (practica_.EjercicioEnCurso())
        EnfocarAccesible(lblTextoEscrito->texto().isEmpty() ? lblTextoOrigen : lblTextoEscrito);
    else
        Anunciar(this, SinDobleAmpersand(panelLecciones->titulo()));
}

void TfrmTeclavia::SoltarTeclas()
{
    traductor_.SoltarAltGr();
    for (std::uint16_t codigo = 0; codigo < pulsadas_.size(); ++codigo)
        if (pulsadas_.test(codigo)) {
            std::uint16_t k = codigo;
            TeclaSoltada(k, 0);
        }
}

// After a menu closes the menu bar keeps the keyboard (Escape leaves it
// highlighted); the keys belong to the window.
void TfrmTeclavia::RecuperarTeclado()
{
    if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget() &&
        focusWidget() == MainMenu1)
        setFocus(Qt::OtherFocusReason);
}

void TfrmTeclavia::BajarTecla(PanelBiselado* panel)
{
    panel->setBiselExterior(Bisel::Hundido);
}

void TfrmTeclavia::SubirTecla(PanelBiselado* panel)
{
    panel->setBiselExterior(Bisel::Elevado);
}

void TfrmTeclavia::TeclaPulsada(std::uint16_t& Key, std::uint8_t Shift)
{
    if (Key < 256) {
        pulsadas_.set(Key);
        for (PanelBiselado* panel : panelesPorCodigo_[Key])
            if (panel)
                BajarTecla(panel);
    }

    const ResultadoPulsacion r = practica_.Pulsar(Key, Shift);
    if (r.cambioBloqMayus)
        PanelMayusculas->setColor(practica_.BloqMayusActivo() ? kVerdeLuz : QColor()); // lit or unlit
    if (r.clic)
        SonarTecla();
    if (r.reiniciado) {
        ReiniciarIntento();
        if (r.intentoContado)
            GuardarTrasIntento();
    }
    if (r.enEjercicio)
        PasoEjercicio(r, Key, Shift);
    if (ayudas_.teclaSiguiente && (r.enEjercicio || !marcadas_.empty()))
        MarcarTeclaSiguiente(); // after Backspace, Escape, a dead key or Caps Lock too
}

void TfrmTeclavia::TeclaSoltada(std::uint16_t& Key, std::uint8_t)
{
    if (Key < 256) {
        pulsadas_.reset(Key);
        for (PanelBiselado* panel : panelesPorCodigo_[Key])
            if (panel)
                SubirTecla(panel);
    }
}

} // namespace teclavia
