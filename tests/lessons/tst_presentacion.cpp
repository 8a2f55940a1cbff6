// Presenting an exercise in the window: the exercise labels, the label
// geometry by unit, the next pending exercise, and the lesson dialog.
#include "app/EtiquetaTexto.h"
#include "common/PanelBiselado.h"
#include "common/Texto1252.h"
#include "ayuda/AyudaVentanas.h"
#include "lessons/Encabezado.h"
#include "lessons/TfrmLecciones.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace teclavia;
using namespace pruebas;

// Every test works on the window w kept by pruebas::ConVentana. init opens a fresh window and
// cleanup closes it, so no test sees another's progress, position or written text.
class Presentacion : public QObject, pruebas::ConVentana {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void etiquetaParteLineas();
    void etiquetaPiezaAPiezaIgualQueEntera_data();
    void etiquetaPiezaAPiezaIgualQueEntera();
    void etiquetaMuestraLasLineasDeAlrededor_data();
    void etiquetaMuestraLasLineasDeAlrededor();
    void buscarPendiente();
    void geometriaPorUnidad();
    void ampersandDelEncabezado();
    void dialogoLecciones();
    void dialogoEligeEntradaDeDosCifras();
    void dialogoSinSeleccionTomaLaPrimera();
    void dialogoCancelarRefrescaLaPresentacion();
    void marcasNoCambian();
    void f5RechazadoDuranteElEjercicio();

private:
};

void Presentacion::init()
{
    // If the window can't open, the test that follows fails at once rather than running on a
    // missing window.
    QVERIFY(Abrir());
}

void Presentacion::cleanup()
{
    Cerrar();
}

void Presentacion::etiquetaParteLineas()
{
    // Lines break at spaces and carriage returns; appending and removing
    // keep the same layout as setting the whole text at once.
    EtiquetaTexto incremental, completa;
    // Both labels get the same font and size, so the only difference between them is how the text
    // arrives.
    for (EtiquetaTexto* e : {&incremental, &completa}) {
        QFont f(QStringLiteral("Courier New"));
        f.setPixelSize(11);
        e->setFont(f);
        e->resize(200, 400);
    }
    // Exercise 2 of lesson 4.1 is appended one byte at a time.
    const QByteArray texto = TextoVisible(TextoEjercicio(4, 1, 2));
    for (char c : texto)
        incremental.Anadir(QByteArray(1, c));
    // Taking back the last 40 bytes runs QuitarUltimo across line breaks. The reference is then
    // set to the first size − 40 bytes in one go.
    for (int i = 0; i < 40; ++i)
        incremental.QuitarUltimo();
    completa.setTexto(texto.left(texto.size() - 40));
    QCOMPARE(incremental.texto(), completa.texto());
    QCOMPARE(incremental.numeroLineas(), completa.numeroLineas());
    for (int i = 0; i < completa.numeroLineas(); ++i)
        QCOMPARE(incremental.linea(i), completa.linea(i));
    // More than five lines makes sure the comparison covers several breaks, not just a single
    // line.
    QVERIFY(completa.numeroLineas() > 5);
    // A carriage return starts a line; « stays at the end of the one before.
    QCOMPARE(completa.linea(0), QByteArray("Preparaci\xF3n:\xAB"));
}

// Typed character by character, the label must break its lines exactly as
// when the whole text is set at once (cases found by fuzzing included).
void Presentacion::etiquetaPiezaAPiezaIgualQueEntera_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::newRow("leading space, then a word wider than the line") << QByteArray(" eaaaaaeAaaaaaaa3ao");
    QTest::newRow("a word wider than the line after a space") << QByteArray("a bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb c");
    QTest::newRow("spaces that hang at the line end") << QByteArray("uno dos      tres cuatro cinco");
    QTest::newRow("carriage returns and a long word") << QByteArray("ab\rccccccccccccccccccccccccc\r\rd e");
    QTest::newRow("a lone space, then a broken word shortened")
        << QByteArray(" aaaaaa&+}\xA1\xD1\xD1T\xF1" "aXYZ");
}

