// Where the program keeps its files. The installation directory holds the
// settings file and the users file; the program's own directory holds the
// sound files (an installed program finds them in its data directory) and
// receives the two listings, or the documents folder does when the
// program's directory is not the learner's to write.
#pragma once

#include <QString>
#include <QStringList>

namespace teclavia {

// $XDG_DATA_HOME/Teclavia/ (~/.local/share/Teclavia/), with a trailing '/'.
QString DirectorioInstalacion();

// The directory of the running program's file, with a trailing '/'.
QString DirectorioPrograma();

// The installed data directory (share/teclavia) as seen from the directory
// the program was installed to, with a trailing '/': /usr/bin/ gives
// /usr/share/teclavia/.
QString DirectorioDatos(const QString& dirPrograma);

// The learner's documents folder, with a trailing '/'.
QString DirectorioDocumentos();

// Where a listing named 'nombre' goes: the program's directory when the
// program may write there, it is no installed system directory and the name
// there is no other user's link or file; else the documents folder (made
// when missing). Without a documents folder the program's directory is the
// answer, and the writer refuses what it must.
QString DirectorioListados(const QString& programa, const QString& documentos, const QString& nombre);

// Whether the program runs from an installed place (/usr/bin, /opt, ...),
// whose directories belong to the system, even when root may write them.
bool DirectorioDelSistema(const QString& programa);

// The program's file name with its extension replaced by ".cfg"
// (a name without extension gets ".cfg" appended): teclavia -> teclavia.cfg.
QString NombreFicheroConfiguracion(const QString& nombrePrograma);

} // namespace teclavia
