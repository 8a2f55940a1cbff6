// Where the program keeps its files. The installation directory holds the
// settings file and the users file; the program's own directory holds the
// sound files and receives the two listings.
#pragma once

#include <QString>

namespace teclavia {

// $XDG_DATA_HOME/Teclavia/ (~/.local/share/Teclavia/), with a trailing '/'.
QString DirectorioInstalacion();

// The directory of the running program's file, with a trailing '/'.
QString DirectorioPrograma();

// The program's file name with its extension replaced by ".cfg"
// (a name without extension gets ".cfg" appended): teclavia -> teclavia.cfg.
QString NombreFicheroConfiguracion(const QString& nombrePrograma);

} // namespace teclavia
