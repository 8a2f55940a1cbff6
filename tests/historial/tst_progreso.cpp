// The history through the real window: nothing recorded and the menu as
// ever without the option; with it, every counted attempt (the end, Escape,
// F6) in the database, a history that cannot be written told once while
// the practice and the settings file go on; and "Mi progreso" from its
// module: the explanation without history, and with one the charts' words
// and the keyboard coloured by mistakes, checked in its pixels.
#include "ayuda/AyudaVentanas.h"
#include "ayuda/RutasDeLaPrueba.h"

#include "app/Ayudas.h"
#include "common/Texto1252.h"
#include "historial/Historial.h"
#include "historial/Progreso.h"
#include "lessons/Catalogo.h"
#include "prefs/TfrmConfiguracion.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using namespace teclavia;
using namespace pruebas;

namespace {

QString Instalacion(const VentanaDePrueba& v)
{
    // The installation folder ends with a slash, as RutaEn and RutaOpciones are given it in these
    // tests.
    return v.instalacion.path() + QLatin1Char('/');
}

// The object names of the File menu's actions, in menu order, separators included, so both the
// presence and the position of an entry are checked.
QStringList EntradasFichero(const TfrmTeclavia& w)
{
    QStringList nombres;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("menuFichero"))->actions())
        nombres << a->objectName();
    return nombres;
}

// The menu without the history option. With the option, menuProgreso goes in at index 4, right
// after menuEstadisticas.
const QStringList kMenuDeSiempre = {"menuAbrir", "menuEmpezar", "menuGrafico", "menuEstadisticas",
                                    "menuLinea1", "menuCerrarSesion", "menuLinea2", "menuTerminar"};

// Builds the exercise code as unidad.leccion.ejercicio, the form the history stores in ejercicio.
QString CodigoActual(const TfrmTeclavia& w)
{
    const Posicion p = w.practica().Actual();
    return QStringLiteral("%1.%2.%3").arg(p.unidad).arg(p.leccion).arg(p.ejercicio);
}

CrearVentanaProgreso Modulo()
{
    // The library is static, so it is loaded once for the whole test run. If loading fails the
    // warning shows why, resolve yields null, and each caller's QVERIFY on the pointer fails.
    static QLibrary modulo(pruebas::RutaModuloProgreso());
    if (!modulo.isLoaded() && !modulo.load())
        qWarning() << modulo.errorString();
    return reinterpret_cast<CrearVentanaProgreso>(modulo.resolve(kFuncionProgreso));
}

// The colour of a key of the picture, away from its caption and bevel.
QColor ColorTecla(const QImage& imagen, QWidget* mapa, const char* tecla)
{
    auto* panel = mapa->findChild<QWidget*>(QString::fromLatin1(tecla));
    // A key that is not found gives an invalid QColor, which fails every colour comparison.
    if (!panel)
        return {};
    // The geometry is in the parent's coordinates, so it matches the grabbed image only while the
    // key sits directly in the map. The offset of 5 pixels keeps the sample off the caption and
    // the bevel.
    const QPoint p = panel->geometry().topLeft() + QPoint(5, 5);
    // The grab is in device pixels, so logical coordinates are scaled by the image's pixel ratio
    // before the pixel is read.
    const qreal ratio = imagen.devicePixelRatio();
    return imagen.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
}

} // namespace

class PruebaProgreso : public QObject {
    Q_OBJECT
private slots:
    void sinOpcionNadaCambia();
    void cadaIntentoContado();
    void casillaMuestraLaEntrada();
    void historialQueNoSeEscribe();
    void historialDanadoApartado();
    void progresoSinHistorial();
    void progresoConHistorial();
    void progresoDesdeElMenu();
};

void PruebaProgreso::sinOpcionNadaCambia()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    QCOMPARE(EntradasFichero(*v.w), kMenuDeSiempre);
    Contestador c;
    Orden(*v.w, "menuEmpezar");
    // One key and Escape make an attempt that is stopped; then a full text of "x" runs to the end,
    // which raises the single message.
    Escribir(*v.w, "x");
    Pulsar(*v.w, vk::Escape);
    Escribir(*v.w, QByteArray(TextoActual(*v.w).size(), 'x'));
    QTRY_COMPARE(c.mensajes.size(), 1);
    // Without the option, no file in the installation folder has "historial" in its name.
    QCOMPARE(QDir(Instalacion(v)).entryList(QDir::Files).filter(QStringLiteral("historial")), QStringList());
    QCOMPARE(EntradasFichero(*v.w), kMenuDeSiempre);
}