// At every width from very narrow to a few words wide, whatever the font;
// typing it key by key, then taking it back with Backspace.
void Presentacion::etiquetaPiezaAPiezaIgualQueEntera()
{
    QFETCH(QByteArray, texto);
    // The widths run from 20 to 200 pixels, 181 in all. Fresh labels are made at each width, so
    // nothing carries over from the width before.
    for (int ancho = 20; ancho <= 200; ++ancho) {
        EtiquetaTexto incremental, completa;
        incremental.resize(ancho, 400);
        completa.resize(ancho, 400);
        // For each prefix of n bytes, igual rebuilds the reference label from scratch and compares
        // its line count and every line.
        auto igual = [&](qsizetype n) {
            completa.setTexto(texto.left(n));
            QCOMPARE(incremental.numeroLineas(), completa.numeroLineas());
            for (int i = 0; i < completa.numeroLineas(); ++i)
                QCOMPARE(incremental.linea(i), completa.linea(i));
        };
        for (qsizetype n = 1; n <= texto.size(); ++n) {
            incremental.Anadir(texto.mid(n - 1, 1));
            igual(n);
            // A failing QCOMPARE inside the lambda returns only from the lambda. The failure is
            // checked here so the loops stop at the first mismatch instead of piling up failures.
            if (QTest::currentTestFailed())
                return;
        }
        // Backing down from size − 1 to 0, each removal is compared with a prefix one byte
        // shorter, ending at the empty text.
        for (qsizetype n = texto.size() - 1; n >= 0; --n) {
            incremental.QuitarUltimo();
            igual(n);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void Presentacion::etiquetaMuestraLasLineasDeAlrededor_data()
{
    QTest::addColumn<int>("lineas");
    QTest::addColumn<bool>("final"); // follows the last line, or a position
    QTest::addColumn<int>("lineaPosicion");
    QTest::addColumn<int>("primera");
    QTest::newRow("fits, last line") << 10 << true << 0 << 0;
    QTest::newRow("fits, position") << 10 << false << 9 << 0;
    QTest::newRow("too tall, last line") << 30 << true << 0 << 20;
    QTest::newRow("too tall, at the start") << 30 << false << 0 << 0;
    QTest::newRow("too tall, second line") << 30 << false << 1 << 0;
    QTest::newRow("too tall, in the middle: one line above stays") << 30 << false << 15 << 14;
    QTest::newRow("too tall, at the end") << 30 << false << 29 << 20;
}

// A label that runs past the bottom of its parent shows ten whole lines;
// a taller text shows those around its position, or its last ones.
void Presentacion::etiquetaMuestraLasLineasDeAlrededor()
{
    QFETCH(int, lineas);
    QFETCH(bool, final);
    QFETCH(int, lineaPosicion);
    QFETCH(int, primera);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    const int alto = QFontMetrics(f).height();
    QWidget padre;
    // The label starts at y = 50, so the parent leaves room for exactly ten whole lines below it.
    // The extra half line must not count as an eleventh.
    padre.resize(800, 50 + 10 * alto + alto / 2);
    EtiquetaTexto e(&padre);
    e.setFont(f);
    // The label is 40 lines tall and runs past the parent's bottom edge, so the ten visible lines
    // must come from the parent's height, not the label's own.
    e.setGeometry(8, 50, 775, 40 * alto);
    e.setSeguir(final ? EtiquetaTexto::Seguir::Final : EtiquetaTexto::Seguir::Posicion);
    QByteArray texto;
    QList<int> inicios;
    for (int i = 0; i < lineas; ++i) {
        inicios << int(texto.size());
        // Lines are joined by \r with none after the last, so the text has exactly `lineas` lines.
        // inicios keeps the byte where each line starts.
        texto += "linea " + QByteArray::number(i) + (i + 1 < lineas ? "\r" : "");
    }
    e.setTexto(texto);
    // The position falls two bytes into the chosen line, inside the word "linea".
    e.setPosicion(inicios[lineaPosicion] + 2);
    QCOMPARE(e.lineasVisibles(), 10);
    QCOMPARE(e.primeraLineaVisible(), primera);
    // The first visible line is drawn at the label's top, so the view is scrolled by whole lines.
    QCOMPARE(e.rectLinea(primera).top(), 0.0);
    // Typing on at the end keeps the last line in view.
    if (final && lineas > 10) {
        e.Anadir("\rotra");
        QCOMPARE(e.primeraLineaVisible(), primera + 1);
    }
}

void Presentacion::buscarPendiente()
{
    // The position is packed as unit*10000 + lesson*100 + exercise, so 10101 is exercise 1 of
    // lesson 1.1.
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 10101);
    DatosConfiguracion d = DatosPorDefecto();
    // All twelve exercises of lesson 1.1 are marked done, so the first pending exercise becomes
    // 1.2.1, that is 10201.
    for (int e = 1; e <= 12; ++e)
        d.Completado(1, 1, e) = 1;
    QVERIFY(Recrear(d)); // the first unfinished exercise is chosen at start
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 10201);
    // An earlier gap wins over later progress.
    d.Completado(1, 1, 5) = 0;
    QVERIFY(Recrear(d));
    QCOMPARE(w->practica().EjercicioActual(), 5);
    QCOMPARE(w->practica().LeccionActual(), 1);
}

void Presentacion::geometriaPorUnidad()
{
    // Units 4 and 6 use the tall pair of labels (u >= 4) and unit 2 the short pair. Ending on 2
    // checks the switch back from tall to short.
    for (int u : {4, 6, 2}) {
        // Text is written before each move, so each pass checks that IrA empties the written
        // label.
        Control<EtiquetaTexto>(*w, "lblTextoEscrito")->setTexto("algo");
        IrA(*w, u, 1, 1);
        const bool largo = u >= 4;
        QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoOrigen")->geometry(), largo ? QRect(8, 30, 775, 260) : QRect(8, 280, 775, 130));
        QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->geometry(), largo ? QRect(8, 290, 775, 260) : QRect(8, 416, 775, 130));
        QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray());
        const QByteArray t = QByteArray(TextoEjercicio(u, 1, 1).data(), qsizetype(TextoEjercicio(u, 1, 1).size()));
        // Each carriage return of the exercise shows as one « in the source label, and the label
        // never ends with one.
        QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoOrigen")->texto().count('\xAB'), t.count('\r'));
        QVERIFY(!Control<EtiquetaTexto>(*w, "lblTextoOrigen")->texto().endsWith('\xAB'));
    }
}

