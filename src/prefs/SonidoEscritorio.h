// The desktop's sound output, made once by main.cpp for the main window.
#pragma once

#include "common/Pitido.h"

#include <memory>

namespace teclavia {

std::unique_ptr<SalidaSonido> CrearSalidaSonidoEscritorio();

} // namespace teclavia
