// The practice model without a window: a key in, a result out. The run of
// an exercise, attempts, dead keys and Caps Lock, the clock and the speed
// line, the choice of the next exercise, and the pure judging and clock
// texts it builds on.
#include "app/Juicio.h"
#include "app/Practica.h"
#include "app/TablaTeclas.h"
#include "ayuda/TeclasPara.h"

#include <QTest>
#include <cstring>

using namespace teclavia;
using namespace pruebas;

Q_DECLARE_METATYPE(teclavia::Posicion)

namespace {

// Types the text; returns the result of the last key.
ResultadoPulsacion Escribir(Practica& p, const QByteArray& texto)
{
    // r starts as a default result, so empty text returns it without pressing anything. After each
    // key, the result is checked before the next press rather than after the loop, so a run that
    // ends early stops the test instead of feeding keys to a stopped exercise.
    ResultadoPulsacion r;
    for (const PulsacionTecla& t : TeclasPara(texto)) {
        if (r.terminado)
            qFatal("the exercise ended before the text did");
        r = p.Pulsar(t.codigo, t.modificadores);
    }
    return r;
}

QByteArray TextoActual(const Practica& p)
{
    // Builds the array from data() and size(), so it holds exactly size() bytes and its length
    // does not depend on a terminating zero.
    return QByteArray(p.TextoActual().data(), qsizetype(p.TextoActual().size()));
}

int Codigo(const Posicion& p)
{
    // Packs a position into one decimal number for comparison: unit 1, lesson 1, exercise 2 gives
    // 10102, and 6.3.4 gives 60304. Codes stay distinct only while lesson and exercise are below
    // 100.
    return p.unidad * 10000 + p.leccion * 100 + p.ejercicio;
}

} // namespace

class PruebaPractica : public QObject {
    Q_OBJECT
private slots:
    void juzgar_data();
    void juzgar();
    void reloj_data();
    void reloj();
    void pulsacionesPorMinuto_data();
    void pulsacionesPorMinuto();
    void copiaHastaElFinal_data();
    void copiaHastaElFinal();
    void retroceso();
    void intentos_data();
    void intentos();
    void intentosDanLaVuelta();
    void acentosYMayusculas_data();
    void acentosYMayusculas();
    void relojYVelocidad_data();
    void relojYVelocidad();
    void clicSoloEnEjercicioConSonido_data();
    void clicSoloEnEjercicioConSonido();
    void buscarPendiente_data();
    void buscarPendiente();
    void ordenes_data();
    void ordenes();
    void tecladoPorUnidad_data();
    void tecladoPorUnidad();
    void pixelesLetra_data();
    void pixelesLetra();
    void sonidoFinal_data();
    void sonidoFinal();
    void preferenciasDelRegistro_data();
    void preferenciasDelRegistro();
    void cambiarPreferencias();
};

void PruebaPractica::juzgar_data()
{
    QTest::addColumn<QByteArray>("escrito");
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<bool>("correcto");
    QTest::addColumn<int>("porcentaje");
    QTest::newRow("exact") << QByteArray("hola") << QByteArray("hola") << true << 100;
    // Seven matching bytes out of ten give 70; "2 of 3" gives 66, not 67, so the percentage is
    // truncated.
    QTest::newRow("7 of 10") << QByteArray("abcdefgXXX") << QByteArray("abcdefghij") << false << 70;
    QTest::newRow("2 of 3") << QByteArray("abX") << QByteArray("abc") << false << 66;
    QTest::newRow("case counts") << QByteArray("Hola") << QByteArray("hola") << false << 75;
    QTest::newRow("accent counts") << QByteArray("cafe") << QByteArray("caf\xE9") << false << 75;
    // Typing one byte more than the text makes the copy incorrect, but only the text's three bytes
    // are compared, so the percentage is still 100.
    QTest::newRow("one longer: incorrect, first L compared") << QByteArray("abcd") << QByteArray("abc") << false << 100;
    QTest::newRow("nothing right") << QByteArray("xyz") << QByteArray("abc") << false << 0;
}

