// The length of a wave read from its header, which bounds the wait for the
// end sound: PCM of any rate and width, extra chunks, a header that claims
// more than the file holds, and bytes that are no wave.
#include "prefs/DuracionOnda.h"

#include <QDataStream>
#include <QFile>
#include <QTest>

using namespace teclavia;

namespace {
QByteArray Cabecera(quint32 bytesPorSegundo, quint32 datos, bool trozoExtra = false)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(0);
    s.writeRawData("WAVE", 4);
    if (trozoExtra) {
        s.writeRawData("LIST", 4);
        s << quint32(3);
        s.writeRawData("abc\0", 4); // odd length, padded
    }
    s.writeRawData("fmt ", 4);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(bytesPorSegundo / 2) << bytesPorSegundo << quint16(2)
      << quint16(16);
    s.writeRawData("data", 4);
    s << datos;
    return b;
}
} // namespace

class Duracion : public QObject {
    Q_OBJECT
private slots:
    void tabla_data();
    void tabla();
    void sonidosDelPrograma();
};

void Duracion::tabla_data()
{
    QTest::addColumn<QByteArray>("cabecera");
    QTest::addColumn<qint64>("tamano");
    QTest::addColumn<qint64>("ms"); // -1: none
    QTest::newRow("one second") << Cabecera(44100, 44100) << qint64(44 + 44100) << qint64(1000);
    QTest::newRow("rounded up") << Cabecera(1000, 1) << qint64(45) << qint64(1);
    QTest::newRow("extra chunk first") << Cabecera(8000, 4000, true) << qint64(60 + 4000) << qint64(500);
    QTest::newRow("cut short file") << Cabecera(1000, 100000) << qint64(44 + 500) << qint64(500);
    QTest::newRow("no wave") << QByteArray("RIFF esto no es una onda") << qint64(24) << qint64(-1);
    QTest::newRow("zero rate") << Cabecera(0, 100) << qint64(144) << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(-1);
}

void Duracion::tabla()
{
    QFETCH(QByteArray, cabecera);
    QFETCH(qint64, tamano);
    QFETCH(qint64, ms);
    const auto d = DuracionOnda(cabecera, tamano);
    QCOMPARE(d.value_or(-1), ms);
}

void Duracion::sonidosDelPrograma()
{
    for (const char* nombre : {"bien.wav", "mal.wav"}) {
        const auto d = DuracionOndaDeFichero(QStringLiteral(TECLAVIA_BINARIOS "/") + QLatin1String(nombre));
        QVERIFY(d);
        QVERIFY2(*d >= 400 && *d <= 1000, nombre); // short sounds, about half a second
    }
}

QTEST_GUILESS_MAIN(Duracion)
#include "tst_duracion.moc"
