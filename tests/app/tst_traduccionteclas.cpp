// From physical keys to virtual keys: the Spanish layout by key position,
// whatever layout the desktop has set, with the right Alt as AltGr.
#include "app/TablaTeclas.h"
#include "app/TraduccionTeclas.h"

#include <QKeyEvent>
#include <QTest>

using namespace teclavia;

namespace {
// X11 and Wayland report evdev + 8 as the native scan code.
QKeyEvent Evento(QEvent::Type t, int evdev, Qt::Key clave, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // Only the native scan code is filled; the native virtual key and native modifiers stay 0, so
    // a Linux translator has to go by position. For the A row, evdev 30 travels as native code 38.
    return QKeyEvent(t, clave, m, quint32(evdev + 8), 0, 0);
}
} // namespace

// Each _data slot adds named columns and rows, and QtTest then runs the slot of the same name once
// per row. QFETCH reads the columns by the names given there.
class TraduccionTeclas : public QObject {
    Q_OBJECT
private slots:
    void porPosicion_data();
    void porPosicion();
    void sinCodigoNativo_data();
    void sinCodigoNativo();
    void evdevDeCodigoVirtual_data();
    void evdevDeCodigoVirtual();
    void altDerechoEsAltGr();
    void windowsUsaLaTeclaVirtual();
};

void TraduccionTeclas::porPosicion_data()
{
    QTest::addColumn<int>("evdev");
    QTest::addColumn<int>("qtKey"); // what a US layout would report
    QTest::addColumn<int>("codigo");
    QTest::newRow("Esc") << 1 << int(Qt::Key_Escape) << int(vk::Escape);
    QTest::newRow("1") << 2 << int(Qt::Key_1) << int('1');
    QTest::newRow("0") << 11 << int(Qt::Key_0) << int('0');
    // Where the two layouts differ, the expected code follows the Spanish key at that position,
    // not the Qt key. For example, evdev 12 arrives as Qt::Key_Minus yet must give vk::Oem4.
    QTest::newRow("right of 0") << 12 << int(Qt::Key_Minus) << int(vk::Oem4);
    QTest::newRow("¡ key") << 13 << int(Qt::Key_Equal) << int(vk::Oem6);
    QTest::newRow("Backspace") << 14 << int(Qt::Key_Backspace) << int(vk::Back);
    QTest::newRow("Q") << 16 << int(Qt::Key_Q) << int('Q');
    QTest::newRow("P") << 25 << int(Qt::Key_P) << int('P');
    QTest::newRow("right of P: dead grave") << 26 << int(Qt::Key_BracketLeft) << int(vk::Oem1);
    QTest::newRow("plus") << 27 << int(Qt::Key_BracketRight) << int(vk::OemPlus);
    QTest::newRow("Enter") << 28 << int(Qt::Key_Return) << int(vk::Return);
    QTest::newRow("left Control") << 29 << int(Qt::Key_Control) << int(vk::Control);
    QTest::newRow("A") << 30 << int(Qt::Key_A) << int('A');
    QTest::newRow("right of L: ñ") << 39 << int(Qt::Key_Semicolon) << int(vk::Oem3);
    QTest::newRow("right of Ñ: dead acute") << 40 << int(Qt::Key_Apostrophe) << int(vk::Oem7);
    QTest::newRow("left of 1: º") << 41 << int(Qt::Key_QuoteLeft) << int(vk::Oem5);
    // Left Shift (42) and right Shift (54) both give vk::Shift, just as both Controls (29, 97)
    // give vk::Control and both Enters (28, 96) give vk::Return. The result does not tell the
    // sides apart.
    QTest::newRow("left Shift") << 42 << int(Qt::Key_Shift) << int(vk::Shift);
    QTest::newRow("ç") << 43 << int(Qt::Key_Backslash) << int(vk::Oem2);
    QTest::newRow("Z") << 44 << int(Qt::Key_Z) << int('Z');
    QTest::newRow("M") << 50 << int(Qt::Key_M) << int('M');
    QTest::newRow("comma") << 51 << int(Qt::Key_Comma) << int(vk::OemComma);
    QTest::newRow("period") << 52 << int(Qt::Key_Period) << int(vk::OemPeriod);
    QTest::newRow("minus") << 53 << int(Qt::Key_Slash) << int(vk::OemMinus);
    QTest::newRow("right Shift") << 54 << int(Qt::Key_Shift) << int(vk::Shift);
    QTest::newRow("left Alt") << 56 << int(Qt::Key_Alt) << int(vk::Menu);
    QTest::newRow("space") << 57 << int(Qt::Key_Space) << int(vk::Space);
    QTest::newRow("Caps Lock") << 58 << int(Qt::Key_CapsLock) << int(vk::Capital);
    QTest::newRow("F6") << 64 << int(Qt::Key_F6) << 117;
    QTest::newRow("ISO key left of Z") << 86 << int(Qt::Key_Less) << int(vk::Oem102);
    QTest::newRow("keypad Enter") << 96 << int(Qt::Key_Enter) << int(vk::Return);
    QTest::newRow("right Control") << 97 << int(Qt::Key_Control) << int(vk::Control);
    QTest::newRow("Tab") << 15 << int(Qt::Key_Tab) << int(vk::Tab);
    // A position missing from the table still yields one entry, carrying kCodigoDesconocido rather
    // than an empty list.
    QTest::newRow("unknown key") << 240 << int(Qt::Key_unknown) << int(kCodigoDesconocido);
}

