// Windows-1252 text: the program keeps every text of its own (catalogue,
// captions, names, file contents) as single bytes in this code page and
// converts only where a text meets a widget or a Qt string.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace teclavia {

// Byte to Unicode. Every byte maps to a character (the five undefined
// bytes of the code page map to the C1 control with the same number).
QChar CaracterDe1252(unsigned char byte);

// Unicode to byte; false when the character has no place in the code page.
bool ByteDe1252(QChar caracter, unsigned char* byte);

inline bool CabeEn1252(QChar caracter)
{
    unsigned char b;
    return ByteDe1252(caracter, &b);
}

QString Desde1252(std::string_view bytes);
inline QString Desde1252(const QByteArray& bytes)
{
    return Desde1252(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Characters that do not fit become '?', and *completo (if given) turns false.
QByteArray A1252(const QString& texto, bool* completo = nullptr);

} // namespace teclavia