void PruebaProgreso::cadaIntentoContado()
{
    VentanaDePrueba v;
    // The option is saved before the window is created, so the window starts with it.
    GuardarAyudas(RutaOpciones(Instalacion(v)), {.historial = true});
    v.Crear();
    v.w->show();
    QStringList esperado = kMenuDeSiempre;
    esperado.insert(4, QStringLiteral("menuProgreso"));
    QCOMPARE(EntradasFichero(*v.w), esperado);
    QCOMPARE(v.w->findChild<QAction*>(QStringLiteral("menuProgreso"))->text(), QStringLiteral("&Mi progreso..."));

    const QString codigo = CodigoActual(*v.w);
    const QByteArray texto = TextoActual(*v.w);
    Contestador c;
    Orden(*v.w, "menuEmpezar");
    // Returns a character sure to differ from c, so a chosen position is typed wrong.
    auto otra = [](char c) { return c == 'p' ? 'q' : 'p'; };
    // The first attempt types three characters with the third wrong and is stopped by Escape.
    Escribir(*v.w, texto.left(2) + otra(texto[2])); // stopped by Escape
    Pulsar(*v.w, vk::Escape);
    // The second attempt types four correct characters. The first menuEmpezar below stops it, as
    // F6 would, and the second starts the full attempt.
    Escribir(*v.w, texto.left(4));             // stopped by F6
    Orden(*v.w, "menuEmpezar");
    QByteArray copia = texto;
    copia[1] = otra(texto[1]);
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, copia);                     // to the end, one wrong
    QTRY_COMPARE(c.mensajes.size(), 1);
    QVERIFY2(!c.mensajes.first().startsWith(QStringLiteral("ERROR")), qPrintable(c.mensajes.first()));

    Historial h(Historial::RutaEn(Instalacion(v)));
    const auto intentos = h.Intentos({});
    QCOMPARE(int(intentos.size()), 3);
    for (const IntentoRegistrado& i : intentos) {
        QCOMPARE(i.ejercicio, codigo);
        QCOMPARE(i.usuario, QString());
        // Each attempt was stamped at the moment it was recorded, within the last minute.
        QVERIFY(i.momento.secsTo(QDateTime::currentDateTime()) < 60);
    }
    QCOMPARE(intentos[0].caracteres, 3);
    QCOMPARE(intentos[0].errores, (std::vector<ErrorTecleado>{{2, Desde1252(texto.mid(2, 1)), QString(QLatin1Char(otra(texto[2])))}}));
    // The percentage is over what was typed: 2 right out of 3 gives 200/3 = 66 by integer
    // division.
    QCOMPARE(intentos[0].porcentaje, 66); // of what was typed
    QCOMPARE(intentos[1].caracteres, 4);
    QVERIFY(intentos[1].errores.empty());
    QCOMPARE(intentos[1].porcentaje, 100);
    QCOMPARE(intentos[2].caracteres, int(texto.size()));
    QVERIFY(!intentos[2].correcto);
    QCOMPARE(intentos[2].errores, (std::vector<ErrorTecleado>{{1, Desde1252(texto.mid(1, 1)), QString(QLatin1Char(otra(texto[1])))}}));
    // One wrong character in n gives (n−1)·100/n, truncated the same way.
    QCOMPARE(intentos[2].porcentaje, int((texto.size() - 1) * 100 / texto.size()));
    // The settings file counted the same three.
    const Posicion p = v.w->practica().Actual();
    // The settings file and the history agree: three attempts each.
    QCOMPARE(int(v.w->practica().Registro().Intentos(p.unidad, p.leccion, p.ejercicio)), 3);
    QCOMPARE(h.Resumen({}).intentos, 3);
}

