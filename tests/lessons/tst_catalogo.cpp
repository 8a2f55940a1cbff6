// The built-in catalogue: what the scans yield, the counts, the lengths and
// character rules of every text, the drill schemes, the telling rows, and the order in which signs are taught.
#include "lessons/Catalogo.h"

#include <QSet>
#include <QTest>

using namespace teclavia;

namespace {
// Builds a byte array from the view's pointer and length, so it does not rely on a terminating
// null. Every title and text from the catalogue goes through this before it is compared with
// QByteArray values.
QByteArray B(std::string_view s)
{
    // The explicit length also keeps any byte after an embedded zero.
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The characters texts and titles may use, outside digits and letters a-z, A-Z.
const QByteArray kOtros(" !\"$%&'()+,-./:;<=>?@[]_|\xA1\xAA\xB7\xBA\xBF"
                        "\xE1\xE9\xED\xF3\xFA\xE0\xE8\xEC\xF2\xEF\xFC\xF1\xE7"
                        "\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xD2\xC7");

// Takes the byte as unsigned so that high bytes compare as values above 127, not as negatives,
// against the ASCII ranges. It turns the byte back into char only for the lookup in kOtros, which
// stores plain chars.
bool Admitido(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kOtros.contains(char(c));
}

QByteArray Nombre(const Posicion& p)
{
    // Formats a position for failure messages, e.g. {3, 2, 14} gives "3.2.14".
    return QByteArray::number(p.unidad) + '.' + QByteArray::number(p.leccion) + '.' + QByteArray::number(p.ejercicio);
}

// The first exercise, in catalogue order, whose text holds one of these bytes;
// {0, 0, 0} when none does.
Posicion PrimeroCon(const QByteArray& signos)
{
    // Unit 0 never comes up in the walk, since it starts at {1, 1, 1}. Callers therefore treat
    // unidad == 0 as "no text holds any of the bytes".
    Posicion r{0, 0, 0};
    // The callback's return value decides whether the walk goes on. Returning false at the first
    // matching byte stops it, so r keeps the earliest match in catalogue order.
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        for (char c : TextoEjercicio(p.unidad, p.leccion, p.ejercicio))
            if (signos.contains(c)) {
                r = p;
                return false;
            }
        return true;
    });
    return r;
}

// Compares unit first, then lesson, then exercise, the same order the walk follows. For example,
// {2, 7, 12} comes before {3, 1, 1}.
bool Antes(const Posicion& a, const Posicion& b)
{
    return std::tie(a.unidad, a.leccion, a.ejercicio) < std::tie(b.unidad, b.leccion, b.ejercicio);
}

// What a Spanish keyboard types only with Shift held (capitals, the shifted
// signs, and the diaeresis, which is Shift on the accent key).
const QByteArray kConMayusculas("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xD2\xC7"
                                "\xAA!\"\xB7$%&/()=?\xBF;:_>\xFC\xEF");
} // namespace

// QtTest runs each private slot as a test case. A slot named X_data supplies the table rows that X
// fetches with QFETCH.
class Catalogo : public QObject {
    Q_OBJECT
private slots:
    void recorridoCompleto();
    void cuentasPorLeccion();
    void titulosDeLecciones_data();
    void titulosDeLecciones();
    void reglasDeCadaTexto();
    void textosDistintos();
    void usaTodoElJuego();
    void signosAltGrConEjerciciosPropios();
    void palabraSolaEnUnaLeccion();
    void titulosDeLasLecciones13a15();
    void filasReveladoras_data();
    void filasReveladoras();
    void esquemaDeLaLeccion11();
    void esquemaDeLaLeccion12();
    void titulosDeUnidades4a6();
    void unidadTieneEjercicios();
    void signoEnsenadoAntesDeLosTextos_data();
    void signoEnsenadoAntesDeLosTextos();
    void altGrDespuesDeMayusculas_data();
    void altGrDespuesDeMayusculas();
    void primerUsoEnSuEjercicio_data();
    void primerUsoEnSuEjercicio();
    void explicacionDelCatalanPrimero_data();
    void explicacionDelCatalanPrimero();
    void direccionesDeEjemplo();
    void signosDeLasLecciones24a27();
};

