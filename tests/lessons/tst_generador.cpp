// The catalogue build step refuses a broken source with a message that
// names the exercise, and builds a sound one.
#include "ayuda/RutasDeLaPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each row copies the catalogue sources, optionally edits one file, runs the generator and checks
// its exit code, message and output file.
class Generador : public QObject {
    Q_OBJECT
private slots:
    void fuentes_data();
    void fuentes();
};

void Generador::fuentes_data()
{
    QTest::addColumn<QString>("fichero");   // relative to the catalogue sources
    QTest::addColumn<QByteArray>("buscar"); // replaced in that file ...
    QTest::addColumn<QByteArray>("poner");  // ... by this
    QTest::addColumn<QByteArray>("mensaje"); // empty: the build must succeed
    // An empty search string leaves the copy as it is, and the build must succeed.
    QTest::newRow("untouched") << "u1/l01.txt" << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("curly quote") << "u6/l03.txt" << QByteArray("Dentro do contexto")
                                 << QByteArray("Dentro do \xE2\x80\x9C" "contexto") << QByteArray("exercise 6.3.1: character U+201C");
    QTest::newRow("capital N with tilde") << "u4/l01.txt" << QByteArray("En una paellera")
                                          << QByteArray("\xC3\x91n una paellera") << QByteArray("exercise 4.1.2: character U+00D1");
    QTest::newRow("an exercise missing") << "u1/l11.txt" << QByteArray("## 1.11.8") << QByteArray("# 1.11.8")
                                         << QByteArray("lesson 1.11 has 7 exercises, lecciones.txt says 8");
    QTest::newRow("longest text made longer") << "u5/l12.txt" << QByteArray("Art\xC3\xAD" "culo 27")
                                              << QByteArray("Art\xC3\xAD" "culo 27 y algo")
                                              << QByteArray("exercise 5.12.1: error: text length 1463 outside 614..1456");
    QTest::newRow("two spaces") << "u1/l01.txt" << QByteArray("qwert qwert") << QByteArray("qwert  qwert")
                                << QByteArray("exercise 1.1.1 text: error: two spaces in a row");
}

void Generador::fuentes()
{
    QFETCH(QString, fichero);
    QFETCH(QByteArray, buscar);
    QFETCH(QByteArray, poner);
    QFETCH(QByteArray, mensaje);
    // The directory and everything in it are removed when dir goes out of scope. The edits only
    // ever touch this copy.
    QTemporaryDir dir;
    const QString origen = pruebas::RutaFuentes() + QStringLiteral("/src/lessons/catalogo");
    QProcess copia;
    // Copies through the external cp, which must be on the PATH.
    copia.start(QStringLiteral("cp"), {QStringLiteral("-r"), origen, dir.filePath(QStringLiteral("catalogo"))});
    QVERIFY(copia.waitForFinished());
    if (!buscar.isEmpty()) {
        QFile f(dir.filePath(QStringLiteral("catalogo/") + fichero));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray texto = f.readAll();
        f.close();
        // Only the first occurrence is replaced. The row fails if the text is not found, since
        // then the edit would not happen.
        const qsizetype i = texto.indexOf(buscar);
        QVERIFY(i >= 0);
        texto.replace(i, buscar.size(), poner);
        // Truncate makes sure that a shorter result leaves none of the old bytes behind.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    QProcess generador;
    // The generator takes the source directory and the path of the file to write.
    generador.start(pruebas::RutaGenerador(),
                    {dir.filePath(QStringLiteral("catalogo")), dir.filePath(QStringLiteral("salida.cpp"))});
    QVERIFY(generador.waitForFinished(60000));
    const QByteArray errores = generador.readAllStandardError();
    if (mensaje.isEmpty()) {
        QCOMPARE(generador.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("salida.cpp"))));
    } else {
        // A refused build must exit with 1, name the problem on standard error and leave no output
        // file behind.
        QCOMPARE(generador.exitCode(), 1);
        QVERIFY2(errores.contains(mensaje), errores.constData());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("salida.cpp"))));
    }
}

QTEST_GUILESS_MAIN(Generador)
#include "tst_generador.moc"
