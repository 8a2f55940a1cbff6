// The learner's aids through the real window: each one off by default and
// changing nothing then; turned on in the preferences' third page and kept
// in their own file; the next key marked as the learner types (dead keys and
// Caps Lock included), the position in the text, the wrong characters of a
// copy, speed and accuracy in every verdict, and the larger letters.
#include "ayuda/AyudaVentanas.h"
#include "app/Ayudas.h"
#include "app/DisposicionTeclado.h"
#include "app/EtiquetaTexto.h"
#include "app/TablaTeclas.h"
#include "common/GrupoRadio.h"
#include "lessons/Catalogo.h"
#include "prefs/MarcaDedos.h"
#include "prefs/TfrmConfiguracion.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace teclavia;
using namespace pruebas;

namespace {

QStringList Marcadas(const TfrmTeclavia& w)
{
    QStringList nombres;
    for (const PanelBiselado* p : w.findChildren<PanelBiselado*>())
        if (p->marca().isValid())
            nombres << p->objectName();
    nombres.sort();
    return nombres;
}

const Ayudas kTodas{.teclaSiguiente = true, .posicion = true, .errores = true, .erroresAlEscribir = false,
                    .velocidad = true, .letraGrande = 0};

} // namespace

class AyudasVentana : public QObject {
    Q_OBJECT
private slots:
    void sinAyudasNadaCambia();
    void paginaAyudasGuardaSuFichero();
    void teclaSiguienteSigueAlAlumno();
    void teclaSiguienteConAcentosYBloqMayus();
    void dedoMarcadoSobreLasManos();
    void posicionMarcada();
    void textoMasAltoQueSuEtiqueta();
    void erroresMarcadosTrasUnaCopiaMal();
    void velocidadYAciertosEnTodos();
    void letrasGrandes();

private:
    void Crear(VentanaDePrueba& v, const Ayudas& a)
    {
        GuardarAyudas(RutaOpciones(v.instalacion.path() + QLatin1Char('/')), a);
        v.Crear();
        v.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.w.get()));
    }
};

// With every aid off (no file), a run marks nothing, shows no position and
// the verdict says what it always said.
void AyudasVentana::sinAyudasNadaCambia()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, TextoActual(*v.w).left(3));
    QVERIFY(Marcadas(*v.w).isEmpty());
    auto* origen = v.w->findChild<EtiquetaTexto*>(QStringLiteral("lblTextoOrigen"));
    QVERIFY(!origen->marcaPosicion());
    QStringList textos;
    AceptarMensaje(&textos);
    Escribir(*v.w, QByteArray(TextoActual(*v.w).size() - 3, 'x'));
    QTRY_COMPARE(textos.size(), 1);
    QVERIFY2(textos.first().startsWith(QStringLiteral("Ejercicio incorrecto.\n\nDeberá volver a hacerlo de nuevo.\n\n(")),
             qPrintable(textos.first()));
    QCOMPARE(textos.first().count(QStringLiteral("\n\n")), 2);
    QVERIFY(!origen->isVisible()); // the copy goes, as always
    QVERIFY(!QFile::exists(RutaOpciones(v.instalacion.path() + QLatin1Char('/'))));
}

