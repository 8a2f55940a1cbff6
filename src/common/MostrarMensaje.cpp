/*
 * Shows the program's three kinds of message box, or, when an observer is given, passes it the
 * text and shows nothing. Each box is modal over the active dialog or window and shows its text as
 * plain text.
 */
#include "common/MostrarMensaje.h"

#include "common/Mensajes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace teclavia {
namespace {

QWidget* Propietario()
{
    // An open modal dialog comes first, so the box stacks above it rather than behind it; when
    // both are null, the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString TituloAplicacion()
{
    return QStringLiteral("Teclavia");
}

} // namespace

void MostrarMensaje(const ObservadorMensajes& observador, const QString& t1, const QString& t2,
                    const QString& t3, const QString& t4, const QString& t5)
{
    QString texto = UnirMensaje(t1, t2, t3, t4, t5);
    // Any "\r" in the caller's texts also becomes a line break, and the observer receives the
    // converted text.
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (observador) {
        observador(texto);
        return;
    }
    QMessageBox caja(QMessageBox::NoIcon, TituloAplicacion(), texto, QMessageBox::Ok, Propietario());
    caja.setObjectName(QStringLiteral("MostrarMensaje"));
    caja.setTextFormat(Qt::PlainText);
    caja.exec();
}

void MostrarError(const ObservadorMensajes& observador, const QString& texto)
{
    QString t = texto;
    // "abc" becomes "abc.", while a text ending in punctuation is left as it is.
    if (!t.isEmpty() && t.back().isLetterOrNumber())
        t += QLatin1Char('.');
    if (observador) {
        observador(t);
        return;
    }
    QMessageBox caja(QMessageBox::Critical, TituloAplicacion(), t, QMessageBox::Ok, Propietario());
    caja.setObjectName(QStringLiteral("MostrarError"));
    caja.setTextFormat(Qt::PlainText);
    caja.exec();
}

bool PreguntarReintentar(const ObservadorMensajes& observador, const QString& texto)
{
    if (observador) {
        observador(texto);
        return false;
    }
    QMessageBox caja(QMessageBox::Critical, TituloAplicacion(), texto, QMessageBox::NoButton, Propietario());
    caja.setObjectName(QStringLiteral("PreguntarReintentar"));
    caja.setTextFormat(Qt::PlainText);
    QPushButton* reintentar = caja.addButton(QStringLiteral("&Reintentar"), QMessageBox::AcceptRole);
    QPushButton* cerrar = caja.addButton(QStringLiteral("&Cerrar"), QMessageBox::RejectRole);
    caja.setDefaultButton(reintentar);
    caja.setEscapeButton(cerrar);
    caja.exec();
    // Escape counts as Cerrar, so only the Reintentar button returns true.
    return caja.clickedButton() == reintentar;
}

} // namespace teclavia