void PruebaPractica::juzgar()
{
    QFETCH(QByteArray, escrito);
    QFETCH(QByteArray, texto);
    QFETCH(bool, correcto);
    QFETCH(int, porcentaje);
    const Veredicto v = Juzgar(escrito.toStdString(), texto.toStdString());
    QCOMPARE(v.correcto, correcto);
    QCOMPARE(int(v.porcentaje), porcentaje);
}

void PruebaPractica::reloj_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<QByteArray>("texto");
    // Below an hour the clock is two-digit minutes and seconds. From an hour on, unpadded hours
    // come first, as "1:00:00" shows.
    QTest::newRow("start") << 0 << 0 << 0 << QByteArray("00:00");
    QTest::newRow("one second") << 0 << 0 << 1 << QByteArray("00:01");
    QTest::newRow("12:05") << 0 << 12 << 5 << QByteArray("12:05");
    QTest::newRow("one hour") << 1 << 0 << 0 << QByteArray("1:00:00");
    QTest::newRow("12 hours") << 12 << 3 << 9 << QByteArray("12:03:09");
}

void PruebaPractica::reloj()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(QByteArray, texto);
    QCOMPARE(TextoReloj(std::uint8_t(h), std::uint8_t(m), std::uint8_t(s)), texto);
}

void PruebaPractica::pulsacionesPorMinuto_data()
{
    QTest::addColumn<int>("caracteres");
    QTest::addColumn<int>("segundos");
    QTest::addColumn<int>("ppm"); // -1: none
    // 1000 characters × 60 / 250 s = 240. 962 × 60 / 250 = 230.88, which becomes 230. With zero
    // whole seconds there is no value, written here as -1.
    QTest::newRow("1000 in 250 s") << 1000 << 250 << 240;
    QTest::newRow("rounded down") << 962 << 250 << 230;
    QTest::newRow("no whole second") << 5 << 0 << -1;
}

void PruebaPractica::pulsacionesPorMinuto()
{
    QFETCH(int, caracteres);
    QFETCH(int, segundos);
    QFETCH(int, ppm);
    const auto r = PulsacionesPorMinuto(std::size_t(caracteres), unsigned(segundos));
    // An empty result maps to -1 so it can sit in the same int column as real speeds.
    QCOMPARE(r ? int(*r) : -1, ppm);
}

void PruebaPractica::copiaHastaElFinal_data()
{
    QTest::addColumn<int>("erratas"); // every fifth character wrong, this many times
    QTest::addColumn<bool>("correcto");
    QTest::addColumn<int>("porcentaje");
    QTest::addColumn<int>("completado");
    QTest::addColumn<int>("siguiente"); // the exercise BuscarPendiente then picks
    QTest::addColumn<bool>("pasa");     // the window moves on to it
    // 251 of 251 right gives 100 and marks 1.1.1 done, so the next pending exercise is 1.1.2. One
    // wrong byte gives 250/251 = 99.6, so 99. With 51 wrong bytes, 200/251 = 79.7, so 79. Neither
    // of these completes the exercise, so 1.1.1 stays next and the window does not move on.
    QTest::newRow("right") << 0 << true << 100 << 1 << 10102 << true;
    QTest::newRow("one wrong") << 1 << false << 99 << 0 << 10101 << false;
    QTest::newRow("200 of 251 right") << 51 << false << 79 << 0 << 10101 << false;
}

void PruebaPractica::copiaHastaElFinal()
{
    QFETCH(int, erratas);
    QFETCH(bool, correcto);
    QFETCH(int, porcentaje);
    QFETCH(int, completado);
    QFETCH(int, siguiente);
    QFETCH(bool, pasa);
    Practica p;
    p.IrA({1, 1, 1});
    QByteArray t = TextoActual(p);
    // The wrong bytes go at indexes 0, 5, 10 and so on. With 51 of them the last lands on index
    // 250, the final byte. The expected percentages assume none of those positions already held
    // 'z'.
    QCOMPARE(t.size(), 251);
    for (int i = 0; i < erratas; ++i)
        t[i * 5] = 'z';
    p.Empezar();
    QVERIFY(p.EjercicioEnCurso());
    const ResultadoPulsacion r = Escribir(p, t);
    QVERIFY(r.terminado);
    QCOMPARE(r.correcto, correcto);
    QCOMPARE(p.PasaAlSiguiente(r), pasa);
    QCOMPARE(int(r.porcentaje), porcentaje);
    QCOMPARE(int(r.intentos), 1);
    // The unit here is not timed, so no speed line is produced even though the copy finished.
    QCOMPARE(r.velocidad, QString()); // only the timed unit
    QVERIFY(!p.EjercicioEnCurso());
    // Once a run ends, the typed-character count goes back to 0.
    QCOMPARE(int(p.CaracteresEscritos()), 0);
    QCOMPARE(int(p.Registro().Intentos(1, 1, 1)), 1);
    QCOMPARE(int(p.Registro().Completado(1, 1, 1)), completado);
    // Ending the finished run counts nothing more.
    p.Terminar();
    QCOMPARE(int(p.Registro().Intentos(1, 1, 1)), 1);
    // Uses the same bounds as the buscarPendiente test. A failed copy leaves 1.1.1 pending, so it
    // is chosen again.
    p.BuscarPendiente(7, 12);
    QCOMPARE(Codigo(p.Actual()), siguiente);
}