// The third page shows the aids and returns them; OK saves them at once in
// their own file, and the settings file keeps its size.
void AyudasVentana::paginaAyudasGuardaSuFichero()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    CuandoHaya<TfrmConfiguracion>([](TfrmConfiguracion* d) {
        auto* pestanas = d->findChild<QTabWidget*>(QStringLiteral("tabConfig"));
        QCOMPARE(pestanas->count(), 3);
        QCOMPARE(pestanas->tabText(2), QStringLiteral("A&yudas"));
        for (const char* n : {"chkTeclaSiguiente", "chkPosicion", "chkErrores", "chkVelocidad"}) {
            auto* c = d->findChild<QCheckBox*>(QString::fromLatin1(n));
            QVERIFY(!c->isChecked()); // all off until chosen
            c->setChecked(true);
        }
        d->findChild<GrupoRadio*>(QStringLiteral("radioLetraGrande"))->setIndice(3);
        d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    Orden(*v.w, "menuCfgPantalla");
    const Ayudas esperadas{.teclaSiguiente = true, .posicion = true, .errores = true, .velocidad = true,
                           .letraGrande = 24};
    QTRY_COMPARE(LeerAyudas(RutaOpciones(v.instalacion.path() + QLatin1Char('/'))), esperadas);
    QCOMPARE(QFileInfo(v.RutaConfiguracion()).size(), 3948);
}

// The key to press next is marked in its finger's colour and follows the
// learner: after a key, after Backspace, after Escape, and none at rest.
void AyudasVentana::teclaSiguienteSigueAlAlumno()
{
    VentanaDePrueba v;
    Crear(v, {.teclaSiguiente = true});
    const QByteArray texto = TextoActual(*v.w); // "qwert qwert ..."
    QVERIFY(texto.startsWith("qwert"));
    QVERIFY(Marcadas(*v.w).isEmpty()); // at rest
    Orden(*v.w, "menuEmpezar");
    QCOMPARE(Marcadas(*v.w), QStringList{"btnQ"});
    QCOMPARE(Tecla(*v.w, "btnQ")->marca(), QColor(ColorDedo(Dedo::Menique)));
    Pulsar(*v.w, 'Q');
    QCOMPARE(Marcadas(*v.w), QStringList{"btnW"});
    QCOMPARE(Tecla(*v.w, "btnW")->marca(), QColor(ColorDedo(Dedo::Anular)));
    Pulsar(*v.w, 'X'); // a wrong key: the text still wants "e"
    QCOMPARE(Marcadas(*v.w), QStringList{"btnE"});
    Pulsar(*v.w, vk::Back); // the wrong key gone: "w" is next again
    QCOMPARE(Marcadas(*v.w), QStringList{"btnW"});
    Pulsar(*v.w, vk::Escape);
    QCOMPARE(Marcadas(*v.w), QStringList{"btnQ"});
    // Painted as the learner sees it: the finger's colour inside a frame.
    const QImage imagen = Tecla(*v.w, "btnQ")->grab().toImage();
    QCOMPARE(QColor(imagen.pixel(imagen.width() / 2, imagen.height() - 6)), QColor(ColorDedo(Dedo::Menique)));
    bool marco = false; // black just inside the bevel
    for (int x = 0; x < 5; ++x)
        marco = marco || QColor(imagen.pixel(x, imagen.height() / 2)) == QColor(Qt::black);
    QVERIFY(marco);
    Orden(*v.w, "menuEmpezar"); // stopped: nothing marked
    QVERIFY(Marcadas(*v.w).isEmpty());
}

// An accented letter: the accent key first, then the letter once the
// accent waits; Caps Lock turns capitals into plain presses.
void AyudasVentana::teclaSiguienteConAcentosYBloqMayus()
{
    VentanaDePrueba v;
    Crear(v, {.teclaSiguiente = true});
    // The first exercise with an "á" in it, typed up to that letter.
    Posicion donde{};
    qsizetype antes = -1;
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        const std::string_view t = TextoEjercicio(p.unidad, p.leccion, p.ejercicio);
        const auto i = t.find('\xE1');
        if (i == std::string_view::npos)
            return true;
        donde = p;
        antes = qsizetype(i);
        return false;
    });
    QVERIFY(antes >= 0);
    IrA(*v.w, donde.unidad, donde.leccion, donde.ejercicio);
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, TextoActual(*v.w).left(antes));
    QCOMPARE(Marcadas(*v.w), QStringList{"btnAcento"});
    Pulsar(*v.w, vk::Oem7);
    QCOMPARE(Marcadas(*v.w), QStringList{"btnA"});
    Pulsar(*v.w, 'A');
    QCOMPARE(v.w->practica().TextoEscrito().right(1), QByteArray("\xE1"));
    Orden(*v.w, "menuEmpezar");
    // Capitals: Shift of the other hand, or nothing more with Caps Lock on.
    IrA(*v.w, 3, 1, 1);
    Orden(*v.w, "menuEmpezar");
    const QByteArray texto = TextoActual(*v.w);
    const qsizetype mayuscula = std::find_if(texto.begin(), texto.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) -
                                texto.begin();
    QVERIFY(mayuscula < texto.size());
    Escribir(*v.w, texto.left(mayuscula));
    const char letra = texto[mayuscula];
    const QString panel = QStringLiteral("btn") + QChar::fromLatin1(letra);
    const QString mayus = QStringLiteral("btnQWERTASDFGZXCVB").contains(QChar::fromLatin1(letra))
                              ? QStringLiteral("btnMayusculasDer")
                              : QStringLiteral("btnMayusculasIzq");
    QStringList conMayus{panel, mayus};
    conMayus.sort();
    QCOMPARE(Marcadas(*v.w), conMayus);
    Pulsar(*v.w, vk::Capital);
    QCOMPARE(Marcadas(*v.w), QStringList{panel});
}

