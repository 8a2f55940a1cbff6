#include "users/FicheroConfiguracion.h"

#include "common/EscrituraAtomica.h"
#include "common/ErrorFichero.h"
#include "users/TCheckSum.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace teclavia {
namespace {

[[noreturn]] void FalloCopia(const QString& ruta, int numero)
{
    throw ErrorFichero(QStringLiteral("No se ha podido guardar una copia de %1: %2.")
                           .arg(QDir::toNativeSeparators(ruta), RazonSistema(numero)),
                       numero);
}

// A backup's name: the file's name, the date and time it was made, and its
// number in the sequence of backups (older versions of the program wrote
// none, and a counter within the second instead).
QRegularExpression PatronCopias(const QString& nombre)
{
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(nombre) +
                              QStringLiteral("\\.(\\d{8}-\\d{6})(?:-(\\d{1,9}))?(?:\\.(\\d{1,18}))?\\.bak$"));
}

// An open that an interrupting signal does not turn into a failure.
int AbrirLectura(const QByteArray& nativa)
{
    for (;;) {
        const int fd = ::open(nativa.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

[[noreturn]] void FalloLectura(int numero)
{
    throw ErrorFichero(RazonSistema(numero), numero);
}

// Reads exactly n bytes at 'desde'; a file that ends sooner changed under
// us, and counts as a read failure.
void LeerEn(int fd, char* destino, qint64 n, qint64 desde)
{
    qint64 hecho = 0;
    while (hecho < n) {
        const ssize_t r = ::pread(fd, destino + hecho, size_t(n - hecho), off_t(desde + hecho));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            FalloLectura(r < 0 ? errno : EIO);
        hecho += r;
    }
}

} // namespace

LecturaConfiguracion LeerConfiguracionGuardada(const QString& ruta)
{
    LecturaConfiguracion l;
    const QByteArray nativa = Nativa(ruta);
    struct stat st {};
    if (::lstat(nativa.constData(), &st) != 0) {
        if (errno != ENOENT)
            FalloLectura(errno);
        l.falta = true;
        return l;
    }
    const int fd = AbrirLectura(nativa);
    if (fd < 0)
        FalloLectura(errno); // ENOENT here: a link to nothing, or a medium gone
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{fd};
    if (::fstat(fd, &st) != 0)
        FalloLectura(errno);
    if (S_ISDIR(st.st_mode))
        FalloLectura(EISDIR);
    if (!S_ISREG(st.st_mode))
        FalloLectura(EINVAL);
    if (st.st_size > std::numeric_limits<std::int32_t>::max())
        FalloLectura(EFBIG);
    const qint64 largo = st.st_size;
    constexpr qint64 kCola = 12;
    char cola[kCola];
    if (largo >= kCola) {
        LeerEn(fd, cola, kCola, largo - kCola);
        l.sellado = std::equal(cola, cola + 8, TCheckSum::kFirma);
    }
    if (!l.sellado)
        return l;
    const qint64 datos = largo - kCola;
    std::uint32_t suma = 0;
    std::vector<char> trozo(TCheckSum::kTamanoBuffer);
    for (qint64 pos = 0; pos < datos;) {
        const qint64 n = std::min<qint64>(qint64(trozo.size()), datos - pos);
        LeerEn(fd, trozo.data(), n, pos);
        suma = TCheckSum::AddBytes(reinterpret_cast<const unsigned char*>(trozo.data()), suma, std::uint16_t(n));
        pos += n;
    }
    const auto* c = reinterpret_cast<const unsigned char*>(cola + 8);
    const std::uint32_t guardada = std::uint32_t(c[0]) | std::uint32_t(c[1]) << 8 | std::uint32_t(c[2]) << 16 |
                                   std::uint32_t(c[3]) << 24;
    l.sellado = guardada == suma;
    if (!l.sellado)
        return l;
    l.leidos = std::min<qint64>(datos, qint64(sizeof l.datos));
    LeerEn(fd, reinterpret_cast<char*>(&l.datos), l.leidos, 0);
    return l;
}

QString RutaSesionAparte(const QString& ruta)
{
    return ruta + QStringLiteral(".sesion-") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

void CrearDirectorioDe(const QString& ruta)
{
    CrearDirectorioPrivado(QFileInfo(ruta).absolutePath());
}

void EscribirConfiguracion(const QString& ruta, const DatosConfiguracion& datos, const InyectorFallos& fallos)
{
    OpcionesEscritura opciones;
    opciones.que = QStringLiteral("el progreso");
    opciones.fallos = fallos;
    opciones.sellar = [](const QString& temporal) { SellarFichero(temporal); };
    EscribirFicheroAtomico(ruta, QByteArray(reinterpret_cast<const char*>(&datos), sizeof datos), opciones);
}

qint64 LeerConfiguracion(const QString& ruta, DatosConfiguracion& datos)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorFichero(f.errorString());
    const qint64 leidos = f.read(reinterpret_cast<char*>(&datos), sizeof datos);
    if (leidos < 0)
        throw ErrorFichero(f.errorString());
    return leidos;
}

namespace {

struct Copia {
    qint64 numero;    // 0: made by an older version, before every numbered one
    QString fecha;    // orders those older ones among themselves
    int contador;
    QString ruta;
};

// The backups of that file, oldest first: by their number, never by the
// date in their names, which follows the clock wherever it was set.
std::vector<Copia> BuscarCopias(const QString& ruta)
{
    const QFileInfo info(ruta);
    const QRegularExpression patron = PatronCopias(info.fileName());
    std::vector<Copia> copias;
    for (const QString& f : QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto m = patron.match(f);
        if (m.hasMatch())
            copias.push_back({m.captured(3).toLongLong(), m.captured(1), m.captured(2).toInt(),
                              info.path() + QLatin1Char('/') + f});
    }
    std::sort(copias.begin(), copias.end(), [](const Copia& a, const Copia& b) {
        return std::tie(a.numero, a.fecha, a.contador, a.ruta) < std::tie(b.numero, b.fecha, b.contador, b.ruta);
    });
    return copias;
}

// One form of a path, however it was written ("//", a trailing "/", ".."),
// so the names of the backups compare as the same.
QString RutaNormal(const QString& ruta)
{
    return QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
}

} // namespace

QStringList CopiasDeSeguridad(const QString& ruta)
{
    QStringList rutas;
    for (const Copia& c : BuscarCopias(RutaNormal(ruta)))
        rutas << c.ruta;
    return rutas;
}

QString GuardarCopiaDeSeguridad(const QString& rutaDada, const InyectorFallos& fallos)
{
    const QString ruta = RutaNormal(rutaDada);
    const int origen = ::open(Nativa(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (origen < 0)
        FalloCopia(ruta, errno);
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{origen};
    struct stat st {};
    ::fstat(origen, &st);
    const QString base = ruta + QLatin1Char('.') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    OpcionesEscritura opciones;
    opciones.que = QStringLiteral("una copia");
    opciones.prefijoPasos = "copia: ";
    opciones.fallos = fallos;
    opciones.modoNuevo = int(st.st_mode & 07777); // as the file it keeps
    opciones.sinSustituir = true;                 // an earlier backup stays whole
    // Every byte of the file, from its start whichever name is tried.
    auto copiar = [&](SalidaFichero& salida) {
        std::vector<char> trozo(65536);
        for (off_t desde = 0;;) {
            const ssize_t n = ::pread(origen, trozo.data(), trozo.size(), desde);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                FalloCopia(ruta, errno);
            if (n == 0)
                return;
            salida.Escribir(trozo.data(), n);
            desde += n;
        }
    };
    // Numbered after the newest backup, whatever the clock says.
    const std::vector<Copia> previas = BuscarCopias(ruta);
    const qint64 primero = previas.empty() ? 1 : previas.back().numero + 1;
    QString copia;
    for (qint64 n = primero;; ++n) {
        copia = base + QStringLiteral(".%1.bak").arg(n);
        try {
            EscribirFicheroAtomico(copia, opciones, copiar);
            break;
        } catch (const ErrorFichero& e) {
            const bool ocupado = e.paso() == ErrorFichero::Paso::Renombrar && e.numero() == EEXIST;
            if (!ocupado || n + 1 == primero + 1000)
                FalloCopia(ruta, e.numero() ? e.numero() : EIO);
        }
    }
    const std::vector<Copia> copias = BuscarCopias(ruta);
    for (std::size_t i = 0; i + kCopiasDeSeguridad < copias.size(); ++i)
        QFile::remove(copias[i].ruta);
    return copia;
}

} // namespace teclavia
