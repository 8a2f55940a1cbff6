// What the learner sees of the exercise texts, in the pixels of a real X
// server: the typed text painted key by key equals the same text painted
// whole (the text to copy above it), every line of the text to copy is
// drawn whole inside its label, and a text taller than its label shows the
// line being typed. The suite runs under several font hinting settings
// (FONTCONFIG_FILE) and scale factors (QT_SCALE_FACTOR), given by CTest.
//
// Where the lines fall is asked of this same executable run with --medir on
// the same server and settings as the program, so both measure alike.
#include "e2e/Escritorio.h"

#include "app/Ayudas.h"
#include "app/CorteLineas.h"
#include "app/DisposicionTeclado.h"
#include "ayuda/RutasDeLaPrueba.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"
#include "users/FicheroConfiguracion.h"

#include <QApplication>
#include <QFileInfo>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace teclavia;
using namespace e2e;

namespace {

constexpr int kAnchoEtiqueta = 775, kAltoCliente = 554, kIzquierda = 8;

// --medir <pixels> <text in hex>: the line height and the advance of one
// character (the font is monospaced), then each line's start,
// length and drawn width, as the labels lay them out.
int Medir(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QFont f = FuenteEjercicio(QByteArray(argv[2]).toInt());
    const QByteArray texto = QByteArray::fromHex(argv[3]);
    const MedidasFuente m(f);
    std::printf("%d %.4f\n", m.AltoLinea(), m.Avance('a'));
    std::vector<LineaTexto> lineas;
    PartirLineas(std::string_view(texto.constData(), std::size_t(texto.size())), m, kAnchoEtiqueta, lineas);
    for (const LineaTexto& l : lineas)
        std::printf("%d %d %.4f\n", l.inicio, l.largo,
                    AnchoDibujado(std::string_view(texto.constData() + l.inicio, std::size_t(l.largo)), m));
    return 0;
}

struct Disposicion {
    int alto = 0;
    qreal avance = 0;
    QList<int> inicio, largo;
    QList<qreal> ancho;
    int lineas() const { return int(ancho.size()); }
};

} // namespace

class Pantalla : public Escritorio {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { PararServidor(); }
    void cleanup() { Matar(); }
    void tecleadoIgualQuePintadoEntero_data();
    void tecleadoIgualQuePintadoEntero();
    void textoLargoEnGrande();
    void ayudasEnLaPantalla();
    void imagenesNitidasADoble();

private:
    Disposicion Medir(int pixeles, const QByteArray& texto);
    void Preparar(int u, int l, int e, int tamano, int manos = 0);
    // Device pixels of a logical rectangle of the client area.
    QRect Dispositivo(const QRect& r) const;
    bool Tinta(const QRect& logico, QRgb fondo) const;
    int TintaMasDerecha(const QRect& logico, QRgb fondo) const; // logical column, -1 if none
    bool Iguales(const QRect& a, const QPoint& b) const;

    qreal escala_ = 1;
    QImage imagen_;
    int arribaCliente_ = 0; // device rows above the client area
};

void Pantalla::initTestCase()
{
    escala_ = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    IniciarServidor({}, {}, QStringLiteral("2560x2048x24"));
}

Disposicion Pantalla::Medir(int pixeles, const QByteArray& texto)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--medir"), QString::number(pixeles), QString::fromLatin1(texto.toHex())});
    Disposicion d;
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return d;
    const QList<QByteArray> filas = p.readAllStandardOutput().trimmed().split('\n');
    d.alto = filas.value(0).split(' ').value(0).toInt();
    d.avance = filas.value(0).split(' ').value(1).toDouble();
    for (int i = 1; i < filas.size(); ++i) {
        const QList<QByteArray> c = filas[i].split(' ');
        d.inicio << c.value(0).toInt();
        d.largo << c.value(1).toInt();
        d.ancho << c.value(2).toDouble();
    }
    return d;
}

// 'tamano' 0 to 2 is a written letter size; 3 to 5 one of the larger
// letters a learner may choose among the aids.
void Pantalla::Preparar(int u, int l, int e, int tamano, int manos)
{
    QDir(datos_.path()).removeRecursively();
    SembrarCompletadosHasta(u, l, e, [&](DatosConfiguracion& d) {
        d.TamanoLetra = std::uint16_t(qMin(tamano, 2));
        d.Manos = std::uint8_t(manos);
    });
    if (tamano > 2)
        GuardarAyudas(RutaOpciones(datos_.path() + QStringLiteral("/Teclavia/")),
                      {.letraGrande = kLetrasGrandes[tamano - 3]});
}