void PruebaPractica::retroceso()
{
    Practica p;
    p.Empezar();
    // Backspace with nothing typed reports no removal and leaves the count at 0.
    ResultadoPulsacion r = p.Pulsar(vk::Back, 0);
    QVERIFY(!r.retroceso); // nothing to take back
    QCOMPARE(int(p.CaracteresEscritos()), 0);
    p.Pulsar('Q', 0);
    // A letter key without Shift or Caps Lock yields the lowercase byte.
    r = p.Pulsar('W', 0);
    QCOMPARE(r.texto, QByteArray("w"));
    // Backspace drops the last typed byte and gives no text of its own.
    r = p.Pulsar(vk::Back, 0);
    QVERIFY(r.retroceso);
    QCOMPARE(r.texto, QByteArray());
    QCOMPARE(p.TextoEscrito(), QByteArray("q"));
    QCOMPARE(int(p.CaracteresEscritos()), 1);
    // Keys without text change nothing.
    for (std::uint16_t k : {vk::Shift, vk::Capital, vk::Capital, vk::Control})
        p.Pulsar(k, 0);
    QCOMPARE(p.TextoEscrito(), QByteArray("q"));
    QCOMPARE(int(p.CaracteresEscritos()), 1);
}

void PruebaPractica::intentos_data()
{
    // E Escape, T end (F6), x a wrong key, B backspace, C the correct copy
    QTest::addColumn<QString>("guion");
    QTest::addColumn<int>("intentos");
    QTest::addColumn<bool>("enCurso");
    // Three wrong keys and Escape count one attempt. The full correct copy then counts a second
    // and ends the run. Escape with nothing typed counts nothing and the run continues. Ending
    // with T counts an attempt only if text is typed at that moment, so backspacing to empty first
    // ("xBT") counts none.
    QTest::newRow("Escape after three, then correct") << "xxxEC" << 2 << false;
    QTest::newRow("Escape with nothing typed") << "EE" << 0 << true;
    QTest::newRow("two Escapes with text") << "xExE" << 2 << true;
    QTest::newRow("end with nothing typed") << "T" << 0 << false;
    QTest::newRow("end with something typed") << "xT" << 1 << false;
    QTest::newRow("backspace to empty, then end") << "xBT" << 0 << false;
}

void PruebaPractica::intentos()
{
    QFETCH(QString, guion);
    QFETCH(int, intentos);
    QFETCH(bool, enCurso);
    Practica p;
    p.IrA({1, 1, 1});
    p.Empezar();
    // Each script letter drives one action. Any letter not handled by a case, here 'C', types the
    // whole current text.
    for (QChar c : guion) {
        switch (c.toLatin1()) {
        case 'E': {
            const ResultadoPulsacion r = p.Pulsar(vk::Escape, 0);
            // Escape restarts the run and clears both the typed text and its count.
            QVERIFY(r.reiniciado);
            QCOMPARE(p.TextoEscrito(), QByteArray());
            QCOMPARE(int(p.CaracteresEscritos()), 0);
            break;
        }
        case 'T': p.Terminar(); break;
        case 'x': p.Pulsar('X', 0); break;
        case 'B': p.Pulsar(vk::Back, 0); break;
        default: QVERIFY(Escribir(p, TextoActual(p)).correcto); break;
        }
    }
    QCOMPARE(int(p.Registro().Intentos(1, 1, 1)), intentos);
    QCOMPARE(p.EjercicioEnCurso(), enCurso);
}

