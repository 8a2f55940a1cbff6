// Spelling of the prose passages: every word is known to Debian's hunspell
// dictionary of its language, or stands in the reviewed word lists kept
// beside the catalogue (src/lessons/catalogo/admitidas).
#include "ayuda/RutasDeLaPrueba.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

using namespace teclavia;

class Ortografia : public QObject {
    Q_OBJECT
private slots:
    void palabrasConocidas_data();
    void palabrasConocidas();
};

void Ortografia::palabrasConocidas_data()
{
    QTest::addColumn<QString>("diccionario");
    QTest::addColumn<QString>("listas"); // file name prefix of the word lists
    // Each entry packs a unit and a lesson, so 405 is lesson 5 of unit 4; the loop below splits it
    // back with ul / 100 and ul % 100.
    QTest::addColumn<QList<int>>("lecciones"); // unit*100 + lesson
    QList<int> espanol;
    // The Spanish row takes every lesson of units 4 and 5, in the order 401, 501, 402, 502 and so
    // on.
    for (int l = 1; l <= kLecciones; ++l)
        espanol << 400 + l << 500 + l;
    QTest::newRow("Spanish, units 4 and 5") << "es_ES" << "es" << espanol;
    QTest::newRow("English, 6.1") << "en_US" << "en" << QList<int>{601};
    QTest::newRow("Catalan, 6.2") << "ca" << "ca" << QList<int>{602};
    QTest::newRow("Galician, 6.3") << "gl_ES" << "gl" << QList<int>{603};
}

void Ortografia::palabrasConocidas()
{
    QFETCH(QString, diccionario);
    QFETCH(QString, listas);
    QFETCH(QList<int>, lecciones);

    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    // A missing program fails the test instead of skipping it, so a run without hunspell can't
    // pass unchecked.
    if (hunspell.isEmpty())
        QFAIL("hunspell is not installed (the README's test command installs it)");

    QString prosa;
    // Each lesson's exercises are read from 1 up to the first one that does not exist. Carriage
    // returns become newlines, and every exercise ends with one, so the last word of one exercise
    // never joins the first word of the next.
    for (int ul : lecciones)
        for (int e = 1; e <= kEjercicios && ExisteEjercicio(ul / 100, ul % 100, e); ++e)
            prosa += Desde1252(TextoEjercicio(ul / 100, ul % 100, e)).replace(QLatin1Char('\r'), QLatin1Char('\n')) +
                     QLatin1Char('\n');
    // Only the Spanish row must gather more than 10000 characters, so a catalogue that yields
    // little or no prose can't pass by having no words to check.
    QVERIFY(prosa.size() > 10000 || listas != QLatin1String("es"));

    QSet<QString> admitidas;
    const QDir dir(pruebas::RutaFuentes() + QStringLiteral("/src/lessons/catalogo/admitidas"));
    QVERIFY2(dir.exists(), qPrintable(dir.path()));
    // Every file whose name starts with the prefix is read, for example es*.txt. Each line is
    // trimmed, and blank lines and lines starting with # are skipped.
    for (const QString& nombre : dir.entryList({listas + QStringLiteral("*.txt")}, QDir::Files)) {
        QFile f(dir.filePath(nombre));
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray& linea : f.readAll().split('\n')) {
            const QString p = QString::fromUtf8(linea).trimmed();
            if (!p.isEmpty() && !p.startsWith(QLatin1Char('#')))
                admitidas.insert(p);
        }
    }

    QProcess proceso;
    // With -l, hunspell prints only the words it doesn't know, one per line. The -i utf-8 option
    // matches the toUtf8 bytes written below.
    proceso.start(hunspell, {QStringLiteral("-d"), diccionario, QStringLiteral("-i"), QStringLiteral("utf-8"),
                             QStringLiteral("-l")});
    QVERIFY(proceso.waitForStarted());
    proceso.write(prosa.toUtf8());
    // Closing the input tells hunspell the text has ended. Without it, the wait below would last
    // until the two-minute timeout.
    proceso.closeWriteChannel();
    QVERIFY(proceso.waitForFinished(120000));
    QCOMPARE(proceso.exitCode(), 0);
    const QByteArray err = proceso.readAllStandardError();
    // A missing dictionary is caught from its message on standard error, apart from the exit code.
    QVERIFY2(!err.contains("Can't open affix or dictionary"), err.constData());

    QStringList desconocidas;
    for (const QByteArray& linea : proceso.readAllStandardOutput().split('\n')) {
        const QString p = QString::fromUtf8(linea).trimmed();
        // Each unknown word is listed once, in the order first seen, so the failure message stays
        // short.
        if (!p.isEmpty() && !admitidas.contains(p) && !desconocidas.contains(p))
            desconocidas << p;
    }
    QVERIFY2(desconocidas.isEmpty(), qPrintable(QStringLiteral("unknown words: ") + desconocidas.join(QLatin1Char(' '))));
}

// No widgets are made here, so a GUI-less application is enough to run hunspell.
QTEST_GUILESS_MAIN(Ortografia)
#include "tst_ortografia.moc"