void PruebaProgreso::casillaMuestraLaEntrada()
{
    VentanaDePrueba v;
    v.Crear();
    v.w->show();
    for (bool marcar : {true, false}) {
        // This handler runs on the settings dialog once it opens. The box shows the previous
        // choice, so it is unchecked in the first round and checked in the second.
        CuandoHaya<TfrmConfiguracion>([marcar](TfrmConfiguracion* d) {
            auto* casilla = d->findChild<QCheckBox*>(QStringLiteral("chkHistorial"));
            QCOMPARE(casilla->text(), QStringLiteral("Guardar el &historial de cada intento"));
            QCOMPARE(casilla->isChecked(), !marcar);
            // Whole inside its page, below the letter sizes.
            QVERIFY(casilla->parentWidget()->rect().contains(casilla->geometry()));
            // The box lies wholly inside its page and below the large-letter option.
            QVERIFY(casilla->geometry().top() >=
                    d->findChild<QWidget*>(QStringLiteral("radioLetraGrande"))->geometry().bottom());
            casilla->setChecked(marcar);
            d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        Orden(*v.w, "menuCfgPantalla");
        // The saved option is polled because the write may come after the click returns. The menu
        // entry follows the option at once.
        QTRY_COMPARE(LeerAyudas(RutaOpciones(Instalacion(v))).historial, marcar);
        QCOMPARE(EntradasFichero(*v.w).contains(QStringLiteral("menuProgreso")), marcar);
    }
    QCOMPARE(EntradasFichero(*v.w), kMenuDeSiempre);
    // Turning the option on and then off records nothing, so no history file exists.
    QVERIFY(!QFile::exists(Historial::RutaEn(Instalacion(v)))); // nothing recorded yet
}

// The history's name taken by a folder: no write can work. The practice
// goes on, the settings file is saved, and one message says why.
void PruebaProgreso::historialQueNoSeEscribe()
{
    VentanaDePrueba v;
    GuardarAyudas(RutaOpciones(Instalacion(v)), {.historial = true});
    // A folder created at the history's path makes every write to the history fail.
    QVERIFY(QDir().mkpath(Historial::RutaEn(Instalacion(v))));
    v.Crear();
    v.w->show();
    Contestador c;
    const Posicion p = v.w->practica().Actual();
    for (int n = 1; n <= 3; ++n) {
        Orden(*v.w, "menuEmpezar");
        Escribir(*v.w, "xy");
        Orden(*v.w, "menuEmpezar");
        // The settings file's count goes up with each attempt even though the history cannot be
        // written.
        QCOMPARE(int(v.w->practica().Registro().Intentos(p.unidad, p.leccion, p.ejercicio)), n);
    }
    QTRY_COMPARE(c.mensajes.size(), 1);
    SIN_DIALOGOS([] {});
    // The failure is reported once, not once per attempt.
    QCOMPARE(c.mensajes.size(), 1);
    const QString& m = c.mensajes.first();
    QVERIFY2(m.startsWith(QStringLiteral("ERROR: No se ha podido")), qPrintable(m));
    QVERIFY2(m.contains(Historial::RutaEn(Instalacion(v))), qPrintable(m));
    QVERIFY2(m.contains(QStringLiteral("La práctica sigue")), qPrintable(m));
    QCOMPARE(QFileInfo(v.RutaConfiguracion()).size(), 3948);
    // The settings file on disk holds the three attempts.
    VentanaDePrueba otra;
    QVERIFY(QFile::copy(v.RutaConfiguracion(), otra.RutaConfiguracion()));
    otra.Crear();
    QCOMPARE(int(otra.w->practica().Registro().Intentos(p.unidad, p.leccion, p.ejercicio)), 3);
}

// A damaged history is moved aside at the first attempt, the learner told
// where it went, and the attempt goes into a fresh one.
void PruebaProgreso::historialDanadoApartado()
{
    VentanaDePrueba v;
    GuardarAyudas(RutaOpciones(Instalacion(v)), {.historial = true});
    const QString ruta = Historial::RutaEn(Instalacion(v));
    const QByteArray basura = QByteArray("no es una base de datos ").repeated(100);
    // The junk is written before the window is created, so the first attempt is the first to meet
    // it.
    QVERIFY(EscribirFichero(ruta, basura));
    v.Crear();
    v.w->show();
    Contestador c;
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, "xy");
    Orden(*v.w, "menuEmpezar");
    QTRY_COMPARE(c.mensajes.size(), 1);
    const QStringList apartados = QDir(Instalacion(v)).entryList({QStringLiteral("historial.sqlite.*.bak")});
    QCOMPARE(apartados.size(), 1);
    const QString apartado = Instalacion(v) + apartados.first();
    QCOMPARE(LeerFichero(apartado), basura);
    // The message names both the history's path and where the damaged file went.
    QVERIFY2(c.mensajes.first().contains(ruta) && c.mensajes.first().contains(apartado), qPrintable(c.mensajes.first()));
    QCOMPARE(int(Historial(ruta).Intentos({}).size()), 1);
    SIN_DIALOGOS([&] {
                 Orden(*v.w, "menuEmpezar");
                 Escribir(*v.w, "xy");
                 Orden(*v.w, "menuEmpezar");
             });
    // Later attempts go into the new database without another message.
    QCOMPARE(c.mensajes.size(), 1); // said once
}

void PruebaProgreso::progresoSinHistorial()
{
    CrearVentanaProgreso crear = Modulo();
    QVERIFY(crear);
    QTemporaryDir dir;
    const QString ruta = Historial::RutaEn(dir.path() + QLatin1Char('/'));
    QString error;
    // crear takes a parent, the history path with the learner's name, and an error text. The
    // returned dialog is owned here.
    std::unique_ptr<QDialog> d(crear(nullptr, {ruta, QStringLiteral("Ana")}, &error));
    QVERIFY2(d, qPrintable(error));
    auto* resumen = d->findChild<QLabel*>(QStringLiteral("lblResumen"));
    QVERIFY(resumen->text().startsWith(QStringLiteral("Todavía no hay ningún intento guardado de Ana.")));
    // The summary label's accessible name repeats its text, so a screen reader reads the same
    // words.
    QCOMPARE(resumen->accessibleName(), resumen->text());
    // With no attempts there is no keyboard map.
    QVERIFY(!d->findChild<QWidget*>(QStringLiteral("mapaFallos")));
    QVERIFY(!QFile::exists(ruta)); // looking made nothing
    // A history with other learners' attempts only says the same.
    {
        Historial h(ruta);
        IntentoRegistrado i;
        i.usuario = QStringLiteral("Luis");
        i.momento = QDateTime::currentDateTime();
        i.ejercicio = QStringLiteral("1.1.1");
        h.Registrar(i);
    }
    d.reset(crear(nullptr, {ruta, QStringLiteral("Ana")}, &error));
    QVERIFY(d->findChild<QLabel*>(QStringLiteral("lblResumen"))->text().startsWith(QStringLiteral("Todavía no hay")));
    // A history that was healthy when found shows no notice.
    QVERIFY(!d->findChild<QLabel*>(QStringLiteral("lblAviso")));
    // A damaged one met here first is moved aside, and the window says where.
    d.reset();
    for (const char* resto : {"", "-wal", "-shm"})
        QFile::remove(ruta + QLatin1String(resto));
    QVERIFY(EscribirFichero(ruta, QByteArray("roto ").repeated(300)));
    d.reset(crear(nullptr, {ruta, QStringLiteral("Ana")}, &error));
    QVERIFY2(d, qPrintable(error));
    const QStringList apartados = QDir(dir.path()).entryList({QStringLiteral("historial.sqlite.*.bak")});
    QCOMPARE(apartados.size(), 1);
    auto* aviso = d->findChild<QLabel*>(QStringLiteral("lblAviso"));
    QVERIFY(aviso);
    // The notice gives the full path of the file kept aside.
    QVERIFY2(aviso->text().contains(dir.path() + QLatin1Char('/') + apartados.first()), qPrintable(aviso->text()));
    QVERIFY(d->findChild<QLabel*>(QStringLiteral("lblResumen"))->text().startsWith(QStringLiteral("Todavía no hay")));
}

void PruebaProgreso::progresoConHistorial()
{
    CrearVentanaProgreso crear = Modulo();
    QVERIFY(crear);
    // An exercise with few "ñ" and many "a", and a "q" never missed.
    Posicion elegido{};
    // The walk stops at the first exercise whose text has exactly one "ñ", at least ten "a" and at
    // least one "q".
    RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
        const std::string_view t = TextoEjercicio(p.unidad, p.leccion, p.ejercicio);
        if (std::count(t.begin(), t.end(), '\xF1') == 1 && std::count(t.begin(), t.end(), 'a') >= 10 &&
            t.find('q') != std::string_view::npos) {
            elegido = p;
            return false;
        }
        return true;
    });
    // elegido starts zeroed, so a unit above 0 means a match was found.
    QVERIFY(elegido.unidad > 0);
    const QString texto = Desde1252(TextoEjercicio(elegido.unidad, elegido.leccion, elegido.ejercicio));
    const QString codigo = QStringLiteral("%1.%2.%3").arg(elegido.unidad).arg(elegido.leccion).arg(elegido.ejercicio);
    // The first "ñ" and the first "a" in the converted text are the positions recorded as
    // mistakes.
    const int enye = int(texto.indexOf(QChar(0xF1))), a = int(texto.indexOf(QLatin1Char('a')));

    QTemporaryDir dir;
    const QString ruta = Historial::RutaEn(dir.path() + QLatin1Char('/'));
    {
        Historial h(ruta);
        const QDateTime inicio(QDate(2026, 3, 2), QTime(18, 0));
        for (int k = 0; k < 10; ++k) {
            IntentoRegistrado i;
            i.usuario = QStringLiteral("Íñigo");
            // k/2 gives two attempts a day over five days, and the extra k minutes keep every time
            // stamp distinct.
            i.momento = inicio.addDays(k / 2).addSecs(60 * k); // two a day, five days
            i.ejercicio = codigo;
            i.milisegundos = 60000;
            i.caracteres = int(texto.size());
            // The first day's speeds are 100 and 110, mean 105. The fifth day's are 180 and 190,
            // mean 185. Ten attempts of 60000 ms make 10 minutes, all in one week.
            i.velocidad = 100 + 10 * k;
            i.porcentaje = 90;
            // "ñ" is missed in the five even attempts, 5 of 10. "a" is missed once in every
            // attempt.
            if (k % 2 == 0) // "ñ" missed one time in two
                i.errores.push_back({enye, QStringLiteral("ñ"), QStringLiteral("n")});
            i.errores.push_back({a, QStringLiteral("a"), QStringLiteral("s")}); // one "a" of many, always
            h.Registrar(i);
        }
    }
    QString error;
    std::unique_ptr<QDialog> d(crear(nullptr, {ruta, QStringLiteral("Íñigo")}, &error));
    QVERIFY2(d, qPrintable(error));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lblResumen"))->text(),
             QStringLiteral("10 intentos de Íñigo en 5 días, 10 minutos de práctica."));

    // The charts' figures in words.
    QWidget* dias = nullptr;
    QWidget* semanas = nullptr;
    // The two charts are found by their accessible names, which carry their figures as words in
    // the descriptions checked below.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (w->accessibleName() == QStringLiteral("Velocidad y aciertos por día"))
            dias = w;
        if (w->accessibleName() == QStringLiteral("Tiempo practicado por semana"))
            semanas = w;
    }
    QVERIFY(dias && semanas);
    QVERIFY2(dias->accessibleDescription().startsWith(
                 QStringLiteral("2 de marzo de 2026: 105 pulsaciones por minuto, 90 % de aciertos, 2 intentos (%1)")
                     .arg(codigo)),
             qPrintable(dias->accessibleDescription()));
    QVERIFY(dias->accessibleDescription().contains(QStringLiteral("6 de marzo de 2026: 185 pulsaciones por minuto")));
    QCOMPARE(semanas->accessibleDescription(), QStringLiteral("semana del 2 de marzo de 2026: 10 minutos."));

    // The keyboard: "ñ" the strongest, "a" between, "q" and F1 neutral.
    QWidget* mapa = d->findChild<QWidget*>(QStringLiteral("mapaFallos"));
    QVERIFY(mapa);
    const QImage imagen = mapa->grab().toImage();
    const QColor enyeColor = ColorTecla(imagen, mapa, "btnEnye");
    // "ñ", missed most often at 50 %, gets full red. "q" is never missed, and F1 is not in the
    // text, so both stay neutral.
    QCOMPARE(enyeColor, QColor(200, 0, 0));
    QCOMPARE(ColorTecla(imagen, mapa, "btnQ"), QColor(245, 245, 245));
    QCOMPARE(ColorTecla(imagen, mapa, "btnF1"), QColor(245, 245, 245));
    const QColor aColor = ColorTecla(imagen, mapa, "btnA");
    // The rate for "a" is at most 10 %, so its shade lies between the extremes, with green equal
    // to blue.
    QVERIFY2(aColor.red() >= 200 && aColor.green() > 0 && aColor.green() < 240 && aColor.blue() == aColor.green(),
             qPrintable(aColor.name()));
    // Each attempt covers the whole text, so "a" was typed its count in the text times ten
    // attempts.
    const int veces = int(texto.count(QLatin1Char('a'))) * 10;
    QVERIFY2(mapa->accessibleDescription().startsWith(
                 QStringLiteral("Los caracteres que más falla: «ñ», 5 de 10 veces (50 %); «a», 10 de %1 veces").arg(veces)),
             qPrintable(mapa->accessibleDescription()));
}