namespace {

int PixelesDeTamano(int tamano)
{
    return tamano > 2 ? kLetrasGrandes[tamano - 3] : (4 * (8 + tamano) + 1) / 3;
}

} // namespace

QRect Pantalla::Dispositivo(const QRect& r) const
{
    return QRect(int(std::lround(r.x() * escala_)), arribaCliente_ + int(std::lround(r.y() * escala_)),
                 int(std::lround(r.width() * escala_)), int(std::lround(r.height() * escala_)));
}

bool Pantalla::Tinta(const QRect& logico, QRgb fondo) const
{
    return TintaMasDerecha(logico, fondo) >= 0;
}

int Pantalla::TintaMasDerecha(const QRect& logico, QRgb fondo) const
{
    const QRect r = Dispositivo(logico).intersected(imagen_.rect());
    for (int x = r.right(); x >= r.left(); --x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (imagen_.pixel(x, y) != fondo)
                return int(std::floor(x / escala_));
    return -1;
}

bool Pantalla::Iguales(const QRect& a, const QPoint& b) const
{
    const QRect da = Dispositivo(a);
    const QRect db = Dispositivo(QRect(b, a.size()));
    if (!imagen_.rect().contains(da) || !imagen_.rect().contains(db))
        return false;
    for (int y = 0; y < da.height(); ++y)
        for (int x = 0; x < da.width(); ++x)
            if (imagen_.pixel(da.x() + x, da.y() + y) != imagen_.pixel(db.x() + x, db.y() + y))
                return false;
    return true;
}

void Pantalla::tecleadoIgualQuePintadoEntero_data()
{
    QTest::addColumn<int>("tamano");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("e");
    const char* nombres[] = {"Pequeña", "Mediana", "Grande"};
    for (int t = 0; t < 3; ++t) {
        QTest::addRow("%s, 1.2.2", nombres[t]) << t << 1 << 2 << 2;
        QTest::addRow("%s, 5.1.1", nombres[t]) << t << 5 << 1 << 1;
    }
    // The larger letters of the aids.
    QTest::addRow("16 px, 5.1.1") << 3 << 5 << 1 << 1;
    QTest::addRow("20 px, 1.2.2") << 4 << 1 << 2 << 2;
    QTest::addRow("24 px, 5.1.1") << 5 << 5 << 1 << 1;
}

// The first 150 characters typed key by key: each line of the typed label
// has the pixels of the same characters painted whole in the label above,
// nothing beyond them, and every line of the text to copy ends where the
// layout says, inside the label.
void Pantalla::tecleadoIgualQuePintadoEntero()
{
    QFETCH(int, tamano);
    QFETCH(int, u);
    QFETCH(int, l);
    QFETCH(int, e);
    const int pixeles = PixelesDeTamano(tamano);
    const QByteArray texto = Texto(u, l, e);
    const QByteArray escrito = texto.left(150);
    Preparar(u, l, e, tamano);
    Arrancar();
    Pulsa(TeclaF(6));
    Escribe(escrito);
    QThread::msleep(500);
    imagen_ = Captura();
    QVERIFY(!imagen_.isNull());
    arribaCliente_ = imagen_.height() - int(std::lround(kAltoCliente * escala_));

    const Disposicion origen = Medir(pixeles, TextoVisible(texto.toStdString()));
    const Disposicion tecleado = Medir(pixeles, escrito);
    QVERIFY(origen.lineas() > 0 && tecleado.lineas() > 0);
    const int alto = origen.alto;
    const int arriba = u >= 4 ? 32 : 273; // below the keyboard, or in its place
    const int altoOrigen = (kAltoCliente - arriba) / 2;
    const int yOrigen = arriba, yTecleado = arriba + altoOrigen + 2;
    QVERIFY(tecleado.lineas() * alto <= altoOrigen);
    // The label's ground, below what was typed.
    const QRect vacio = Dispositivo(QRect(kIzquierda + kAnchoEtiqueta - 4, yTecleado + (tecleado.lineas() + 1) * alto, 1, 1));
    const QRgb fondo = imagen_.pixel(vacio.topLeft());

    // A text to copy taller than its label shows a window of lines: one
    // line already copied above the line being copied.
    const int filasOrigen = altoOrigen / alto;
    int primeraOrigen = 0;
    if (origen.lineas() * alto > altoOrigen) {
        const int posicion = IndiceVisible(texto.toStdString(), std::size_t(escrito.size()));
        int linea = 0;
        while (linea + 1 < origen.lineas() && origen.inicio[linea + 1] <= posicion)
            ++linea;
        primeraOrigen = std::clamp(linea - 1, 0, origen.lineas() - filasOrigen);
    }
    for (int i = 0; i < tecleado.lineas(); ++i) {
        const qreal w = tecleado.ancho[i];
        const int y = yTecleado + i * alto;
        // The characters typed, as painted whole above (up to where the
        // next character of the text to copy may begin to show).
        const int comparable = int(std::floor(w)) - 2;
        if (i >= primeraOrigen && i - primeraOrigen < filasOrigen)
            QVERIFY2(Iguales(QRect(kIzquierda, y, comparable, alto),
                             QPoint(kIzquierda, yOrigen + (i - primeraOrigen) * alto)),
                     qPrintable(QStringLiteral("typed line %1 differs from the same text painted whole").arg(i)));
        // Nothing after them.
        const int limpio = int(std::ceil(w)) + 2;
        QVERIFY2(!Tinta(QRect(kIzquierda + limpio, y, kAnchoEtiqueta - limpio, alto), fondo),
                 qPrintable(QStringLiteral("typed line %1 has ink after its end").arg(i)));
        QVERIFY(Tinta(QRect(kIzquierda, y, comparable, alto), fondo));
    }
    // The lines of the text to copy that the label shows end where they
    // should: their last character is drawn (its ink lies within its
    // advance), inside the label.
    for (int i = primeraOrigen; i < origen.lineas() && (i - primeraOrigen + 1) * alto <= altoOrigen; ++i) {
        const qreal w = origen.ancho[i];
        QVERIFY(w <= kAnchoEtiqueta);
        if (w == 0)
            continue;
        const int derecha =
            TintaMasDerecha(QRect(kIzquierda, yOrigen + (i - primeraOrigen) * alto, kAnchoEtiqueta, alto), fondo);
        QVERIFY2(derecha >= kIzquierda + std::floor(w - origen.avance) && derecha <= kIzquierda + std::ceil(w) + 1,
                 qPrintable(QStringLiteral("line %1 of the text to copy ends at %2, laid out to end at %3")
                                .arg(i)
                                .arg(derecha - kIzquierda)
                                .arg(w)));
    }
    Pulsa(kEscape);
}

// 5.2.2 at "Grande" is taller than its label: typed up to its last line,
// that line shows in the text to copy, and the typed label shows its own
// last line, inside the window.
// The aids as drawn on the real X server: the next key painted in its
// finger's colour after each of the first keys of a drill and of an
// accented text (the accent key, then the letter), the mark under the next
// character to copy, and the wrong character of a copy in red.
void Pantalla::ayudasEnLaPantalla()
{
    auto capturar = [&] {
        QThread::msleep(400);
        imagen_ = Captura();
        QVERIFY(!imagen_.isNull());
        arribaCliente_ = imagen_.height() - int(std::lround(kAltoCliente * escala_));
    };
    // A pixel inside a key panel, clear of its caption.
    auto dentroDe = [&](const char* nombre) -> QRgb {
        for (const DefinicionTecla& d : TeclasDelTeclado())
            if (QByteArray(d.nombre) == nombre) {
                const QRect r = Dispositivo(QRect(8 + d.rect.left() + 6, 32 + d.rect.bottom() - 6, 1, 1));
                return imagen_.pixel(r.topLeft()) & 0xFFFFFF;
            }
        return 0;
    };
    const QRgb rojo = 0xFF0000, amarillo = 0xFFFF00;
    Preparar(1, 1, 1, 1);
    GuardarAyudas(RutaOpciones(datos_.path() + QStringLiteral("/Teclavia/")),
                  {.teclaSiguiente = true, .posicion = true, .errores = true});
    Arrancar();
    Pulsa(TeclaF(6));
    capturar();
    QCOMPARE(dentroDe("btnQ"), rojo);
    QVERIFY(dentroDe("btnW") != amarillo);
    // The mark under the next character to copy, and where it goes.
    const Disposicion origen = Medir(12, Texto(1, 1, 1));
    auto bajo = [&](int i) {
        const QRect r = Dispositivo(QRect(kIzquierda + int(i * origen.avance + origen.avance / 2), 273 + origen.alto - 1, 1, 1));
        return imagen_.pixel(r.topLeft()) & 0xFFFFFF;
    };
    const QRgb marca = bajo(0);
    QVERIFY(marca != bajo(3));
    Escribe("q");
    capturar();
    QCOMPARE(dentroDe("btnW"), amarillo);
    QVERIFY(dentroDe("btnQ") != rojo);
    QCOMPARE(bajo(1), marca);
    QVERIFY(bajo(0) != marca);
    // A wrong copy: its wrong character in red, under its source.
    Escribe(QByteArray("x") + Texto(1, 1, 1).mid(2));
    ResponderConIntro();
    capturar();
    const int yTecleado = 273 + (kAltoCliente - 273) / 2 + 2;
    bool tintaRoja = false, otraRoja = false;
    for (int y = yTecleado; y < yTecleado + origen.alto + 3; ++y)
        for (int x = 0; x < int(origen.avance * 3); ++x) {
            const QRect r = Dispositivo(QRect(kIzquierda + x, y, 1, 1));
            const QColor c = imagen_.pixel(r.topLeft());
            const bool roja = c.red() > 150 && c.green() < 80 && c.blue() < 80;
            // The second character is the wrong one; a pixel of slack either
            // side for where the painter's fractions fall.
            if (x >= origen.avance - 1 && x <= 2 * origen.avance + 1)
                tintaRoja |= roja;
            else
                otraRoja |= roja;
        }
    QVERIFY2(tintaRoja, "the wrong character is not red");
    QVERIFY2(!otraRoja, "a right character is red");
    Cerrar();

    // An accented letter: the accent key first, then the letter.
    Posicion donde{};
    qsizetype antes = -1;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        const std::string_view t = TextoEjercicio(p.unidad, p.leccion, p.ejercicio);
        const auto i = t.find('\xE1');
        if (i == std::string_view::npos || p.unidad >= 4)
            return true;
        donde = p;
        antes = qsizetype(i);
        return false;
    });
    QVERIFY(antes >= 0);
    Preparar(donde.unidad, donde.leccion, donde.ejercicio, 1);
    GuardarAyudas(RutaOpciones(datos_.path() + QStringLiteral("/Teclavia/")), {.teclaSiguiente = true});
    Arrancar();
    Pulsa(TeclaF(6));
    Escribe(Texto(donde.unidad, donde.leccion, donde.ejercicio).left(antes));
    capturar();
    QCOMPARE(dentroDe("btnAcento"), rojo);
    QVERIFY(dentroDe("btnA") != rojo);
    Pulsa(48); // the accent key
    capturar();
    QCOMPARE(dentroDe("btnA"), rojo);
    QVERIFY(dentroDe("btnAcento") != rojo);
    Pulsa(kEscape);
    Cerrar();
}

