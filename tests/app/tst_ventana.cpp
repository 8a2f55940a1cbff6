// The main window as built: layout, menu, command states, refused commands,
// the hidden Ctrl+F4, and physical keys pressing the on-screen keyboard.
#include "app/DisposicionTeclado.h"
#include "app/EtiquetaTexto.h"
#include "app/TablaTeclas.h"
#include "common/PanelBiselado.h"
#include "common/TraduccionQt.h"
#include "ayuda/AyudaVentanas.h"
#include "users/FinPrograma.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>

using namespace teclavia;
using namespace pruebas;
using pruebas::VentanaDePrueba;

namespace {
// This is the face color of the function keys that currently offer a command; keys without one
// show ColorCaraBoton(). While an exercise runs, only F6 and Escape stay gray.
const QColor kGris(160, 160, 164);

// Sends the event straight to the widget with native scan code evdev + 8, as X11 and Wayland
// report it, so the window's translator goes by key position. For example, evdev 30 travels as 38.
void Fisica(QWidget* w, QEvent::Type t, int evdev, Qt::Key clave, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(t, clave, m, quint32(evdev + 8), 0, 0);
    QApplication::sendEvent(w, &e);
}

} // namespace

// init opens a fresh window before every test function and every data row, and fails the case if
// that fails; cleanup closes it afterwards. Each case therefore starts from the window as built.
class Ventana : public QObject, pruebas::ConVentana {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ventanaYAreaCliente();
    void geometriaDeTeclas_data();
    void geometriaDeTeclas();
    void controlesFijos();
    void menu_data();
    void menu();
    void estadoEnReposo();
    void estadoEnEjercicio();
    void comandosRechazadosDuranteElEjercicio_data();
    void comandosRechazadosDuranteElEjercicio();
    void clicEnTeclasDeFuncion();
    void ctrlF4OcultoLlegaASuManejador();
    void teclasFisicasBajanYSubenPaneles();
    void bloqMayusEnciendeLaLuz();
    void altDerechoEsAltGrYNoAbreMenus();
    void autorrepeticionNoSubeLaTecla();
    void teclasSueltasAlPerderElTeclado_data();
    void teclasSueltasAlPerderElTeclado();
    void menuCerradoDevuelveElTeclado_data();
    void menuCerradoDevuelveElTeclado();
    void titulosCabenEnSuCara_data();
    void titulosCabenEnSuCara();
    void textosDeQtEnEspanol();

private:
};

void Ventana::init()
{
    QVERIFY(Abrir());
}

void Ventana::cleanup()
{
    Cerrar();
}

void Ventana::ventanaYAreaCliente()
{
    QCOMPARE(w->objectName(), QStringLiteral("frmTeclavia"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Teclavia"));
    // This is the central widget's size, which excludes the menu bar.
    QCOMPARE(w->centralWidget()->size(), QSize(792, 554));
    QCOMPARE(w->minimumSize(), w->maximumSize()); // not resizable
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w->windowIcon().isNull());
    // 105 + 1 + 3 + 3 = 112 panels, so any PanelBiselado added or removed anywhere in the window
    // changes the count.
    QCOMPARE(w->findChildren<PanelBiselado*>().size(), 105 + 1 + 3 + 3); // keys, lights panel, lights, frame/bar/clock
}

void Ventana::geometriaDeTeclas_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QRect>("rect");
    // Rectangles are relative to PanelTeclado. Keys are 30 pixels wide and high with 2-pixel gaps,
    // as btnAdmiracion ends at 427 and btnBorrar starts at 429. The main rows follow 32 apart from
    // y 64. Two-row keys such as btnIntro, Panel105 and Panel106 are 62 high: 30 + 2 + 30.
    QTest::newRow("btnESC") << "btnESC" << QRect(13, 16, 30, 30);
    QTest::newRow("btnF8") << "btnF8" << QRect(309, 16, 30, 30);
    QTest::newRow("btnF12") << "btnF12" << QRect(455, 16, 30, 30);
    QTest::newRow("Panel77") << "Panel77" << QRect(583, 16, 30, 30);
    QTest::newRow("PanelLuces") << "PanelLuces" << QRect(639, 16, 125, 30);
    QTest::newRow("btnAdmiracion") << "btnAdmiracion" << QRect(397, 64, 30, 30);
    QTest::newRow("btnBorrar") << "btnBorrar" << QRect(429, 64, 56, 30);
    QTest::newRow("Panel95") << "Panel95" << QRect(735, 64, 30, 30);
    QTest::newRow("btnTabulador") << "btnTabulador" << QRect(13, 96, 43, 30);
    QTest::newRow("btnMas") << "btnMas" << QRect(410, 96, 30, 30);
    QTest::newRow("btnIntro") << "btnIntro" << QRect(455, 96, 30, 62);
    QTest::newRow("Panel105") << "Panel105" << QRect(735, 96, 30, 62);
    QTest::newRow("btnBloqMayus") << "btnBloqMayus" << QRect(13, 128, 56, 30);
    QTest::newRow("btnCeTrencada") << "btnCeTrencada" << QRect(423, 128, 30, 30);
    QTest::newRow("btnMayusculasIzq") << "btnMayusculasIzq" << QRect(13, 160, 37, 30);
    QTest::newRow("btnMenos") << "btnMenos" << QRect(372, 160, 30, 30);
    QTest::newRow("btnMayusculasDer") << "btnMayusculasDer" << QRect(404, 160, 81, 30);
    QTest::newRow("Panel88") << "Panel88" << QRect(551, 160, 30, 30);
    QTest::newRow("Panel106") << "Panel106" << QRect(735, 160, 30, 62);
    QTest::newRow("btnEspacio") << "btnEspacio" << QRect(133, 192, 193, 30);
    QTest::newRow("btnControlDer") << "btnControlDer" << QRect(446, 192, 39, 30);
    QTest::newRow("btn0Num") << "btn0Num" << QRect(639, 192, 30, 30);
    QTest::newRow("btnPuntoNum") << "btnPuntoNum" << QRect(671, 192, 62, 30);
}

