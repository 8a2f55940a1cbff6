// The aids' logic without a window: the presses and panels that show the
// next key for every character the catalogue asks for, from any Caps Lock
// and dead-key state, and the aids' own file.
#include "app/Ayudas.h"
#include "app/DisposicionTeclado.h"
#include "app/TablaTeclas.h"
#include "app/TeclaSiguiente.h"
#include "lessons/Catalogo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <set>

using namespace teclavia;

namespace {

using Pulsaciones = std::vector<PulsacionGuia>;
using Paneles = QStringList;

// What the presses type, fed through the key table from that state.
std::string Teclear(const Pulsaciones& p, bool bloqMayus, char acento)
{
    // Dead-key and Caps Lock state carry from one press to the next exactly as CalcularTecla
    // returns them, so an accent press followed by a letter is typed as the key table would type
    // that pair.
    std::string texto;
    for (const PulsacionGuia& t : p) {
        const ResultadoTecla r = CalcularTecla(t.tecla, t.modificadores, bloqMayus, acento);
        texto += r.texto;
        acento = r.acentoPendiente;
        bloqMayus = r.bloqMayus;
    }
    return texto;
}

// The panel names come back as C strings and are read as Latin-1 so that they can be compared with
// a QStringList.
Paneles PanelesDe(const PulsacionGuia& p)
{
    Paneles l;
    for (const char* n : PanelesDePulsacion(p))
        l << QString::fromLatin1(n);
    return l;
}

} // namespace

Q_DECLARE_METATYPE(Pulsaciones)

class PruebaAyudas : public QObject {
    Q_OBJECT
private slots:
    void cadaCaracterDelCatalogo();
    void acordes_data();
    void acordes();
    void ficheroDeAyudas();
};

// Every character of every exercise: some presses type it, whatever the
// Caps Lock state, and exactly it.
void PruebaAyudas::cadaCaracterDelCatalogo()
{
    // Distinct bytes of the whole catalogue, held unsigned so that bytes above 0x7F keep their
    // values 128 to 255 in the sort and in the failure messages.
    std::set<unsigned char> juego;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        for (char c : TextoEjercicio(p.unidad, p.leccion, p.ejercicio))
            juego.insert(static_cast<unsigned char>(c));
        // Returning true keeps the walk going through every exercise.
        return true;
    });
    // A floor on the count, so a walk that reached few or no exercises fails rather than passing
    // with nothing checked.
    QVERIFY(juego.size() > 80);
    for (unsigned char c : juego)
        for (bool mayus : {false, true}) {
            // No dead key is waiting; Teclear starts from the same Caps Lock state, so the presses
            // must already allow for Caps Lock turning the case round.
            const Pulsaciones p = TeclasParaCaracter(c, mayus, 0);
            QVERIFY2(!p.empty(), qPrintable(QStringLiteral("no key for %1").arg(int(c))));
            QCOMPARE(Teclear(p, mayus, 0), std::string(1, char(c)));
            // Only the first press must light some panel.
            QVERIFY2(!PanelesDe(p.front()).isEmpty(), qPrintable(QStringLiteral("no panel for %1").arg(int(c))));
        }
}