void Catalogo::recorridoCompleto()
{
    QList<Posicion> todas;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        todas << p;
        return true;
    });
    // 511 is also the sum of the per-unit totals checked in cuentasPorLeccion: 128 + 82 + 75 + 96
    // + 96 + 34.
    QCOMPARE(todas.size(), 511);
    QCOMPARE(todas.first(), (Posicion{1, 1, 1}));
    QCOMPARE(todas.last(), (Posicion{6, 3, 4}));
    // Catalogue order: units outermost, exercises innermost.
    for (qsizetype i = 1; i < todas.size(); ++i) {
        const auto& a = todas[i - 1];
        const auto& b = todas[i];
        // The order must be strictly increasing, so no position is visited twice.
        QVERIFY(std::tie(a.unidad, a.leccion, a.ejercicio) < std::tie(b.unidad, b.leccion, b.ejercicio));
    }
    // Stopping early works.
    int vistas = 0;
    // The callback returns false on its third call, when ++vistas reaches 3. If the walk ignored
    // false, vistas would end at 511.
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion&) { return ++vistas < 3; });
    QCOMPARE(vistas, 3);
}

void Catalogo::cuentasPorLeccion()
{
    // Units 4 and 5 are left out here and checked by the loop below. Totals come out as, e.g.,
    // unit 1 = 10 × 12 + 8 = 128 and unit 3 = 15 + 14 + 15 + 15 + 10 + 6 = 75.
    const QMap<QString, int> esperadas{
        {"1.1", 12}, {"1.2", 12}, {"1.3", 12}, {"1.4", 12}, {"1.5", 12}, {"1.6", 12}, {"1.7", 12},
        {"1.8", 12}, {"1.9", 12}, {"1.10", 12}, {"1.11", 8}, {"2.1", 8}, {"2.2", 14}, {"2.3", 12},
        {"2.4", 12}, {"2.5", 12}, {"2.6", 12}, {"2.7", 12}, {"3.1", 15}, {"3.2", 14}, {"3.3", 15},
        {"3.4", 15}, {"3.5", 10}, {"3.6", 6}, {"6.1", 15}, {"6.2", 15}, {"6.3", 4}};
    QMap<QString, int> cuentas;
    // Indexed directly by unit number, with index 0 unused, so units up to 7 fit without shifting.
    int porUnidad[8] = {};
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        // Keys look like "1.10", matching the keys of esperadas.
        ++cuentas[QStringLiteral("%1.%2").arg(p.unidad).arg(p.leccion)];
        ++porUnidad[p.unidad];
        return true;
    });
    for (auto it = esperadas.begin(); it != esperadas.end(); ++it)
        QCOMPARE(cuentas.value(it.key()), it.value());
    for (int l = 1; l <= kLecciones; ++l) {
        // Eight exercises in each of kLecciones lessons give the 96 expected for units 4 and 5,
        // which means kLecciones must be 12.
        QCOMPARE(cuentas.value(QStringLiteral("4.%1").arg(l)), 8);
        QCOMPARE(cuentas.value(QStringLiteral("5.%1").arg(l)), 8);
    }
    // A 0 at index 7 means a seventh unit, if kUnidades reaches it, must have no exercises.
    const int unidades[8] = {0, 128, 82, 75, 96, 96, 34, 0};
    for (int u = 1; u <= kUnidades; ++u)
        QCOMPARE(porUnidad[u], unidades[u]);
    // Exercises are numbered 1..n without gaps; titles go with texts.
    for (int u = 1; u <= kUnidades; ++u)
        for (int l = 1; l <= kLecciones; ++l)
            for (int e = 1; e <= kEjercicios; ++e) {
                // A position has a title exactly when it has a text. This also holds past a
                // lesson's last exercise, where both are empty.
                QCOMPARE(TituloEjercicio(u, l, e).empty(), TextoEjercicio(u, l, e).empty());
                // If exercise e exists, then e − 1 exists, so by induction every exercise from 1
                // to e exists.
                if (e > 1 && ExisteEjercicio(u, l, e))
                    QVERIFY(ExisteEjercicio(u, l, e - 1));
            }
}

