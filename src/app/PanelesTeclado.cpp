/*
 * Builds one bevelled key panel for each entry of the keyboard table, under a given parent,
 * setting its bevel, font, caption and any symbol.
 */
#include "app/PanelesTeclado.h"

#include "app/DisposicionTeclado.h"
#include "common/Dialogo.h"
#include "common/PanelBiselado.h"

namespace teclavia {
namespace {

// Sized in pixels rather than points; it is underlined for the entries that ask for it.
QFont Fuente(int pixeles, bool subrayada)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(pixeles);
    f.setUnderline(subrayada);
    return f;
}

} // namespace

void CrearPanelesTeclado(QWidget* padre)
{
    for (const DefinicionTecla& d : TeclasDelTeclado()) {
        auto* t = Crear<PanelBiselado>(padre, d.nombre, d.rect);
        t->setAnchoBisel(2);
        // Any other font kind leaves the panel with the font it inherits.
        if (d.fuente == FuenteTecla::Grande)
            t->setFont(Fuente(12, false));
        else if (d.fuente == FuenteTecla::GrandeSubrayada)
            t->setFont(Fuente(12, true));
        t->setTitulo(QString::fromUtf8(d.titulo));
        if (d.simbolo != Simbolo::Ninguno) {
            // Only the four arrow symbols set this flag; every other symbol passes it off.
            const bool flecha = d.simbolo == Simbolo::FlechaArriba || d.simbolo == Simbolo::FlechaAbajo ||
                                d.simbolo == Simbolo::FlechaIzquierda || d.simbolo == Simbolo::FlechaDerecha;
            t->setSimbolo(d.simbolo, d.caja, QString::fromUtf8(d.caracteres), flecha);
        }
    }
}

} // namespace teclavia
