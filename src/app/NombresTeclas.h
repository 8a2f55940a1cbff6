// The names a person gives the keys of the on-screen keyboard, for screen
// readers: "Ñ", "Bloq. Mayús", "Intro", "F6".
#pragma once

#include <QString>
#include <string_view>

namespace teclavia {

// The spoken name of a key panel, by its object name; empty for a panel
// that is not a key.
QString NombreHabladoTecla(std::string_view panel);

} // namespace teclavia