void Ventana::geometriaDeTeclas()
{
    QFETCH(QString, nombre);
    QFETCH(QRect, rect);
    // The lookup is limited to PanelTeclado's descendants, so a key reparented elsewhere fails the
    // null check, which reports its name.
    auto* panel = Control<PanelBiselado>(*w, "PanelTeclado")->findChild<PanelBiselado*>(nombre);
    QVERIFY2(panel, qPrintable(nombre));
    QCOMPARE(panel->geometry(), rect);
    // Each listed panel, PanelLuces included, starts raised; physical presses sink keys, as
    // teclasFisicasBajanYSubenPaneles checks.
    QCOMPARE(panel->biselExterior(), Bisel::Elevado);
}

void Ventana::controlesFijos()
{
    // Each rectangle here is relative to its control's own parent.
    QCOMPARE(Control<PanelBiselado>(*w, "PanelTeclado")->geometry(), QRect(8, 32, 775, 240));
    QCOMPARE(Control<PanelBiselado>(*w, "panelLecciones")->geometry(), QRect(8, 4, 775, 22));
    QCOMPARE(Control<PanelBiselado>(*w, "lblReloj")->geometry(), QRect(2, 2, 50, 18));
    QVERIFY(Control<PanelBiselado>(*w, "lblReloj")->isHidden());
    QCOMPARE(Control<QWidget>(*w, "lblLinea")->geometry(), QRect(3, 412, 785, 2));
    QCOMPARE(Control<QLabel>(*w, "imgManos")->geometry(), QRect(24, 268, 449, 281));
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoOrigen")->geometry(), QRect(8, 280, 775, 130));
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->geometry(), QRect(8, 416, 775, 130));
    // These five controls start hidden, and the Reloj timer starts stopped.
    for (QWidget* oculto : {static_cast<QWidget*>(Control<QLabel>(*w, "imgManos")), static_cast<QWidget*>(Control<QLabel>(*w, "imgManosPintadas")),
                            static_cast<QWidget*>(Control<EtiquetaTexto>(*w, "lblTextoOrigen")), Control<QWidget>(*w, "lblLinea"), Control<QWidget>(*w, "Sonidos")})
        QVERIFY(oculto->isHidden());
    QVERIFY(!Control<QTimer>(*w, "Reloj")->isActive());
    // Panels paint over the pictures and labels.
    const auto hijos = w->centralWidget()->children();
    QVERIFY(hijos.indexOf(Control<PanelBiselado>(*w, "PanelTeclado")) > hijos.indexOf(Control<QLabel>(*w, "imgManos")));
    QVERIFY(hijos.indexOf(Control<PanelBiselado>(*w, "panelLecciones")) > hijos.indexOf(Control<EtiquetaTexto>(*w, "lblTextoEscrito")));
    // The home keys and Control keys have their own fonts.
    QCOMPARE(Tecla(*w, "btnF")->font().pixelSize(), 12);
    // btnJ is checked for the underline and btnF for the 12-pixel size. btnControlIzq shares that
    // size but not the underline, and plain letters such as btnQ use 11 pixels.
    QVERIFY(Tecla(*w, "btnJ")->font().underline());
    QCOMPARE(Tecla(*w, "btnControlIzq")->font().pixelSize(), 12);
    QVERIFY(!Tecla(*w, "btnControlIzq")->font().underline());
    QCOMPARE(Tecla(*w, "btnQ")->font().pixelSize(), 11);
    // Captions can differ from the panel names: btnPuntoNum reads Ins.
    QCOMPARE(Tecla(*w, "btnPuntoNum")->titulo(), QStringLiteral("Ins"));
    QCOMPARE(Tecla(*w, "btnBloqMayus")->titulo(), QStringLiteral("Bloq.Mayú."));
    // The three lights, unlit.
    for (PanelBiselado* luz : {Control<PanelBiselado>(*w, "PanelNumerico"), Control<PanelBiselado>(*w, "PanelMayusculas"), Control<PanelBiselado>(*w, "PanelScroll")}) {
        // A 10 by 5 light with an invalid color counts as unlit; bloqMayusEnciendeLaLuz watches
        // PanelMayusculas turn green and back.
        QCOMPARE(luz->size(), QSize(10, 5));
        QVERIFY(!luz->color().isValid());
    }
    QCOMPARE(Control<PanelBiselado>(*w, "PanelMayusculas")->pos(), QPoint(44, 12));
    auto* lbl = Control<PanelBiselado>(*w, "PanelLuces")->findChild<QLabel*>(QStringLiteral("lblScrollLock"));
    QVERIFY(lbl);
    // lblScrollLock lives inside PanelLuces, so its rectangle is in PanelLuces coordinates.
    QCOMPARE(lbl->geometry(), QRect(94, 2, 28, 26));
    QCOMPARE(lbl->text(), QStringLiteral("Bloq. Scroll"));
}

