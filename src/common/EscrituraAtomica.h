// The one way the program writes a file: the bytes go to a fresh temporary
// file beside the target (a unique name, created exclusively, never through
// a link planted there), are synced to disk and the file is renamed over the
// target, and the directory is synced. The target's permission bits are
// kept; a link is followed to the file it names, which is the one replaced;
// a target the learner may not write is refused. Every failure throws
// ErrorFichero with a Spanish message, leaves the old file whole and no
// temporary file behind. Records added to the end of a file go through the
// one append path below, with the same syncing and the same promise.
#pragma once

#include "common/ErrorFichero.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace teclavia {

struct OpcionesEscritura {
    QString que;             // what is saved, for messages: "el progreso"
    QByteArray prefijoPasos; // names the test seam's steps: "crear" -> prefijo + "crear"
    InyectorFallos fallos;   // the test seam (ErrorFichero.h); empty: no step fails
    bool soloPropietario = false; // readable and writable by the owner only, always
    int modoNuevo = -1;           // permission bits of a file made anew; -1: 0666 less the umask
    // A name already taken (by anything, a link included) is left alone and
    // the write fails with EEXIST; the path is never followed as a link.
    bool sinSustituir = false;
    // Run on the temporary file once its bytes are written (the checksum seal).
    std::function<void(const QString& temporal)> sellar;
};

// Where the bytes go: buffered writes to the temporary file.
class SalidaFichero {
public:
    virtual ~SalidaFichero() = default;
    virtual void Escribir(const void* datos, qint64 n) = 0;
    void Escribir(const QByteArray& bytes) { Escribir(bytes.constData(), bytes.size()); }
};

void EscribirFicheroAtomico(const QString& ruta, const QByteArray& contenido, const OpcionesEscritura& opciones);

// The same, for contents made on the fly. Whatever 'producir' throws ends
// the write the same way as a failure: the old file stays, the temporary
// file goes, and the exception goes on to the caller.
void EscribirFicheroAtomico(const QString& ruta, const OpcionesEscritura& opciones,
                            const std::function<void(SalidaFichero&)>& producir);

// Adds the bytes to an existing file, in place, after its last whole unit
// of 'unidad' bytes (a partial unit left by an interrupted write is written
// over), then syncs the file and its directory. On failure the file is cut
// back to its old length and ErrorFichero says "No se ha podido añadir
// <que> a <ruta>: ..."; its step is Escribir when the bytes could not be
// written or synced. The file keeps its owner and permission bits.
void AnadirAFichero(const QString& ruta, const QByteArray& contenido, const OpcionesEscritura& opciones,
                    qint64 unidad = 1);

// The path as the system takes it.
QByteArray Nativa(const QString& ruta);

// Writes all n bytes to fd, going on after interruptions. Returns 0, or the
// system's error number when it refused more (ENOSPC when it took nothing).
int EscribirEntero(int fd, const void* datos, qint64 n);

// Why a path must not be written by this user: empty when it may be. A
// link someone else owns is never followed; a file someone else owns in a
// folder others may add names to (shared, or sticky as /tmp is) is not
// theirs to replace. The answer is the reason, in Spanish.
QString NombreAjeno(const QString& ruta);

// The file a path finally names, following links (up to 40); the path
// itself when it is no link. A link to nothing names the file it would be.
QString DestinoFinal(const QString& ruta);

// Creates the directory and its missing parents, each readable only by the
// owner (0700). Returns the system's error number, 0 when it exists now.
int CrearDirectorioPrivado(const QString& directorio);

// Syncs a directory, so a rename in it reaches the disk; errors are ignored.
void SincronizarDirectorio(const QString& directorio);

} // namespace teclavia
