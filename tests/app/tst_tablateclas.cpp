// The key table: what each key press gives, by shift state, Caps Lock and
// pending dead key.
#include "app/TablaTeclas.h"

#include <QTest>

using namespace teclavia;

namespace {
// Modifier masks: none, Shift, Control, Alt, and AltGr as Control and Alt together.
constexpr std::uint8_t N = 0, S = kMayus, AG = kControl | kAlt, C = kControl, A = kAlt;
// Pending dead-key values as the table uses them; 0 means no accent is pending.
constexpr char AGU = kAcentoAgudo, GRA = kAcentoGrave, CIR = kCircunflejo, DIE = kDieresis;

// Turns a std::string result into a QByteArray so QCOMPARE can compare and print it.
QByteArray B(const std::string& s)
{
    return QByteArray::fromStdString(s);
}
} // namespace

class TablaTeclas : public QObject {
    Q_OBJECT
private slots:
    void teclaSola_data();
    void teclaSola();
    void secuencias_data();
    void secuencias();
    void clic_data();
    void clic();
    void bloqMayusCambiaSoloConSuTecla();
};

// One key press from a clean state: code, modifiers, Caps Lock, pending dead
// key in; text and pending dead key out.
void TablaTeclas::teclaSola_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("bloq");
    QTest::addColumn<int>("acento");
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<int>("acentoDespues");

    // Caps Lock inverts Shift for letters, and for the ñ key too, but leaves digits alone.
    // Control, Alt or AltGr with a letter types nothing.
    QTest::newRow("a") << int('A') << int(N) << false << 0 << QByteArray("a") << 0;
    QTest::newRow("Shift+a") << int('A') << int(S) << false << 0 << QByteArray("A") << 0;
    QTest::newRow("CapsLock a") << int('A') << int(N) << true << 0 << QByteArray("A") << 0;
    QTest::newRow("CapsLock Shift+a") << int('A') << int(S) << true << 0 << QByteArray("a") << 0;
    QTest::newRow("CapsLock ñ") << int(vk::Oem3) << int(N) << true << 0 << QByteArray("\xD1") << 0;
    QTest::newRow("ç") << int(vk::Oem2) << int(N) << false << 0 << QByteArray("\xE7") << 0;
    QTest::newRow("Shift+ç") << int(vk::Oem2) << int(S) << false << 0 << QByteArray("\xC7") << 0;
    QTest::newRow("CapsLock digit unchanged") << int('1') << int(N) << true << 0 << QByteArray("1") << 0;
    QTest::newRow("CapsLock Shift digit") << int('1') << int(S) << true << 0 << QByteArray("!") << 0;
    QTest::newRow("Control+a nothing") << int('A') << int(C) << false << 0 << QByteArray() << 0;
    QTest::newRow("Alt+a nothing") << int('A') << int(A) << false << 0 << QByteArray() << 0;
    QTest::newRow("AltGr+a nothing") << int('A') << int(AG) << false << 0 << QByteArray() << 0;
    QTest::newRow("Shift+AltGr+2 nothing") << int('2') << int(S | AG) << false << 0 << QByteArray() << 0;
    // AltGr characters.
    QTest::newRow("AltGr 1") << int('1') << int(AG) << false << 0 << QByteArray("|") << 0;
    QTest::newRow("AltGr 2") << int('2') << int(AG) << false << 0 << QByteArray("@") << 0;
    QTest::newRow("AltGr 3") << int('3') << int(AG) << false << 0 << QByteArray("#") << 0;
    QTest::newRow("AltGr 6") << int('6') << int(AG) << false << 0 << QByteArray("\xAC") << 0;
    QTest::newRow("AltGr left of 1") << int(vk::Oem5) << int(AG) << false << 0 << QByteArray("\\") << 0;
    QTest::newRow("AltGr right of P") << int(vk::Oem1) << int(AG) << false << 0 << QByteArray("[") << 0;
    QTest::newRow("AltGr right of Ñ") << int(vk::Oem7) << int(AG) << false << 0 << QByteArray("{") << 0;
    QTest::newRow("AltGr plus") << int(vk::OemPlus) << int(AG) << false << 0 << QByteArray("]") << 0;
    QTest::newRow("AltGr ç") << int(vk::Oem2) << int(AG) << false << 0 << QByteArray("}") << 0;
    QTest::newRow("AltGr ç CapsLock") << int(vk::Oem2) << int(AG) << true << 0 << QByteArray("}") << 0;
    // Shifted symbols.
    QTest::newRow("Shift right of 0") << int(vk::Oem4) << int(S) << false << 0 << QByteArray("?") << 0;
    QTest::newRow("Shift left of 1") << int(vk::Oem5) << int(S) << false << 0 << QByteArray("\xAA") << 0;
    QTest::newRow("left of 1") << int(vk::Oem5) << int(N) << false << 0 << QByteArray("\xBA") << 0;
    QTest::newRow("Shift 3") << int('3') << int(S) << false << 0 << QByteArray("\xB7") << 0;
    QTest::newRow("¡") << int(vk::Oem6) << int(N) << false << 0 << QByteArray("\xA1") << 0;
    QTest::newRow("Shift ¿") << int(vk::Oem6) << int(S) << false << 0 << QByteArray("\xBF") << 0;
    QTest::newRow("Shift <") << int(vk::Oem102) << int(S) << false << 0 << QByteArray(">") << 0;
    // Control keys.
    QTest::newRow("Backspace") << int(vk::Back) << int(S) << false << int(AGU) << QByteArray("\b") << 0;
    QTest::newRow("Enter drops dead key") << int(vk::Return) << int(N) << false << int(AGU) << QByteArray("\r") << 0;
    QTest::newRow("Shift keeps dead key") << int(vk::Shift) << int(S) << false << int(AGU) << QByteArray() << int(AGU);
    QTest::newRow("Control keeps") << int(vk::Control) << int(C) << false << int(DIE) << QByteArray() << int(DIE);
    QTest::newRow("Alt keeps") << int(vk::Menu) << int(A) << false << int(GRA) << QByteArray() << int(GRA);
    QTest::newRow("Escape keeps") << int(vk::Escape) << int(N) << false << int(AGU) << QByteArray() << int(AGU);
    QTest::newRow("CapsLock keeps") << int(vk::Capital) << int(N) << false << int(AGU) << QByteArray() << int(AGU);
    QTest::newRow("Tab drops") << int(vk::Tab) << int(N) << false << int(AGU) << QByteArray() << 0;
    QTest::newRow("arrow drops") << 37 << int(N) << false << int(AGU) << QByteArray() << 0;
    // Dead keys.
    QTest::newRow("dead grave") << int(vk::Oem1) << int(N) << false << 0 << QByteArray() << int(GRA);
    QTest::newRow("dead circumflex") << int(vk::Oem1) << int(S) << false << 0 << QByteArray() << int(CIR);
    QTest::newRow("dead acute") << int(vk::Oem7) << int(N) << false << 0 << QByteArray() << int(AGU);
    QTest::newRow("dead diaeresis") << int(vk::Oem7) << int(S) << false << 0 << QByteArray() << int(DIE);
    QTest::newRow("dead key replaces dead key") << int(vk::Oem1) << int(N) << false << int(AGU) << QByteArray() << int(GRA);
    QTest::newRow("Control+dead key: nothing pending") << int(vk::Oem7) << int(C) << false << int(AGU) << QByteArray() << 0;
    // Composing.
    QTest::newRow("´e") << int('E') << int(N) << false << int(AGU) << QByteArray("\xE9") << 0;
    QTest::newRow("´E") << int('E') << int(S) << false << int(AGU) << QByteArray("\xC9") << 0;
    QTest::newRow("´ CapsLock e") << int('E') << int(N) << true << int(AGU) << QByteArray("\xC9") << 0;
    QTest::newRow("¨u") << int('U') << int(N) << false << int(DIE) << QByteArray("\xFC") << 0;
    QTest::newRow("^a") << int('A') << int(N) << false << int(CIR) << QByteArray("\xE2") << 0;
    QTest::newRow("`o") << int('O') << int(N) << false << int(GRA) << QByteArray("\xF2") << 0;
    QTest::newRow("´y") << int('Y') << int(N) << false << int(AGU) << QByteArray("\xFD") << 0;
    QTest::newRow("¨y") << int('Y') << int(N) << false << int(DIE) << QByteArray("\xFF") << 0;
    QTest::newRow("¨Y unchanged") << int('Y') << int(S) << false << int(DIE) << QByteArray("Y") << 0;
    QTest::newRow("`y unchanged") << int('Y') << int(N) << false << int(GRA) << QByteArray("y") << 0;
    QTest::newRow("´ Control+a: accent lost") << int('A') << int(C) << false << int(AGU) << QByteArray() << 0;
    // Combining.
    QTest::newRow("´t") << int('T') << int(N) << false << int(AGU) << QByteArray("\xB4t") << 0;
    QTest::newRow("´ Control+B") << int('B') << int(C) << false << int(AGU) << QByteArray("\xB4") << 0;
    QTest::newRow("´ space") << int(vk::Space) << int(N) << false << int(AGU) << QByteArray("\xB4") << 0;
    QTest::newRow("space") << int(vk::Space) << int(S) << false << 0 << QByteArray(" ") << 0;
    QTest::newRow("^1") << int('1') << int(N) << false << int(CIR) << QByteArray("^1") << 0;
    QTest::newRow("` AltGr+4 gives the accent alone") << int('4') << int(AG) << false << int(GRA) << QByteArray("`") << 0;
    QTest::newRow("¨ñ") << int(vk::Oem3) << int(N) << false << int(DIE) << QByteArray("\xA8\xF1") << 0;
    QTest::newRow("´ AltGr ç") << int(vk::Oem2) << int(AG) << false << int(AGU) << QByteArray("\xB4}") << 0;
}