void Ventana::menu_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QKeySequence>("atajo");
    QTest::addColumn<bool>("visible");
    QTest::newRow("menuAbrir") << "menuAbrir" << "&Abrir Lección..." << QKeySequence(Qt::Key_F5) << true;
    QTest::newRow("menuEmpezar") << "menuEmpezar" << "&Empezar" << QKeySequence(Qt::Key_F6) << true;
    QTest::newRow("menuGrafico") << "menuGrafico" << "&Gráfico..." << QKeySequence(Qt::Key_F7) << true;
    QTest::newRow("menuEstadisticas") << "menuEstadisticas" << "&Estadísticas" << QKeySequence(Qt::Key_F8) << true;
    // menuLinea1 and menuCerrarSesion are hidden, yet both still count among the 8 actions of
    // Fichero: four commands, menuLinea1, menuCerrarSesion, menuLinea2 and menuTerminar.
    QTest::newRow("menuLinea1") << "menuLinea1" << "" << QKeySequence() << false;
    // The hidden Cerrar Sesión keeps its Ctrl+F4 shortcut, and ctrlF4OcultoLlegaASuManejador shows
    // that the key still reaches its handler.
    QTest::newRow("menuCerrarSesion") << "menuCerrarSesion" << "&Cerrar Sesión" << QKeySequence(Qt::CTRL | Qt::Key_F4) << false;
    QTest::newRow("menuLinea2") << "menuLinea2" << "" << QKeySequence() << true;
    QTest::newRow("menuTerminar") << "menuTerminar" << "&Terminar" << QKeySequence() << true;
    QTest::newRow("menuCfgPantalla") << "menuCfgPantalla" << "&Pantalla..." << QKeySequence(Qt::Key_F9) << true;
    QTest::newRow("menuCfgSonidos") << "menuCfgSonidos" << "&Sonidos..." << QKeySequence(Qt::Key_F10) << true;
    QTest::newRow("menuSobreProg") << "menuSobreProg" << "Sobre el programa..." << QKeySequence(Qt::Key_F1) << true;
}