void PruebaPractica::intentosDanLaVuelta()
{
    Practica p;
    DatosConfiguracion d{};
    // Exercise 1.1.1's stored attempt count starts at 65535. One more attempt reads back as 0, so
    // the counter wraps around instead of stopping at its top.
    d.Attempts[0][0][0] = 65535;
    p.CargarRegistro(d);
    // No IrA call is made, so the run is on the exercise a new Practica starts at; the assertion
    // below reads that as 1.1.1.
    p.Empezar();
    p.Pulsar('X', 0);
    p.Pulsar(vk::Escape, 0);
    QCOMPARE(int(p.Registro().Intentos(1, 1, 1)), 0);
}

void PruebaPractica::acentosYMayusculas_data()
{
    // Keys as "code:modifiers" separated by spaces.
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QByteArray>("escrito");
    QTest::addColumn<bool>("bloqMayus");
    QTest::addColumn<int>("acento");
    // Key codes become decimal text so each row can list them as "code:modifiers".
    const QString agudo = QString::number(vk::Oem7), mayus = QString::number(vk::Capital);
    QTest::newRow("acute, e") << agudo + ":0 69:0" << QByteArray("\xE9") << false << 0;
    // An acute key alone types nothing and leaves the accent pending, which AcentoPendiente
    // reports.
    QTest::newRow("acute waits") << agudo + ":0" << QByteArray() << false << int('\xB4');
    QTest::newRow("acute, Caps Lock, e") << agudo + ":0 " + mayus + ":0 69:0" << QByteArray("\xC9") << true << 0;
    QTest::newRow("acute, t") << agudo + ":0 84:0" << QByteArray("\xB4t") << false << 0;
    QTest::newRow("Caps Lock, a") << mayus + ":0 65:0" << QByteArray("A") << true << 0;
    QTest::newRow("Caps Lock, Shift+a") << mayus + ":0 65:1" << QByteArray("a") << true << 0;
    QTest::newRow("Caps Lock twice") << mayus + ":0 " + mayus + ":0 65:0" << QByteArray("a") << false << 0;
    // These rows press Caps Lock with other modifiers held; the later 'a' still comes out
    // uppercase, so the toggle happened.
    QTest::newRow("Caps Lock with Control") << mayus + ":2 65:0" << QByteArray("A") << true << 0;
    QTest::newRow("Caps Lock with Shift") << mayus + ":1 65:0" << QByteArray("A") << true << 0;
    QTest::newRow("Caps Lock with AltGr") << mayus + ":6 65:0" << QByteArray("A") << true << 0;
    QTest::newRow("Caps Lock, ñ") << mayus + ":0 " + QString::number(vk::Oem3) + ":0" << QByteArray("\xD1") << true << 0;
}

void PruebaPractica::acentosYMayusculas()
{
    QFETCH(QString, teclas);
    QFETCH(QByteArray, escrito);
    QFETCH(bool, bloqMayus);
    QFETCH(int, acento);
    Practica p;
    p.Empezar();
    for (const QString& t : teclas.split(QLatin1Char(' '))) {
        const std::uint16_t codigo = std::uint16_t(t.section(QLatin1Char(':'), 0, 0).toInt());
        // Caps Lock state is read before each press so the toggle, or its absence, can be checked
        // key by key.
        const bool antes = p.BloqMayusActivo();
        const ResultadoPulsacion r = p.Pulsar(codigo, std::uint8_t(t.section(QLatin1Char(':'), 1, 1).toInt()));
        // Every press of the Caps key toggles, whatever the modifiers; no other key does.
        QCOMPARE(r.cambioBloqMayus, codigo == vk::Capital);
        QCOMPARE(p.BloqMayusActivo(), codigo == vk::Capital ? !antes : antes);
    }
    QCOMPARE(p.TextoEscrito(), escrito);
    QCOMPARE(p.BloqMayusActivo(), bloqMayus);
    QCOMPARE(int(p.AcentoPendiente()), acento);
}

