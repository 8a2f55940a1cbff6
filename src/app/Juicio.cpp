/*
 * Compares a finished attempt with its text, formats the clock's caption and works out the typing
 * speed.
 */
#include "app/Juicio.h"

namespace teclavia {

Veredicto Juzgar(std::string_view escrito, std::string_view texto)
{
    Veredicto v;
    v.correcto = escrito == texto;
    // An empty text leaves the percentage at 0.
    if (texto.empty())
        return v;
    unsigned aciertos = 0;
    for (std::size_t i = 0; i < texto.size() && i < escrito.size(); ++i)
        if (escrito[i] == texto[i])
            ++aciertos;
    // Integer division rounds down: 2 of 3 positions right gives 200 / 3 = 66.
    v.porcentaje = aciertos * 100u / unsigned(texto.size());
    return v;
}

QByteArray TextoReloj(std::uint8_t horas, std::uint8_t minutos, std::uint8_t segundos)
{
    QByteArray t;
    if (horas > 0)
        t = QByteArray::number(horas) + ':';
    t += QByteArray::number(minutos).rightJustified(2, '0');
    t += ':';
    t += QByteArray::number(segundos).rightJustified(2, '0');
    return t;
}

std::optional<unsigned> PulsacionesPorMinuto(std::size_t caracteres, unsigned segundos)
{
    if (segundos == 0)
        return std::nullopt;
    // For example, 300 characters in 120 seconds give 150.
    return unsigned(caracteres * 60u / segundos);
}

} // namespace teclavia