void Pantalla::textoLargoEnGrande()
{
    const QByteArray texto = Texto(5, 2, 2);
    const Disposicion origen = Medir(13, TextoVisible(texto.toStdString()));
    const int alto = origen.alto;
    const int altoOrigen = (kAltoCliente - 32) / 2;
    QVERIFY2(origen.lineas() * alto > altoOrigen, "the text fits: pick a longer one");

    Preparar(5, 2, 2, 2);
    Arrancar();
    Pulsa(TeclaF(6));
    const QByteArray escrito = texto.left(texto.size() - 3);
    Escribe(escrito);
    QThread::msleep(500);
    imagen_ = Captura();
    arribaCliente_ = imagen_.height() - int(std::lround(kAltoCliente * escala_));

    const Disposicion tecleado = Medir(13, escrito);
    const int yOrigen = 32, yTecleado = 32 + altoOrigen + 2;
    const int filasTecleado = (kAltoCliente - yTecleado) / alto;
    const int fila = qMin(tecleado.lineas(), filasTecleado) - 1; // where the last typed line is
    const int ancho = int(std::floor(tecleado.ancho.last())) - 2;
    QVERIFY(ancho > 10);
    const QRect ultima(kIzquierda, yTecleado + fila * alto, ancho, alto);
    QVERIFY(yTecleado + (fila + 1) * alto <= kAltoCliente);
    bool vista = false;
    for (int r = 0; r < altoOrigen / alto && !vista; ++r)
        vista = Iguales(ultima, QPoint(kIzquierda, yOrigen + r * alto));
    QVERIFY2(vista, "the line being typed is not shown in both labels");

    // The copy is finished and right.
    Escribe(texto.right(3));
    ResponderConIntro();
    Cerrar();
    QCOMPARE(Registro().Completado(5, 2, 2), 1);
}

