#include "users/FicheroUsuarios.h"

#include "common/Texto1252.h"
#include "users/ErrorFichero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#ifndef TECLAVIA_CLAVE_ADMINISTRADOR
#error "TECLAVIA_CLAVE_ADMINISTRADOR comes from the build"
#endif

namespace teclavia {
namespace {

constexpr mode_t kSoloPropietario = S_IRUSR | S_IWUSR;

[[noreturn]] void FalloSistema(int numero)
{
    throw ErrorFichero(QString::fromLocal8Bit(std::strerror(numero)));
}

QByteArray Nativa(const QString& ruta)
{
    return QFile::encodeName(ruta);
}

// A file descriptor that closes itself; close() reports a failed close.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor&& otro) noexcept : fd_(std::exchange(otro.fd_, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    void close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            FalloSistema(errno);
    }

private:
    int fd_;
};

Descriptor AbrirLectura(const QString& ruta)
{
    const int fd = ::open(Nativa(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        FalloSistema(errno);
    return Descriptor(fd);
}

// Reads up to n bytes, as many as the file still holds.
qint64 LeerTodo(int fd, void* destino, qint64 n)
{
    auto* p = static_cast<char*>(destino);
    qint64 total = 0;
    while (total < n) {
        const ssize_t r = ::read(fd, p + total, size_t(n - total));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            FalloSistema(errno);
        if (r == 0)
            break;
        total += r;
    }
    return total;
}

// Writes n bytes; returns how many went out before the system refused more.
qint64 EscribirTodo(int fd, const void* origen, qint64 n, int* error)
{
    const auto* p = static_cast<const char*>(origen);
    qint64 total = 0;
    while (total < n) {
        const ssize_t r = ::write(fd, p + total, size_t(n - total));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            *error = r < 0 ? errno : ENOSPC;
            break;
        }
        total += r;
    }
    return total;
}

void EscribirEntero(int fd, const void* origen, qint64 n)
{
    int error = 0;
    if (FalloInyectado("usuarios: escribir"))
        FalloSistema(ENOSPC);
    if (EscribirTodo(fd, origen, n, &error) != n)
        FalloSistema(error);
}

// A fresh file readable and writable by the owner only. An old file or a
// link of that name goes first, so nothing else is ever written through.
Descriptor CrearSoloPropietario(const QString& ruta)
{
    if (FalloInyectado("usuarios: crear"))
        FalloSistema(EACCES);
    const QByteArray nativa = Nativa(ruta);
    if (::unlink(nativa.constData()) != 0 && errno != ENOENT)
        FalloSistema(errno);
    const int fd = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kSoloPropietario);
    if (fd < 0)
        FalloSistema(errno);
    Descriptor d(fd);
    if (::fchmod(fd, kSoloPropietario) != 0) // whatever the umask left
        FalloSistema(errno);
    return d;
}

