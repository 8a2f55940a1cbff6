/*
 * Carries out the program's file writes at the system-call level. A whole write buffers its bytes
 * into an exclusively created temporary file beside the target, then seals it, syncs it, sets its
 * mode and renames it into place. An append writes after the last whole unit and cuts the file
 * back on failure. Inside a write, each failing step throws the private Fallo, which the outer try
 * turns into an ErrorFichero after closing and deleting the temporary. The test seam is asked,
 * under the caller's prefix, before the create, write, seal and rename steps.
 */
#include "common/EscrituraAtomica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teclavia {

// Qt's file-name encoding, so non-ASCII paths reach open(), stat() and rename() in the form the
// system expects.
QByteArray Nativa(const QString& ruta)
{
    return QFile::encodeName(ruta);
}

// Loops because write() may take fewer bytes than asked; EINTR repeats the call, and a zero
// return, which would otherwise loop forever, is reported as ENOSPC.
int EscribirEntero(int fd, const void* datos, qint64 n)
{
    const auto* p = static_cast<const char*>(datos);
    while (n > 0) {
        const ssize_t r = ::write(fd, p, size_t(n));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : ENOSPC;
        p += r;
        n -= r;
    }
    return 0;
}

namespace {

// umask() can only be read by setting it, so it is set to 0 and put straight back; the value gives
// the default mode of a new file.
mode_t MascaraActual()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// The failure of one step: the whole message, with what was kept.
struct Fallo {
    int numero;
    ErrorFichero::Paso paso;
};

// Buffers up to 64 KiB and writes only full buffers, so producers that hand over many small pieces
// make few system calls; the tail stays buffered until the caller runs Vaciar.
class SalidaDescriptor final : public SalidaFichero {
public:
    SalidaDescriptor(int fd, const QByteArray& prefijo, const InyectorFallos& fallos)
        : fd_(fd), prefijo_(prefijo), fallos_(fallos)
    {
    }
    void Escribir(const void* datos, qint64 n) override
    {
        const auto* p = static_cast<const char*>(datos);
        while (n > 0) {
            // Copies as much as fits: with the buffer empty and 70000 bytes given, 65536 are
            // copied and flushed, then the last 4464 go in.
            const qint64 cabe = std::min<qint64>(n, kTamano - usados_);
            std::copy(p, p + cabe, buffer_ + usados_);
            usados_ += cabe;
            p += cabe;
            n -= cabe;
            if (usados_ == kTamano)
                Vaciar();
        }
    }
    void Vaciar()
    {
        if (usados_ == 0)
            return;
        // The seam is asked first, under the prefix plus "escribir", so a test can fail the write
        // without touching the disk.
        int numero = FalloInyectado(fallos_, prefijo_ + "escribir");
        if (numero == 0)
            numero = EscribirEntero(fd_, buffer_, usados_);
        if (numero != 0)
            throw Fallo{numero, ErrorFichero::Paso::Escribir};
        usados_ = 0;
    }

private:
    static constexpr qint64 kTamano = 65536;
    int fd_;
    QByteArray prefijo_;
    const InyectorFallos& fallos_;
    qint64 usados_ = 0;
    char buffer_[kTamano];
};

// A new file beside the target with a name nobody else uses.
int CrearTemporal(const QString& destino, QString* temporal)
{
    // Each try appends eight characters drawn from these 62 by the system random generator; O_EXCL
    // refuses an existing name and O_NOFOLLOW a link placed there.
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int intento = 0; intento < 100; ++intento) {
        QString nombre = destino + QStringLiteral(".tmp-");
        for (int i = 0; i < 8; ++i)
            nombre += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras - 1))]);
        const int fd = ::open(Nativa(nombre).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            *temporal = nombre;
            return fd;
        }
        // A taken name only means another try; any other error, a read-only directory for one,
        // ends the search with errno from open.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Whether anyone but the owner may add names to a directory: there a name