void Ventana::menu()
{
    QFETCH(QString, nombre);
    QFETCH(QString, titulo);
    QFETCH(QKeySequence, atajo);
    QFETCH(bool, visible);
    auto* a = w->findChild<QAction*>(nombre);
    QVERIFY2(a, qPrintable(nombre));
    QCOMPARE(a->text(), titulo);
    QCOMPARE(a->shortcut(), atajo);
    QCOMPARE(a->isVisible(), visible);
    // The three menu titles and the Fichero action count are rechecked on every row, although they
    // do not depend on the row.
    const QStringList menus{Control<QMenu>(*w, "menuFichero")->title(), Control<QMenu>(*w, "menuConfiguracion")->title(), Control<QMenu>(*w, "menuAyuda")->title()};
    QCOMPARE(menus, (QStringList{"&Fichero", "&Configuración", "&Ayuda"}));
    QCOMPARE(Control<QMenu>(*w, "menuFichero")->actions().size(), 8);
}

void Ventana::estadoEnReposo()
{
    // While idle, the keys with a command are gray and show help, and F6 and F5 carry their
    // tooltips. F2 and Escape have no tooltip, and Escape keeps the plain face color.
    for (const char* n : {"btnF1", "btnF5", "btnF6", "btnF7", "btnF8", "btnF9", "btnF10"}) {
        QCOMPARE(Tecla(*w, n)->color(), kGris);
        QVERIFY(Tecla(*w, n)->muestraAyuda());
    }
    QCOMPARE(Tecla(*w, "btnF6")->toolTip(), QStringLiteral("Empezar ejercicio"));
    QCOMPARE(Tecla(*w, "btnF5")->toolTip(), QStringLiteral("Abrir lección"));
    QVERIFY(!Tecla(*w, "btnESC")->muestraAyuda());
    QVERIFY(Tecla(*w, "btnESC")->toolTip().isEmpty());
    QVERIFY(Tecla(*w, "btnF2")->toolTip().isEmpty());
    QCOMPARE(Tecla(*w, "btnESC")->color(), ColorCaraBoton());
    QVERIFY(!w->practica().EjercicioEnCurso());
}

void Ventana::estadoEnEjercicio()
{
    // F6 toggles the exercise. While it runs, F6 reads Terminar ejercicio and Escape turns gray
    // with Cancelar escritura, and the other command keys lose their color, help and tooltip. A
    // second F6 restores the idle look.
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(w->practica().EjercicioEnCurso());
    QCOMPARE(Tecla(*w, "btnF6")->toolTip(), QStringLiteral("Terminar ejercicio"));
    QCOMPARE(Tecla(*w, "btnF6")->color(), kGris);
    for (const char* n : {"btnF1", "btnF5", "btnF7", "btnF8", "btnF9", "btnF10"}) {
        QCOMPARE(Tecla(*w, n)->color(), ColorCaraBoton());
        QVERIFY(!Tecla(*w, n)->muestraAyuda());
        QVERIFY(Tecla(*w, n)->toolTip().isEmpty());
    }
    QCOMPARE(Tecla(*w, "btnESC")->color(), kGris);
    QCOMPARE(Tecla(*w, "btnESC")->toolTip(), QStringLiteral("Cancelar escritura"));
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(!w->practica().EjercicioEnCurso());
    QCOMPARE(Tecla(*w, "btnF6")->toolTip(), QStringLiteral("Empezar ejercicio"));
    QCOMPARE(Tecla(*w, "btnF7")->color(), kGris);
    QVERIFY(!Tecla(*w, "btnESC")->muestraAyuda());
}

void Ventana::comandosRechazadosDuranteElEjercicio_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("panel");
    QTest::newRow("F5") << int(Qt::Key_F5) << "btnF5";
    QTest::newRow("F7") << int(Qt::Key_F7) << "btnF7";
    QTest::newRow("F9") << int(Qt::Key_F9) << "btnF9";
    QTest::newRow("F10") << int(Qt::Key_F10) << "btnF10";
    QTest::newRow("F1") << int(Qt::Key_F1) << "btnF1";
}

void Ventana::comandosRechazadosDuranteElEjercicio()
{
    QFETCH(int, tecla);
    QFETCH(QString, panel);
    // The key and a click on its panel are both tried while the exercise runs, each within
    // SIN_DIALOGOS. The exercise must still be running afterwards with UnidadActual unchanged, so
    // neither action did anything.
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(w->practica().EjercicioEnCurso());
    const std::uint16_t antes = w->practica().UnidadActual();
    SIN_DIALOGOS([&] { QTest::keyClick(w, Qt::Key(tecla)); });
    SIN_DIALOGOS([&] { QTest::mouseClick(Control<PanelBiselado>(*w, "PanelTeclado")->findChild<QWidget*>(panel), Qt::LeftButton); });
    QVERIFY(w->practica().EjercicioEnCurso());
    QCOMPARE(w->practica().UnidadActual(), antes);
    // F6 ends the run instead of starting another one.
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(!w->practica().EjercicioEnCurso());
}

