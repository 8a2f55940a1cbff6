// Shared helpers: Windows-1252 text, message joining, file names.
#include "common/Mensajes.h"
#include "common/Rutas.h"
#include "common/Texto1252.h"
#include "users/DatosConfiguracion.h"

#include <QTest>

using namespace teclavia;

class Comun : public QObject {
    Q_OBJECT
private slots:
    void ida_y_vuelta_1252();
    void caracteresQueNoCaben();
    void unirMensaje_data();
    void unirMensaje();
    void nombreDelFicheroDeConfiguracion_data();
    void nombreDelFicheroDeConfiguracion();
    void registroPorDefecto();
};

void Comun::ida_y_vuelta_1252()
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos += char(b);
    QCOMPARE(A1252(Desde1252(todos)), todos);
    QCOMPARE(Desde1252(QByteArray("\x80\xF1\xAB\x93")), QStringLiteral("€ñ«“"));
}

void Comun::caracteresQueNoCaben()
{
    bool completo = true;
    QCOMPARE(A1252(QStringLiteral("año ✓"), &completo), QByteArray("a\xF1o ?"));
    QVERIFY(!completo);
    QVERIFY(CabeEn1252(QChar(0x20AC)));
    QVERIFY(!CabeEn1252(QChar(0x0100)));
}

void Comun::unirMensaje_data()
{
    QTest::addColumn<QList<QByteArray>>("textos");
    QTest::addColumn<QByteArray>("mensaje");
    QTest::newRow("all empty") << QList<QByteArray>{"", "", "", "", ""} << QByteArray();
    QTest::newRow("one") << QList<QByteArray>{"a", "", "", "", ""} << QByteArray("a");
    QTest::newRow("gaps skipped") << QList<QByteArray>{"", "a", "", "b", ""} << QByteArray("a\r\rb");
    QTest::newRow("five") << QList<QByteArray>{"1", "2", "3", "4", "5"} << QByteArray("1\r\r2\r\r3\r\r4\r\r5");
}

void Comun::unirMensaje()
{
    QFETCH(QList<QByteArray>, textos);
    QFETCH(QByteArray, mensaje);
    QCOMPARE(UnirMensaje(textos[0], textos[1], textos[2], textos[3], textos[4]), mensaje);
}

void Comun::nombreDelFicheroDeConfiguracion_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("cfg");
    QTest::newRow("no extension") << "/usr/bin/teclavia" << "teclavia.cfg";
    QTest::newRow("exe") << "C:/x/tutor.exe" << "tutor.cfg";
    QTest::newRow("two dots") << "tutor.v2.bin" << "tutor.v2.cfg";
}

void Comun::nombreDelFicheroDeConfiguracion()
{
    QFETCH(QString, programa);
    QFETCH(QString, cfg);
    QCOMPARE(NombreFicheroConfiguracion(programa), cfg);
}

void Comun::registroPorDefecto()
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    const auto* b = reinterpret_cast<const unsigned char*>(&d);
    QCOMPARE(int(b[0]), 1);
    QCOMPARE(int(b[56]), 1); // TamanoLetra, little-endian
    for (int i = 1; i < 3936; ++i)
        if (i != 56)
            QCOMPARE(int(b[i]), 0);
    // Attempts(7, 12, 15) are the last two bytes; they wrap at 65535.
    d.Intentos(7, 12, 15) = 65535;
    d.SumarIntento(7, 12, 15);
    QCOMPARE(d.Intentos(7, 12, 15), 0);
    d.Intentos(7, 12, 15) = 0x0102;
    QCOMPARE(int(b[3934]), 2);
    QCOMPARE(int(b[3935]), 1);
    d.Completado(1, 1, 1) = 1;
    QCOMPARE(int(b[156]), 1);
    d.Completado(7, 12, 15) = 1;
    QCOMPARE(int(b[1415]), 1);
    // Reserved bytes outlive the defaults.
    d.Reservado2[0] = 0x55;
    PonerConfiguracionPorDefecto(d);
    QCOMPARE(int(b[2]), 0x55);
}

QTEST_GUILESS_MAIN(Comun)
#include "tst_common.moc"