void TablaTeclas::teclaSola()
{
    QFETCH(int, codigo);
    QFETCH(int, mods);
    QFETCH(bool, bloq);
    QFETCH(int, acento);
    QFETCH(QByteArray, texto);
    QFETCH(int, acentoDespues);
    // The pending accent goes in as a char, just as it comes back in acentoPendiente.
    const ResultadoTecla r = CalcularTecla(std::uint16_t(codigo), std::uint8_t(mods), bloq, char(acento));
    QCOMPARE(B(r.texto), texto);
    QCOMPARE(int(r.acentoPendiente), acentoDespues);
    // Caps Lock state must flip only on the Caps key itself, for every row.
    QCOMPARE(r.bloqMayus, codigo == vk::Capital ? !bloq : bloq);
}

// Sequences of keys, the state carried from one to the next.
void TablaTeclas::secuencias_data()
{
    // A flat list read two at a time: key code, then its modifiers.
    QTest::addColumn<QList<int>>("teclas"); // pairs: code, modifiers
    QTest::addColumn<QByteArray>("texto");
    // A second dead key replaces the first, so the grave accent applies. Escape, a held Shift and
    // Caps Lock all keep the accent pending until the letter arrives.
    QTest::newRow("´ ` a gives à") << QList<int>{vk::Oem7, N, vk::Oem1, N, 'A', N} << QByteArray("\xE0");
    QTest::newRow("´ Esc a gives á") << QList<int>{vk::Oem7, N, vk::Escape, N, 'A', N} << QByteArray("\xE1");
    QTest::newRow("´ Shift(held) A gives Á") << QList<int>{vk::Oem7, N, vk::Shift, S, 'A', S} << QByteArray("\xC1");
    QTest::newRow("´ CapsLock a gives Á") << QList<int>{vk::Oem7, N, vk::Capital, N, 'A', N} << QByteArray("\xC1");
    QTest::newRow("Caps on, Caps off") << QList<int>{vk::Capital, N, vk::Capital, N, 'A', N} << QByteArray("a");
    QTest::newRow("¨ u then e") << QList<int>{vk::Oem7, S, 'U', N, 'E', N} << QByteArray("\xFC" "e");
}