void Ventana::clicEnTeclasDeFuncion()
{
    // A click on the F6 panel toggles the exercise just as the key does. Panels with no command,
    // and Escape while idle, must leave it stopped.
    QTest::mouseClick(Tecla(*w, "btnF6"), Qt::LeftButton);
    QVERIFY(w->practica().EjercicioEnCurso());
    QTest::mouseClick(Tecla(*w, "btnF6"), Qt::LeftButton);
    QVERIFY(!w->practica().EjercicioEnCurso());
    for (const char* n : {"btnF2", "btnF3", "btnF4", "btnF11", "btnF12", "btnESC"}) {
        SIN_DIALOGOS([&] { QTest::mouseClick(Tecla(*w, n), Qt::LeftButton); });
        QVERIFY(!w->practica().EjercicioEnCurso());
    }
}

void Ventana::ctrlF4OcultoLlegaASuManejador()
{
    QVERIFY(!Control<QAction>(*w, "menuCerrarSesion")->isVisible());
    QTest::keyClick(w, Qt::Key_F6); // also during a run
    // This is armed before the key is sent, because Ctrl+F4 opens the login as a modal inside the
    // keyClick call and the callback closes it.
    pruebas::CuandoHayaModal([](QWidget* m) { m->close(); }, 300);
    // Closing the login ends the program: here it only counts.
    int finales = 0;
    v->fin = [&] { ++finales; };
    QTest::keyClick(w, Qt::Key_F4, Qt::ControlModifier);
    // Exactly one call shows that the hidden action fired once. The title then names a user, and
    // the running exercise is not stopped.
    QCOMPARE(finales, 1);
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("Teclavia. Usuario")));
    QVERIFY(w->practica().EjercicioEnCurso()); // the run goes on
}

void Ventana::teclasFisicasBajanYSubenPaneles()
{
    struct Caso {
        int evdev;
        Qt::Key clave;
        std::vector<const char*> paneles;
    };
    // Shift 42 and right Control 97 sink both panels of their pair, because both sides give the
    // same virtual code. Evdev 26 and 39 arrive as US keys yet sink the Spanish keys at those
    // positions.
    const Caso casos[] = {
        {30, Qt::Key_A, {"btnA"}},
        {26, Qt::Key_BracketLeft, {"btnAcentoAbierto"}},
        {39, Qt::Key_Semicolon, {"btnEnye"}},
        {41, Qt::Key_QuoteLeft, {"btnPrimero"}},
        {86, Qt::Key_Less, {"btnMenor"}},
        {42, Qt::Key_Shift, {"btnMayusculasIzq", "btnMayusculasDer"}},
        {97, Qt::Key_Control, {"btnControlIzq", "btnControlDer"}},
        {57, Qt::Key_Space, {"btnEspacio"}},
        {14, Qt::Key_Backspace, {"btnBorrar"}},
    };
    for (const Caso& c : casos) {
        Fisica(w, QEvent::KeyPress, c.evdev, c.clave);
        for (const char* n : c.paneles)
            QVERIFY2(Tecla(*w, n)->biselExterior() == Bisel::Hundido, n);
        Fisica(w, QEvent::KeyRelease, c.evdev, c.clave);
        for (const char* n : c.paneles)
            QVERIFY2(Tecla(*w, n)->biselExterior() == Bisel::Elevado, n);
    }
    // Keys outside the table press nothing.
    Fisica(w, QEvent::KeyPress, 15, Qt::Key_Tab);
    QCOMPARE(Tecla(*w, "btnTabulador")->biselExterior(), Bisel::Elevado);
}

