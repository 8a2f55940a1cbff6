// The checksum trailer: sealing, verifying, and what a file without one is.
#include "ayuda/AyudaFicheros.h"
#include "common/ErrorFichero.h"
#include "users/TCheckSum.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace teclavia;
using namespace pruebas;

namespace {
QByteArray Cola(quint32 suma)
{
    QByteArray c("\x1A" "ChkMURV", 8);
    for (int i = 0; i < 4; ++i)
        c += char(suma >> (8 * i));
    return c;
}
} // namespace

class CheckSum : public QObject {
    Q_OBJECT
private slots:
    void verificacion_data();
    void verificacion();
    void sellarAbc();
    void resellarEnSuSitio();
    void registroSinAbrir();
    void atributosConservados();
    void sumaSinLimiteDeTamano();
};

// Files as found on disk, and whether they verify.
void CheckSum::verificacion_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<bool>("conCola");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<quint32>("suma"); // of the data part: every byte when there is no trailer
    const QByteArray abc = QByteArray("abc") + Cola(294);
    QTest::newRow("abc sealed") << abc << true << true << 294u;
    QTest::newRow("trailer only, sum 0") << Cola(0) << true << true << 0u;
    QTest::newRow("trailer only, sum 1") << Cola(1) << true << false << 0u;
    QTest::newRow("11 bytes") << QByteArray("\x1A" "ChkMURV\0\0\0", 11) << false << false << 634u;
    QTest::newRow("no trailer") << QByteArray("abcdefghijklmnop") << false << false << 1672u;
    QByteArray dato = abc;
    dato[1] = 'x';
    QTest::newRow("data byte changed") << dato << true << false << 316u;
    QByteArray suma = abc;
    suma[abc.size() - 1] = 1;
    QTest::newRow("checksum byte changed") << suma << true << false << 294u;
    QByteArray firma = abc;
    firma[3 + 4] = 'X';
    QTest::newRow("signature byte changed: no trailer") << firma << false << false << 978u;
    QTest::newRow("empty file") << QByteArray() << false << false << 0u;
}

void CheckSum::verificacion()
{
    QFETCH(QByteArray, contenido);
    QFETCH(bool, conCola);
    QFETCH(bool, valido);
    QFETCH(quint32, suma);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f"));
    QVERIFY(EscribirFichero(ruta, contenido));
    TCheckSum c;
    c.Open(ruta);
    QVERIFY(c.IsOpen);
    QCOMPARE(c.FileSize, contenido.size());
    QCOMPARE(c.TrailerPresent, conCola);
    QCOMPARE(c.ComputeSum(), suma);
    c.Close();
    QCOMPARE(VerificarFichero(ruta), valido);
}

void CheckSum::sellarAbc()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("abc"));
    QVERIFY(EscribirFichero(ruta, "abc"));
    TCheckSum c;
    c.Open(ruta);
    QCOMPARE(c.ComputeSum(), 294u);
    c.WriteSum(c.ComputeSum());
    QCOMPARE(c.FileSize, 15);
    QVERIFY(c.TrailerPresent);
    QCOMPARE(c.ReadStoredSum(), 294u); // open again after sealing
    c.Close();
    QCOMPARE(LeerFichero(ruta), QByteArray("abc\x1A" "ChkMURV\x26\x01\x00\x00", 15));
    QVERIFY(VerificarFichero(ruta));
}

void CheckSum::resellarEnSuSitio()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f"));
    QVERIFY(EscribirFichero(ruta, QByteArray("abc") + Cola(7)));
    TCheckSum c;
    c.Open(ruta);
    QVERIFY(c.TrailerPresent);
    QCOMPARE(c.ReadStoredSum(), 7u);
    c.WriteSum(c.ComputeSum());
    c.WriteSum(c.ComputeSum()); // a second seal overwrites the first
    c.Close();
    QCOMPARE(LeerFichero(ruta), QByteArray("abc") + Cola(294));
    QVERIFY(VerificarFichero(ruta));
}

void CheckSum::registroSinAbrir()
{
    QTemporaryDir dir;
    TCheckSum c;
    c.Open(dir.filePath(QStringLiteral("no-existe")));
    QVERIFY(!c.IsOpen);
    QVERIFY(!c.HasTrailer());
    QCOMPARE(c.ReadStoredSum(), 0u);
    QCOMPARE(c.ComputeSum(), 0u);
    c.WriteSum(5);
    c.Close();
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no-existe"))));
    QCOMPARE(TCheckSum::AddBytes(nullptr, 41, 0), 41u);
    const unsigned char ff[2] = {0xFF, 0xFF};
    QCOMPARE(TCheckSum::AddBytes(ff, 0xFFFFFFFFu, 2), 0x1FEu - 1); // wraps modulo 2^32
}

void CheckSum::atributosConservados()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f"));
    QVERIFY(EscribirFichero(ruta, "datos"));
    const auto permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(ruta, permisos));
    SellarFichero(ruta);
    QCOMPARE(QFile::permissions(ruta) & 0x7077, permisos);
}

void CheckSum::sumaSinLimiteDeTamano()
{
    // More than one buffer: the sum runs over chunks.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("grande"));
    QByteArray datos(200000, '\xFF');
    QVERIFY(EscribirFichero(ruta, datos));
    SellarFichero(ruta);
    QVERIFY(VerificarFichero(ruta));
    TCheckSum c;
    c.Open(ruta);
    QCOMPARE(c.ReadStoredSum(), 200000u * 255u);
    c.Close();
}

QTEST_GUILESS_MAIN(CheckSum)
#include "tst_checksum.moc"