// The entry opens the window from the module beside the program.
void PruebaProgreso::progresoDesdeElMenu()
{
    VentanaDePrueba v;
    GuardarAyudas(RutaOpciones(Instalacion(v)), {.historial = true});
    // A link to the built module, placed in the program's folder under the expected name, is where
    // the program looks for it.
    QVERIFY(QFile::link(pruebas::RutaModuloProgreso(),
                        v.programa.path() + QLatin1Char('/') + QLatin1String(kModuloProgreso)));
    v.Crear();
    v.w->show();
    QString titulo, resumen;
    // The step runs on the window once it opens: it reads the title and the summary, then accepts
    // the dialog to close it.
    Contestador c({[&](QWidget* d) {
        titulo = d->windowTitle();
        resumen = d->findChild<QLabel*>(QStringLiteral("lblResumen"))->text();
        qobject_cast<QDialog*>(d)->accept();
    }});
    Orden(*v.w, "menuProgreso");
    QTRY_COMPARE(c.ventanas, QStringList(QStringLiteral("frmProgreso")));
    QCOMPARE(titulo, QStringLiteral("Mi progreso"));
    // The default user has no name, so the sentence has no name in it.
    QVERIFY2(resumen.startsWith(QStringLiteral("Todavía no hay ningún intento guardado.")), qPrintable(resumen));
    QCOMPARE(c.mensajes, QStringList());
    // After an attempt, the same window shows it.
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, "xy");
    Orden(*v.w, "menuEmpezar");
    // Each opening of the window needs its own step, so one is added before every menuProgreso.
    c.pasos << [&](QWidget* d) {
        resumen = d->findChild<QLabel*>(QStringLiteral("lblResumen"))->text();
        qobject_cast<QDialog*>(d)->accept();
    };
    Orden(*v.w, "menuProgreso");
    QTRY_COMPARE(c.ventanas.size(), 2);
    QVERIFY2(resumen.startsWith(QStringLiteral("1 intento en 1 día")), qPrintable(resumen));
    // The window's own connection to the history outlives the module's.
    Orden(*v.w, "menuEmpezar");
    Escribir(*v.w, "xy");
    Orden(*v.w, "menuEmpezar");
    // The attempt made after the window closed is still recorded without an error message.
    QCOMPARE(c.mensajes, QStringList());
    c.pasos << [&](QWidget* d) {
        resumen = d->findChild<QLabel*>(QStringLiteral("lblResumen"))->text();
        qobject_cast<QDialog*>(d)->accept();
    };
    Orden(*v.w, "menuProgreso");
    QTRY_COMPARE(c.ventanas.size(), 3);
    QVERIFY2(resumen.startsWith(QStringLiteral("2 intentos en 1 día")), qPrintable(resumen));
}

// A full QApplication is needed, since these tests create windows and grab pixels.
QTEST_MAIN(PruebaProgreso)
#include "tst_progreso.moc"