void SincronizarDirectorio(const QString& ruta)
{
    const int fd = ::open(Nativa(QFileInfo(ruta).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames in one step; the system's error number, 0 on success.
int Renombrar(const QString& temporal, const QString& ruta)
{
    if (FalloInyectado("usuarios: borrar"))
        return EPERM;
    if (FalloInyectado("usuarios: renombrar"))
        return EIO;
    if (std::rename(Nativa(temporal).constData(), Nativa(ruta).constData()) != 0)
        return errno;
    SincronizarDirectorio(ruta);
    return 0;
}

// Puts the temporary file in place of the users file. A failure that kept
// the old file from being taken away is told apart from the others, as the
// users know the two messages.
ResultadoReescritura Sustituir(const QString& temporal, const QString& ruta)
{
    const int error = Renombrar(temporal, ruta);
    if (error == 0)
        return ResultadoReescritura::Hecha;
    ::unlink(Nativa(temporal).constData());
    switch (error) {
    case EPERM: case EACCES: case EBUSY: case EISDIR: case EROFS: case ETXTBSY:
    case ENOTEMPTY: case EEXIST:
        return ResultadoReescritura::ErrorBorrando;
    default:
        return ResultadoReescritura::ErrorRenombrando;
    }
}

// Writes the bytes to ruta + ".tmp", synced to disk, and puts it in place.
void EscribirYSustituir(const QString& ruta, const QByteArray& contenido)
{
    const QString temporal = ruta + QStringLiteral(".tmp");
    try {
        Descriptor d = CrearSoloPropietario(temporal);
        EscribirEntero(d.fd(), contenido.constData(), contenido.size());
        if (::fsync(d.fd()) != 0)
            FalloSistema(errno);
        d.close();
        if (const int error = Renombrar(temporal, ruta))
            FalloSistema(error);
    } catch (...) {
        ::unlink(Nativa(temporal).constData());
        throw;
    }
}

// Copies the file record by record through 'cambiar', which answers
// whether the record stays and may change it; 'hayQueSustituir' looks at
// the counts before anything is put in place.
ResultadoReescritura Reescribir(const QString& ruta,
                                const std::function<bool(RegistroUsuario&, bool*)>& cambiar,
                                const std::function<bool(int quedan, int cambiados)>& hayQueSustituir)
{
    const QString temporal = ruta + QStringLiteral(".tmp");
    int quedan = 0, cambiados = 0;
    try {
        Descriptor origen = AbrirLectura(ruta);
        Descriptor destino = CrearSoloPropietario(temporal);
        RegistroUsuario r;
        while (LeerTodo(origen.fd(), &r, kTamanoRegistroUsuario) == kTamanoRegistroUsuario) {
            bool cambiado = false;
            if (!cambiar(r, &cambiado))
                continue;
            EscribirEntero(destino.fd(), &r, kTamanoRegistroUsuario);
            ++quedan;
            cambiados += cambiado ? 1 : 0;
        }
        origen.close();
        if (::fsync(destino.fd()) != 0)
            FalloSistema(errno);
        destino.close();
    } catch (...) {
        ::unlink(Nativa(temporal).constData());
        throw;
    }
    if (!hayQueSustituir(quedan, cambiados)) {
        ::unlink(Nativa(temporal).constData());
        return ResultadoReescritura::SinEfecto;
    }
    return Sustituir(temporal, ruta);
}

QByteArray Rellenar(QByteArray texto, qsizetype ancho)
{
    return texto + QByteArray(std::max<qsizetype>(0, ancho - texto.size()), ' ');
}

} // namespace

QByteArray RegistroUsuario::NombreUsuario() const
{
    return QByteArray(Nombre, std::min<int>(LongitudNombre, 20));
}

QByteArray RegistroUsuario::ClaveUsuario() const
{
    return QByteArray(Clave, std::min<int>(LongitudClave, 20));
}

void RegistroUsuario::PonerClave(const QByteArray& clave)
{
    const QByteArray c = clave.left(20);
    std::memset(Clave, 0, sizeof Clave);
    std::memcpy(Clave, c.constData(), size_t(c.size()));
    LongitudClave = std::uint8_t(c.size());
}

RegistroUsuario NuevoRegistro(const QByteArray& nombre, const QByteArray& clave, bool administrador)
{
    RegistroUsuario r;
    std::memset(&r, 0, sizeof r);
    const QByteArray n = nombre.left(20);
    std::memcpy(r.Nombre, n.constData(), size_t(n.size()));
    r.LongitudNombre = std::uint8_t(n.size());
    r.PonerClave(clave);
    r.Administrador = administrador ? 1 : 0;
    return r;
}

RegistroUsuario AdministradorPorDefecto()
{
    return NuevoRegistro("tornasolmegav",
                         A1252(QString::fromUtf8(TECLAVIA_CLAVE_ADMINISTRADOR)), true);
}

std::optional<RegistroUsuario> BuscarRegistro(const QString& ruta,
                                              const std::function<bool(const RegistroUsuario&)>& prueba)
{
    Descriptor d = AbrirLectura(ruta);
    RegistroUsuario r;
    std::optional<RegistroUsuario> hallado;
    while (LeerTodo(d.fd(), &r, kTamanoRegistroUsuario) == kTamanoRegistroUsuario) {
        if (prueba(r)) {
            hallado = r;
            break;
        }
    }
    d.close();
    return hallado;
}

bool ExisteUsuario(const QString& ruta, const QByteArray& nombre)
{
    return BuscarRegistro(ruta, [&](const RegistroUsuario& r) { return r.NombreUsuario() == nombre; })
        .has_value();
}

bool ClaveCorrecta(const QString& ruta, const QByteArray& nombre, const QByteArray& clave)
{
    return BuscarRegistro(ruta, [&](const RegistroUsuario& r) {
               return r.NombreUsuario() == nombre && r.ClaveUsuario() == clave;
           }).has_value();
}

bool EsClaveAdministrador(const QString& ruta, const QByteArray& clave)
{
    return BuscarRegistro(ruta, [&](const RegistroUsuario& r) {
               return r.EsAdministrador() && r.ClaveUsuario() == clave;
           }).has_value();
}

bool EsAdministrador(const QString& ruta, const QByteArray& nombre)
{
    return BuscarRegistro(ruta, [&](const RegistroUsuario& r) {
               return r.EsAdministrador() && r.NombreUsuario() == nombre;
           }).has_value();
}

void CrearFicheroUsuarios(const QString& ruta)
{
    const RegistroUsuario administrador = AdministradorPorDefecto();
    EscribirYSustituir(ruta, QByteArray(reinterpret_cast<const char*>(&administrador),
                                        kTamanoRegistroUsuario));
}

bool AnadirRegistro(const QString& ruta, const RegistroUsuario& registro)
{
    const int fd = ::open(Nativa(ruta).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        FalloSistema(errno);
    Descriptor d(fd);
    struct stat datos {};
    if (::fstat(fd, &datos) != 0)
        FalloSistema(errno);
    // After the last full record: a partial one left by an interrupted write
    // is ignored by every reader and would otherwise swallow this one.
    const off_t final = off_t(datos.st_size / kTamanoRegistroUsuario * kTamanoRegistroUsuario);
    if (::lseek(fd, final, SEEK_SET) < 0)
        FalloSistema(errno);
    int error = 0;
    const qint64 escritos = FalloInyectado("usuarios: escribir")
                                ? 0
                                : EscribirTodo(fd, &registro, kTamanoRegistroUsuario, &error);
    const bool entero = escritos == kTamanoRegistroUsuario && ::fsync(fd) == 0;
    if (!entero && ::ftruncate(fd, std::max(final, off_t(datos.st_size))) != 0)
        FalloSistema(errno);
    d.close();
    return entero;
}

ResultadoReescritura BorrarUsuario(const QString& ruta, const QByteArray& nombre)
{
    return Reescribir(
        ruta, [&](RegistroUsuario& r, bool*) { return r.NombreUsuario() != nombre; },
        [](int quedan, int) { return quedan > 0; });
}

ResultadoReescritura CambiarClave(const QString& ruta, const QByteArray& nombre,
                                  const QByteArray& claveNueva)
{
    return Reescribir(
        ruta,
        [&](RegistroUsuario& r, bool* cambiado) {
            if (r.NombreUsuario() == nombre) {
                r.PonerClave(claveNueva);
                *cambiado = true;
            }
            return true;
        },
        [](int, int cambiados) { return cambiados > 0; });
}

QByteArray CabeceraListado()
{
    return Rellenar("Usuario", 21) + Rellenar("Clave", 20) + QByteArray("\xBF" "Administrador?");
}

QByteArray LineaListado(const RegistroUsuario& registro)
{
    return Rellenar(registro.NombreUsuario(), 21) + Rellenar(registro.ClaveUsuario(), 21) +
           (registro.EsAdministrador() ? QByteArray("Si") : QByteArray("No"));
}

void EscribirListadoUsuarios(const QString& rutaUsuarios, const QString& rutaListado)
{
    Descriptor usuarios = AbrirLectura(rutaUsuarios);
    QByteArray texto = CabeceraListado() + "\r\n" + QByteArray(56, '=') + "\r\n";
    RegistroUsuario r;
    while (LeerTodo(usuarios.fd(), &r, kTamanoRegistroUsuario) == kTamanoRegistroUsuario)
        texto += LineaListado(r) + "\r\n";
    usuarios.close();
    // The listing shows passwords: it is made afresh, for the owner only.
    Descriptor listado = CrearSoloPropietario(rutaListado);
    EscribirEntero(listado.fd(), texto.constData(), texto.size());
    listado.close();
}

QString RutaConfiguracionUsuario(const QString& instalacion, const QByteArray& nombre)
{
    // Without separators or "..", name + ".cfg" is one entry of the directory.
    if (nombre.isEmpty() || nombre.contains('/') || nombre.contains('\\') || nombre.contains('\0') ||
        nombre.contains(".."))
        return {};
    // Joined as plain text: QDir would take a name starting with ':' for a
    // resource path and leave the directory out.
    QString ruta = instalacion;
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    return ruta + Desde1252(nombre) + QStringLiteral(".cfg");
}

} // namespace teclavia