void Presentacion::ampersandDelEncabezado()
{
    int e = 1;
    // The search looks for the first exercise of lesson 3.1 whose title holds "&&". It has no
    // upper bound, so the catalogue must contain such a title.
    while (TituloEjercicio(3, 1, e).find("&&") == std::string_view::npos)
        ++e;
    IrA(*w, 3, 1, e);
    // The lesson bar treats "&" as a mnemonic mark, so "&&" shows one "&".
    QVERIFY(Control<PanelBiselado>(*w, "panelLecciones")->titulo().contains(QStringLiteral("\"&&\"")));
    QImage imagen(Control<PanelBiselado>(*w, "panelLecciones")->size(), QImage::Format_ARGB32);
    Control<PanelBiselado>(*w, "panelLecciones")->render(&imagen);
    QVERIFY(!imagen.isNull());
}

void Presentacion::dialogoLecciones()
{
    DatosConfiguracion d = DatosPorDefecto();
    // Only 1.1.1 is marked done, so the first entry should be checked and the second should not.
    d.Completado(1, 1, 1) = 1;
    QVERIFY(Recrear(d));
    QElapsedTimer reloj;
    int entradas = 0;
    QByteArray primera;
    bool marcada = false, segunda = true, sinSeleccion = false;
    // The handler runs when F5 opens the dialog. It copies what it sees into locals, because a
    // QVERIFY inside it would return only from the lambda. segunda starts true, so !segunda proves
    // the second item really was read.
    CuandoHayaModal([&](QWidget* m) {
        auto* d = qobject_cast<TfrmLecciones*>(m);
        QVERIFY(d);
        auto* chkTemas = d->findChild<QListWidget*>(QStringLiteral("chkTemas"));
        auto* btnAceptar = d->findChild<QPushButton*>(QStringLiteral("btnAceptar"));
        auto* btnCancelar = d->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Lecciones"));
        QCOMPARE(d->size(), QSize(470, 371));
        QCOMPARE(chkTemas->geometry(), QRect(10, 10, 447, 321));
        QCOMPARE(btnAceptar->geometry(), QRect(248, 340, 89, 25));
        QCOMPARE(btnCancelar->text(), QStringLiteral("&Cancelar"));
        entradas = chkTemas->count();
        primera = A1252(chkTemas->item(0)->text());
        marcada = chkTemas->item(0)->checkState() == Qt::Checked;
        segunda = chkTemas->item(1)->checkState() == Qt::Checked;
        sinSeleccion = chkTemas->selectedItems().isEmpty();
        // Row 40 counts from zero, so it is the 41st entry in the list.
        chkTemas->item(40)->setSelected(true);
        btnAceptar->click();
    });
    QTest::keyClick(w, Qt::Key_F5);
    QCOMPARE(entradas, 511);
    QCOMPARE(primera, TextoEntradaLista({1, 1, 1}));
    QVERIFY(marcada);
    QVERIFY(!segunda);
    QVERIFY(sinSeleccion);
    // Entry 40: lesson 1.4, exercise 5 (12 + 12 + 12 + 5).
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 10405);
    QVERIFY(Control<PanelBiselado>(*w, "panelLecciones")->titulo().contains(QStringLiteral("Lección Nº 4.")));
}