void Catalogo::titulosDeLecciones_data()
{
    QTest::addColumn<int>("unidad");
    QTest::addColumn<int>("leccion");
    QTest::addColumn<QByteArray>("titulo");
    // The rows mix titled lessons, empty slots past a unit's last lesson (1.12, 2.8, 3.7, 6.5,
    // 7.2), and titled lessons with no exercises (6.4, 7.1).
    QTest::newRow("1.1") << 1 << 1 << QByteArray("Conociendo el teclado.");
    QTest::newRow("1.3") << 1 << 3 << QByteArray("Formando peque\xF1" "as palabras (I).");
    QTest::newRow("1.7") << 1 << 7 << QByteArray("Escritura de palabras similares (tr\xEDos) (I).");
    QTest::newRow("1.12 empty") << 1 << 12 << QByteArray();
    QTest::newRow("2.1") << 2 << 1 << QByteArray("N\xFAmeros.");
    QTest::newRow("2.8 empty") << 2 << 8 << QByteArray();
    QTest::newRow("3.1") << 3 << 1 << QByteArray("El uso de la tecla de \"may\xFAsculas\" (I).");
    QTest::newRow("3.3") << 3 << 3 << QByteArray("El uso de la tecla de \"bloqueo may\xFAsculas\".");
    QTest::newRow("3.6") << 3 << 6 << QByteArray("La di\xE9resis.");
    QTest::newRow("3.7 empty") << 3 << 7 << QByteArray();
    QTest::newRow("4.12") << 4 << 12 << QByteArray("Textos (12).");
    QTest::newRow("5.1") << 5 << 1 << QByteArray("Velocidad (1).");
    QTest::newRow("6.2") << 6 << 2 << QByteArray("Nivel avanzado: catal\xE1n/valenciano.");
    QTest::newRow("6.4 without exercises") << 6 << 4 << QByteArray("Nivel avanzado: ingl\xE9s.");
    QTest::newRow("6.5 empty") << 6 << 5 << QByteArray();
    QTest::newRow("7.1 without exercises") << 7 << 1 << QByteArray("Por si acaso... Para tener el sitio reservado.");
    QTest::newRow("7.2 empty") << 7 << 2 << QByteArray();
}

void Catalogo::titulosDeLecciones()
{
    QFETCH(int, unidad);
    QFETCH(int, leccion);
    QFETCH(QByteArray, titulo);
    QCOMPARE(B(TituloLeccion(unidad, leccion)), titulo);
    int conTitulo = 0;
    // Counts over the whole table, independent of the current row, so every row repeats the same
    // check.
    for (const auto& t : TitulosLecciones)
        conTitulo += !t.empty();
    // 53 = 11 + 7 + 6 (units 1–3) + 12 + 12 (units 4 and 5) + 4 (6.1–6.4) + 1 (7.1).
    QCOMPARE(conTitulo, 53);
    QVERIFY(!ExisteEjercicio(6, 4, 1));
    QVERIFY(!ExisteEjercicio(7, 1, 1));
}

void Catalogo::reglasDeCadaTexto()
{
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        const QByteArray t = B(TextoEjercicio(p.unidad, p.leccion, p.ejercicio));
        const QByteArray titulo = B(TituloEjercicio(p.unidad, p.leccion, p.ejercicio));
        const QByteArray donde = QByteArray::number(p.unidad) + '.' + QByteArray::number(p.leccion) + '.' +
                                 QByteArray::number(p.ejercicio);
        // Both arrays are indexed by unit, with index 0 unused. Units 1 to 3 share the 143..254
        // drill range, and units 4 to 6 have their own passage ranges.
        const int minimo[] = {0, 143, 143, 143, 422, 614, 762};
        const int maximo[] = {0, 254, 254, 254, 1379, 1456, 1304};
        // On failure QVERIFY2 does a bare return, which would not compile inside the
        // bool-returning callback. The immediately called lambda gives it a void function to
        // leave, and the outcome is then read back through currentTestFailed.
        [&] {
            QVERIFY2(t.size() >= minimo[p.unidad] && t.size() <= maximo[p.unidad], donde);
            for (char c : t)
                QVERIFY2(Admitido(static_cast<unsigned char>(c)) || c == '\r', donde);
            for (char c : titulo)
                QVERIFY2(Admitido(static_cast<unsigned char>(c)), donde);
            QVERIFY2(!titulo.isEmpty() && titulo.endsWith('.'), donde);
            QVERIFY2(!t.startsWith(' ') && !t.endsWith(' ') && !t.contains("  "), donde);
            // Drills in units 1 to 3 are one line. Passages may break lines, but never at either
            // end, never twice in a row, and never beside a space.
            if (p.unidad <= 3) {
                QVERIFY2(!t.contains('\r'), donde);
            } else {
                QVERIFY2(!t.startsWith('\r') && !t.endsWith('\r') && !t.contains("\r\r"), donde);
                QVERIFY2(!t.contains(" \r") && !t.contains("\r "), donde);
            }
        }();
        // Stops the walk at the first exercise that fails, so each run reports only one.
        return !QTest::currentTestFailed();
    });
}