// may have been planted by another user.
bool Compartido(const QString& directorio)
{
    struct stat st {};
    if (::stat(Nativa(directorio).constData(), &st) != 0)
        return false;
    // Sticky bit, group write or other write: any of them lets someone else create entries, as
    // mode 01777 does for /tmp.
    return (st.st_mode & (S_ISVTX | S_IWGRP | S_IWOTH)) != 0;
}

// Gives the temporary file the target's name only if nothing has it, even
// when something took it a moment ago. Returns 0 or the error number.
int PonerSinSustituir(const QByteArray& temporal, const QByteArray& destino)
{
    // RENAME_NOREPLACE fails with EEXIST if the target appeared after the caller's earlier check.
    if (::renameat2(AT_FDCWD, temporal.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only EINVAL and ENOSYS mean this kind of rename is unsupported; other errors, EEXIST
    // included, go back to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename that way: link() refuses a taken name too.
    if (::link(temporal.constData(), destino.constData()) != 0)
        return errno;
    ::unlink(temporal.constData());
    return 0;
}

} // namespace

QString NombreAjeno(const QString& ruta)
{
    // Walks the chain of links with lstat, at most 40 hops; a path that cannot be examined, or a
    // link that cannot be read, gives no reason and leaves the error to the later open or rename.
    const uid_t yo = ::geteuid();
    QString actual = ruta;
    for (int i = 0; i < 40; ++i) {
        struct stat st {};
        if (::lstat(Nativa(actual).constData(), &st) != 0)
            return {};
        if (S_ISLNK(st.st_mode)) {
            // Every link along the chain must be this user's, not just the first one.
            if (st.st_uid != yo)
                return QStringLiteral("es un enlace de otro usuario, que no se sigue");
        } else {
            // The final file is refused only when its owner differs and its directory is shared;
            // in a private directory the access() check in EscribirFicheroAtomico decides.
            if (st.st_uid != yo && Compartido(QFileInfo(actual).absolutePath()))
                return QStringLiteral("el fichero es de otro usuario, en una carpeta compartida");
            return {};
        }
        char objetivo[4096];
        const ssize_t n = ::readlink(Nativa(actual).constData(), objetivo, sizeof objetivo - 1);
        if (n <= 0)
            return {};
        const QString apunta = QFile::decodeName(QByteArray(objetivo, n));
        // A relative target is resolved against the directory holding the link, as the kernel
        // does.
        actual = QDir::isAbsolutePath(apunta) ? apunta : QFileInfo(actual).absolutePath() + QLatin1Char('/') + apunta;
    }
    return {};
}

QString DestinoFinal(const QString& ruta)
{
    QString actual = ruta;
    for (int i = 0; i < 40; ++i) {
        struct stat st {};
        if (::lstat(Nativa(actual).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return actual;
        char objetivo[4096];
        const ssize_t n = ::readlink(Nativa(actual).constData(), objetivo, sizeof objetivo - 1);
        if (n <= 0)
            return actual;
        const QString apunta = QFile::decodeName(QByteArray(objetivo, n));
        actual = QDir::isAbsolutePath(apunta) ? apunta : QFileInfo(actual).absolutePath() + QLatin1Char('/') + apunta;
    }
    return actual;
}

int CrearDirectorioPrivado(const QString& directorio)
{
    // Made absolute and cleaned first, so the recursion climbs through real parents and stops at
    // the root, whose parent is itself.
    const QString limpio = QDir::cleanPath(QDir(directorio).absolutePath());
    struct stat st {};
    // stat follows links, so a link to a directory is accepted; anything else at the name gives
    // ENOTDIR.
    if (::stat(Nativa(limpio).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const QString padre = QFileInfo(limpio).absolutePath();
    if (padre != limpio)
        if (const int e = CrearDirectorioPrivado(padre))
            return e;
    // EEXIST is ignored because another process may create the directory between the stat and the
    // mkdir.
    if (::mkdir(Nativa(limpio).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

void SincronizarDirectorio(const QString& directorio)
{
    const int fd = ::open(Nativa(directorio).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void EscribirFicheroAtomico(const QString& ruta, const QByteArray& contenido, const OpcionesEscritura& opciones)
{
    EscribirFicheroAtomico(ruta, opciones, [&](SalidaFichero& s) { s.Escribir(contenido); });
}

void EscribirFicheroAtomico(const QString& ruta, const OpcionesEscritura& opciones,
                            const std::function<void(SalidaFichero&)>& producir)
{
    // A name that must stay free is taken as it is: a link there is taken.
    const QString destino = opciones.sinSustituir ? ruta : DestinoFinal(ruta);
    const QByteArray nativo = Nativa(destino);
    const QByteArray& pre = opciones.prefijoPasos;
    struct stat actual {};
    // With sinSustituir, lstat sees a link itself, so even a dangling link counts as taken;
    // otherwise stat follows it.
    const bool existe = (opciones.sinSustituir ? ::lstat(nativo.constData(), &actual)
                                               : ::stat(nativo.constData(), &actual)) == 0;
    // existe chooses the closing sentence of every message: the old file is kept, or none was
    // created.
    auto error = [&](int numero, ErrorFichero::Paso paso, const QString& razon = {}) {
        const QString conservado = existe ? QStringLiteral("El fichero anterior se conserva.")
                                          : QStringLiteral("No se ha creado el fichero.");
        return ErrorFichero(QStringLiteral("No se ha podido guardar %1 en %2: %3. %4")
                                .arg(opciones.que, QDir::toNativeSeparators(ruta),
                                     razon.isEmpty() ? RazonSistema(numero) : razon, conservado),
                            numero, paso);
    };
    if (existe && opciones.sinSustituir)
        throw error(EEXIST, ErrorFichero::Paso::Renombrar);
    // Another user's link or file is never written through or replaced,
    // even by root, whom the kernel's own protections let pass.
    // A file in place counts as one that could not be replaced.
    if (const QString ajeno = NombreAjeno(ruta); !ajeno.isEmpty())
        throw error(EPERM, existe ? ErrorFichero::Paso::Renombrar : ErrorFichero::Paso::Crear, ajeno);
    if (existe && !S_ISREG(actual.st_mode))
        throw error(S_ISDIR(actual.st_mode) ? EISDIR : EINVAL, ErrorFichero::Paso::Crear);
    // Owner-only comes first, then the existing file's bits, then modoNuevo, then 0666 less the
    // umask: 0644 under umask 022.
    const mode_t modo = opciones.soloPropietario ? mode_t(S_IRUSR | S_IWUSR)
                        : existe                ? mode_t(actual.st_mode & 07777)
                        : opciones.modoNuevo >= 0 ? mode_t(opciones.modoNuevo & 07777)
                                                : mode_t(0666 & ~MascaraActual());

    QString temporal;
    if (const int e = FalloInyectado(opciones.fallos, pre + "crear"))
        throw error(e, ErrorFichero::Paso::Crear);
    // The temporary is opened 0600 and gets its final mode only after the sync, so other users
    // never see a partial file.
    const int fd = CrearTemporal(destino, &temporal);
    if (fd < 0)
        throw error(errno, ErrorFichero::Paso::Crear);
    const QByteArray nativoTemporal = Nativa(temporal);
    // abierto is cleared before close(), so abandonar never closes the descriptor a second time,
    // even when close() fails.
    int abierto = fd;
    auto abandonar = [&] {
        if (abierto >= 0)
            ::close(abierto);
        abierto = -1;
        ::unlink(nativoTemporal.constData());
    };
    try {
        {
            SalidaDescriptor salida(fd, pre, opciones.fallos);
            producir(salida);
            // Escribir flushes only full buffers, so the tail is written here, before the buffer
            // goes out of scope.
            salida.Vaciar();
        }
        // sellar runs on the temporary by name, before fsync, so its changes are synced with the
        // rest; its ErrorFichero becomes a Sellar failure, EIO when it carries no number.
        if (opciones.sellar) {
            if (const int e = FalloInyectado(opciones.fallos, pre + "sellar"))
                throw Fallo{e, ErrorFichero::Paso::Sellar};
            try {
                opciones.sellar(temporal);
            } catch (const ErrorFichero& e) {
                throw Fallo{e.numero() ? e.numero() : EIO, ErrorFichero::Paso::Sellar};
            }
        }
        // Synced before the rename, so a crash cannot leave the target name on an empty or partial
        // file.
        if (::fsync(fd) != 0 || ::fchmod(fd, modo) != 0)
            throw Fallo{errno, ErrorFichero::Paso::Escribir};
        // Only root can hand the new file the old owner and group; a failure leaves the file as it
        // is, the (void)! discarding the result.
        if (existe && ::geteuid() == 0) // a file someone else owns stays theirs
            (void)!::fchown(fd, actual.st_uid, actual.st_gid);
        abierto = -1;
        if (::close(fd) != 0)
            throw Fallo{errno, ErrorFichero::Paso::Escribir};
    } catch (const Fallo& f) {
        abandonar();
        throw error(f.numero, f.paso);
    } catch (...) {
        abandonar();
        throw;
    }
    // access() judges by the real user ID; a refusal, like a failed rename, deletes the temporary
    // and throws with step Renombrar.
    int numero = 0;
    // A file the learner may not write is not replaced behind their back,
    // although the directory would allow the rename.
    if (existe && ::access(nativo.constData(), W_OK) != 0)
        numero = errno;
    if (numero == 0)
        numero = FalloInyectado(opciones.fallos, pre + "renombrar");
    // Without sinSustituir, rename() swaps the name in one step, so readers see the whole old file
    // or the whole new one.
    if (numero == 0 && opciones.sinSustituir)
        numero = PonerSinSustituir(nativoTemporal, nativo);
    else if (numero == 0 && std::rename(nativoTemporal.constData(), nativo.constData()) != 0)
        numero = errno;
    if (numero != 0) {
        ::unlink(nativoTemporal.constData());
        throw error(numero, ErrorFichero::Paso::Renombrar);
    }
    // Synced after the rename so the new directory entry survives a crash.
    SincronizarDirectorio(QFileInfo(destino).absolutePath());
}

void AnadirAFichero(const QString& ruta, const QByteArray& contenido, const OpcionesEscritura& opciones,
                    qint64 unidad)
{
    auto error = [&](int numero, ErrorFichero::Paso paso) {
        return ErrorFichero(QStringLiteral("No se ha podido añadir %1 a %2: %3. El fichero no se ha modificado.")
                                .arg(opciones.que, QDir::toNativeSeparators(ruta), RazonSistema(numero)),
                            numero, paso);
    };
    // No O_CREAT: the file must already exist, and its absence is reported with step Otro.
    const int fd = ::open(Nativa(ruta).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw error(errno, ErrorFichero::Paso::Otro);
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{fd};
    struct stat datos {};
    if (::fstat(fd, &datos) != 0)
        throw error(errno, ErrorFichero::Paso::Otro);
    // Rounds the size down to whole units: a 1030-byte file with unidad 512 gets the new bytes
    // from offset 1024, over the 6 stray bytes.
    const off_t final = off_t(datos.st_size / unidad * unidad);
    int numero = ::lseek(fd, final, SEEK_SET) < 0 ? errno : 0;
    if (numero == 0)
        numero = FalloInyectado(opciones.fallos, opciones.prefijoPasos + "escribir");
    if (numero == 0)
        numero = EscribirEntero(fd, contenido.constData(), contenido.size());
    if (numero == 0 && ::fsync(fd) != 0)
        numero = errno;
    if (numero != 0) {
        // Whatever went out is taken back: the file is as long as it was.
        if (::ftruncate(fd, datos.st_size) != 0)
            throw error(errno, ErrorFichero::Paso::Otro);
        throw error(numero, ErrorFichero::Paso::Escribir);
    }
    SincronizarDirectorio(QFileInfo(ruta).absolutePath());
}

} // namespace teclavia
