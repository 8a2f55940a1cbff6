/*
 * Turns a system error number into the short Spanish reason that the file-error messages put after
 * the path.
 */
#include "common/ErrorFichero.h"

#include <cerrno>
#include <cstring>

namespace teclavia {

QString RazonSistema(int numero)
{
    // Each phrase is spliced mid-sentence, so it starts in lower case with no full stop; paired
    // codes such as EACCES and EPERM read the same to the learner.
    switch (numero) {
    case EACCES: case EPERM: return QStringLiteral("permiso denegado");
    case ENOSPC: return QStringLiteral("no queda espacio en el disco");
    case EDQUOT: return QStringLiteral("se ha superado la cuota de disco");
    case EROFS: return QStringLiteral("el sistema de ficheros es de solo lectura");
    case ENOENT: return QStringLiteral("no existe el fichero o la carpeta");
    case ENOTDIR: return QStringLiteral("una parte de la ruta no es una carpeta");
    case EISDIR: return QStringLiteral("es una carpeta");
    case EFBIG: case EOVERFLOW: return QStringLiteral("el fichero es demasiado grande");
    case EIO: return QStringLiteral("error de entrada/salida");
    case ELOOP: return QStringLiteral("demasiados enlaces simbólicos");
    case ENAMETOOLONG: return QStringLiteral("el nombre es demasiado largo");
    case EBUSY: case ETXTBSY: return QStringLiteral("el fichero está en uso");
    case EEXIST: return QStringLiteral("el fichero ya existe");
    // EscribirFicheroAtomico raises EINVAL for a target that is neither a regular file nor a
    // directory, hence this wording.
    case EINVAL: return QStringLiteral("no es un fichero normal");
    case ENOTCONN: return QStringLiteral("la unidad no está conectada");
    case ESTALE: return QStringLiteral("el fichero de red ya no es válido");
    case ENOMEDIUM: return QStringLiteral("no hay ningún disco en la unidad");
    case ENXIO: case ENODEV: return QStringLiteral("el dispositivo no está disponible");
    case EAGAIN: return QStringLiteral("el fichero no responde");
    case ETIMEDOUT: return QStringLiteral("se ha agotado el tiempo de espera");
    // Codes without a Spanish phrase fall back on strerror's text, decoded from the local 8-bit
    // encoding, so it follows the system locale.
    default: return QString::fromLocal8Bit(std::strerror(numero));
    }
}

} // namespace teclavia
