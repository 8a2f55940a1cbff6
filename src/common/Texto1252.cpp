/*
 * Converts between Windows-1252 bytes and Qt characters. Only bytes 0x80 to 0x9F differ from
 * Latin-1, so both directions take any other value as its own code point and use the 32-entry
 * table for that range. The text functions apply the character functions one at a time, so each
 * output is exactly as long as its input.
 */
#include "common/Texto1252.h"

namespace teclavia {
namespace {

// 0x80..0x9F, where the code page differs from Latin-1.
constexpr char16_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar CaracterDe1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kAltos[byte - 0x80]);
    return QChar(char16_t(byte));
}

bool ByteDe1252(QChar caracter, unsigned char* byte)
{
    const char16_t u = caracter.unicode();
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point; any other character, C1
    // range included, fits only if the table lists it.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        *byte = static_cast<unsigned char>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kAltos[i] == u) {
            *byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

QString Desde1252(std::string_view bytes)
{
    QString texto(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (char c : bytes)
        *destino++ = CaracterDe1252(static_cast<unsigned char>(c));
    return texto;
}

QByteArray A1252(const QString& texto, bool* completo)
{
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    bool todo = true;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        unsigned char b;
        if (!ByteDe1252(texto.at(i), &b)) {
            // Substituting '?' keeps one byte per character, so positions in the output match the
            // input.
            b = '?';
            todo = false;
        }
        bytes[i] = static_cast<char>(b);
    }
    if (completo)
        *completo = todo;
    return bytes;
}

} // namespace teclavia
