// Judging a finished attempt, the clock's caption and the typing speed.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string_view>

namespace teclavia {

struct Veredicto {
    bool correcto = false;
    unsigned porcentaje = 0; // positions typed right among the text's, x100 div length
};

// The typed text (at least as long as the exercise text) against the text.
Veredicto Juzgar(std::string_view escrito, std::string_view texto);

// "00:01", "12:05", "1:00:00".
QByteArray TextoReloj(std::uint8_t horas, std::uint8_t minutos, std::uint8_t segundos);

// Keystrokes per minute; nothing when no whole second has passed.
std::optional<unsigned> PulsacionesPorMinuto(std::size_t caracteres, unsigned segundos);

} // namespace teclavia