void TablaTeclas::secuencias()
{
    QFETCH(QList<int>, teclas);
    QFETCH(QByteArray, texto);
    bool bloq = false;
    char acento = 0;
    std::string todo;
    // Each press gets the Caps Lock state and pending accent left by the one before, and the texts
    // are joined in order.
    for (qsizetype i = 0; i < teclas.size(); i += 2) {
        const ResultadoTecla r = CalcularTecla(std::uint16_t(teclas[i]), std::uint8_t(teclas[i + 1]), bloq, acento);
        bloq = r.bloqMayus;
        acento = r.acentoPendiente;
        todo += r.texto;
    }
    QCOMPARE(B(todo), texto);
}

void TablaTeclas::clic_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("suena");
    // Every listed code is checked, both through TeclaSuena and through CalcularTecla.
    for (int c : {8, 13, 20, 27, 32, int('0'), int('5'), int('9'), int('A'), int('M'), int('Z'), 187, 188, 189, 190, 191, 192, 219, 220, 221, 222, 226})
        QTest::addRow("%d clicks", c) << c << true;
    for (int c : {186, 16, 17, 18, 9, 37, 38, 112, 117, 96, 144, 45, 46, 91, 255})
        QTest::addRow("%d silent", c) << c << false;
}

void TablaTeclas::clic()
{
    QFETCH(int, codigo);
    QFETCH(bool, suena);
    QCOMPARE(TeclaSuena(std::uint16_t(codigo)), suena);
    // The click does not depend on the text: Control+letter still clicks.
    QCOMPARE(CalcularTecla(std::uint16_t(codigo), kControl, false, 0).sonar, suena);
}

void TablaTeclas::bloqMayusCambiaSoloConSuTecla()
{
    // Caps Lock toggles even with Shift held. A shifted letter leaves the Caps Lock state as it
    // was.
    QCOMPARE(CalcularTecla(vk::Capital, 0, false, 0).bloqMayus, true);
    QCOMPARE(CalcularTecla(vk::Capital, kMayus, true, 0).bloqMayus, false);
    QCOMPARE(CalcularTecla('A', kMayus, true, 0).bloqMayus, true);
}

QTEST_GUILESS_MAIN(TablaTeclas)
#include "tst_tablateclas.moc"
