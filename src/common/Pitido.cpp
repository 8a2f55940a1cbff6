#include "common/Pitido.h"

#include <QApplication>

namespace teclavia {
namespace {

class SonidoEscritorio final : public SalidaSonido {
public:
    void Pitido() override { QApplication::beep(); }
    QString ReproducirHastaElFinal(const QString&) override { return {}; }
};

SalidaSonido* actual = nullptr;

} // namespace

SalidaSonido& Sonido()
{
    static SonidoEscritorio escritorio;
    return actual ? *actual : escritorio;
}

void EstablecerSalidaSonido(SalidaSonido* salida)
{
    actual = salida;
}

} // namespace teclavia
