// A data file guarded by an additive checksum kept in a 12-byte trailer at
// its end: 0x1A, "ChkMURV", and the 32-bit little-endian sum of every byte
// before it. TCheckSum opens such a file, tells whether it carries the
// trailer, reads the stored sum, computes the sum of the data part and
// writes or replaces the trailer. It knows nothing of what the data holds.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>

namespace teclavia {

class TCheckSum {
public:
    static constexpr char kFirma[8] = {'\x1A', 'C', 'h', 'k', 'M', 'U', 'R', 'V'};
    static constexpr int kTamanoBuffer = 61440;

    // Every file-system failure throws ErrorFichero.
    void Open(const QString& ruta);
    bool HasTrailer();
    std::uint32_t ReadStoredSum();
    std::uint32_t ComputeSum();
    static std::uint32_t AddBytes(const unsigned char* buffer, std::uint32_t suma, std::uint16_t cuenta);
    void WriteSum(std::uint32_t valor);
    void Close();

    std::uint16_t Attributes = 0;
    QString FileName;
    std::int32_t FileSize = 0;
    std::uint8_t TrailerLength = 12;
    std::uint8_t SumLength = 4;
    bool TrailerPresent = false;
    bool IsOpen = false;

private:
    void AbrirSoloLectura(const QString& ruta);
    void Posicionar(qint64 pos);
    QFile archivo_;
};

// The two fixed sequences of the callers.
void SellarFichero(const QString& ruta);      // Open, WriteSum(ComputeSum), Close
bool VerificarFichero(const QString& ruta);   // trailer present and sums equal

} // namespace teclavia
