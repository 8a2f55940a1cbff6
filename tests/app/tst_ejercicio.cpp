// The exercise run driven through the real window, key by key, as a learner
// types: verdicts, attempts, completion, the speed unit's clock.
#include "app/EtiquetaTexto.h"
#include "app/TablaTeclas.h"
#include "common/PanelBiselado.h"
#include "ayuda/AyudaVentanas.h"
#include "lessons/Catalogo.h"

#include <QFont>
#include <QTest>
#include <QTimer>

using namespace teclavia;
using namespace pruebas;


// Each test gets a freshly opened window from init and closes it in cleanup; keys reach it either
// as Qt key clicks (F6) or through Pulsar with a virtual-key code.
class Ejercicio : public QObject, pruebas::ConVentana {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiaCorrecta();
    void copiaIncorrecta();
    void cuentaDeIntentos_data();
    void cuentaDeIntentos();
    void desbordeDeDosCaracteresEsIncorrecto();
    void retrocesoNoBajaDeCero();
    void introCoincideConElRetornoDeCarro();
    void disposicionAlEmpezar_data();
    void disposicionAlEmpezar();
    void relojYVelocidadDeLaUnidad5();
    void unidad5TerminadaEnElPrimerSegundo();
    void ultimoPendienteVuelveAlPrincipio();
    void cerrarDuranteElEjercicioNoCuentaIntento();

private:
};

void Ejercicio::init()
{
    QVERIFY(Abrir());
}

void Ejercicio::cleanup()
{
    Cerrar();
}

void Ejercicio::copiaCorrecta()
{
    // Unit, lesson and exercise are packed into one number: 1*10000 + 1*100 + 1 = 10101, so a
    // fresh window starts on 1.1.1.
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 10101);
    QTest::keyClick(w, Qt::Key_F6);
    QStringList mensajes;
    // Set up before typing because the result message appears on the last character; its text is
    // gathered into mensajes.
    AceptarMensaje(&mensajes);
    Escribir(*w, TextoActual(*w));
    QCOMPARE(mensajes, QStringList{"Ejercicio correcto. Puede pasar al siguiente.\n\n(realizado en 1 intentos)"});
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 1), 1);
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 1);
    // A correct copy moves on to exercise 2, ends the run and resets the typed-character count.
    QCOMPARE(w->practica().EjercicioActual(), 2);
    QVERIFY(!w->practica().EjercicioEnCurso());
    QCOMPARE(w->practica().CaracteresEscritos(), 0);
    QVERIFY(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->isHidden());
    QVERIFY(Control<PanelBiselado>(*w, "panelLecciones")->titulo().contains(QStringLiteral("(Ejercicio Nº 2.")));
    // The last key shows released before the message.
    QCOMPARE(Tecla(*w, "btnT")->biselExterior(), Bisel::Elevado);
}

void Ejercicio::copiaIncorrecta()
{
    QTest::keyClick(w, Qt::Key_F6);
    QByteArray t = TextoActual(*w); // 251 characters
    // Positions 0, 5, ..., 250 become z: 51 wrong out of 251, all inside the text.
    for (int i = 0; i < 51; ++i)
        t[i * 5] = 'z';
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    Escribir(*w, t);
    // 200 of 251 right: 79 %.
    QCOMPARE(mensajes, QStringList{"Ejercicio incorrecto.\n\nDeberá volver a hacerlo de nuevo.\n\n(79% de aciertos)"});
    // The percentage is cut down, not rounded: 200/251 is 79.7 %, shown as 79 %; a wrong copy
    // still counts as an attempt.
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 1), 1);
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 0);
    // The learner stays on exercise 1 to do it again.
    QCOMPARE(w->practica().EjercicioActual(), 1);
    QVERIFY(!w->practica().EjercicioEnCurso());
}

void Ejercicio::cuentaDeIntentos_data()
{
    // B is Backspace. Escape counts an attempt only when something is typed, F6 counts one only
    // when the typed text is not empty, and the correct copy counts one; xB6 gives 0 because the
    // text was erased first.
    QTest::addColumn<QString>("guion"); // E Escape, 6 F6, x a wrong key, C the correct copy
    QTest::addColumn<int>("intentos");
    QTest::newRow("Escape after three, then correct") << "xxxEC" << 2;
    QTest::newRow("Escape with nothing typed") << "EEC" << 1;
    QTest::newRow("F6 with nothing typed") << "6" << 0;
    QTest::newRow("F6 with something typed") << "x6" << 1;
    QTest::newRow("Backspace to empty, then F6") << "xB6" << 0;
    QTest::newRow("two Escapes with text") << "xExEC" << 3;
}