void PruebaPractica::relojYVelocidad_data()
{
    QTest::addColumn<int>("segundosAntes");   // before an Escape, which leaves the clock alone
    QTest::addColumn<int>("segundosDespues");
    QTest::addColumn<QByteArray>("reloj");
    QTest::addColumn<QString>("velocidad");
    QTest::addColumn<int>("intentos");
    // 125 ticks, then Escape, then 125 more give 04:10, because Escape keeps the clock running.
    // 962 × 60 / 250 = 230.88, reported as 230. The Escape after a typed key counts one attempt,
    // so the copy is attempt 2.
    QTest::newRow("250 seconds, restarted once") << 125 << 125 << QByteArray("04:10")
                                                 << QStringLiteral("230 pulsaciones por minuto.") << 2;
    QTest::newRow("one minute") << 0 << 60 << QByteArray("01:00") << QStringLiteral("962 pulsaciones por minuto.") << 1;
    // 3661 ticks show 1:01:01. 962 × 60 / 3661 = 15.8, so 15.
    QTest::newRow("one hour, one minute, one second") << 3661 << 0 << QByteArray("1:01:01")
                                                      << QStringLiteral("15 pulsaciones por minuto.") << 2;
    // With no tick there is no whole second, so no speed line is produced, as in the
    // pulsacionesPorMinuto row with 0 s.
    QTest::newRow("within the first second: no speed line") << 0 << 0 << QByteArray("00:00") << QString() << 1;
}

void PruebaPractica::relojYVelocidad()
{
    QFETCH(int, segundosAntes);
    QFETCH(int, segundosDespues);
    QFETCH(QByteArray, reloj);
    QFETCH(QString, velocidad);
    QFETCH(int, intentos);
    Practica p;
    p.IrA({5, 1, 1});
    // Unit 5 is the timed one. Its first exercise holds 962 characters, which the speeds in the
    // table are worked from.
    QVERIFY(p.Cronometrada());
    const QByteArray t = TextoActual(p);
    QCOMPARE(t.size(), 962);
    p.Empezar();
    QCOMPARE(p.TextoReloj(), QByteArray("00:00"));
    // Each RelojTimer call advances the clock by one second, as the expected clock texts show.
    for (int i = 0; i < segundosAntes; ++i)
        p.RelojTimer();
    // The Escape step runs only when there were ticks before it. The "one minute" row skips it and
    // so keeps one attempt.
    if (segundosAntes > 0) {
        p.Pulsar('X', 0);
        p.Pulsar(vk::Escape, 0);
    }
    for (int i = 0; i < segundosDespues; ++i)
        p.RelojTimer();
    QCOMPARE(p.TextoReloj(), reloj);
    const ResultadoPulsacion r = Escribir(p, t);
    QVERIFY(r.terminado && r.correcto);
    QCOMPARE(r.velocidad, velocidad);
    QCOMPARE(int(r.intentos), intentos);
    // A new run starts the clock again.
    p.Empezar();
    QCOMPARE(p.TextoReloj(), QByteArray("00:00"));
}

void PruebaPractica::clicSoloEnEjercicioConSonido_data()
{
    QTest::addColumn<bool>("enCurso");
    QTest::addColumn<int>("sonido");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("clic");
    // A click needs all three: a run in progress, key sound on in the record, and a key that
    // clicks. Shift never clicks, while Caps Lock does.
    QTest::newRow("letter in a run") << true << 1 << int('A') << true;
    QTest::newRow("letter, click off") << true << 0 << int('A') << false;
    QTest::newRow("letter at rest") << false << 1 << int('A') << false;
    QTest::newRow("Shift in a run") << true << 1 << int(vk::Shift) << false;
    QTest::newRow("Caps Lock in a run") << true << 1 << int(vk::Capital) << true;
}

void PruebaPractica::clicSoloEnEjercicioConSonido()
{
    QFETCH(bool, enCurso);
    QFETCH(int, sonido);
    QFETCH(int, codigo);
    QFETCH(bool, clic);
    Practica p;
    DatosConfiguracion d{};
    d.SonidoTecla = std::uint8_t(sonido);
    p.CargarRegistro(d);
    if (enCurso)
        p.Empezar();
    const ResultadoPulsacion r = p.Pulsar(std::uint16_t(codigo), 0);
    QCOMPARE(r.clic, clic);
    // A key pressed at rest still returns a result, with enEjercicio false.
    QCOMPARE(r.enEjercicio, enCurso);
}