void TraduccionTeclas::porPosicion()
{
    QFETCH(int, evdev);
    QFETCH(int, qtKey);
    QFETCH(int, codigo);
    // The Linux platform reads the native scan code; the Windows case further down takes the
    // native virtual key instead.
    TraductorTeclas t(TraductorTeclas::Plataforma::Linux);
    const QKeyEvent e = Evento(QEvent::KeyPress, evdev, Qt::Key(qtKey));
    // The second argument is true for presses; the releases in altDerechoEsAltGr pass false.
    const auto r = t.Traducir(e, true);
    // A plain key gives exactly one entry, while the right Alt in altDerechoEsAltGr gives two.
    QCOMPARE(r.size(), 1);
    QCOMPARE(int(r[0].codigo), codigo);
}

void TraduccionTeclas::evdevDeCodigoVirtual_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("evdev");
    QTest::newRow("A") << int('A') << 30;
    QTest::newRow("ç") << int(vk::Oem2) << 43;
    QTest::newRow("ISO key left of Z") << int(vk::Oem102) << 86;
    // Several positions share a virtual code, so the reverse lookup has to choose one: Return
    // gives 28 rather than the keypad's 96, Shift gives 42 rather than 54, and Control gives 29
    // rather than 97.
    QTest::newRow("Enter: the main one, not the keypad's") << int(vk::Return) << 28;
    QTest::newRow("Shift: the left one") << int(vk::Shift) << 42;
    QTest::newRow("Control: the left one") << int(vk::Control) << 29;
    // An unknown code comes back as 0 rather than as any key position.
    QTest::newRow("no such key") << int(kCodigoDesconocido) << 0;
}

void TraduccionTeclas::evdevDeCodigoVirtual()
{
    QFETCH(int, codigo);
    QFETCH(int, evdev);
    QCOMPARE(EvdevDeCodigoVirtual(std::uint16_t(codigo)), evdev);
}

void TraduccionTeclas::sinCodigoNativo_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("codigo");
    // With no scan code to go by, the Qt key decides. Spanish characters that Qt names directly
    // land on the codes their positions give: Key_Ntilde yields vk::Oem3, the same as evdev 39 in
    // porPosicion.
    QTest::newRow("a") << int(Qt::Key_A) << int('A');
    QTest::newRow("7") << int(Qt::Key_7) << int('7');
    QTest::newRow("ñ") << int(Qt::Key_Ntilde) << int(vk::Oem3);
    QTest::newRow("ç") << int(Qt::Key_Ccedilla) << int(vk::Oem2);
    QTest::newRow("dead acute") << int(Qt::Key_Dead_Acute) << int(vk::Oem7);
    QTest::newRow("dead grave") << int(Qt::Key_Dead_Grave) << int(vk::Oem1);
    QTest::newRow("º") << int(Qt::Key_masculine) << int(vk::Oem5);
    QTest::newRow("¡") << int(Qt::Key_exclamdown) << int(vk::Oem6);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(vk::Escape);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(vk::Back);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(vk::Return);
    QTest::newRow("F4") << int(Qt::Key_F4) << 115;
}

