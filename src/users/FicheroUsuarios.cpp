#include "users/FicheroUsuarios.h"

#include "common/Texto1252.h"
#include "common/EscrituraAtomica.h"
#include "common/ErrorFichero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <utility>

#ifndef TECLAVIA_CLAVE_ADMINISTRADOR
#error "TECLAVIA_CLAVE_ADMINISTRADOR comes from the build"
#endif

namespace teclavia {
namespace {

QString Nombre(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta);
}

[[noreturn]] void FalloLectura(const QString& ruta, int numero)
{
    throw ErrorFichero(QStringLiteral("No se ha podido leer el fichero de usuarios %1: %2. El fichero no se ha modificado.")
                           .arg(Nombre(ruta), RazonSistema(numero)),
                       numero);
}

// The users file read record by record through a large buffer, so a long
// file costs one pass and few system calls. Stops at the first short record.
class LectorRegistros {
public:
    explicit LectorRegistros(const QString& ruta) : ruta_(ruta)
    {
        fd_ = ::open(Nativa(ruta).constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            FalloLectura(ruta, errno);
    }
    ~LectorRegistros()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LectorRegistros(const LectorRegistros&) = delete;
    LectorRegistros& operator=(const LectorRegistros&) = delete;

    bool Siguiente(RegistroUsuario& r)
    {
        if (fin_ - inicio_ < kTamanoRegistroUsuario)
            Llenar();
        if (fin_ - inicio_ < kTamanoRegistroUsuario)
            return false;
        std::memcpy(&r, buffer_.get() + inicio_, sizeof r);
        inicio_ += kTamanoRegistroUsuario;
        return true;
    }

private:
    static constexpr qint64 kTamano = 1030 * 64; // whole records

    void Llenar()
    {
        std::memmove(buffer_.get(), buffer_.get() + inicio_, size_t(fin_ - inicio_));
        fin_ -= inicio_;
        inicio_ = 0;
        while (!agotado_ && fin_ < kTamano) {
            const ssize_t n = ::read(fd_, buffer_.get() + fin_, size_t(kTamano - fin_));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                FalloLectura(ruta_, errno);
            if (n == 0)
                agotado_ = true;
            fin_ += n;
        }
    }

    QString ruta_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(kTamano);
    qint64 inicio_ = 0, fin_ = 0;
    bool agotado_ = false;
};

OpcionesEscritura Opciones(const QString& que, const InyectorFallos& fallos)
{
    OpcionesEscritura o;
    o.que = que;
    o.prefijoPasos = "usuarios: ";
    o.fallos = fallos;
    o.soloPropietario = true; // the passwords are stored as typed
    return o;
}

// Thrown by a rewrite that turns out to change nothing: the writer then
// drops its temporary file and leaves the users file alone.
struct SinCambios {};

// Copies the file record by record through 'cambiar', which answers
// whether the record stays and may change it; 'hayQueSustituir' looks at
// the counts before anything is put in place. A failure that kept the old
// file from being replaced is told apart by its cause, as the users know
// the two messages.
ResultadoReescritura Reescribir(const QString& ruta,
                                const std::function<bool(RegistroUsuario&, bool*)>& cambiar,
                                const std::function<bool(int quedan, int cambiados)>& hayQueSustituir,
                                const InyectorFallos& fallos)
{
    try {
        EscribirFicheroAtomico(ruta, Opciones(QStringLiteral("los usuarios"), fallos), [&](SalidaFichero& salida) {
            int quedan = 0, cambiados = 0;
            LectorRegistros origen(ruta);
            RegistroUsuario r;
            while (origen.Siguiente(r)) {
                bool cambiado = false;
                if (!cambiar(r, &cambiado))
                    continue;
                salida.Escribir(&r, kTamanoRegistroUsuario);
                ++quedan;
                cambiados += cambiado ? 1 : 0;
            }
            if (!hayQueSustituir(quedan, cambiados))
                throw SinCambios{};
        });
    } catch (const SinCambios&) {
        return ResultadoReescritura::SinEfecto;
    } catch (const ErrorFichero& e) {
        if (e.paso() != ErrorFichero::Paso::Renombrar)
            throw;
        switch (e.numero()) {
        case EPERM: case EACCES: case EBUSY: case EISDIR: case EROFS: case ETXTBSY:
        case ENOTEMPTY: case EEXIST:
            return ResultadoReescritura::ErrorBorrando;
        default:
            return ResultadoReescritura::ErrorRenombrando;
        }
    }
    return ResultadoReescritura::Hecha;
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
    LectorRegistros lector(ruta);
    RegistroUsuario r;
    while (lector.Siguiente(r))
        if (prueba(r))
            return r;
    return std::nullopt;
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

void CrearFicheroUsuarios(const QString& ruta, const InyectorFallos& fallos)
{
    const RegistroUsuario administrador = AdministradorPorDefecto();
    EscribirFicheroAtomico(ruta, QByteArray(reinterpret_cast<const char*>(&administrador), kTamanoRegistroUsuario),
                           Opciones(QStringLiteral("los usuarios"), fallos));
}

bool FaltaFicheroUsuarios(const QString& ruta)
{
    // Only a definite "no such file": a link to nothing (a medium not
    // mounted) is a file that cannot be read, not one to create.
    struct stat datos {};
    if (::lstat(Nativa(ruta).constData(), &datos) != 0)
        return errno == ENOENT;
    if (S_ISLNK(datos.st_mode) && ::stat(Nativa(ruta).constData(), &datos) != 0)
        return false;
    return S_ISREG(datos.st_mode) && datos.st_size < kTamanoRegistroUsuario;
}

bool AnadirRegistro(const QString& ruta, const RegistroUsuario& registro, const InyectorFallos& fallos)
{
    // In place, after the last full record: a partial one left by an
    // interrupted write is ignored by every reader and would otherwise
    // swallow this one. The file keeps its owner and permissions.
    OpcionesEscritura opciones;
    opciones.que = QStringLiteral("el usuario");
    opciones.prefijoPasos = "usuarios: ";
    opciones.fallos = fallos;
    try {
        AnadirAFichero(ruta, QByteArray(reinterpret_cast<const char*>(&registro), kTamanoRegistroUsuario), opciones,
                       kTamanoRegistroUsuario);
    } catch (const ErrorFichero& e) {
        if (e.paso() != ErrorFichero::Paso::Escribir)
            throw;
        return false;
    }
    return true;
}

ResultadoReescritura BorrarUsuario(const QString& ruta, const QByteArray& nombre, const InyectorFallos& fallos)
{
    return Reescribir(
        ruta, [&](RegistroUsuario& r, bool*) { return r.NombreUsuario() != nombre; },
        [](int quedan, int) { return quedan > 0; }, fallos);
}

ResultadoReescritura CambiarClave(const QString& ruta, const QByteArray& nombre,
                                  const QByteArray& claveNueva, const InyectorFallos& fallos)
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
        [](int, int cambiados) { return cambiados > 0; }, fallos);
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

void EscribirListadoUsuarios(const QString& rutaUsuarios, const QString& rutaListado,
                             const InyectorFallos& fallos)
{
    QByteArray texto = CabeceraListado() + "\r\n" + QByteArray(56, '=') + "\r\n";
    {
        LectorRegistros usuarios(rutaUsuarios);
        RegistroUsuario r;
        while (usuarios.Siguiente(r))
            texto += LineaListado(r) + "\r\n";
    }
    // The listing shows passwords: it is for the owner only.
    EscribirFicheroAtomico(rutaListado, texto, Opciones(QStringLiteral("el listado de usuarios"), fallos));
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
