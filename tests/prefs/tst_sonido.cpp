// The desktop sound layer against a real sound server: a wave file plays
// through the server to its end before the call returns, and a damaged one
// is reported. (How long the click takes is a benchmark figure.)
#include "prefs/SonidoEscritorio.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

using namespace teclavia;

namespace {
// A 16-bit mono PCM wave of the given length.
QByteArray Onda(double segundos, int bits = 16)
{
    const int frecuencia = 22050;
    const int muestras = int(segundos * frecuencia);
    const int bytesMuestra = bits / 8;
    QByteArray datos;
    QDataStream s(&datos, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + muestras * bytesMuestra);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(bits == 32 ? 3 : 1) << quint16(1) << quint32(frecuencia)
      << quint32(frecuencia * bytesMuestra) << quint16(bytesMuestra) << quint16(bits);
    s.writeRawData("data", 4);
    s << quint32(muestras * bytesMuestra);
    for (int i = 0; i < muestras; ++i) {
        const double v = 0.3 * std::sin(2 * M_PI * 440 * i / frecuencia);
        if (bits == 32)
            s << float(v);
        else
            s << qint16(v * 32767);
    }
    return datos;
}

// Whether the sound server is playing a stream of this process now.
bool SuenaEnElServidor()
{
    FILE* p = popen("pactl list sink-inputs 2>/dev/null", "r");
    if (!p)
        return false;
    const QByteArray propio = "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + '"';
    QByteArray salida;
    char trozo[4096];
    for (size_t n; (n = fread(trozo, 1, sizeof trozo, p)) > 0;)
        salida.append(trozo, qsizetype(n));
    pclose(p);
    return salida.contains(propio);
}

bool HaySonido()
{
    return !qEnvironmentVariableIsEmpty("PULSE_SERVER") || QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native"));
}
} // namespace

class SonidoReal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ondaSuenaHastaElFinal();
    void ficheroDanadoDaError();

private:
    std::unique_ptr<SalidaSonido> sonido;
};

void SonidoReal::initTestCase()
{
    if (!HaySonido()) {
        if (qEnvironmentVariableIntValue("TECLAVIA_SONIDO_REQUERIDO"))
            QFAIL("no sound server, but the test run asked for one");
        QSKIP("no sound server (tools/probar.sh starts one)");
    }
    sonido = CrearSalidaSonidoEscritorio();
}

void SonidoReal::ondaSuenaHastaElFinal()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("medio.wav"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Onda(0.5));
    f.close();
    QVERIFY(!SuenaEnElServidor());
    // The server is watched from another thread while the call waits.
    std::atomic<bool> vuelto{false}, oido{false};
    std::thread vigia([&] {
        while (!vuelto && !oido)
            oido = SuenaEnElServidor();
    });
    const QString error = sonido->ReproducirHastaElFinal({ruta});
    vuelto = true;
    vigia.join();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(oido, "the wave never reached the sound server");
    // The server drops the finished stream a moment after its end is
    // announced; a call that returned early leaves the rest of the wave,
    // over a second of it, still playing.
    const QDeadlineTimer plazo(1000);
    bool sigue = SuenaEnElServidor();
    while (sigue && !plazo.hasExpired())
        sigue = SuenaEnElServidor();
    QVERIFY2(!sigue, "the call returned while the wave was still playing");
}

void SonidoReal::ficheroDanadoDaError()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("roto.wav"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("RIFF esto no es una onda");
    f.close();
    const QString error = sonido->ReproducirHastaElFinal({ruta});
    QVERIFY(!error.isEmpty());
    qInfo("damaged wave: %s", qPrintable(error));
}

QTEST_MAIN(SonidoReal)
#include "tst_sonido.moc"
