// The grid of the course: units of lessons of exercises. The catalogue, the
// progress record, the settings file and the listings are laid out on it.
// Plain constants, so the build-time catalogue generator shares them.
#pragma once

namespace teclavia {

constexpr int kUnidades = 7;
constexpr int kLecciones = 12;  // per unit
constexpr int kEjercicios = 15; // per lesson

} // namespace teclavia