void Catalogo::textosDistintos()
{
    QSet<QByteArray> vistos;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        vistos.insert(B(TextoEjercicio(p.unidad, p.leccion, p.ejercicio)));
        return true;
    });
    // The count of distinct texts matches the 511 exercises, so no two exercises share a text.
    QCOMPARE(vistos.size(), 511);
}

void Catalogo::usaTodoElJuego()
{
    // Every character of the set is practised: the texts together use each one.
    QSet<char> usados;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        for (char c : TextoEjercicio(p.unidad, p.leccion, p.ejercicio))
            usados.insert(c);
        return true;
    });
    // The full set is kOtros, the line break, the ten digits and both cases of a to z. Any byte
    // the texts never use is collected in faltan.
    QByteArray juego = kOtros + '\r';
    for (char c = '0'; c <= '9'; ++c)
        juego += c;
    for (char c = 'a'; c <= 'z'; ++c) {
        juego += c;
        juego += char(c - 'a' + 'A');
    }
    QByteArray faltan;
    for (char c : juego)
        if (!usados.contains(c))
            faltan += c;
    // The missing bytes are shown as spaced hex, so bytes that would not print still show up.
    QVERIFY2(faltan.isEmpty(), faltan.toHex(' ').constData());
}

void Catalogo::signosAltGrConEjerciciosPropios()
{
    // The signs typed with Alt Gr are drilled, each in an exercise whose title names it.
    for (const char* signo : {"@", "[", "]", "|"}) {
        // The title must quote the sign, e.g. "@" inside double quotes.
        const QByteArray nombrado = '"' + QByteArray(signo) + '"';
        int ejercicios = 0;
        // The first argument, 3, limits the walk to units 1 to 3.
        RecorrerEjercicios(3, kLecciones, [&](const Posicion& p) {
            const QByteArray texto = B(TextoEjercicio(p.unidad, p.leccion, p.ejercicio));
            if (B(TituloEjercicio(p.unidad, p.leccion, p.ejercicio)).contains(nombrado) &&
                texto.count(signo) >= 20)
                ++ejercicios;
            return true;
        });
        QVERIFY2(ejercicios >= 2, signo);
    }
}

void Catalogo::palabraSolaEnUnaLeccion()
{
    // A word repeated through a whole drill belongs to one lesson only, so the
    // learner meets a new one each time.
    QMap<QByteArray, QByteArray> leccionDe;
    RecorrerEjercicios(3, kLecciones, [&](const Posicion& p) {
        // Splitting on single spaces gives the groups of the drill. A drill with exactly one
        // distinct group repeats a single word throughout.
        const QList<QByteArray> grupos = B(TextoEjercicio(p.unidad, p.leccion, p.ejercicio)).split(' ');
        const QSet<QByteArray> distintos(grupos.begin(), grupos.end());
        if (distintos.size() != 1)
            return true;
        const QByteArray leccion = QByteArray::number(p.unidad) + '.' + QByteArray::number(p.leccion);
        const QByteArray palabra = grupos.first();
        // The default is the current lesson, so a word seen for the first time passes. After that,
        // the lookup returns the lesson it was first seen in.
        const QByteArray antes = leccionDe.value(palabra, leccion);
        // The lambda lets QVERIFY2's bare return leave the lambda rather than the bool-returning
        // callback.
        [&] { QVERIFY2(antes == leccion, palabra + " fills drills of " + antes + " and " + leccion); }();
        // The map keeps the first lesson, because a mismatch stops the walk before any overwrite
        // could matter.
        leccionDe.insert(palabra, leccion);
        return !QTest::currentTestFailed();
    });
}