void Ventana::bloqMayusEnciendeLaLuz()
{
    // A US-layout X server: the key right of L is still ñ, upper case with Caps Lock.
    QTest::keyClick(w, Qt::Key_F6);
    Fisica(w, QEvent::KeyPress, 58, Qt::Key_CapsLock);
    // One press and release of Caps Lock turns the light pure green.
    Fisica(w, QEvent::KeyRelease, 58, Qt::Key_CapsLock);
    QVERIFY(w->practica().BloqMayusActivo());
    QCOMPARE(Control<PanelBiselado>(*w, "PanelMayusculas")->color(), QColor(0, 255, 0));
    Fisica(w, QEvent::KeyPress, 39, Qt::Key_Semicolon);
    // With Caps Lock on, Shift+A comes out in lower case, as the trailing a in the expected bytes
    // shows.
    Fisica(w, QEvent::KeyPress, 30, Qt::Key_A, Qt::ShiftModifier);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray("\xD1" "a"));
    // A press with no release already turns Caps Lock off, so the state flips on the press.
    Fisica(w, QEvent::KeyPress, 58, Qt::Key_CapsLock);
    QVERIFY(!w->practica().BloqMayusActivo());
    QVERIFY(!Control<PanelBiselado>(*w, "PanelMayusculas")->color().isValid());
}

void Ventana::altDerechoEsAltGrYNoAbreMenus()
{
    QTest::keyClick(w, Qt::Key_F6);
    // Alt+F with the left Alt is the menu's mnemonic: the desktop's convention stays.
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(Control<QMenu>(*w, "menuFichero")->isVisible());
    Control<QMenu>(*w, "menuFichero")->close();
    QTRY_VERIFY(!Control<QMenu>(*w, "menuFichero")->isVisible());
    // The popup took the keyboard; waiting until the window is active again makes sure the next
    // keys go to it.
    QVERIFY(QTest::qWaitForWindowActive(w));

    // With the right Alt held the same keys are AltGr+F and AltGr+2.
    Fisica(w, QEvent::KeyPress, kEvdevAltDerecho, Qt::Key_Alt);
    // AltGr sinks btnAlt and btnControlIzq, matching the Control and Menu entries that the right
    // Alt gives.
    QCOMPARE(Tecla(*w, "btnAlt")->biselExterior(), Bisel::Hundido);
    QCOMPARE(Tecla(*w, "btnControlIzq")->biselExterior(), Bisel::Hundido);
    SIN_DIALOGOS([&] {
                 // These keyClick events carry AltModifier just as a US desktop would. With AltGr
                 // held, F opens no menu and 2 types @.
                 QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
                 QTest::keyClick(w, Qt::Key_2, Qt::AltModifier);
             });
    QVERIFY(!Control<QMenu>(*w, "menuFichero")->isVisible());
    Fisica(w, QEvent::KeyRelease, kEvdevAltDerecho, Qt::Key_Alt);
    QCOMPARE(Tecla(*w, "btnAlt")->biselExterior(), Bisel::Elevado);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray("@"));
    // A lone tap of the right Alt leaves the next key alone.
    Fisica(w, QEvent::KeyPress, kEvdevAltDerecho, Qt::Key_Alt);
    Fisica(w, QEvent::KeyRelease, kEvdevAltDerecho, Qt::Key_Alt);
    QTest::keyClick(w, Qt::Key_B);
    // A lone Alt tap must not leave the menu bar armed: B reaches the exercise, and no menu title
    // is active.
    QVERIFY(!Control<QMenuBar>(*w, "MainMenu1")->activeAction());
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray("@b"));
}

void Ventana::autorrepeticionNoSubeLaTecla()
{
    Fisica(w, QEvent::KeyPress, 30, Qt::Key_A);
    // Autorepeat arrives as a release flagged true, and scan code 38 is evdev 30 + 8, the A key.
    // That release must leave btnA down; only the real release raises it.
    QKeyEvent repeticion(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 38, 0, 0, QString(), true);
    QApplication::sendEvent(w, &repeticion);
    QCOMPARE(Tecla(*w, "btnA")->biselExterior(), Bisel::Hundido);
    Fisica(w, QEvent::KeyRelease, 30, Qt::Key_A);
    QCOMPARE(Tecla(*w, "btnA")->biselExterior(), Bisel::Elevado);
}

void Ventana::teclasSueltasAlPerderElTeclado_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("dialogo modal") << "dialogo";
    QTest::newRow("menu abierto") << "menu";
    QTest::newRow("otra ventana activa") << "ventana";
}