// With the hands shown, the finger that strikes the next key is ringed on
// the picture, and the little finger of the other hand for Shift.
void AyudasVentana::dedoMarcadoSobreLasManos()
{
    VentanaDePrueba v;
    GuardarAyudas(RutaOpciones(v.instalacion.path() + QLatin1Char('/')), {.teclaSiguiente = true});
    DatosConfiguracion d = DatosPorDefecto();
    d.Manos = 2;
    v.Crear(d);
    v.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.w.get()));
    Orden(*v.w, "menuEmpezar");
    auto* marca = v.w->findChild<MarcaDedos*>(QStringLiteral("marcaDedos"));
    QVERIFY(marca && marca->isVisible());
    using D = MarcaDedos::Dedo_;
    QCOMPARE(marca->dedos(), (std::vector<D>{{true, Dedo::Menique}}));
    // Drawn where the picture has that fingertip: a black ring round it.
    const QPointF c = marca->Centro(marca->dedos().front());
    QVERIFY(!c.isNull());
    const QImage imagen = v.w->centralWidget()->grab().toImage();
    const QPoint anillo = (marca->mapTo(v.w->centralWidget(), c + QPointF(17, 0))).toPoint();
    bool negro = false;
    for (int dx = -2; dx <= 2; ++dx)
        negro = negro || QColor(imagen.pixel(anillo + QPoint(dx, 0))).lightness() < 40;
    QVERIFY(negro);
    Pulsar(*v.w, 'Q');
    QCOMPARE(marca->dedos(), (std::vector<D>{{true, Dedo::Anular}}));
    Orden(*v.w, "menuEmpezar");
    QVERIFY(!marca->isVisible());
    // A capital: its finger, and the little finger of the other hand.
    IrA(*v.w, 3, 1, 1);
    Orden(*v.w, "menuEmpezar");
    const QByteArray texto = TextoActual(*v.w);
    const qsizetype i = std::find_if(texto.begin(), texto.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }) -
                        texto.begin();
    Escribir(*v.w, texto.left(i));
    QCOMPARE(int(marca->dedos().size()), 2);
    QCOMPARE(marca->dedos().back().dedo, Dedo::Menique);
    QCOMPARE(marca->dedos().back().izquierda, !marca->dedos().front().izquierda);
}

// The character to type next is marked in the text to copy, and the mark
// moves with the typing.
void AyudasVentana::posicionMarcada()
{
    VentanaDePrueba v;
    Crear(v, {.posicion = true});
    auto* origen = v.w->findChild<EtiquetaTexto*>(QStringLiteral("lblTextoOrigen"));
    Orden(*v.w, "menuEmpezar");
    QVERIFY(origen->marcaPosicion());
    const QColor resalte = origen->palette().color(QPalette::Highlight);
    auto barraBajo = [&](int indice) {
        const QRectF c = origen->rectCaracter(indice);
        const QImage imagen = origen->grab().toImage();
        return QColor(imagen.pixel(int(c.center().x()), int(c.bottom()) - 1)) == resalte;
    };
    QVERIFY(barraBajo(0));
    QVERIFY(!barraBajo(1));
    Escribir(*v.w, TextoActual(*v.w).left(2));
    QVERIFY(!barraBajo(0));
    QVERIFY(barraBajo(2));
}

