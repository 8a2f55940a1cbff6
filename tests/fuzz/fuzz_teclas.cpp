// Fuzz target: the key handling step. Each pair of input bytes is a key
// (an index into the keys a learner can press) and a shift state; the keys
// go through the key table and into the typed-text label as the run does,
// Backspace included. The label's line layout, built piece by piece, must
// equal the layout of the whole text set at once, and the text must stay
// what the keys typed.
#include "ObjetivoFuzz.h"

#include "app/EtiquetaTexto.h"
#include "app/TablaTeclas.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>

using namespace teclavia;

namespace {
constexpr std::uint16_t kCodigos[] = {
    'A', 'E', 'I', 'O', 'U', 'Y', 'N', 'T', 'Q', 'Z', '0', '1', '2', '3', '6', '9', vk::Space, vk::Back,
    vk::Return, vk::Shift, vk::Control, vk::Menu, vk::Capital, vk::Escape, vk::Oem1, vk::OemPlus,
    vk::OemComma, vk::OemMinus, vk::OemPeriod, vk::Oem2, vk::Oem3, vk::Oem4, vk::Oem5, vk::Oem6, vk::Oem7,
    vk::Oem102, vk::Tab, 37, 255};
QApplication* app = nullptr;
EtiquetaTexto* incremental = nullptr;
EtiquetaTexto* completa = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(*argc, *argv);
    incremental = new EtiquetaTexto;
    completa = new EtiquetaTexto;
    incremental->resize(120, 4000);
    completa->resize(120, 4000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    bool bloq = false;
    char acento = 0;
    QByteArray modelo;
    incremental->setTexto({});
    for (std::size_t i = 0; i + 1 < largo; i += 2) {
        const std::uint16_t codigo = kCodigos[datos[i] % std::size(kCodigos)];
        const std::uint8_t mods = datos[i + 1] & 7;
        const ResultadoTecla r = CalcularTecla(codigo, mods, bloq, acento);
        if (r.texto.size() > 2)
            std::abort();
        if (r.acentoPendiente != 0 && r.acentoPendiente != kAcentoGrave && r.acentoPendiente != kCircunflejo &&
            r.acentoPendiente != kAcentoAgudo && r.acentoPendiente != kDieresis)
            std::abort();
        bloq = r.bloqMayus;
        acento = r.acentoPendiente;
        if (r.texto == "\b") {
            incremental->QuitarUltimo();
            modelo.chop(1);
        } else {
            incremental->Anadir(QByteArray::fromStdString(r.texto));
            modelo += QByteArray::fromStdString(r.texto);
        }
    }
    if (incremental->texto() != modelo)
        std::abort();
    completa->setTexto(modelo);
    if (completa->numeroLineas() != incremental->numeroLineas())
        std::abort();
    for (int l = 0; l < completa->numeroLineas(); ++l)
        if (completa->linea(l) != incremental->linea(l))
            std::abort();
    return 0;
}
