#include "users/ProgresoAlumno.h"

#include "common/GrupoIni.h"
#include "common/Texto1252.h"

#include <QSettings>

namespace teclavia {
namespace {

// Bytes kept as they are in a file name; the rest go as %XX.
bool Literal(unsigned char b)
{
    if (b < 0x20 || b == 0x7F || b == '/' || b == '\\' || b == '%')
        return false;
    switch (b) {
    case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: // undefined in the code page
        return false;
    default:
        return true;
    }
}

} // namespace

QString NombreFicheroAlumno(const QByteArray& nombre, const QString& propio)
{
    QString nombreFichero;
    for (char c : nombre) {
        const auto b = static_cast<unsigned char>(c);
        if (Literal(b))
            nombreFichero += CaracterDe1252(b);
        else
            nombreFichero += QLatin1Char('%') + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
    // "%" followed by ".cfg" is no escape: only this rule writes it.
    if (nombreFichero + QStringLiteral(".cfg") == propio)
        nombreFichero += QLatin1Char('%');
    return nombreFichero + QStringLiteral(".cfg");
}

QString RutaProgresoAlumno(const QString& instalacion, const QByteArray& nombre, const QString& propio)
{
    // Joined as text: the name is one entry of the folder whatever it holds.
    return instalacion + NombreFicheroAlumno(nombre, propio);
}

bool LeerProgresoPorAlumno(const QString& rutaOpciones)
{
    const QSettings s(rutaOpciones, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return false;
    return s.value(QStringLiteral("Usuarios/ProgresoPorAlumno"), false).toBool();
}

void GuardarProgresoPorAlumno(const QString& rutaOpciones, bool activo, const InyectorFallos& fallos)
{
    GuardarGrupoIni(rutaOpciones, "Usuarios", QByteArray("ProgresoPorAlumno=") + (activo ? "true" : "false") + '\n',
                    QStringLiteral("las opciones"), fallos);
}

} // namespace teclavia