void PruebaPractica::buscarPendiente_data()
{
    QTest::addColumn<QString>("hechos"); // "todos", "ninguno", or a list of u.l.e
    QTest::addColumn<QString>("pendiente"); // with "todos": the one left undone
    QTest::addColumn<int>("elegido");
    // Although the practice stands at 3.2.1, with nothing done it picks 1.1.1, so the search
    // starts from the beginning, not from the current position. With everything done it also falls
    // back to 1.1.1.
    QTest::newRow("nothing done") << "ninguno" << "" << 10101;
    QTest::newRow("first done") << "1.1.1" << "" << 10102;
    QTest::newRow("first two done") << "1.1.1 1.1.2" << "" << 10103;
    QTest::newRow("only one left, far on") << "todos" << "6.3.4" << 60304;
    QTest::newRow("all done: back to the start") << "todos" << "" << 10101;
}

void PruebaPractica::buscarPendiente()
{
    QFETCH(QString, hechos);
    QFETCH(QString, pendiente);
    QFETCH(int, elegido);
    Practica p;
    p.IrA({3, 2, 1});
    DatosConfiguracion d{};
    // Parses "u.l.e" and writes the completion flag for that position through the record's
    // accessor.
    auto marcar = [&](const QString& ule, std::uint8_t valor) {
        const QStringList n = ule.split(QLatin1Char('.'));
        d.Completado(n[0].toInt(), n[1].toInt(), n[2].toInt()) = valor;
    };
    if (hechos == QLatin1String("todos"))
        std::fill(&d.Completed[0][0][0], &d.Completed[0][0][0] + sizeof d.Completed, 1);
    else if (hechos != QLatin1String("ninguno"))
        for (const QString& h : hechos.split(QLatin1Char(' ')))
            marcar(h, 1);
    // The single pending exercise is cleared after the fill, so it is the only one left undone.
    if (!pendiente.isEmpty())
        marcar(pendiente, 0);
    p.CargarRegistro(d);
    p.BuscarPendiente(7, 12);
    QCOMPARE(Codigo(p.Actual()), elegido);
    // The free PrimerPendiente must choose the same exercise as the member BuscarPendiente.
    QCOMPARE(Codigo(PrimerPendiente(p.Registro(), 7, 12)), elegido);
}

Q_DECLARE_METATYPE(teclavia::Comando)

// Which commands run, and which keys offer them, at rest, in a run, and
// once a run has ended by finishing the copy.
void PruebaPractica::ordenes_data()
{
    QTest::addColumn<QString>("estado"); // "reposo", "ejercicio", "acabado"
    QTest::addColumn<Comando>("orden");
    QTest::addColumn<bool>("disponible");
    QTest::addColumn<bool>("ofrecida");
    // One row per command. After a finished copy the availability matches rest, and at rest a
    // command is offered exactly when it runs. In a run the listing (F8) runs but is not offered,
    // and Escape is offered only in a run.
    struct Fila {
        const char* nombre;
        Comando orden;
        bool enReposo;     // runs and is offered at rest
        bool enEjercicio;  // runs during a run
        bool ofrecidaEnEjercicio;
    };
    const Fila filas[] = {
        {"F1 about", Comando::SobreElPrograma, true, false, false},
        {"F5 open lesson", Comando::AbrirLeccion, true, false, false},
        {"F6 start/end", Comando::EmpezarTerminar, true, true, true},
        {"F7 graph", Comando::Grafico, true, false, false},
        {"F8 listing", Comando::Estadisticas, true, true, false},
        {"F9 screen", Comando::Pantalla, true, false, false},
        {"F10 sounds", Comando::Sonidos, true, false, false},
        {"Escape", Comando::Cancelar, false, true, true},
    };
    for (const Fila& f : filas) {
        // Each command yields three rows, one per state.
        QTest::addRow("%s at rest", f.nombre) << "reposo" << f.orden << f.enReposo << f.enReposo;
        QTest::addRow("%s in a run", f.nombre) << "ejercicio" << f.orden << f.enEjercicio << f.ofrecidaEnEjercicio;
        QTest::addRow("%s after the copy", f.nombre) << "acabado" << f.orden << f.enReposo << f.enReposo;
    }
}