namespace {

// Mean difference per channel of two pictures of one size.
double Diferencia(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double suma = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            suma += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return suma / (3.0 * x.width() * x.height());
}

} // namespace

// At scale 2 the pictures are drawn from their 2x versions: on screen they
// match the 2x picture, not the 1x one blown up. No key caption is cut at
// the edge of its key's face.
void Pantalla::imagenesNitidasADoble()
{
    if (escala_ != 2)
        QSKIP("only at QT_SCALE_FACTOR=2");
    Preparar(1, 1, 1, 1, 2); // the painted hands shown
    Arrancar();
    imagen_ = Captura();
    arribaCliente_ = imagen_.height() - kAltoCliente * 2;

    // A caption too wide for its face is clipped there: its ink would
    // reach the face's outer columns, which must show the face alone.
    int titulos = 0;
    for (const DefinicionTecla& d : TeclasDelTeclado()) {
        if (*d.titulo == 0)
            continue;
        ++titulos;
        const QRect cara = Dispositivo(d.rect.translated(8, 32).adjusted(2, 2, -2, -2));
        const QRgb fondo = imagen_.pixel(cara.left() + 1, cara.top() + 1);
        for (int y = cara.top(); y <= cara.bottom(); ++y)
            for (int x : {cara.left(), cara.left() + 1, cara.right() - 1, cara.right()})
                QVERIFY2(imagen_.pixel(x, y) == fondo,
                         qPrintable(QStringLiteral("the caption of %1 is cut").arg(QString::fromLatin1(d.nombre))));
    }
    QVERIFY(titulos > 40);
    // The hands, below the keyboard's lower edge.
    const QRect zona(24, 276, 449, 270);
    const QImage enPantalla = imagen_.copy(Dispositivo(zona));
    const QString recursos = pruebas::RutaFuentes() + QStringLiteral("/resources/");
    const QImage doble = QImage(recursos + QStringLiteral("manos-pintadas@2x.jpg")).copy(0, (276 - 268) * 2, 898, 540);
    const QImage normal = QImage(recursos + QStringLiteral("manos-pintadas.jpg"))
                              .scaled(898, 562, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .copy(0, (276 - 268) * 2, 898, 540);
    QCOMPARE(enPantalla.size(), doble.size());
    const double conDoble = Diferencia(enPantalla, doble), conNormal = Diferencia(enPantalla, normal);
    QVERIFY2(conDoble < 1.5 && conNormal > 2 * conDoble,
             qPrintable(QStringLiteral("hands: %1 from the 2x picture, %2 from the 1x one").arg(conDoble).arg(conNormal)));

    // The about picture, shrunk into its box from the 2x picture.
    Pulsa(TeclaF(1));
    QVERIFY(EsperarVentana(QStringLiteral("^Sobre el programa")));
    QByteArray id;
    Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QStringLiteral("^Sobre el programa")},
            &id);
    QThread::msleep(500);
    const QImage dialogo = Captura(QString::fromLatin1(id.trimmed().split('\n').first()));
    QVERIFY(!dialogo.isNull());
    // The picture's box is 65 x 57 at (8, 8) of a panel at (8, 8) of the
    // dialog's client area, which ends at the bottom of the capture.
    const QImage esperada = QImage(recursos + QStringLiteral("programa@2x.png"))
                                .scaled(130, 114, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage borrosa = QImage(recursos + QStringLiteral("programa.png"))
                               .scaled(130, 114, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Find the box: the dialog's decoration above the client area varies.
    double mejor = 1e9, peor = 0;
    for (int arriba = 0; arriba + 114 <= dialogo.height() && arriba < 120; ++arriba)
        for (int izquierda = 20; izquierda <= 40; ++izquierda) {
            const QImage caja = dialogo.copy(izquierda, arriba, 130, 114);
            const double d = Diferencia(caja, esperada);
            if (d < mejor) {
                mejor = d;
                peor = Diferencia(caja, borrosa);
            }
        }
    QVERIFY2(mejor < 4 && peor > mejor * 1.5,
             qPrintable(QStringLiteral("about picture: %1 from the 2x picture, %2 from the 1x one").arg(mejor).arg(peor)));
    Pulsa(kIntro);
}

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--medir")
        return Medir(argc, argv);
    QApplication app(argc, argv);
    Pantalla prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_pantalla.moc"