// With the position marked, a text taller than its label shows which part
// is in view (a bar at the right edge) and that more follows (a mark at
// the bottom); a text that fits shows neither.
void AyudasVentana::textoMasAltoQueSuEtiqueta()
{
    VentanaDePrueba v;
    Crear(v, {.posicion = true, .letraGrande = 24});
    auto* origen = v.w->findChild<EtiquetaTexto*>(QStringLiteral("lblTextoOrigen"));
    const QColor resalte = origen->palette().color(QPalette::Highlight);
    auto columnaDerecha = [&] {
        const QImage imagen = origen->grab().toImage();
        int resaltados = 0;
        for (int y = 0; y < imagen.height(); ++y)
            resaltados += QColor(imagen.pixel(imagen.width() - 2, y)) == resalte;
        return resaltados;
    };
    Orden(*v.w, "menuEmpezar");
    QVERIFY(origen->numeroLineas() <= origen->lineasVisibles()); // 1.1.1 fits
    QCOMPARE(columnaDerecha(), 0);
    Orden(*v.w, "menuEmpezar");
    IrA(*v.w, 5, 12, 1);
    Orden(*v.w, "menuEmpezar");
    QVERIFY(origen->numeroLineas() > origen->lineasVisibles());
    const int visto = columnaDerecha();
    QVERIFY(visto > 0);
    QVERIFY(visto < origen->lineasVisibles() * QFontMetrics(origen->font()).height()); // a part, not the whole
}

// A wrong copy stays on screen with its wrong characters red and
// underlined, until the learner starts again.
void AyudasVentana::erroresMarcadosTrasUnaCopiaMal()
{
    VentanaDePrueba v;
    Crear(v, {.errores = true});
    auto* escrito = v.w->findChild<EtiquetaTexto*>(QStringLiteral("lblTextoEscrito"));
    QByteArray copia = TextoActual(*v.w);
    copia[7] = 'z'; // one wrong character, in the first line
    AceptarMensaje();
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, copia);
    QTRY_VERIFY(!v.w->practica().EjercicioEnCurso());
    QVERIFY(escrito->isVisible());
    QCOMPARE(escrito->texto(), copia);
    const QImage imagen = escrito->grab().toImage();
    const QRectF malo = escrito->rectCaracter(7), bueno = escrito->rectCaracter(3);
    auto rojo = [&](const QRectF& r) {
        for (int y = int(r.top()); y < imagen.height() && y < int(r.bottom()) + 5; ++y)
            for (int x = int(r.left()); x < int(r.right()); ++x) {
                const QColor c = imagen.pixel(x, y);
                if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    };
    QVERIFY(rojo(malo));
    QVERIFY(!rojo(bueno));
    Orden(*v.w, "menuEmpezar"); // a new attempt: the copy and its marks go
    QVERIFY(escrito->texto().isEmpty());
    QVERIFY(escrito->modelo().isEmpty());
}

// Every verdict, not only the speed unit's, says the speed and the
// accuracy.
void AyudasVentana::velocidadYAciertosEnTodos()
{
    VentanaDePrueba v;
    Crear(v, {.velocidad = true});
    QStringList textos;
    AceptarMensaje(&textos);
    Orden(*v.w, "menuEmpezar");
    const QByteArray texto = TextoActual(*v.w);
    Escribir(*v.w, texto.left(texto.size() - 1));
    QTest::qWait(1100); // a whole second, for a speed
    Escribir(*v.w, texto.right(1));
    QTRY_COMPARE(textos.size(), 1);
    QVERIFY2(textos.first().contains(QStringLiteral(" pulsaciones por minuto.\n\n(100% de aciertos)")),
             qPrintable(textos.first()));
}

// A letter size beyond the largest written one sets both texts' font.
void AyudasVentana::letrasGrandes()
{
    VentanaDePrueba v;
    Crear(v, {.letraGrande = 20});
    Orden(*v.w, "menuEmpezar");
    for (const char* n : {"lblTextoOrigen", "lblTextoEscrito"})
        QCOMPARE(v.w->findChild<EtiquetaTexto*>(QString::fromLatin1(n))->font().pixelSize(), 20);
}

QTEST_MAIN(AyudasVentana)
#include "tst_ayudasventana.moc"