void PruebaPractica::ordenes()
{
    QFETCH(QString, estado);
    QFETCH(Comando, orden);
    QFETCH(bool, disponible);
    QFETCH(bool, ofrecida);
    Practica p;
    p.IrA({1, 1, 1});
    // A run with one key typed. For "acabado", Escape then restarts the run and the whole copy is
    // typed to its end, leaving the finished state.
    if (estado != QLatin1String("reposo")) {
        p.Empezar();
        p.Pulsar('A', 0);
    }
    if (estado == QLatin1String("acabado")) {
        p.Pulsar(vk::Escape, 0);
        QVERIFY(Escribir(p, TextoActual(p)).terminado);
    }
    QCOMPARE(p.Disponible(orden), disponible);
    QCOMPARE(p.Ofrecida(orden), ofrecida);
}

void PruebaPractica::tecladoPorUnidad_data()
{
    QTest::addColumn<int>("unidad");
    QTest::addColumn<bool>("conTeclado");
    // Units 1 to 3 show the keyboard; units 4 to 7 do not.
    for (int u = 1; u <= 7; ++u)
        QTest::addRow("unit %d", u) << u << (u <= 3);
}

void PruebaPractica::tecladoPorUnidad()
{
    QFETCH(int, unidad);
    QFETCH(bool, conTeclado);
    Practica p;
    p.IrA({std::uint16_t(unidad), 1, 1});
    QCOMPARE(p.ConTeclado(), conTeclado);
    // A run changes nothing of it.
    p.Empezar();
    QCOMPARE(p.ConTeclado(), conTeclado);
}

void PruebaPractica::pixelesLetra_data()
{
    QTest::addColumn<int>("tamano");      // the record's letter size
    QTest::addColumn<int>("letraGrande"); // the aid; 0: off
    QTest::addColumn<int>("pixeles");
    // Sizes 0, 1 and 2 give 11, 12 and 13 pixels. Every size from 64 upward gives 96. A nonzero
    // large-letter aid replaces the result whatever the stored size.
    QTest::newRow("small") << 0 << 0 << 11;
    QTest::newRow("medium") << 1 << 0 << 12;
    QTest::newRow("large") << 2 << 0 << 13;
    QTest::newRow("damaged, at the limit") << 64 << 0 << 96;
    QTest::newRow("damaged, just past it") << 65 << 0 << 96;
    QTest::newRow("damaged, largest") << 65535 << 0 << 96;
    QTest::newRow("aid over small") << 0 << 20 << 20;
    QTest::newRow("aid over damaged") << 65535 << 16 << 16;
}

void PruebaPractica::pixelesLetra()
{
    QFETCH(int, tamano);
    QFETCH(int, letraGrande);
    QFETCH(int, pixeles);
    Practica p;
    DatosConfiguracion d{};
    d.TamanoLetra = std::uint16_t(tamano);
    p.CargarRegistro(d);
    QCOMPARE(p.PixelesLetra(letraGrande), pixeles);
}

void PruebaPractica::sonidoFinal_data()
{
    QTest::addColumn<int>("sonidoLeccion"); // the record's byte
    QTest::addColumn<bool>("correcto");
    QTest::addColumn<QString>("fichero");
    // With the lesson sound off there is no file name, whatever the outcome. Any nonzero byte
    // counts as on and picks the file by the outcome.
    QTest::newRow("off, right") << 0 << true << "";
    QTest::newRow("off, wrong") << 0 << false << "";
    QTest::newRow("on, right") << 1 << true << "bien.wav";
    QTest::newRow("on, wrong") << 1 << false << "mal.wav";
    QTest::newRow("any other byte is on") << 2 << false << "mal.wav";
}

void PruebaPractica::sonidoFinal()
{
    QFETCH(int, sonidoLeccion);
    QFETCH(bool, correcto);
    QFETCH(QString, fichero);
    Practica p;
    DatosConfiguracion d{};
    d.SonidoLeccion = std::uint8_t(sonidoLeccion);
    p.CargarRegistro(d);
    QCOMPARE(p.SonidoFinal(correcto), fichero);
}

