/*
 * Converts between a catalogue position and its texts. It formats the exercise header for display,
 * builds the list entry bytes, and parses a list entry back into a position by finding each marker
 * and reading the number after it. It also maps the exercise text to the form shown on screen,
 * where every '\r' gains one byte, and maps a typed count to the matching visible index.
 */
#include "lessons/Encabezado.h"

#include "common/Texto1252.h"

#include <algorithm>

namespace teclavia {
namespace {

QByteArray Bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

const QByteArray kUnidad("Unidad N\xBA ");
const QByteArray kLeccion("Lecci\xF3n N\xBA ");
const QByteArray kEjercicio("Ejercicio N\xBA ");

// Reads only one or two digits after the marker, so "12" gives 12 and a third digit is ignored.
std::optional<int> NumeroTras(const QByteArray& texto, const QByteArray& marca)
{
    const qsizetype i = texto.indexOf(marca);
    // A missing marker, or one that ends the text, gives no number.
    if (i < 0 || i + marca.size() >= texto.size())
        return std::nullopt;
    const qsizetype d = i + marca.size();
    auto digito = [&](qsizetype k) { return k < texto.size() && texto[k] >= '0' && texto[k] <= '9'; };
    if (!digito(d))
        return std::nullopt;
    int n = texto[d] - '0';
    if (digito(d + 1))
        n = n * 10 + (texto[d + 1] - '0');
    return n;
}

} // namespace

QString TextoEncabezado(const Posicion& p)
{
    return QStringLiteral("Unidad Nº %1.     Lección Nº %2. %3     (Ejercicio Nº %4. %5)")
        .arg(QString::number(p.unidad), QString::number(p.leccion),
             Desde1252(TituloLeccion(p.unidad, p.leccion)), QString::number(p.ejercicio),
             Desde1252(TituloEjercicio(p.unidad, p.leccion, p.ejercicio)));
}

// Each '\r' already typed adds one, matching the byte TextoVisible inserts before it. For "ab\rcd"
// with 3 typed, the result is 4.
int IndiceVisible(std::string_view texto, std::size_t escritos)
{
    const std::string_view hecho = texto.substr(0, escritos);
    return int(hecho.size() + std::size_t(std::count(hecho.begin(), hecho.end(), '\r')));
}

QByteArray TextoVisible(std::string_view texto)
{
    QByteArray visible;
    // Room for roughly one inserted byte per 32 characters.
    visible.reserve(qsizetype(texto.size() + texto.size() / 32));
    for (char c : texto) {
        if (c == '\r')
            visible += '\xAB';
        visible += c;
    }
    return visible;
}

// PosicionDeEntrada reads this format back by its three markers.
QByteArray TextoEntradaLista(const Posicion& p)
{
    return kUnidad + QByteArray::number(p.unidad) + ". " + kLeccion + QByteArray::number(p.leccion) +
           ". " + kEjercicio + QByteArray::number(p.ejercicio) + ". " +
           Bytes(TituloEjercicio(p.unidad, p.leccion, p.ejercicio));
}

std::optional<Posicion> PosicionDeEntrada(const QByteArray& entrada)
{
    const auto u = NumeroTras(entrada, kUnidad);
    const auto l = NumeroTras(entrada, kLeccion);
    const auto e = NumeroTras(entrada, kEjercicio);
    // A position comes back only if all three numbers are found; none is range-checked here.
    if (!u || !l || !e)
        return std::nullopt;
    return Posicion{std::uint16_t(*u), std::uint16_t(*l), std::uint16_t(*e)};
}

} // namespace teclavia
