// The preferences dialog and what the preferences do to the main window:
// hands, painted keys, letter size, key click and end-of-exercise sound.
#include "app/DisposicionTeclado.h"
#include "app/EtiquetaTexto.h"
#include "app/TablaTeclas.h"
#include "common/GrupoRadio.h"
#include "common/PanelBiselado.h"
#include "ayuda/AyudaVentanas.h"
#include "ayuda/RutasDeLaPrueba.h"
#include "lessons/Catalogo.h"
#include "prefs/ImagenJpeg.h"
#include "prefs/SonidoEscritorio.h"
#include "prefs/TfrmConfiguracion.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace teclavia;
using namespace pruebas;

namespace {

// The keyboard painted or not, chosen in the preferences dialog.
void PintarTeclado(TfrmTeclavia* w, int pintado)
{
    // The handler is registered before the menu command opens the dialog, so it is waiting when
    // the dialog appears. It sets the painting choice and accepts with OK, which is what applies
    // the choice; cancelling would leave the keyboard as it was.
    CuandoHaya<TfrmConfiguracion>([pintado](TfrmConfiguracion* d) {
        d->findChild<GrupoRadio*>(QStringLiteral("radioTeclado"))->setIndice(pintado);
        d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    // Opening the dialog from the screen menu instead of the function keys reaches the same
    // dialog, as dialogoPorPagina shows for F9 and F10.
    Orden(*w, "menuCfgPantalla");
}

// The desktop's own sound output, for the tests where it, not the window,
// must open the file. It outlives every window.
SalidaSonido* SonidoDelEscritorio()
{
    // A function-local static is built on the first call only and destroyed at program exit. Every
    // test that uses it therefore shares one desktop output.
    static const std::unique_ptr<SalidaSonido> salida = CrearSalidaSonidoEscritorio();
    return salida.get();
}

} // namespace

// QTest runs init before each test function, and before each data row of it, and runs cleanup
// after. Every row thus starts from a window opened afresh, and settings changed in one row do not
// carry into the next.
class Preferencias : public QObject, pruebas::ConVentana {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogoPorPagina_data();
    void dialogoPorPagina();
    void aceptarAplica();
    void cancelarNoCambiaNada();
    void rechazadoDuranteElEjercicio();
    void valoresFueraDeRango();
    void pintarYDespintar();
    void manosPorValor_data();
    void manosPorValor();
    void tamanoDeLetraEnElSiguienteEjercicio();
    void clicSoloEnEjercicioYConAjuste_data();
    void clicSoloEnEjercicioYConAjuste();
    void sonidoFinal_data();
    void sonidoFinal();
    void errorDeSonidoSeInformaYCompleta();
    void relojParadoMientrasSuena();
    void jpegDecodificaYRechaza();
    void pulgaresDelDibujoComoLaBarra();
    void sonidoQueNoEsUnFichero_data();
    void sonidoQueNoEsUnFichero();
    void sonidoQueNoContesta();

private:
};

void Preferencias::init()
{
    // If Abrir fails, the test function stops here and its body never runs.
    QVERIFY(Abrir());
}

void Preferencias::cleanup()
{
    Cerrar();
}

// Each key opens the same dialog on a different tab: F9 opens the screen page (tab 0) and F10
// opens the sounds page (tab 1).
void Preferencias::dialogoPorPagina_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("pagina");
    QTest::newRow("F9") << int(Qt::Key_F9) << 0;
    QTest::newRow("F10") << int(Qt::Key_F10) << 1;
}

void Preferencias::dialogoPorPagina()
{
    QFETCH(int, tecla);
    QFETCH(int, pagina);
    // The values are read inside the handler, while the dialog exists, and compared only after
    // keyClick returns. If no dialog ever appeared, vista stays at -1 and the first comparison
    // fails.
    int vista = -1;
    QSize tamano;
    QStringList pestanas;
    CuandoHayaModal([&](QWidget* m) {
        auto* d = qobject_cast<TfrmConfiguracion*>(m);
        QVERIFY(d);
        auto* tabConfig = d->findChild<QTabWidget*>(QStringLiteral("tabConfig"));
        auto* radioManos = d->findChild<GrupoRadio*>(QStringLiteral("radioManos"));
        auto* radioTamanoLetra = d->findChild<GrupoRadio*>(QStringLiteral("radioTamanoLetra"));
        auto* chkSonidoLeccion = d->findChild<QCheckBox*>(QStringLiteral("chkSonidoLeccion"));
        vista = tabConfig->currentIndex();
        tamano = d->size();
        pestanas = {tabConfig->tabText(0), tabConfig->tabText(1)};
        QCOMPARE(d->windowTitle(), QStringLiteral("Configuración"));
        QCOMPARE(radioManos->title(), QStringLiteral("Ver manos"));
        QCOMPARE(radioManos->elemento(2)->text(), QStringLiteral("Si (pintadas)"));
        QCOMPARE(radioTamanoLetra->elemento(0)->text(), QStringLiteral("Pequeña"));
        QCOMPARE(chkSonidoLeccion->text(), QStringLiteral("Al terminar una lección"));
        QCOMPARE(radioTamanoLetra->indice(), 1); // from the settings
        // Reject closes the dialog without applying anything, so this check leaves the settings
        // untouched for the other tests.
        d->reject();
    });
    QTest::keyClick(w, Qt::Key(tecla));
    QCOMPARE(vista, pagina);
    // The dialog has a fixed size, whichever page it opens on.
    QCOMPARE(tamano, QSize(406, 297));
    QCOMPARE(pestanas, (QStringList{"&Pantalla", "&Sonidos"}));
}

void Preferencias::aceptarAplica()
{
    CuandoHayaModal([](QWidget* m) {
        auto* d = qobject_cast<TfrmConfiguracion*>(m);
        auto* radioManos = d->findChild<GrupoRadio*>(QStringLiteral("radioManos"));
        auto* radioTeclado = d->findChild<GrupoRadio*>(QStringLiteral("radioTeclado"));
        auto* radioTamanoLetra = d->findChild<GrupoRadio*>(QStringLiteral("radioTamanoLetra"));
        auto* chkSonidoTecla = d->findChild<QCheckBox*>(QStringLiteral("chkSonidoTecla"));
        auto* chkSonidoLeccion = d->findChild<QCheckBox*>(QStringLiteral("chkSonidoLeccion"));
        auto* btnOK = d->findChild<QPushButton*>(QStringLiteral("btnOK"));
        // Every control is moved away from its default. A value that OK failed to store would then
        // show up as a mismatch below.
        radioManos->setIndice(2);
        radioTeclado->setIndice(1);
        radioTamanoLetra->setIndice(0);
        chkSonidoTecla->setChecked(true);
        chkSonidoLeccion->setChecked(true);
        btnOK->click();
    });
    Orden(*w, "menuCfgPantalla");
    QCOMPARE(w->practica().Registro().Manos, 2);
    QCOMPARE(w->practica().Registro().TecladoPintado, 1);
    QCOMPARE(w->practica().Registro().TamanoLetra, 0);
    QCOMPARE(w->practica().Registro().SonidoTecla, 1);
    QCOMPARE(w->practica().Registro().SonidoLeccion, 1);
    // isVisibleTo is measured against the window, so the check holds whether or not the window
    // itself is on screen.
    QVERIFY(Control<QLabel>(*w, "imgManosPintadas")->isVisibleTo(w));
    QCOMPARE(Tecla(*w, "btnA")->color(), QColor(255, 0, 0));
}

void Preferencias::cancelarNoCambiaNada()
{
    // A full copy of the settings is taken before the dialog opens.
    const DatosConfiguracion antes = w->practica().Registro();
    CuandoHayaModal([](QWidget* m) {
        auto* d = qobject_cast<TfrmConfiguracion*>(m);
        auto* radioManos = d->findChild<GrupoRadio*>(QStringLiteral("radioManos"));
        auto* radioTeclado = d->findChild<GrupoRadio*>(QStringLiteral("radioTeclado"));
        auto* chkSonidoTecla = d->findChild<QCheckBox*>(QStringLiteral("chkSonidoTecla"));
        radioManos->setIndice(1);
        radioTeclado->setIndice(1);
        chkSonidoTecla->setChecked(true);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(w, Qt::Key_F10);
    // The comparison is byte for byte, so a change to any field counts, not only to the three
    // fields touched in the dialog.
    QVERIFY(memcmp(&antes, &w->practica().Registro(), sizeof antes) == 0);
    // Hands choice 1 was picked and then cancelled, so the plain hands picture must stay hidden.
    QVERIFY(Control<QLabel>(*w, "imgManos")->isHidden());
    QCOMPARE(Tecla(*w, "btnA")->color(), ColorCaraBoton());
}

void Preferencias::rechazadoDuranteElEjercicio()
{
    // F6 starts an exercise. From then on, every route to the dialog must be refused: both
    // function keys, both menu commands, and the on-screen F9 and F10 keys.
    QTest::keyClick(w, Qt::Key_F6);
    // Any dialog opened inside this block makes the test fail.
    SIN_DIALOGOS([&] {
                 QTest::keyClick(w, Qt::Key_F9);
                 QTest::keyClick(w, Qt::Key_F10);
                 Orden(*w, "menuCfgPantalla");
                 Orden(*w, "menuCfgSonidos");
                 QTest::mouseClick(Tecla(*w, "btnF9"), Qt::LeftButton);
                 QTest::mouseClick(Tecla(*w, "btnF10"), Qt::LeftButton);
             });
}

void Preferencias::valoresFueraDeRango()
{
    // Only a damaged file brings them: the dialog selects the last item and
    // the window keeps its pictures and colours.
    DatosConfiguracion d = DatosPorDefecto();
    // A valid state is built first, with painted keys and hands choice 1. This shows that the
    // out-of-range values that follow do not undo the pictures and colours already on the window.
    d.TecladoPintado = 1;
    d.Manos = 1;
    QVERIFY(Recrear(d));
    d.Manos = 7;
    d.TecladoPintado = 9;
    d.TamanoLetra = 40;
    // The damaged values reach the window through EntrarConDatos, not through Recrear.
    EntrarConDatos(*v, d);
    QVERIFY(Control<QLabel>(*w, "imgManos")->isVisibleTo(w));
    QCOMPARE(Tecla(*w, "btnQ")->color(), QColor(255, 0, 0));
    int manos = -1, tamano = -1;
    CuandoHayaModal([&](QWidget* m) {
        auto* d = qobject_cast<TfrmConfiguracion*>(m);
        auto* radioManos = d->findChild<GrupoRadio*>(QStringLiteral("radioManos"));
        auto* radioTamanoLetra = d->findChild<GrupoRadio*>(QStringLiteral("radioTamanoLetra"));
        manos = radioManos->indice();
        tamano = radioTamanoLetra->indice();
        d->reject();
    });
    QTest::keyClick(w, Qt::Key_F9);
    // Out-of-range values select the last item. Manos 7 and TamanoLetra 40 both come out as index
    // 2.
    QCOMPARE(manos, 2);
    QCOMPARE(tamano, 2);
}

void Preferencias::pintarYDespintar()
{
    // A key painted by another hand first: switching painting off gives
    // the button face, not that colour.
    Tecla(*w, "btnF")->setColor(Qt::magenta);
    // The magenta set on btnF just before must be replaced by that key's own finger colour.
    PintarTeclado(w, 1);
    const QColor esperados[] = {QColor(0, 0, 128), // the thumbs of the coloured hands
                                QColor(0, 255, 255), QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
    for (const TeclaPintada& t : TeclasPintadas())
        QCOMPARE(Tecla(*w, t.nombre)->color(), esperados[int(t.dedo)]);
    QCOMPARE(Tecla(*w, "btnF")->color(), QColor(0, 255, 255));
    // The space bar takes the thumbs' colour, like every painted key struck with a thumb.
    QCOMPARE(Tecla(*w, "btnEspacio")->color(), esperados[0]);
    QCOMPARE(Tecla(*w, "btnControlIzq")->color(), ColorCaraBoton()); // never painted
    // Panel84 is not among the painted keys and keeps the button face.
    QCOMPARE(Tecla(*w, "Panel84")->color(), ColorCaraBoton());
    // The symbol keys are coloured all over, around their black symbols.
    QImage imagen = Tecla(*w, "btnComa")->grab().toImage();
    // The sample is taken at the horizontal middle, 40% of the way down, a point chosen to fall on
    // the key's colour rather than on its symbol.
    QCOMPARE(imagen.pixelColor(imagen.width() / 2, 4 * imagen.height() / 10), QColor(0, 255, 0));
    // Switching painting off resets every painted key to the button face, btnF included.
    PintarTeclado(w, 0);
    for (const TeclaPintada& t : TeclasPintadas())
        QCOMPARE(Tecla(*w, t.nombre)->color(), ColorCaraBoton());
}

void Preferencias::manosPorValor_data()
{
    QTest::addColumn<int>("manos");
    QTest::addColumn<bool>("pintado");
    QTest::addColumn<bool>("sinPintar");
    QTest::addColumn<bool>("pintadas");
    // Manos alone decides which picture shows: 0 shows neither, 1 the plain one, 2 the painted
    // one. The pintado column changes only the key colours.
    QTest::newRow("0") << 0 << true << false << false;
    QTest::newRow("1, keyboard painted") << 1 << true << true << false;
    QTest::newRow("2, keyboard plain") << 2 << false << false << true;
}

void Preferencias::manosPorValor()
{
    QFETCH(int, manos);
    QFETCH(bool, pintado);
    QFETCH(bool, sinPintar);
    QFETCH(bool, pintadas);
    DatosConfiguracion d = DatosPorDefecto();
    d.Manos = std::uint8_t(manos);
    d.TecladoPintado = pintado ? 1 : 0;
    QVERIFY(Recrear(d));
    QCOMPARE(Control<QLabel>(*w, "imgManos")->isVisibleTo(w), sinPintar);
    QCOMPARE(Control<QLabel>(*w, "imgManosPintadas")->isVisibleTo(w), pintadas);
    QCOMPARE(Tecla(*w, "btnJ")->color() == QColor(0, 255, 255), pintado); // independent
    // With Manos 0 no picture is visible, so the pixel checks are skipped.
    QLabel* visible = sinPintar ? Control<QLabel>(*w, "imgManos") : pintadas ? Control<QLabel>(*w, "imgManosPintadas") : nullptr;
    if (visible) {
        QCOMPARE(visible->pixmap().size(), QSize(449, 281)); // decoded from the shipped JPEG
        // Painted fingertips: some strongly red pixels exist only in the painted picture.
        const QImage img = visible->pixmap().toImage();
        int rojos = 0;
        // Every second pixel in each direction is sampled, one pixel in four, which is enough to
        // tell the pictures apart by the threshold of 20.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QColor c = img.pixelColor(x, y);
                // The comparison gives a bool, which adds 0 or 1 to the count.
                rojos += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        QCOMPARE(rojos > 20, pintadas);
    }
}

void Preferencias::tamanoDeLetraEnElSiguienteEjercicio()
{
    // The sizes are visited as 0, 2, 1, so the loop ends back on index 1, the index the settings
    // start from. The expected pixel sizes are 11, 13 and 12.
    for (int tamano : {0, 2, 1}) {
        CuandoHayaModal([tamano](QWidget* m) {
            auto* d = qobject_cast<TfrmConfiguracion*>(m);
            auto* radioTamanoLetra = d->findChild<GrupoRadio*>(QStringLiteral("radioTamanoLetra"));
            auto* btnOK = d->findChild<QPushButton*>(QStringLiteral("btnOK"));
            radioTamanoLetra->setIndice(tamano);
            btnOK->click();
        });
        Orden(*w, "menuCfgPantalla");
        // The new size is checked on an exercise started after the dialog is accepted.
        Orden(*w, "menuEmpezar");
        QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->font().pixelSize(), 11 + tamano);
        QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoOrigen")->font().pixelSize(), 11 + tamano);
        // The command is given again before the next pass opens the dialog, because the dialog is
        // refused while an exercise runs.
        Orden(*w, "menuEmpezar");
    }
}

void Preferencias::clicSoloEnEjercicioYConAjuste_data()
{
    QTest::addColumn<bool>("enEjercicio");
    QTest::addColumn<bool>("ajuste");
    QTest::addColumn<int>("pitidos"); // for the keys pressed below
    // Only a running exercise with the setting on clicks. The 11 is the count of keys in the first
    // list, with Caps Lock counted twice.
    QTest::newRow("running, on") << true << true << 11;
    QTest::newRow("running, off") << true << false << 0;
    QTest::newRow("idle, on") << false << true << 0;
}

void Preferencias::clicSoloEnEjercicioYConAjuste()
{
    QFETCH(bool, enEjercicio);
    QFETCH(bool, ajuste);
    QFETCH(int, pitidos);
    DatosConfiguracion d = DatosPorDefecto();
    d.SonidoTecla = ajuste;
    QVERIFY(Recrear(d));
    // Without F6 no exercise runs, so the same keys must stay silent even with the setting on.
    if (enEjercicio)
        QTest::keyClick(w, Qt::Key_F6);
    // Clicking: Backspace, Enter, Caps Lock (twice), Esc, space, a digit, a
    // letter, the key right of Ñ (dead acute), ç, º.
    for (std::uint16_t c : {vk::Back, vk::Return, vk::Capital, vk::Capital, vk::Escape, vk::Space,
                            std::uint16_t('7'), std::uint16_t('K'), vk::Oem7, vk::Oem2, vk::Oem5})
        Pulsar(*w, c);
    // Silent: the key right of P, Shift, Control, Alt, Tab, arrows, keypad, F2.
    for (std::uint16_t c : {vk::Oem1, vk::Shift, vk::Control, vk::Menu, vk::Tab, std::uint16_t(37),
                            std::uint16_t(96), std::uint16_t(113)})
        Pulsar(*w, c);
    // The clicks must match the row's count exactly. This proves that the second list adds none.
    QCOMPARE(v->sonido.pitidos, pitidos);
}

void Preferencias::sonidoFinal_data()
{
    QTest::addColumn<bool>("ajuste");
    QTest::addColumn<bool>("bien");
    QTest::addColumn<bool>("mal");
    QTest::addColumn<bool>("correcto");
    QTest::addColumn<QString>("reproducido");
    QTest::addColumn<int>("pitidos");
    QTest::addColumn<bool>("instalado"); // the files in the data directory, not beside the program
    // bien.wav is present in every row, so a missing mal.wav is the only missing-file case. In
    // that case the click is played instead.
    QTest::newRow("correct, files present") << true << true << true << true << "bien.wav" << 0 << false;
    QTest::newRow("wrong, files present") << true << true << true << false << "mal.wav" << 0 << false;
    QTest::newRow("wrong, mal.wav missing: the click") << true << true << false << false << "" << 1 << false;
    QTest::newRow("setting off: silence") << false << true << true << true << "" << 0 << false;
    QTest::newRow("installed: correct") << true << true << true << true << "bien.wav" << 0 << true;
    QTest::newRow("installed: wrong") << true << true << true << false << "mal.wav" << 0 << true;
    QTest::newRow("installed: mal.wav missing: the click") << true << true << false << false << "" << 1 << true;
}

void Preferencias::sonidoFinal()
{
    QFETCH(bool, ajuste);
    QFETCH(bool, bien);
    QFETCH(bool, mal);
    QFETCH(bool, correcto);
    QFETCH(QString, reproducido);
    QFETCH(int, pitidos);
    QFETCH(bool, instalado);
    // instalado picks the data directory or the program's directory, so the same rows check both
    // places the files may be found.
    const QTemporaryDir& dir = instalado ? v->datos : v->programa;
    for (auto [nombre, presente] : {std::pair{"bien.wav", bien}, std::pair{"mal.wav", mal}})
        if (presente)
            QVERIFY(QFile::copy(pruebas::RutaBinarios() + QStringLiteral("/") + QLatin1String(nombre),
                                dir.filePath(QLatin1String(nombre))));
    DatosConfiguracion d = DatosPorDefecto();
    d.SonidoLeccion = ajuste;
    QVERIFY(Recrear(d));
    QTest::keyClick(w, Qt::Key_F6);
    QByteArray t = TextoActual(*w);
    // Changing the first character makes the typed text differ from the exercise, so the exercise
    // ends as wrong.
    if (!correcto)
        t[0] = 'x';
    QStringList mensajes;
    // The end-of-exercise message is accepted and its text collected. Exactly one must appear in
    // every row.
    AceptarMensaje(&mensajes);
    Escribir(*w, t);
    QCOMPARE(mensajes.size(), 1);
    // The full path is compared, so a file with the right name taken from the other directory does
    // not pass.
    QCOMPARE(v->sonido.reproducidos,
             reproducido.isEmpty() ? QStringList() : QStringList{dir.filePath(reproducido)});
    QCOMPARE(v->sonido.pitidos, pitidos);
}

void Preferencias::errorDeSonidoSeInformaYCompleta()
{
    QVERIFY(QFile::copy(pruebas::RutaBinarios() + QStringLiteral("/bien.wav"), v->programa.filePath(QStringLiteral("bien.wav"))));
    // The playing call is made to report this text. The window shows it with a full stop added and
    // a critical icon.
    v->sonido.errorAlReproducir = QStringLiteral("File or data corrupt");
    DatosConfiguracion d = DatosPorDefecto();
    d.SonidoLeccion = 1;
    QVERIFY(Recrear(d));
    QTest::keyClick(w, Qt::Key_F6);
    QStringList textos;
    QList<QMessageBox::Icon> iconos;
    auto responder = [&](QWidget* m) {
        auto* caja = qobject_cast<QMessageBox*>(m);
        textos << caja->text();
        iconos << caja->icon();
        caja->accept();
    };
    // The second handler is registered only once the first box is answered. It then waits for the
    // completion message that follows the error.
    CuandoHayaModal([&](QWidget* m) {
        responder(m);
        CuandoHayaModal(responder);
    });
    Escribir(*w, TextoActual(*w));
    // The second box may come after keyboard input ends, so the count is polled until it reaches 2
    // or the wait runs out.
    QTRY_COMPARE(textos.size(), 2);
    QCOMPARE(textos[0], QStringLiteral("File or data corrupt."));
    QCOMPARE(iconos[0], QMessageBox::Critical);
    QVERIFY(textos[1].startsWith(QStringLiteral("Ejercicio correcto.")));
    // The failed sound does not keep the exercise from being recorded as completed.
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 1);
}

// The speed is that of the typing: the clock of a timed exercise does not
// run while the end sound plays.
void Preferencias::relojParadoMientrasSuena()
{
    QVERIFY(QFile::copy(pruebas::RutaBinarios() + QStringLiteral("/bien.wav"), v->programa.filePath(QStringLiteral("bien.wav"))));
    DatosConfiguracion d = DatosPorDefecto();
    d.SonidoLeccion = 1;
    QVERIFY(Recrear(d));
    IrA(*w, 5, 1, 1);
    Orden(*w, "menuEmpezar");
    // 250 simulated seconds pass before the text is typed. The reported speed is worked out from
    // these ticks.
    for (int i = 0; i < 250; ++i)
        Segundo(*w);
    bool relojEnMarcha = true;
    v->sonido.mientrasSuena = [&] {
        relojEnMarcha = Control<QTimer>(*w, "Reloj")->isActive();
        // A tick is fed only if the clock is still running. A running clock would add up to three
        // seconds and lower the speed.
        for (int i = 0; i < 3; ++i) // ticks that would come while it plays
            if (Control<QTimer>(*w, "Reloj")->isActive())
                Segundo(*w);
    };
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    const QByteArray t = TextoActual(*w);
    Escribir(*w, t);
    QVERIFY(!relojEnMarcha);
    QCOMPARE(mensajes.size(), 1);
    // With the clock stopped, the speed stays at the figure that the 250 ticks give.
    QVERIFY(mensajes[0].endsWith(QStringLiteral("230 pulsaciones por minuto.")));
}

void Preferencias::jpegDecodificaYRechaza()
{
    DatosConfiguracion d = DatosPorDefecto();
    d.Manos = 1;
    QVERIFY(Recrear(d)); // showing the hands registers the compiled-in pictures
    for (const char* nombre : {":/manos.jpg", ":/manos-pintadas.jpg"}) {
        QFile f(QString::fromLatin1(nombre));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray datos = f.readAll();
        QString error;
        const QImage img = DecodificarJpeg(datos, &error);
        QCOMPARE(img.size(), QSize(449, 281));
        QVERIFY(error.isEmpty());
        // Damaged: cut short, header garbled, scan data garbled, not a JPEG at all.
        QByteArray revuelto = datos;
        // 64 bytes from the middle of the data become 0xFF, which damages the scan data while
        // keeping the header whole.
        for (qsizetype i = datos.size() / 2; i < datos.size() / 2 + 64; ++i)
            revuelto[i] = char(0xFF);
        // The damaged inputs are: the first half only, the first four bytes overwritten, the
        // middle filled with 0xFF, and plain text. Each must give a null image and a non-empty
        // error.
        for (const QByteArray& malo : {datos.left(datos.size() / 2), QByteArray(datos).replace(0, 4, "XXXX"),
                                       revuelto, QByteArray("no es jpeg")}) {
            QString e;
            QVERIFY(DecodificarJpeg(malo, &e).isNull());
            QVERIFY(!e.isEmpty());
        }
        QString e;
        // Empty input must also give a null image. The error text is not checked here.
        QVERIFY(DecodificarJpeg({}, &e).isNull());
    }
}

// The coloured hands teach the colour of the space bar: their thumb tips
// are painted in it.
void Preferencias::pulgaresDelDibujoComoLaBarra()
{
    DatosConfiguracion d = DatosPorDefecto();
    d.Manos = 2;
    d.TecladoPintado = 1;
    QVERIFY(Recrear(d));
    // The bar's own colour is read, so the check follows whatever colour painting gives the
    // thumbs.
    const QColor barra = Tecla(*w, "btnEspacio")->color();
    const QImage dibujo = Control<QLabel>(*w, "imgManosPintadas")->pixmap().toImage();
    QVERIFY(!dibujo.isNull());
    int cerca = 0;
    for (int y = 0; y < dibujo.height(); ++y)
        for (int x = 0; x < dibujo.width(); ++x) {
            const QColor c = dibujo.pixelColor(x, y);
            // The distance is the sum of the three channel differences. For a navy bar (0,0,128),
            // a pixel (10,5,140) gives 10+5+12=27, which is under 40 and counts.
            if (qAbs(c.red() - barra.red()) + qAbs(c.green() - barra.green()) + qAbs(c.blue() - barra.blue()) < 40)
                ++cerca;
        }
    QVERIFY2(cerca > 200, qPrintable(QString::number(cerca))); // two thumb tips, JPEG edges aside
}

// The desktop's own sound output opens the file, off the window's thread: a
// FIFO (which would wait for a writer for ever), a device or a folder at
// bien.wav is reported at once, and the exercise is completed.
void Preferencias::sonidoQueNoEsUnFichero_data()
{
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("razon");
    // A FIFO and a device give the same reason, and a folder gives its own.
    QTest::newRow("FIFO") << "fifo" << "no es un fichero normal";
    QTest::newRow("device") << "dispositivo" << "no es un fichero normal";
    QTest::newRow("folder") << "carpeta" << "es una carpeta";
}

void Preferencias::sonidoQueNoEsUnFichero()
{
    QFETCH(QString, clase);
    QFETCH(QString, razon);
    const QString ruta = v->programa.filePath(QStringLiteral("bien.wav"));
    if (clase == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    else if (clase == QLatin1String("dispositivo"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ruta));
    else
        QVERIFY(QDir().mkdir(ruta));
    // The desktop output replaces the window's own one for this test.
    v->salida = SonidoDelEscritorio();
    DatosConfiguracion d = DatosPorDefecto();
    d.SonidoLeccion = 1;
    QVERIFY(Recrear(d));
    QTest::keyClick(w, Qt::Key_F6);
    Contestador c;
    QElapsedTimer reloj;
    reloj.start();
    Escribir(*w, TextoActual(*w));
    // QTRY_COMPARE polls for up to five seconds by default. Both the error and the completion
    // message must arrive within that time.
    QTRY_COMPARE(c.mensajes.size(), 2);
    // No longer than a wave of unknown length would hold it, with its margin.
    QVERIFY2(reloj.elapsed() < 7000, qPrintable(QString::number(reloj.elapsed())));
    // The message names the full path and the reason from the row, and ends with a full stop.
    QCOMPARE(c.mensajes[0], "ERROR: No se ha podido abrir el sonido " + ruta + ": " + razon + ".");
    QVERIFY2(c.mensajes[1].startsWith(QStringLiteral("Ejercicio correcto.")), qPrintable(c.mensajes[1]));
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 1);
}

// A sound file that does not answer at all, as on a dead network mount:
// strace holds every look at it for half a minute. The verdict comes when
// the wait for a sound of unknown length is over, and the exercise is
// completed.
void Preferencias::sonidoQueNoContesta()
{
    // A missing strace fails the test instead of skipping it, so this case cannot pass unnoticed.
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QFAIL("strace is needed (the README's test command installs it)");
    const QString ruta = v->programa.filePath(QStringLiteral("bien.wav"));
    QVERIFY(QFile::copy(pruebas::RutaBinarios() + QStringLiteral("/bien.wav"), ruta));
    v->salida = SonidoDelEscritorio();
    DatosConfiguracion d = DatosPorDefecto();
    d.SonidoLeccion = 1;
    QVERIFY(Recrear(d));
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY); // strace, a child, may trace its parent
    QProcess strace;
    // The options are: -f follows every thread; -o /dev/null discards the trace; -p attaches to
    // this process; -P limits tracing to calls on this path; and the inject rule delays each file
    // call on it by 30000000 microseconds, that is 30 seconds.
    strace.start(QStringLiteral("strace"),
                 {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-p"),
                  QString::number(::getpid()), QStringLiteral("-P"), ruta, QStringLiteral("-e"),
                  QStringLiteral("trace=%file"), QStringLiteral("-e"),
                  QStringLiteral("inject=%file:delay_enter=30000000")});
    QVERIFY(strace.waitForStarted());
    // The guard stops strace and waits for it to end on every way out of the test, including a
    // failed check that returns early.
    auto soltar = qScopeGuard([&] {
        strace.terminate();
        strace.waitForFinished();
    });
    QByteArray dicho;
    // strace's error output is gathered until it reports that it has attached, because the delays
    // take effect only after that. The wait is up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((dicho += strace.readAllStandardError()).contains("attached"), 10000);
    QTest::keyClick(w, Qt::Key_F6);
    Contestador c;
    QElapsedTimer reloj;
    reloj.start();
    Escribir(*w, TextoActual(*w));
    // Only one message may come: the completion. No open error is shown, and the 15-second limit
    // is half of the injected 30-second delay.
    QTRY_COMPARE_WITH_TIMEOUT(c.mensajes.size(), 1, 15000);
    QVERIFY2(reloj.elapsed() < 15000, qPrintable(QString::number(reloj.elapsed())));
    QVERIFY2(c.mensajes[0].startsWith(QStringLiteral("Ejercicio correcto.")), qPrintable(c.mensajes[0]));
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 1);
}

// QTEST_MAIN builds a full application object, which these tests need because they create windows
// and dialogs.
QTEST_MAIN(Preferencias)
#include "tst_preferencias.moc"