void Ejercicio::cuentaDeIntentos()
{
    QFETCH(QString, guion);
    QFETCH(int, intentos);
    QTest::keyClick(w, Qt::Key_F6);
    for (QChar c : guion) {
        // Escape empties the typed text and its counter but leaves the run going.
        if (c == QLatin1Char('E')) {
            Pulsar(*w, vk::Escape);
            QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray());
            QCOMPARE(w->practica().CaracteresEscritos(), 0);
        } else if (c == QLatin1Char('6')) {
            QTest::keyClick(w, Qt::Key_F6);
        } else if (c == QLatin1Char('x')) {
            Pulsar(*w, 'X');
        } else if (c == QLatin1Char('B')) {
            Pulsar(*w, vk::Back);
        } else {
            // The correct copy: the message is answered first, then the whole current text is
            // typed.
            AceptarMensaje();
            Escribir(*w, TextoActual(*w));
        }
    }
    QCOMPARE(int(w->practica().Registro().Intentos(1, 1, 1)), intentos);
    // Every script ends the run, either by the correct copy or by F6.
    QVERIFY(!w->practica().EjercicioEnCurso());
}

void Ejercicio::desbordeDeDosCaracteresEsIncorrecto()
{
    QTest::keyClick(w, Qt::Key_F6);
    const QByteArray t = TextoActual(*w);
    Escribir(*w, t.left(t.size() - 1));
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    // Acute accent then t: two characters at the last position.
    Pulsar(*w, vk::Oem7);
    Pulsar(*w, 'T');
    // Two characters at the last position overflow the text: one message, a wrong copy at 99 %,
    // and nothing marked complete.
    QCOMPARE(mensajes.size(), 1);
    QVERIFY(mensajes[0].startsWith(QStringLiteral("Ejercicio incorrecto.")));
    QVERIFY(mensajes[0].endsWith(QStringLiteral("(99% de aciertos)")));
    QCOMPARE(w->practica().Registro().Completado(1, 1, 1), 0);
}

void Ejercicio::retrocesoNoBajaDeCero()
{
    QTest::keyClick(w, Qt::Key_F6);
    Pulsar(*w, vk::Back);
    QCOMPARE(w->practica().CaracteresEscritos(), 0);
    // With no Shift and Caps Lock off, Q and W type lowercase; Backspace then leaves q.
    Pulsar(*w, 'Q');
    Pulsar(*w, 'W');
    Pulsar(*w, vk::Back);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray("q"));
    QCOMPARE(w->practica().CaracteresEscritos(), 1);
    // Keys without text change nothing.
    Pulsar(*w, vk::Shift, kMayus);
    // Caps Lock is pressed twice, so it ends where it started; neither press adds text.
    Pulsar(*w, vk::Capital);
    Pulsar(*w, vk::Capital);
    Pulsar(*w, vk::Control, kControl);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->texto(), QByteArray("q"));
    QCOMPARE(w->practica().CaracteresEscritos(), 1);
}

void Ejercicio::introCoincideConElRetornoDeCarro()
{
    IrA(*w, 4, 1, 2); // a recipe: heading line, then paragraphs
    const QByteArray t = TextoActual(*w);
    QVERIFY(t.contains('\r'));
    // The source label shows one paragraph mark (byte 0xAB) for each carriage return of the text.
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoOrigen")->texto().count('\xAB'), t.count('\r'));
    QTest::keyClick(w, Qt::Key_F6);
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    // Each carriage return in the typed text must count as correct, so that the copy is accepted.
    Escribir(*w, t);
    QCOMPARE(mensajes.size(), 1);
    QVERIFY(mensajes[0].startsWith(QStringLiteral("Ejercicio correcto.")));
    QCOMPARE(w->practica().Registro().Completado(4, 1, 2), 1);
}

void Ejercicio::disposicionAlEmpezar_data()
{
    // tamano is the letter-size setting, 0 to 2, giving 11, 12 and 13 px; the line sits at the
    // source's bottom edge and the typed label starts two pixels below it: 273 + 140 = 413 with
    // the keyboard, 32 + 261 = 293 without.
    QTest::addColumn<int>("unidad");
    QTest::addColumn<int>("tamano");
    QTest::addColumn<QRect>("origen");
    QTest::addColumn<int>("linea");
    QTest::addColumn<QRect>("escrito");
    QTest::addColumn<bool>("teclado");
    QTest::addColumn<int>("pixeles");
    QTest::newRow("unit 1, small") << 1 << 0 << QRect(8, 273, 775, 140) << 413 << QRect(8, 415, 775, 552) << true << 11;
    QTest::newRow("unit 3, medium") << 3 << 1 << QRect(8, 273, 775, 140) << 413 << QRect(8, 415, 775, 552) << true << 12;
    QTest::newRow("unit 4, large") << 4 << 2 << QRect(8, 32, 775, 261) << 293 << QRect(8, 295, 775, 552) << false << 13;
    // Units 4 and 6 hide the keyboard and give the source the room above.
    QTest::newRow("unit 6") << 6 << 1 << QRect(8, 32, 775, 261) << 293 << QRect(8, 295, 775, 552) << false << 12;
}

