// Fuzz target: any file where the settings file should be. Verifying and
// reading it must never crash, and must agree with an independent sum.
#include "ObjetivoFuzz.h"

#include "users/DatosConfiguracion.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace teclavia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    static QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(datos), qint64(largo));
    }
    bool esperado = false;
    if (largo >= 12 && std::memcmp(datos + largo - 12, "\x1A" "ChkMURV", 8) == 0) {
        std::uint32_t suma = 0;
        for (std::size_t i = 0; i < largo - 12; ++i)
            suma += datos[i];
        const std::uint32_t guardada = std::uint32_t(datos[largo - 4]) | std::uint32_t(datos[largo - 3]) << 8 |
                                       std::uint32_t(datos[largo - 2]) << 16 | std::uint32_t(datos[largo - 1]) << 24;
        esperado = suma == guardada;
    }
    const bool valido = VerificarFichero(ruta);
    if (valido != esperado)
        std::abort();
    if (valido) {
        DatosConfiguracion d{};
        const qint64 leidos = LeerConfiguracion(ruta, d);
        if (leidos != qint64(std::min<std::size_t>(largo, sizeof d)))
            std::abort();
        // Sealing again keeps a valid file of the same length.
        SellarFichero(ruta);
        if (!VerificarFichero(ruta) || QFile(ruta).size() != qint64(largo))
            std::abort();
    }
    return 0;
}
