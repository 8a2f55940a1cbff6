// The length of a wave read from its header, which bounds the wait for the
// end sound: PCM of any rate and width, extra chunks, a header that claims
// more than the file holds, and bytes that are no wave. Which sound file is
// opened, and what is refused without waiting on it.
#include "ayuda/RutasDeLaPrueba.h"
#include "prefs/DuracionOnda.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
    void primeraQueExiste_data();
    void primeraQueExiste();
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
        const auto d = DuracionOndaDeFichero(pruebas::RutaBinarios() + QStringLiteral("/") + QLatin1String(nombre));
        QVERIFY(d);
        QVERIFY2(*d >= 400 && *d <= 1000, nombre); // short sounds, about half a second
    }
}

// The first path where something exists is taken, whatever it is: a FIFO
// or a folder there is refused, not passed over for the next path.
void Duracion::primeraQueExiste_data()
{
    QTest::addColumn<QString>("primera"); // what is at the first path
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<int>("tomada"); // which path is taken; -1 none
    QTest::addColumn<int>("error");
    QTest::newRow("both waves") << "onda" << "onda" << 0 << 0;
    QTest::newRow("first missing") << "" << "onda" << 1 << 0;
    QTest::newRow("first's folder is a file") << "bajo un fichero" << "onda" << 1 << 0;
    QTest::newRow("neither") << "" << "" << -1 << ENOENT;
    QTest::newRow("FIFO first") << "fifo" << "onda" << 0 << EINVAL;
    QTest::newRow("folder first") << "carpeta" << "onda" << 0 << EISDIR;
    QTest::newRow("a link to a device") << "dispositivo" << "onda" << 0 << EINVAL;
}

void Duracion::primeraQueExiste()
{
    QFETCH(QString, primera);
    QFETCH(QString, segunda);
    QFETCH(int, tomada);
    QFETCH(int, error);
    QTemporaryDir dir;
    QStringList rutas;
    for (const QString& que : {primera, segunda}) {
        const QString carpeta = dir.filePath(QString::number(rutas.size()));
        QVERIFY(QDir().mkdir(carpeta));
        QString ruta = carpeta + QStringLiteral("/bien.wav");
        if (que == QLatin1String("onda"))
            QVERIFY(QFile::copy(pruebas::RutaBinarios() + QStringLiteral("/bien.wav"), ruta));
        else if (que == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        else if (que == QLatin1String("carpeta"))
            QVERIFY(QDir().mkdir(ruta));
        else if (que == QLatin1String("dispositivo"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ruta));
        else if (que == QLatin1String("bajo un fichero")) {
            QVERIFY(QFile(carpeta + QStringLiteral("/f")).open(QIODevice::WriteOnly));
            ruta = carpeta + QStringLiteral("/f/bien.wav");
        }
        rutas << ruta;
    }
    const OndaAbierta onda(rutas);
    QCOMPARE(onda.error(), error);
    QCOMPARE(onda.ruta(), tomada < 0 ? QString() : rutas[tomada]);
    QCOMPARE(onda.descriptor() >= 0, error == 0);
    QCOMPARE(onda.duracion().has_value(), error == 0);
}

QTEST_GUILESS_MAIN(Duracion)
#include "tst_duracion.moc"