void Ejercicio::disposicionAlEmpezar()
{
    QFETCH(int, unidad);
    QFETCH(int, tamano);
    QFETCH(QRect, origen);
    QFETCH(int, linea);
    QFETCH(QRect, escrito);
    QFETCH(bool, teclado);
    QFETCH(int, pixeles);
    DatosConfiguracion d = DatosPorDefecto();
    d.TamanoLetra = std::uint16_t(tamano);
    // The window is rebuilt with the chosen size before moving to the unit.
    QVERIFY(Recrear(d));
    IrA(*w, unidad, 1, 1);
    QTest::keyClick(w, Qt::Key_F6);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoOrigen")->geometry(), origen);
    QCOMPARE(Control<QWidget>(*w, "lblLinea")->y(), linea);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->geometry(), escrito);
    QCOMPARE(Control<PanelBiselado>(*w, "PanelTeclado")->isVisible(), teclado);
    QVERIFY(Control<QWidget>(*w, "lblLinea")->isVisible() && Control<EtiquetaTexto>(*w, "lblTextoOrigen")->isVisible() && Control<EtiquetaTexto>(*w, "lblTextoEscrito")->isVisible());
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoOrigen")->font().pixelSize(), pixeles);
    QCOMPARE(Control<EtiquetaTexto>(*w, "lblTextoEscrito")->font().pixelSize(), pixeles);
    // Ending the run brings the keyboard back and hides the line and the source label.
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(Control<PanelBiselado>(*w, "PanelTeclado")->isVisible());
    QVERIFY(Control<QWidget>(*w, "lblLinea")->isHidden() && Control<EtiquetaTexto>(*w, "lblTextoOrigen")->isHidden());
}

void Ejercicio::relojYVelocidadDeLaUnidad5()
{
    IrA(*w, 5, 1, 1);
    const QByteArray t = TextoActual(*w);
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(Control<PanelBiselado>(*w, "lblReloj")->isVisible());
    QVERIFY(Control<QTimer>(*w, "Reloj")->isActive());
    QCOMPARE(Control<PanelBiselado>(*w, "lblReloj")->titulo(), QStringLiteral("00:00"));
    // Each Segundo is one tick of the clock: 125 + 125 ticks give 250 s, shown as 04:10.
    for (int i = 0; i < 125; ++i)
        Segundo(*w);
    Pulsar(*w, 'X');
    Pulsar(*w, vk::Escape); // does not restart the clock
    for (int i = 0; i < 125; ++i)
        Segundo(*w);
    QCOMPARE(Control<PanelBiselado>(*w, "lblReloj")->titulo(), QStringLiteral("04:10"));
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    Escribir(*w, t);
    // The speed is reported over the clock's whole 250 s, including the abandoned first attempt,
    // and the attempt count is 2 because Escape came after X was typed.
    QCOMPARE(mensajes, QStringList{"Ejercicio correcto. Puede pasar al siguiente.\n\n(realizado en 2 intentos)\n\n"
                                   "230 pulsaciones por minuto."});
    QVERIFY(!Control<QTimer>(*w, "Reloj")->isActive());
    QVERIFY(Control<PanelBiselado>(*w, "lblReloj")->isHidden());
}

// Without any clock tick, the result has no speed line, only the attempt count.
void Ejercicio::unidad5TerminadaEnElPrimerSegundo()
{
    IrA(*w, 5, 1, 1);
    QTest::keyClick(w, Qt::Key_F6);
    QStringList mensajes;
    AceptarMensaje(&mensajes);
    Escribir(*w, TextoActual(*w));
    QCOMPARE(mensajes, QStringList{"Ejercicio correcto. Puede pasar al siguiente.\n\n(realizado en 1 intentos)"});
}

void Ejercicio::ultimoPendienteVuelveAlPrincipio()
{
    DatosConfiguracion d = DatosPorDefecto();
    // Every exercise is marked complete, then 6.3.4 is reopened, so it is the only one left.
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        d.Completado(p.unidad, p.leccion, p.ejercicio) = 1;
        return true;
    });
    d.Completado(6, 3, 4) = 0;
    QVERIFY(Recrear(d)); // the first unfinished exercise is chosen at start
    // 6*10000 + 3*100 + 4 = 60304: the start lands on the one exercise left.
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 60304);
    QTest::keyClick(w, Qt::Key_F6);
    AceptarMensaje();
    Escribir(*w, TextoActual(*w));
    // Completing the last pending exercise goes back to 1.1.1, that is 10101.
    QCOMPARE(w->practica().UnidadActual() * 10000 + w->practica().LeccionActual() * 100 + w->practica().EjercicioActual(), 10101);
}

void Ejercicio::cerrarDuranteElEjercicioNoCuentaIntento()
{
    // One key typed, then the window closed mid-run: unlike Escape with text, this does not count
    // an attempt.
    QTest::keyClick(w, Qt::Key_F6);
    Pulsar(*w, 'Q');
    w->close();
    QCOMPARE(w->practica().Registro().Intentos(1, 1, 1), 0);
}

QTEST_MAIN(Ejercicio)
#include "tst_ejercicio.moc"
