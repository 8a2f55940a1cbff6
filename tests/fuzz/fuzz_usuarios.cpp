// Fuzz target: any bytes as the users file. Every reader must stop at the
// last full record, read lengths above 20 as 20, and agree with a plain
// walk over the records; rewrites must keep every full record they should.
#include "ObjetivoFuzz.h"

#include "users/FicheroUsuarios.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace teclavia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    static QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("usuarios.dat"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(datos), qint64(largo));
    }
    const std::size_t completos = largo / 103;
    std::size_t vistos = 0;
    BuscarRegistro(ruta, [&](const RegistroUsuario& r) {
        ++vistos;
        if (r.NombreUsuario().size() > 20 || r.ClaveUsuario().size() > 20)
            std::abort();
        return false;
    });
    if (vistos != completos)
        std::abort();
    if (completos > 0) {
        // The first record's own name and password are found by the tests.
        RegistroUsuario primero;
        std::memcpy(&primero, datos, sizeof primero);
        if (!ExisteUsuario(ruta, primero.NombreUsuario()) ||
            !ClaveCorrecta(ruta, primero.NombreUsuario(), primero.ClaveUsuario()))
            std::abort();
        if (primero.EsAdministrador() && !EsAdministrador(ruta, primero.NombreUsuario()))
            std::abort();
        // The listing has a header, a rule and one line per full record, all
        // of fixed width (a stored password may hold any byte, line ends too).
        const QString listado = dir.filePath(QStringLiteral("ListadoUsuarios.txt"));
        QFile::remove(listado);
        EscribirListadoUsuarios(ruta, listado);
        QFile l(listado);
        if (!l.open(QIODevice::ReadOnly) || std::size_t(l.size()) != 2 * 58 + completos * 46)
            std::abort();
        // Deleting the first name keeps exactly the records of other names.
        std::size_t otros = 0;
        BuscarRegistro(ruta, [&](const RegistroUsuario& r) {
            otros += r.NombreUsuario() != primero.NombreUsuario();
            return false;
        });
        const ResultadoReescritura hecho = BorrarUsuario(ruta, primero.NombreUsuario());
        std::size_t quedan = 0;
        BuscarRegistro(ruta, [&](const RegistroUsuario&) {
            ++quedan;
            return false;
        });
        if (hecho == ResultadoReescritura::Hecha ? quedan != otros : quedan != completos)
            std::abort();
    }
    // A name that could lead out of the directory gets no path.
    const QByteArray nombre(reinterpret_cast<const char*>(datos), qsizetype(std::min<std::size_t>(largo, 20)));
    const QString cfg = RutaConfiguracionUsuario(dir.path() + QLatin1Char('/'), nombre);
    if (!cfg.isEmpty() && QFileInfo(cfg).absolutePath() != QDir(dir.path()).absolutePath())
        std::abort();
    return 0;
}