void TraduccionTeclas::sinCodigoNativo()
{
    QFETCH(int, qtKey);
    QFETCH(int, codigo);
    TraductorTeclas t(TraductorTeclas::Plataforma::Linux);
    // This constructor leaves the native scan code at 0, which forces the fallback on the Qt key.
    const QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
    const auto r = t.Traducir(e, true);
    QCOMPARE(r.size(), 1);
    QCOMPARE(int(r[0].codigo), codigo);
}

void TraduccionTeclas::altDerechoEsAltGr()
{
    TraductorTeclas t(TraductorTeclas::Plataforma::Linux);
    // A US layout reports the right Alt as Alt; it is AltGr all the same.
    const auto abajo = t.Traducir(Evento(QEvent::KeyPress, kEvdevAltDerecho, Qt::Key_Alt), true);
    // The right Alt expands to Control first and then Menu, and the translator keeps AltGr as held
    // for the keys that follow.
    QCOMPARE(abajo.size(), 2);
    QCOMPARE(int(abajo[0].codigo), int(vk::Control));
    QCOMPARE(int(abajo[1].codigo), int(vk::Menu));
    QVERIFY(t.altGrPulsada());

    // Held with 2: Control and Alt, so the key table gives @.
    const auto dos = t.Traducir(Evento(QEvent::KeyPress, 3, Qt::Key_2, Qt::AltModifier), true);
    QCOMPARE(dos.size(), 1);
    // The event carries only AltModifier, yet the entry holds both Control and Alt, taken from the
    // held AltGr.
    QCOMPARE(int(dos[0].modificadores), int(kControl | kAlt));
    QCOMPARE(CalcularTecla(dos[0].codigo, dos[0].modificadores, false, 0).texto, std::string("@"));

    const auto arriba = t.Traducir(Evento(QEvent::KeyRelease, kEvdevAltDerecho, Qt::Key_Alt), false);
    // The release also gives two entries, one for each key the press put down, and it clears the
    // held state. The next 2 then carries no modifiers.
    QCOMPARE(arriba.size(), 2);
    QVERIFY(!t.altGrPulsada());
    const auto despues = t.Traducir(Evento(QEvent::KeyPress, 3, Qt::Key_2), true);
    QCOMPARE(int(despues[0].modificadores), 0);

    // The left Alt stays plain Alt.
    const auto izq = t.Traducir(Evento(QEvent::KeyPress, 56, Qt::Key_Alt, Qt::AltModifier), true);
    // The left Alt (evdev 56) gives a single vk::Menu entry and leaves AltGr unset, even with
    // AltModifier on the event.
    QCOMPARE(izq.size(), 1);
    QCOMPARE(int(izq[0].codigo), int(vk::Menu));
    QVERIFY(!t.altGrPulsada());
}

void TraduccionTeclas::windowsUsaLaTeclaVirtual()
{
    TraductorTeclas t(TraductorTeclas::Plataforma::Windows);
    // The native scan code is 0 and the native virtual key is vk::Oem7. On Windows that virtual
    // key becomes the code as it is, and Shift comes through as kMayus.
    const QKeyEvent e(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::ShiftModifier, 0, vk::Oem7, 0);
    const auto r = t.Traducir(e, true);
    QCOMPARE(r.size(), 1);
    QCOMPARE(int(r[0].codigo), int(vk::Oem7));
    QCOMPARE(int(r[0].modificadores), int(kMayus));
}

// QTEST_GUILESS_MAIN runs these tests with a QCoreApplication, since they exercise only key events
// and lookups and need no widgets.
QTEST_GUILESS_MAIN(TraduccionTeclas)
#include "tst_traduccionteclas.moc"
