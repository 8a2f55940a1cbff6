// The users file: 103-byte records (name, password, administrator flag)
// one after another, with no header. Readers stop at the first short read,
// so a trailing partial record is ignored; reading is buffered. Rewrites go
// through the atomic writer, so the old file stays whole on any failure.
// Files made here are readable and writable by the owner only.
// Every file-system failure not named in a result throws ErrorFichero.
// The functions that write take the test seam that makes a step fail.
#pragma once

#include "common/ErrorFichero.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace teclavia {

struct RegistroUsuario {
    std::uint8_t LongitudNombre;
    char Nombre[20];
    std::uint8_t LongitudClave;
    char Clave[20];
    std::uint8_t Administrador; // boolean byte
    std::uint8_t Reservado[60]; // never read; written as zeros

    // A length byte above 20 counts as 20.
    QByteArray NombreUsuario() const;
    QByteArray ClaveUsuario() const;
    bool EsAdministrador() const { return Administrador != 0; }
    void PonerClave(const QByteArray& clave); // cut to 20, zeros after it
};

static_assert(sizeof(RegistroUsuario) == 103);
static_assert(offsetof(RegistroUsuario, LongitudClave) == 21);
static_assert(offsetof(RegistroUsuario, Administrador) == 42);
static_assert(offsetof(RegistroUsuario, Reservado) == 43);

constexpr qint64 kTamanoRegistroUsuario = sizeof(RegistroUsuario);

// Name and password cut to 20 characters, every other byte zero.
RegistroUsuario NuevoRegistro(const QByteArray& nombre, const QByteArray& clave,
                              bool administrador = false);

// The administrator a new or reset users file holds; its password is set
// when the program is built.
RegistroUsuario AdministradorPorDefecto();

// The first full record that satisfies the test, reading from the start.
std::optional<RegistroUsuario> BuscarRegistro(const QString& ruta,
                                              const std::function<bool(const RegistroUsuario&)>& prueba);

// The four questions of the login and the administration.
bool ExisteUsuario(const QString& ruta, const QByteArray& nombre);
bool ClaveCorrecta(const QString& ruta, const QByteArray& nombre, const QByteArray& clave);
bool EsClaveAdministrador(const QString& ruta, const QByteArray& clave);
bool EsAdministrador(const QString& ruta, const QByteArray& nombre);

// Replaces the file (or makes it) with the default administrator alone.
void CrearFicheroUsuarios(const QString& ruta, const InyectorFallos& fallos = {});

// No users file, or one that holds not a single whole record: the login
// makes it afresh, so the administrator can always get in.
bool FaltaFicheroUsuarios(const QString& ruta);

// Writes the record after the last full record of an existing file.
// False when it could not be written whole; the file is then as before.
bool AnadirRegistro(const QString& ruta, const RegistroUsuario& registro, const InyectorFallos& fallos = {});

// How a rewrite ended. The two failures keep the old file whole.
enum class ResultadoReescritura {
    Hecha,
    SinEfecto,           // nothing would stay or nothing would change: the file is left alone
    ErrorBorrando,       // the old file could not be taken away
    ErrorRenombrando,    // the new file could not be put in its place
};

// Drops every record of that name.
ResultadoReescritura BorrarUsuario(const QString& ruta, const QByteArray& nombre,
                                   const InyectorFallos& fallos = {});

// Gives every record of that name the new password.
ResultadoReescritura CambiarClave(const QString& ruta, const QByteArray& nombre,
                                  const QByteArray& claveNueva, const InyectorFallos& fallos = {});

// The listing lines, Windows-1252, without their line ends.
QByteArray CabeceraListado();
QByteArray LineaListado(const RegistroUsuario& registro);

// Writes the listing of every full record of the users file.
void EscribirListadoUsuarios(const QString& rutaUsuarios, const QString& rutaListado,
                             const InyectorFallos& fallos = {});

// The path of a user's own settings file in the installation directory, or
// an empty string when the name could lead anywhere else.
QString RutaConfiguracionUsuario(const QString& instalacion, const QByteArray& nombre);

} // namespace teclavia
