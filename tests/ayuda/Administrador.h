// The default administrator that a new or reset users file holds: its name
// is fixed, its password is the one this build was configured with
// (TECLAVIA_CLAVE_ADMINISTRADOR), handed to every test target by the
// helper library as CLAVE_ESPERADA, a string literal.
#pragma once

#ifndef CLAVE_ESPERADA
#error "CLAVE_ESPERADA comes from the build (tests/CMakeLists.txt)"
#endif

namespace pruebas {

inline constexpr char kAdministrador[] = "tornasolmegav";
inline constexpr char kClaveAdministrador[] = CLAVE_ESPERADA;

} // namespace pruebas