// Keys held when something else takes the keyboard come up as if released:
// their releases go elsewhere.
void Ventana::teclasSueltasAlPerderElTeclado()
{
    QFETCH(QString, como);
    // The right Alt sinks btnAlt and both Control panels, Shift 42 sinks both Shift panels, and
    // evdev 22 with Qt::Key_U sinks btnU, which makes six panels down.
    Fisica(w, QEvent::KeyPress, kEvdevAltDerecho, Qt::Key_Alt);
    Fisica(w, QEvent::KeyPress, 42, Qt::Key_Shift);
    Fisica(w, QEvent::KeyPress, 22, Qt::Key_U);
    const char* const paneles[] = {"btnControlIzq", "btnControlDer", "btnAlt", "btnMayusculasIzq",
                                   "btnMayusculasDer", "btnU"};
    for (const char* n : paneles)
        QVERIFY2(Tecla(*w, n)->biselExterior() == Bisel::Hundido, n);

    // Declared outside the branches, so it lives until the end of the function.
    QWidget otra;
    if (como == QLatin1String("dialogo")) {
        Bisel altDuranteElDialogo = Bisel::Hundido;
        // The keys come up once the window hears it lost the keyboard, which
        // may be a little after the dialog is found on a busy machine: the
        // dialog stays open until then, or five seconds.
        pruebas::CuandoHayaModal([&](QWidget* m) {
            (void)QTest::qWaitFor([&] { return Tecla(*w, "btnAlt")->biselExterior() == Bisel::Elevado; }, 5000);
            altDuranteElDialogo = Tecla(*w, "btnAlt")->biselExterior();
            m->close();
        });
        // Orden triggers menuCfgPantalla, and its dialog blocks here until the armed callback
        // closes it. altDuranteElDialogo therefore holds the state seen while the dialog was open.
        Orden(*w, "menuCfgPantalla");
        QCOMPARE(altDuranteElDialogo, Bisel::Elevado);
    } else if (como == QLatin1String("menu")) {
        // The menu is opened with popup() at 10,10 from the window's corner and then closed
        // without choosing anything.
        Control<QMenu>(*w, "menuFichero")->popup(w->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(Control<QMenu>(*w, "menuFichero")->isVisible());
        Control<QMenu>(*w, "menuFichero")->close();
    } else {
        // Another top-level window takes activation; hiding it does not hand activation back, so
        // the main window is reactivated further down.
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        otra.hide();
    }
    // All six panels come up whichever way the keyboard was lost, although their releases never
    // reached the window.
    for (const char* n : paneles)
        QVERIFY2(Tecla(*w, n)->biselExterior() == Bisel::Elevado, n);

    // Back in the window, nothing is held: F6 is the shortcut again and 2 is 2.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(w->practica().EjercicioEnCurso());
    // Had AltGr stayed held, 2 would type @ here.
    Fisica(w, QEvent::KeyPress, 3, Qt::Key_2);
    Fisica(w, QEvent::KeyRelease, 3, Qt::Key_2);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray("2"));
}

void Ventana::menuCerradoDevuelveElTeclado_data()
{
    QTest::addColumn<int>("menu");
    QTest::newRow("Fichero") << 0;
    QTest::newRow("Configuracion") << 1;
    QTest::newRow("Ayuda") << 2;
}

// A menu opened with the mouse and closed with Escape leaves the menu bar
// highlighted; the keys still belong to the window and reach the exercise.
void Ventana::menuCerradoDevuelveElTeclado()
{
    QFETCH(int, menu);
    // The row's index picks the title from MainMenu1: 0 is Fichero, 1 is Configuración and 2 is
    // Ayuda.
    QAction* titulo = Control<QMenuBar>(*w, "MainMenu1")->actions().at(menu);
    QTest::mouseClick(Control<QMenuBar>(*w, "MainMenu1"), Qt::LeftButton, {}, Control<QMenuBar>(*w, "MainMenu1")->actionGeometry(titulo).center());
    QTRY_VERIFY(titulo->menu()->isVisible());
    QTest::keyClick(titulo->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!titulo->menu()->isVisible());
    // Focus must come back to the window itself, not to one of its children.
    QTRY_COMPARE(w->focusWidget(), static_cast<QWidget*>(w));
    // The offscreen platform may leave no window active when a popup closes.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w));

    // Keys as the platform delivers them: to whichever widget has the keyboard.
    QWindow* ventana = w->windowHandle();
    // Keys are sent to the QWindow, so Qt routes them to whichever widget holds focus. A Space
    // here must not leave a popup open from the highlighted bar.
    QTest::keyClick(ventana, Qt::Key_Space);
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(ventana, Qt::Key_F6);
    QVERIFY(w->practica().EjercicioEnCurso());
    for (char c : QByteArray("po iu p"))
        QTest::keyClick(ventana, c == ' ' ? Qt::Key_Space : Qt::Key(Qt::Key_A + (c - 'a')));
    QVERIFY(!QApplication::activePopupWidget());
    // All seven characters, spaces included, reach the exercise unchanged.
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray("po iu p"));
}