void Presentacion::dialogoEligeEntradaDeDosCifras()
{
    // Each target has a two-digit lesson or exercise number. The row is found by comparing every
    // item's text with the entry text converted from 1252.
    for (const Posicion objetivo : {Posicion{3, 2, 14}, Posicion{1, 11, 3}, Posicion{5, 12, 8}}) {
        CuandoHayaModal([&](QWidget* m) {
            auto* d = qobject_cast<TfrmLecciones*>(m);
            auto* chkTemas = d->findChild<QListWidget*>(QStringLiteral("chkTemas"));
            const QString buscado = Desde1252(TextoEntradaLista(objetivo));
            for (int i = 0; i < chkTemas->count(); ++i)
                if (chkTemas->item(i)->text() == buscado)
                    chkTemas->setCurrentRow(i);
            QTest::keyClick(d, Qt::Key_Return); // Enter takes the default button
        });
        w->activateWindow(); // the closed dialog leaves no active window offscreen
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F5);
        QCOMPARE((Posicion{w->practica().UnidadActual(), w->practica().LeccionActual(), w->practica().EjercicioActual()}), objetivo);
    }
}

void Presentacion::dialogoSinSeleccionTomaLaPrimera()
{
    // Starting from 4.3.2 and accepting with nothing selected goes to the first entry, 1.1.1,
    // rather than staying put.
    IrA(*w, 4, 3, 2);
    CuandoHayaModal([](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click(); });
    Orden(*w, "menuAbrir");
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 10101);
}

void Presentacion::dialogoCancelarRefrescaLaPresentacion()
{
    IrA(*w, 2, 3, 6);
    Control<EtiquetaTexto>(*w, "lblTextoEscrito")->setTexto("escrito antes");
    CuandoHayaModal([](QWidget* m) {
        auto* d = qobject_cast<TfrmLecciones*>(m);
        auto* chkTemas = d->findChild<QListWidget*>(QStringLiteral("chkTemas"));
        // Moving the current row and then cancelling must keep 2.3.6, yet still clear the written
        // text and rebuild the title.
        chkTemas->setCurrentRow(100);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(w, Qt::Key_F5);
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 20306);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray());
    QVERIFY(Control<PanelBiselado>(*w, "panelLecciones")->titulo().contains(QStringLiteral("Ejercicio Nº 6. Palabras y números.")));
}

void Presentacion::marcasNoCambian()
{
    DatosConfiguracion d = DatosPorDefecto();
    d.Completado(1, 1, 2) = 1;
    QVERIFY(Recrear(d));
    bool primeraSigue = false, segundaSigue = false;
    CuandoHayaModal([&](QWidget* m) {
        auto* d = qobject_cast<TfrmLecciones*>(m);
        auto* chkTemas = d->findChild<QListWidget*>(QStringLiteral("chkTemas"));
        // A click on a box, marked or not, and the space bar on the selection.
        chkTemas->setCurrentRow(0);
        chkTemas->item(0)->setCheckState(Qt::Checked);
        chkTemas->item(1)->setCheckState(Qt::Unchecked);
        chkTemas->setFocus();
        chkTemas->setCurrentRow(1);
        QTest::keyClick(chkTemas, Qt::Key_Space);
        // After every change, item 0 (1.1.1, not done) is still unchecked and item 1 (1.1.2, done)
        // is still checked. The record below confirms it was left untouched.
        primeraSigue = chkTemas->item(0)->checkState() == Qt::Unchecked;
        segundaSigue = chkTemas->item(1)->checkState() == Qt::Checked;
        d->reject();
    });
    QTest::keyClick(w, Qt::Key_F5);
    QVERIFY(primeraSigue);
    QVERIFY(segundaSigue);
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 0);
    QCOMPARE(w->practica().Registro().Completado(1, 1, 2), 1);
}

void Presentacion::f5RechazadoDuranteElEjercicio()
{
    // F6 is pressed first; the F5 that follows must open no dialog, which SIN_DIALOGOS checks.
    QTest::keyClick(w, Qt::Key_F6);
    SIN_DIALOGOS([&] { QTest::keyClick(w, Qt::Key_F5); });
}

// The window and dialogs are widgets, so this test needs the full GUI application.
QTEST_MAIN(Presentacion)
#include "tst_presentacion.moc"