void Catalogo::titulosDeLasLecciones13a15()
{
    const char* romanos[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
    for (int l = 3; l <= 5; ++l)
        for (int e = 1; e <= 12; ++e) {
            const QByteArray numero = QByteArray(" (") + romanos[e <= 8 ? e - 1 : e - 9] + ").";
            // Lesson 3 has its own wording, and lessons 4 and 5 share theirs. For example, 1.3.9
            // must read "Escribiendo pares de palabras simples (I).".
            const QByteArray esperado =
                e <= 8 ? (l == 3 ? "Combinando las letras una de cada mano" : "Palabras simples") + numero
                       : (l == 3 ? "Escribiendo pares de palabras simples" : "Pares de palabras simples") + numero;
            QCOMPARE(B(TituloEjercicio(1, l, e)), esperado);
        }
}

void Catalogo::filasReveladoras_data()
{
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("e");
    QTest::addColumn<QByteArray>("titulo");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QByteArray>("inicio");
    QTest::newRow("1.1.1") << 1 << 1 << 1 << QByteArray("Mano izquierda, primera l\xEDnea de letras.") << 251 << QByteArray("qwert qwert qwert");
    QTest::newRow("1.1.3") << 1 << 1 << 3 << QByteArray("Ambas manos, primera l\xEDnea de letras.") << 251 << QByteArray("qwert poiuy qwert poiuy");
    QTest::newRow("1.2.1") << 1 << 2 << 1 << QByteArray("Primera l\xEDnea de letras, intercalando ambas manos (I).") << 254 << QByteArray("qpqpqpqpqpqpqpqp wowowowowowowowo eieieieieieieiei");
    QTest::newRow("1.3.9") << 1 << 3 << 9 << QByteArray("Escribiendo pares de palabras simples (I).") << 189 << QByteArray("nene rico nene rico");
    QTest::newRow("2.2.1") << 2 << 2 << 1 << QByteArray("Mano izquierda: letras y n\xFAmeros usando el dedo indice.") << 183 << QByteArray("f4f f4f f4f");
    QTest::newRow("2.3.6") << 2 << 3 << 6 << QByteArray("Palabras y n\xFAmeros.") << 188 << QByteArray("a\xF1o 1982 a\xF1o 1982");
    QTest::newRow("3.5.8") << 3 << 5 << 8 << QByteArray("Acento en varias letras distintas.") << 195 << QByteArray("Rat\xF3n r\xE1pido. Rat\xF3n r\xE1pido.");
    QTest::newRow("3.6.2") << 3 << 6 << 2 << QByteArray("Palabras con di\xE9resis.") << 199 << QByteArray("Ping\xFCino. Ping\xFCino.");
    QTest::newRow("4.1.2") << 4 << 1 << 2 << QByteArray("Recetas: Arroz a la cubana.") << 718 << QByteArray("Preparaci\xF3n:\rEn una paellera, fre\xEDr la manteca con el tocino y los ajos picados.");
    QTest::newRow("5.1.1") << 5 << 1 << 1 << QByteArray("Constituci\xF3n.") << 962 << QByteArray("Art\xED" "culo 7\rLos sindicatos de trabajadores y las asociaciones empresariales");
    QTest::newRow("6.2.4") << 6 << 2 << 4 << QByteArray("Nivel avanzado: catal\xE1n/valenciano (4).") << 917 << QByteArray("Els Pulmons\rSon els \xF2rgans on s'hi produeix l'intercanvi de gasos.");
    QTest::newRow("6.3.1") << 6 << 3 << 1 << QByteArray("Nivel avanzado: gallego (1).") << 762 << QByteArray("Dentro do contexto literario do primeiro tercio do s\xE9" "culo XX en Galicia");
}

void Catalogo::filasReveladoras()
{
    QFETCH(int, u);
    QFETCH(int, l);
    QFETCH(int, e);
    QFETCH(QByteArray, titulo);
    QFETCH(int, largo);
    QFETCH(QByteArray, inicio);
    QCOMPARE(B(TituloEjercicio(u, l, e)), titulo);
    // The length is counted in bytes, one byte per character of the text.
    QCOMPARE(int(TextoEjercicio(u, l, e).size()), largo);
    QVERIFY(B(TextoEjercicio(u, l, e)).startsWith(inicio));
}

void Catalogo::esquemaDeLaLeccion11()
{
    const char* izquierda[] = {"qwert", "asdfg", "zxcvb", "12345"};
    const char* derecha[] = {"poiuy", "\xF1lkjh", "-.,mn", "09876"};
    for (int fila = 0; fila < 4; ++fila)
        for (int mano = 0; mano < 3; ++mano) {
            // The twelve exercises run row by row, with three per row: left hand, right hand, then
            // both. For example, row 2 with the right hand is exercise 8.
            const int e = fila * 3 + mano + 1;
            const QList<QByteArray> grupos = B(TextoEjercicio(1, 1, e)).split(' ');
            // 42 groups of five bytes plus 41 spaces make the 251 bytes that filasReveladoras
            // expects for 1.1.1.
            QCOMPARE(grupos.size(), 42);
            for (int g = 0; g < 42; ++g) {
                const char* esperado = mano == 0 ? izquierda[fila] : mano == 1 ? derecha[fila]
                                                                       : (g % 2 ? derecha[fila] : izquierda[fila]);
                QCOMPARE(grupos[g], QByteArray(esperado));
            }
            const QByteArray titulo = B(TituloEjercicio(1, 1, e));
            QVERIFY(titulo.startsWith(mano == 0 ? "Mano izquierda, " : mano == 1 ? "Mano derecha, " : "Ambas manos, "));
        }
    // The two ampersand drills of 3.1 keep the doubled ampersand.
    int ampersands = 0;
    for (int e = 1; e <= kEjercicios; ++e)
        ampersands += B(TituloEjercicio(3, 1, e)) == QByteArray("El car\xE1" "cter \"&&\".");
    QCOMPARE(ampersands, 2);
}

void Catalogo::esquemaDeLaLeccion12()
{
    for (int fila = 0; fila < 4; ++fila) {
        // Odd exercises have 15 groups of 16 bytes plus 14 spaces, which is 254. Even exercises
        // have 23 equal groups, and 252 − 22 spaces leaves 230, so each group is 10 bytes.
        QCOMPARE(int(TextoEjercicio(1, 2, fila * 2 + 1).size()), 254);
        QCOMPARE(int(TextoEjercicio(1, 2, fila * 2 + 2).size()), 252);
        for (const QByteArray& g : B(TextoEjercicio(1, 2, fila * 2 + 1)).split(' ')) {
            QCOMPARE(g.size(), 16);
            // For example, "qp" repeated eight times gives the first group of 1.2.1.
            QCOMPARE(g, g.left(2).repeated(8)); // a pair, eight times
        }
        const QList<QByteArray> grupos = B(TextoEjercicio(1, 2, fila * 2 + 2)).split(' ');
        QCOMPARE(grupos.size(), 23);
        QCOMPARE(QSet<QByteArray>(grupos.begin(), grupos.end()).size(), 1);
    }
    for (int e = 9; e <= 12; ++e) {
        // Exercises 9 to 12 mix rows and hands, and each stays within 249 bytes.
        QVERIFY(B(TituloEjercicio(1, 2, e)).startsWith("Combinando varias l\xEDneas y ambas manos ("));
        QVERIFY(TextoEjercicio(1, 2, e).size() <= 249);
    }
}

void Catalogo::titulosDeUnidades4a6()
{
    // Indexed by exercise − 1 for exercises 2 to 8. Entry 0 is empty because exercise 1 is checked
    // on its own.
    const char* prefijos[] = {"", "Recetas: ", "Inform\xE1tica: ", "Filosof\xED" "a: ", "Biolog\xED" "a: ",
                              "Geograf\xED" "a: ", "M\xFAsica: ", "Auxiliar Local: "};
    for (int u = 4; u <= 5; ++u)
        for (int l = 1; l <= kLecciones; ++l) {
            const QByteArray c = B(TituloEjercicio(u, l, 1));
            // Exercise 1 of each lesson quotes the Constitution. Unit 4 uses a prefix, while unit
            // 5 uses the bare title and a text starting "Artículo ".
            QVERIFY(u == 4 ? c.startsWith("La Constituci\xF3n Espa\xF1ola: ") : c == "Constituci\xF3n.");
            if (u == 5)
                QVERIFY(B(TextoEjercicio(u, l, 1)).startsWith("Art\xED" "culo "));
            for (int e = 2; e <= 8; ++e)
                QVERIFY(B(TituloEjercicio(u, l, e)).startsWith(prefijos[e - 1]));
        }
    const char* idiomas[] = {"ingl\xE9s", "catal\xE1n/valenciano", "gallego"};
    for (int l = 1; l <= 3; ++l)
        for (int e = 1; e <= kEjercicios && ExisteEjercicio(6, l, e); ++e)
            QCOMPARE(B(TituloEjercicio(6, l, e)),
                     "Nivel avanzado: " + QByteArray(idiomas[l - 1]) + " (" + QByteArray::number(e) + ").");
}

void Catalogo::unidadTieneEjercicios()
{
    for (int u = 1; u <= 6; ++u)
        QVERIFY(UnidadTieneEjercicios(u, kLecciones));
    // Unit 7 has a titled lesson, 7.1, but no exercise.
    QVERIFY(!UnidadTieneEjercicios(7, kLecciones));
}

void Catalogo::signoEnsenadoAntesDeLosTextos_data()
{
    // Every character of the set but the line break (the Enter key, which the
    // one-line drills never hold). A character is one key or one chord (Shift,
    // AltGr, or a dead key and its letter), so this also covers every chord.
    QTest::addColumn<char>("signo");
    QByteArray juego = kOtros;
    for (char c = '0'; c <= '9'; ++c)
        juego += c;
    for (char c = 'a'; c <= 'z'; ++c)
        juego += QByteArray{c, char(c - 'a' + 'A')};
    for (char c : juego)
        QTest::newRow(QByteArray(1, c).toHex().constData()) << c;
}

void Catalogo::signoEnsenadoAntesDeLosTextos()
{
    // The learner meets each character first in a drill of units 1 to 3,
    // never in a passage of units 4 to 6.
    QFETCH(char, signo);
    const Posicion p = PrimeroCon(QByteArray(1, signo));
    QVERIFY2(p.unidad != 0, "no text holds it");
    // Any first use in units 4 to 6 fails, and the message names that passage.
    QVERIFY2(p.unidad <= 3, "first met in passage " + Nombre(p));
}

void Catalogo::altGrDespuesDeMayusculas_data()
{
    QTest::addColumn<char>("signo");
    QTest::newRow("@") << '@';
    QTest::newRow("[") << '[';
    QTest::newRow("]") << ']';
    QTest::newRow("|") << '|';
}

void Catalogo::altGrDespuesDeMayusculas()
{
    // A learner who misses AltGr before meeting Shift types signs never
    // taught ("[a]" without AltGr is the grave accent on "a").
    QFETCH(char, signo);
    // The first exercise that needs Shift for any character. It stays the same for every row.
    const Posicion mayusculas = PrimeroCon(kConMayusculas);
    const Posicion p = PrimeroCon(QByteArray(1, signo));
    QVERIFY(mayusculas.unidad != 0 && p.unidad != 0);
    // Strictly before: a sign first met in that same exercise fails too.
    QVERIFY2(Antes(mayusculas, p), "first met in " + Nombre(p) + ", Shift first in " + Nombre(mayusculas));
}

void Catalogo::primerUsoEnSuEjercicio_data()
{
    QTest::addColumn<QByteArray>("signos");
    QTest::addColumn<QByteArray>("nombrado"); // how the drill's title names them
    // Any byte of signos counts as a use, while the title only has to quote one of them.
    QTest::newRow("grave accent") << QByteArray("\xE0\xE8\xEC\xF2\xC0\xC8\xD2") << QByteArray("\"\xE0\"");
    QTest::newRow("raised dot") << QByteArray("\xB7") << QByteArray("\"\xB7\"");
    QTest::newRow("c cedilla") << QByteArray("\xE7\xC7") << QByteArray("\"\xE7\"");
    QTest::newRow("i diaeresis") << QByteArray("\xEF") << QByteArray("\"\xEF\"");
}

void Catalogo::primerUsoEnSuEjercicio()
{
    // Signs of other languages are first met in a drill that names them and
    // repeats them, not in passing.
    QFETCH(QByteArray, signos);
    QFETCH(QByteArray, nombrado);
    const Posicion p = PrimeroCon(signos);
    QVERIFY(p.unidad != 0);
    QVERIFY2(p.unidad <= 3, "first met in passage " + Nombre(p));
    QVERIFY2(B(TituloEjercicio(p.unidad, p.leccion, p.ejercicio)).contains(nombrado), "title of " + Nombre(p));
    int veces = 0;
    for (char c : TextoEjercicio(p.unidad, p.leccion, p.ejercicio))
        veces += signos.contains(c);
    QVERIFY2(veces >= 10, Nombre(p) + " holds " + QByteArray::number(veces));
}

void Catalogo::explicacionDelCatalanPrimero_data()
{
    QTest::addColumn<char>("signo");
    // The literal stops at its terminating null, so the loop covers only the listed bytes.
    for (char c : QByteArray("\xE0\xE8\xF2\xE7\xB7\xEF\xC0\xC8\xD2\xC7"))
        QTest::newRow(QByteArray(1, c).toHex().constData()) << c;
}

void Catalogo::explicacionDelCatalanPrimero()
{
    // The Catalan lesson opens with the passage that tells which keys type
    // its signs, and that passage shows each of them.
    QFETCH(char, signo);
    QList<int> explican;
    for (int e = 1; e <= kEjercicios && ExisteEjercicio(6, 2, e); ++e)
        if (B(TextoEjercicio(6, 2, e)).contains("tecla"))
            explican << e;
    // Only the first passage of 6.2 may explain the keys.
    QCOMPARE(explican, QList<int>{1});
    QVERIFY(B(TextoEjercicio(6, 2, 1)).contains(signo));
}

void Catalogo::direccionesDeEjemplo()
{
    // Sample e-mail addresses use names reserved for examples, so none of
    // them can reach a real mailbox.
    int direcciones = 0;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        const QList<QByteArray> palabras = B(TextoEjercicio(p.unidad, p.leccion, p.ejercicio)).split(' ');
        for (QByteArray d : palabras) {
            const qsizetype arroba = d.indexOf('@');
            // A group needs both '@' and '.' to count as an address.
            if (arroba < 0 || !d.contains('.'))
                continue; // "a@s" drills no address
            while (d.endsWith('.') || d.endsWith(','))
                d.chop(1);
            const QByteArray dominio = d.mid(arroba + 1);
            ++direcciones;
            // Accepts the three example domains themselves and any domain under .example or .test.
            const bool reservado = dominio == "example.com" || dominio == "example.org" ||
                                   dominio == "example.net" || dominio.endsWith(".example") ||
                                   dominio.endsWith(".test");
            [&] { QVERIFY2(reservado, Nombre(p) + ": " + d); }();
            if (QTest::currentTestFailed())
                return false;
        }
        return true;
    });
    // At least one address must be found, so the check cannot pass just because the texts hold
    // none.
    QVERIFY(direcciones > 0);
}

void Catalogo::signosDeLasLecciones24a27()
{
    // Lessons 2.4 to 2.7 drill the eight signs typed without Shift or AltGr;
    // any other sign would be met before its key is taught.
    const QByteArray signos(",.-'\xA1+<\xBA");
    for (int l = 4; l <= 7; ++l)
        for (int e = 1; e <= kEjercicios && ExisteEjercicio(2, l, e); ++e)
            for (char c : TextoEjercicio(2, l, e)) {
                const auto b = static_cast<unsigned char>(c);
                // Apart from the listed signs and the space, only lowercase letters, digits and
                // the byte 0xF1 may appear. A capital therefore fails.
                const bool letraOCifra = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || b == 0xF1;
                QVERIFY2(letraOCifra || c == ' ' || signos.contains(c),
                         "2." + QByteArray::number(l) + '.' + QByteArray::number(e) + " holds " + QByteArray(1, c));
            }
}

// Supplies main with a QCoreApplication and runs every slot. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(Catalogo)
#include "tst_catalogo.moc"
