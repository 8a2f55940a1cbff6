/*
 * Implements the checksum trailer over one QFile that stays open read-only between calls. Open
 * records the size, the permissions and whether the trailer is there. ComputeSum adds up the data
 * part, leaving out any trailer. WriteSum reopens the file for writing, overwrites or appends the
 * trailer, puts back the saved permissions and reopens it read-only. SellarFichero and
 * VerificarFichero run these calls in their fixed order, and every failure throws ErrorFichero
 * with Qt's error text or a fixed message.
 */
#include "users/TCheckSum.h"

#include "common/ErrorFichero.h"

#include <QFileInfo>
#include <cerrno>
#include <limits>
#include <memory>

namespace teclavia {
namespace {

[[noreturn]] void Fallo(const QFile& f, const char* que)
{
    const QString detalle = f.errorString();
    // Qt can leave the error text empty, so the fixed message keeps the exception from carrying a
    // blank reason.
    throw ErrorFichero(detalle.isEmpty() ? QString::fromLatin1(que) : detalle);
}

} // namespace

void TCheckSum::AbrirSoloLectura(const QString& ruta)
{
    archivo_.setFileName(ruta);
    if (!archivo_.open(QIODevice::ReadOnly))
        Fallo(archivo_, "cannot open file");
}

void TCheckSum::Posicionar(qint64 pos)
{
    if (!archivo_.seek(pos))
        Fallo(archivo_, "cannot seek");
}

void TCheckSum::Open(const QString& ruta)
{
    const QFileInfo info(ruta);
    // A missing path or a directory leaves IsOpen false. Every later call then returns 0 or does
    // nothing, so VerificarFichero answers false and SellarFichero writes nothing.
    if (!info.exists() || !info.isFile()) {
        IsOpen = false;
        return;
    }
    // Saved here so that WriteSum can put the same permissions back after it rewrites the file.
    Attributes = static_cast<std::uint16_t>(QFile::permissions(ruta).toInt());
    AbrirSoloLectura(ruta);
    const qint64 largo = archivo_.size();
    // FileSize is 32-bit signed, so a larger file is refused with EFBIG instead of having its size
    // cut short.
    if (largo > std::numeric_limits<std::int32_t>::max()) {
        archivo_.close();
        throw ErrorFichero(QStringLiteral("File too large"), EFBIG);
    }
    FileSize = static_cast<std::int32_t>(largo);
    TrailerLength = 12;
    SumLength = 4;
    IsOpen = true;
    // HasTrailer checks IsOpen and FileSize, so both must be set before this call.
    TrailerPresent = HasTrailer();
    FileName = ruta;
}

bool TCheckSum::HasTrailer()
{
    if (!IsOpen || FileSize < TrailerLength)
        return false;
    Posicionar(FileSize - TrailerLength);
    char cola[12];
    const qint64 leidos = archivo_.read(cola, 12);
    if (leidos < 0)
        Fallo(archivo_, "cannot read");
    if (leidos < 12)
        return false;
    // Only the eight signature bytes are compared; the stored sum is not checked here.
    return std::equal(cola, cola + 8, kFirma);
}

std::uint32_t TCheckSum::ReadStoredSum()
{
    if (!IsOpen || !TrailerPresent)
        return 0;
    Posicionar(FileSize - SumLength);
    unsigned char b[4];
    if (archivo_.read(reinterpret_cast<char*>(b), 4) != 4)
        Fallo(archivo_, "cannot read");
    // Little-endian: the bytes 01 02 03 04 give 0x04030201.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

std::uint32_t TCheckSum::AddBytes(const unsigned char* buffer, std::uint32_t suma, std::uint16_t cuenta)
{
    for (std::uint16_t i = 0; i < cuenta; ++i)
        suma += buffer[i]; // wraps modulo 2^32
    return suma;
}

std::uint32_t TCheckSum::ComputeSum()
{
    if (!IsOpen)
        return 0;
    // A 1000-byte file with a trailer sums its first 988 bytes, so the old trailer never counts in
    // a new sum.
    qint64 restante = FileSize - (TrailerPresent ? TrailerLength : 0);
    auto buffer = std::make_unique<unsigned char[]>(kTamanoBuffer);
    Posicionar(0);
    std::uint32_t suma = 0;
    while (restante > 0) {
        const qint64 trozo = std::min<qint64>(kTamanoBuffer, restante);
        restante -= trozo;
        const qint64 leidos = archivo_.read(reinterpret_cast<char*>(buffer.get()), trozo);
        if (leidos < 0)
            Fallo(archivo_, "cannot read");
        // A chunk is at most 61440 bytes, which fits in the 16-bit count.
        suma = AddBytes(buffer.get(), suma, static_cast<std::uint16_t>(leidos));
    }
    return suma;
}

void TCheckSum::WriteSum(std::uint32_t valor)
{
    if (!IsOpen)
        return;
    archivo_.close();
    // Opened for writing without truncating: the data part stays as it is.
    if (!archivo_.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        IsOpen = false;
        Fallo(archivo_, "cannot open file for writing");
    }
    // An existing trailer is overwritten in place and the size stays the same; without one, the
    // trailer is appended and the file grows by 12 bytes.
    Posicionar(TrailerPresent ? FileSize - TrailerLength : FileSize);
    unsigned char cola[12];
    std::copy(kFirma, kFirma + 8, cola);
    for (int i = 0; i < 4; ++i)
        cola[8 + i] = static_cast<unsigned char>(valor >> (8 * i));
    if (archivo_.write(reinterpret_cast<const char*>(cola), 12) != 12 || !archivo_.flush()) {
        archivo_.close();
        IsOpen = false;
        Fallo(archivo_, "cannot write");
    }
    if (!TrailerPresent)
        FileSize += TrailerLength;
    TrailerPresent = true;
    archivo_.close();
    QFile::setPermissions(FileName, QFileDevice::Permissions::fromInt(Attributes));
    // Reopening keeps the object usable, so ReadStoredSum and ComputeSum can still be called until
    // Close.
    AbrirSoloLectura(FileName);
}

void TCheckSum::Close()
{
    if (IsOpen)
        archivo_.close();
    IsOpen = false;
}

void SellarFichero(const QString& ruta)
{
    TCheckSum c;
    c.Open(ruta);
    c.WriteSum(c.ComputeSum());
    c.Close();
}

bool VerificarFichero(const QString& ruta)
{
    TCheckSum c;
    c.Open(ruta);
    const std::uint32_t guardada = c.ReadStoredSum();
    // ReadStoredSum also returns 0 when there is no trailer, and an empty data part sums to 0, so
    // without the TrailerPresent test an empty unsealed file would pass.
    const bool valido = c.TrailerPresent && guardada == c.ComputeSum();
    c.Close();
    return valido;
}

} // namespace teclavia
