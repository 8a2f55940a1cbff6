// Helpers of the users tests: users files written and read record by
// record, and a file's permission bits.
#pragma once

#include "ayuda/AyudaFicheros.h"
#include "users/FicheroUsuarios.h"

#include <QFile>
#include <QList>

#include <cstring>
#include <sys/stat.h>

namespace pruebas {

inline QByteArray Bytes(const teclavia::RegistroUsuario& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}

// "nombre:clave" for an ordinary user, "nombre:clave:a" for an administrator.
inline QByteArray Usuarios(const QList<QByteArray>& lista)
{
    QByteArray bytes;
    for (const QByteArray& u : lista) {
        const QList<QByteArray> partes = u.split(':');
        bytes += Bytes(teclavia::NuevoRegistro(partes.value(0), partes.value(1), partes.size() > 2));
    }
    return bytes;
}

// Names and passwords of the full records of a file, "nombre:clave[:a]".
inline QList<QByteArray> Contenido(const QString& ruta)
{
    const QByteArray bytes = LeerFichero(ruta);
    QList<QByteArray> lista;
    for (qsizetype i = 0; i + 103 <= bytes.size(); i += 103) {
        teclavia::RegistroUsuario r;
        std::memcpy(&r, bytes.constData() + i, sizeof r);
        lista << r.NombreUsuario() + ':' + r.ClaveUsuario() + (r.EsAdministrador() ? ":a" : "");
    }
    return lista;
}

inline int Permisos(const QString& ruta)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? int(datos.st_mode & 07777) : -1;
}

} // namespace pruebas