void PruebaPractica::preferenciasDelRegistro_data()
{
    // The two columns list the fields in different orders. For example, bytes {2,1,0,0,2} put
    // TamanoLetra 2 last, while the values give tamanoLetra 2 in third place. Switch bytes 7 and
    // 255 both read as on.
    QTest::addColumn<QList<int>>("bytes"); // Manos, TecladoPintado, SonidoTecla, SonidoLeccion, TamanoLetra
    QTest::addColumn<QList<int>>("valores"); // manos, teclado, tamanoLetra, sonidoTecla, sonidoLeccion
    QTest::newRow("all off") << QList<int>{0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("plain hands, medium, sounds on") << QList<int>{1, 0, 1, 1, 1} << QList<int>{1, 0, 1, 1, 1};
    QTest::newRow("painted, large, sounds off") << QList<int>{2, 1, 0, 0, 2} << QList<int>{2, 1, 2, 0, 0};
    QTest::newRow("a switch byte other than 1 is on") << QList<int>{0, 0, 7, 255, 0} << QList<int>{0, 0, 0, 1, 1};
}

void PruebaPractica::preferenciasDelRegistro()
{
    QFETCH(QList<int>, bytes);
    QFETCH(QList<int>, valores);
    DatosConfiguracion d{};
    d.Manos = std::uint8_t(bytes[0]);
    d.TecladoPintado = std::uint8_t(bytes[1]);
    d.SonidoTecla = std::uint8_t(bytes[2]);
    d.SonidoLeccion = std::uint8_t(bytes[3]);
    d.TamanoLetra = std::uint16_t(bytes[4]);
    Practica p;
    p.CargarRegistro(d);
    const PreferenciasRegistro v = p.PreferenciasActuales();
    QCOMPARE(v.manos, valores[0]);
    QCOMPARE(v.teclado, valores[1]);
    QCOMPARE(v.tamanoLetra, valores[2]);
    // Switches are compared as booleans, so any nonzero expected value means on.
    QCOMPARE(v.sonidoTecla, valores[3] != 0);
    QCOMPARE(v.sonidoLeccion, valores[4] != 0);
}

// The dialog's answer goes into the five fields, switches as 1 or 0, and
// nothing else of the record moves.
void PruebaPractica::cambiarPreferencias()
{
    DatosConfiguracion d{};
    // Starts from defaults, then sets marker bytes in the reserved areas, a progress flag and an
    // attempt count. Changing preferences must keep all of these. SonidoTecla 9 checks that the
    // switch is rewritten as exactly 1.
    PonerConfiguracionPorDefecto(d);
    d.SonidoTecla = 9;
    d.Reservado2[3] = 0x5A;
    d.Reservado3[97] = 0xA5;
    d.Completado(2, 3, 4) = 1;
    d.Intentos(6, 1, 2) = 40;
    Practica p;
    p.CargarRegistro(d);
    const PreferenciasRegistro nuevas{.manos = 2, .teclado = 1, .tamanoLetra = 0, .sonidoTecla = true, .sonidoLeccion = false};
    p.CambiarPreferencias(nuevas);
    const DatosConfiguracion& r = p.Registro();
    QCOMPARE(int(r.Manos), 2);
    QCOMPARE(int(r.TecladoPintado), 1);
    QCOMPARE(int(r.TamanoLetra), 0);
    QCOMPARE(int(r.SonidoTecla), 1);
    QCOMPARE(int(r.SonidoLeccion), 0);
    QVERIFY(p.PreferenciasActuales() == nuevas);
    // The five changed fields are copied back from the original. The rest of the record must then
    // match it byte for byte.
    DatosConfiguracion resto = r;
    resto.Manos = d.Manos;
    resto.TecladoPintado = d.TecladoPintado;
    resto.TamanoLetra = d.TamanoLetra;
    resto.SonidoTecla = d.SonidoTecla;
    resto.SonidoLeccion = d.SonidoLeccion;
    QVERIFY(std::memcmp(&resto, &d, sizeof d) == 0);
}

QTEST_GUILESS_MAIN(PruebaPractica)
#include "tst_practica.moc"
