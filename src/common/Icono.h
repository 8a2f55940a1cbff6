// The program's icon, drawn in vectors: a yellow typewriter with a sheet of
// paper in it.
#pragma once

#include <QIcon>

namespace teclavia {
QIcon IconoPrograma();
}