// One row per character and starting state: an empty segundo means a single press, otherwise two
// presses, the second after a dead key; for example, á from nothing is btnAcento then btnA, while
// with the acute already waiting it is btnA alone.
void PruebaAyudas::acordes_data()
{
    QTest::addColumn<int>("caracter");
    QTest::addColumn<bool>("bloqMayus");
    QTest::addColumn<int>("acento");
    QTest::addColumn<Paneles>("primero");  // the panels marked now
    QTest::addColumn<Paneles>("segundo");  // then, where a dead key comes first
    const char agudo = kAcentoAgudo, grave = kAcentoGrave, dieresis = kDieresis;
    QTest::newRow("a") << int('a') << false << 0 << Paneles{"btnA"} << Paneles{};
    QTest::newRow("A: Shift of the other hand") << int('A') << false << 0 << Paneles{"btnA", "btnMayusculasDer"} << Paneles{};
    QTest::newRow("P: Shift of the other hand") << int('P') << false << 0 << Paneles{"btnP", "btnMayusculasIzq"} << Paneles{};
    QTest::newRow("A with Caps Lock on") << int('A') << true << 0 << Paneles{"btnA"} << Paneles{};
    // With Caps Lock on, the lowercase letter is the one that needs Shift.
    QTest::newRow("a with Caps Lock on") << int('a') << true << 0 << Paneles{"btnA", "btnMayusculasDer"} << Paneles{};
    QTest::newRow("space") << int(' ') << false << 0 << Paneles{"btnEspacio"} << Paneles{};
    QTest::newRow("ñ") << 0xF1 << false << 0 << Paneles{"btnEnye"} << Paneles{};
    QTest::newRow("á: the accent, then a") << 0xE1 << false << 0 << Paneles{"btnAcento"} << Paneles{"btnA"};
    QTest::newRow("á with the accent waiting") << 0xE1 << false << int(agudo) << Paneles{"btnA"} << Paneles{};
    QTest::newRow("É") << 0xC9 << false << 0 << Paneles{"btnAcento"} << Paneles{"btnE", "btnMayusculasDer"};
    QTest::newRow("ü: Shift and the accent, then u") << 0xFC << false << 0
                                                    << Paneles{"btnAcento", "btnMayusculasIzq"} << Paneles{"btnU"};
    QTest::newRow("ü with the diaeresis waiting") << 0xFC << false << int(dieresis) << Paneles{"btnU"} << Paneles{};
    QTest::newRow("à: the grave accent, then a") << 0xE0 << false << 0 << Paneles{"btnAcentoAbierto"} << Paneles{"btnA"};
    QTest::newRow("à with the grave waiting") << 0xE0 << false << int(grave) << Paneles{"btnA"} << Paneles{};
    QTest::newRow("@: AltGr") << int('@') << false << 0 << Paneles{"btn2", "Panel55"} << Paneles{};
    QTest::newRow("[: AltGr") << int('[') << false << 0 << Paneles{"btnAcentoAbierto", "Panel55"} << Paneles{};
    QTest::newRow("·: Shift+3") << 0xB7 << false << 0 << Paneles{"btn3", "btnMayusculasDer"} << Paneles{};
    QTest::newRow("¿") << 0xBF << false << 0 << Paneles{"btnAdmiracion", "btnMayusculasIzq"} << Paneles{};
    QTest::newRow("ç") << 0xE7 << false << 0 << Paneles{"btnCeTrencada"} << Paneles{};
    QTest::newRow("carriage return") << int('\r') << false << 0 << Paneles{"btnIntro"} << Paneles{};
    // With an acute waiting that b does not take, the guide still gives one press, b alone, and no
    // press to clear the accent first.
    QTest::newRow("a after a waiting accent it does not take: the letter alone")
        << int('b') << false << int(agudo) << Paneles{"btnB"} << Paneles{};
}

void PruebaAyudas::acordes()
{
    QFETCH(int, caracter);
    QFETCH(bool, bloqMayus);
    QFETCH(int, acento);
    QFETCH(Paneles, primero);
    QFETCH(Paneles, segundo);
    const Pulsaciones p = TeclasParaCaracter(static_cast<unsigned char>(caracter), bloqMayus, char(acento));
    // The number of presses is fixed by segundo: one when it is empty, two otherwise.
    QCOMPARE(int(p.size()), segundo.isEmpty() ? 1 : 2);
    QCOMPARE(PanelesDe(p.front()), primero);
    if (!segundo.isEmpty())
        QCOMPARE(PanelesDe(p.back()), segundo);
}

// Missing, written and read back, and hand-edited with sizes out of range.
void PruebaAyudas::ficheroDeAyudas()
{
    QTemporaryDir dir;
    // The path is built from the temporary folder with a trailing slash; nothing has been written
    // there yet, so the read below finds no file.
    const QString ruta = RutaOpciones(dir.path() + QLatin1Char('/'));
    QCOMPARE(LeerAyudas(ruta), Ayudas{});
    const Ayudas todas{.teclaSiguiente = true, .posicion = true, .errores = true, .erroresAlEscribir = true,
                       .velocidad = true, .letraGrande = 20};
    GuardarAyudas(ruta, todas);
    QCOMPARE(LeerAyudas(ruta), todas);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only two keys are written; every other field must come back at its default.
    f.write("[Ayudas]\nTeclaSiguiente=true\nLetraGrande=500\n");
    f.close();
    // LetraGrande=500 does not survive the read: the result equals the defaults with only
    // teclaSiguiente set.
    QCOMPARE(LeerAyudas(ruta), (Ayudas{.teclaSiguiente = true}));
    // Saving under folders that do not exist throws ErrorFichero.
    QVERIFY_THROWS_EXCEPTION(ErrorFichero, GuardarAyudas(dir.path() + QStringLiteral("/no/hay/opciones.ini"), todas));
}

QTEST_GUILESS_MAIN(PruebaAyudas)
#include "tst_ayudas.moc"