void Ventana::titulosCabenEnSuCara_data()
{
    QTest::addColumn<qreal>("escala");
    // The row names are the scales written as text, for example 1.25.
    for (qreal e : {1.0, 1.25, 1.5, 2.0})
        QTest::newRow(qPrintable(QString::number(e))) << e;
}

// Every key caption lies inside the face within the bevel, by the measure
// of the painter that draws it and in the pixels it paints.
void Ventana::titulosCabenEnSuCara()
{
    QFETCH(qreal, escala);
    int conTitulo = 0;
    // Each key definition is looked up by name, and captionless keys are skipped; the final count
    // checks that enough keys were examined.
    for (const DefinicionTecla& d : TeclasDelTeclado()) {
        PanelBiselado* t = Tecla(*w, d.nombre);
        if (t->titulo().isEmpty())
            continue;
        ++conTitulo;
        // A white image the size of the key times the scale, with that device pixel ratio, so that
        // painting works in the key's own coordinates.
        QImage imagen(t->size() * escala, QImage::Format_RGB32);
        imagen.setDevicePixelRatio(escala);
        imagen.fill(Qt::white);
        {
            QPainter p(&imagen);
            // ComponerTitulo lays the caption out in the face with the key's font and flags. Its
            // measured rectangle must fit inside the face, and the font it settles on must stay at
            // 8 pixels or more.
            const TituloCompuesto c = ComponerTitulo(p, t->cara(), t->titulo(), t->font(), t->banderasTitulo());
            QVERIFY2(QRectF(t->cara()).contains(c.medida), d.nombre);
            QVERIFY2(c.fuente.pixelSize() >= 8, d.nombre); // shrunk, still readable
        }
        // render() paints the key as the window would, caption included, at the image's device
        // pixel ratio.
        t->render(&imagen);
        // No glyph pixel outside the face (a device pixel of antialiasing aside).
        const QRectF cara(QRectF(t->cara()).topLeft() * escala - QPointF(1, 1),
                          QRectF(t->cara()).bottomRight() * escala + QPointF(1, 1));
        // Every pixel darker than gray 60 must have its centre inside the face scaled to device
        // pixels and grown by one. For example, a face from 3,3 to 27,27 at scale 1.5 admits ink
        // from 3.5 to 41.5.
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (qGray(imagen.pixel(x, y)) < 60 && !cara.contains(QPointF(x + 0.5, y + 0.5)))
                    QFAIL(qPrintable(QStringLiteral("%1: ink at %2,%3").arg(QString::fromLatin1(d.nombre)).arg(x).arg(y)));
    }
    // Requiring more than 50 captioned keys guards against a loop that matched none and passed
    // without checking anything.
    QVERIFY(conTitulo > 50);
}

// Qt's standard buttons and the edit boxes' context menu speak Spanish.
void Ventana::textosDeQtEnEspanol()
{
    // The catalog is loaded into the running application, so the message box and line edit built
    // after this call get Spanish texts.
    QVERIFY2(CargarTraduccionQt(*qApp), "Qt's Spanish translation is not installed (the README's commands install it)");
    QMessageBox caja(QMessageBox::NoIcon, QStringLiteral("Teclavia"), QStringLiteral("Prueba"),
                     QMessageBox::Ok | QMessageBox::Cancel);
    // Ampersands are stripped because the translation may put the mnemonic on any letter.
    QCOMPARE(caja.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));
    QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    QLineEdit edicion;
    // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(edicion.createStandardContextMenu());
    QStringList entradas;
    for (const QAction* a : menu->actions())
        entradas << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(entradas.contains(QStringLiteral("Deshacer")), qPrintable(entradas.join(QLatin1Char('|'))));
    QVERIFY2(entradas.contains(QStringLiteral("Pegar")), qPrintable(entradas.join(QLatin1Char('|'))));
}

// QTEST_MAIN builds a full QApplication, which the windows, menus and dialogs need.
QTEST_MAIN(Ventana)
#include "tst_ventana.moc"
