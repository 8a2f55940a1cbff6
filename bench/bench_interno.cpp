// In-process benchmarks of the real main window and its parts: a key
// press with its panel repainted (click off and on), typing the longest
// exercise, a full catalogue scan, opening the lesson dialog, loading and
// saving the settings file, the last key of an exercise to its verdict, and
// the key click; with the history kept, the same last key, and "Mi
// progreso" opened over 10,000 recorded attempts. Prints one line per figure.
#include "EjercicioMasLargo.h"
#include "Manejo.h"
#include "Medidas.h"
#include "ayuda/TeclasPara.h"

#include "app/Ayudas.h"
#include "app/EtiquetaTexto.h"
#include "app/TablaTeclas.h"
#include "app/TfrmTeclavia.h"
#include "common/PanelBiselado.h"
#include "lessons/Catalogo.h"
#include "lessons/TfrmLecciones.h"
#include "prefs/SonidoEscritorio.h"
#include "common/GrupoRadio.h"
#include "historial/Historial.h"
#include "historial/Progreso.h"
#include "reports/TfrmEligeUnidad.h"
#include "reports/TfrmGrafico.h"

#include <QPushButton>
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cctype>
#include <cstdio>
#include <memory>

using namespace teclavia;

namespace {

void Informe(const char* que, const std::vector<double>& us)
{
    std::printf("%-52s median %8.3f us   p99 %8.3f us   (n=%zu)\n", que, Percentil(us, 50), Percentil(us, 99),
                us.size());
}

// A window over a stored record of its own, shown on screen.
struct Ventana {
    QTemporaryDir instalacion, programa;
    std::unique_ptr<SalidaSonido> sonido = CrearSalidaSonidoEscritorio();
    std::unique_ptr<TfrmTeclavia> w;
    explicit Ventana(const DatosConfiguracion& d, const Ayudas& ayudas = {})
    {
        EscribirConfiguracion(instalacion.filePath(QStringLiteral("teclavia.cfg")), d);
        if (ayudas != Ayudas{})
            GuardarAyudas(RutaOpciones(instalacion.path() + "/"), ayudas);
        w = std::make_unique<TfrmTeclavia>(Servicios{.sonido = *sonido},
                                           RutasPrograma{instalacion.path() + "/", programa.path() + "/", "teclavia"});
        w->show();
        // Measure painting for real: wait until the window is on screen.
        while (!w->windowHandle() || !w->windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
};

DatosConfiguracion PorDefecto()
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    return d;
}

// A letter pressed and released with its panel repainted each time, back
// to back, 10,000 times. The click is off by default.
void TeclaSeguida(TfrmTeclavia& w)
{
    Orden(w, "menuEmpezar");
    PanelBiselado* panel = Control<PanelBiselado>(w, "btnK");
    std::vector<double> us;
    for (int i = 0; i < 10000; ++i) {
        if (w.practica().CaracteresEscritos() > 100) {
            EnviarTecla(&w, vk::Escape, true);
            EnviarTecla(&w, vk::Escape, false);
        }
        const std::int64_t t0 = AhoraNs();
        EnviarTecla(&w, 'K', true);
        panel->repaint();
        us.push_back(double(AhoraNs() - t0) / 1000.0);
        EnviarTecla(&w, 'K', false);
        panel->repaint();
    }
    Orden(w, "menuEmpezar");
    Informe("key press, panel repainted, back to back", us);
}

// The same at 100 keys a second for 60 s (faster than any typist, so the sound server
// keeps up as it would while a learner types), the click switched on and off
// on alternate keys so both run under the same conditions: two windows, the
// learner's record of one with the click off, of the other with it on.
void Tecla(TfrmTeclavia& sinClic)
{
    DatosConfiguracion d = PorDefecto();
    d.SonidoTecla = 1;
    Ventana otra(d);
    TfrmTeclavia& conClic = *otra.w;
    for (TfrmTeclavia* w : {&sinClic, &conClic})
        Orden(*w, "menuEmpezar"); // the click sounds only during a run
    std::vector<double> sin, con;
    std::int64_t siguiente = AhoraNs();
    for (int i = 0; i < 6000; ++i) {
        siguiente += 10000000;
        while (AhoraNs() < siguiente)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        const bool clic = i % 2;
        TfrmTeclavia& w = clic ? conClic : sinClic;
        PanelBiselado* panel = Control<PanelBiselado>(w, "btnK");
        if (w.practica().CaracteresEscritos() > 100) { // stay inside the exercise
            EnviarTecla(&w, vk::Escape, true);
            EnviarTecla(&w, vk::Escape, false);
        }
        const std::int64_t t0 = AhoraNs();
        EnviarTecla(&w, 'K', true);
        panel->repaint();
        (clic ? con : sin).push_back(double(AhoraNs() - t0) / 1000.0);
        EnviarTecla(&w, 'K', false);
        panel->repaint();
    }
    for (TfrmTeclavia* w : {&sinClic, &conClic})
        Orden(*w, "menuEmpezar");
    Informe("key press, panel repainted, click off", sin);
    Informe("key press, panel repainted, click on", con);
}

// Every character of the longest exercise at each letter size, typed by
// its keys (a dead key first where it takes one), the typed label painted
// after each (as the run does). At the larger sizes the text does not fit
// its label, so the lines around the typing move along.
void Escritura(int tamano, bool conAyudas = false)
{
    const Posicion larga = EjercicioMasLargo();
    DatosConfiguracion d = PorDefecto();
    d.TamanoLetra = std::uint16_t(tamano);
    // Every aid that works at each key: the next key marked, the position
    // marked, the wrong characters marked as they are typed.
    const Ayudas ayudas{.teclaSiguiente = true, .posicion = true, .errores = true, .erroresAlEscribir = true,
                        .velocidad = true};
    Ventana ventana(d, conAyudas ? ayudas : Ayudas{});
    TfrmTeclavia& w = *ventana.w;
    IrA(w, larga);
    const std::string_view texto = TextoEjercicio(larga.unidad, larga.leccion, larga.ejercicio);
    std::vector<double> us;
    for (int ronda = 0; ronda < 5; ++ronda) {
        Orden(w, "menuEmpezar");
        for (std::size_t i = 0; i + 1 < texto.size(); ++i) { // all but the last: no verdict box
            const auto teclas = pruebas::TeclasPara(QByteArray(1, texto[i]));
            const std::int64_t t0 = AhoraNs();
            for (const pruebas::PulsacionTecla& t : teclas)
                EnviarTecla(&w, t.codigo, true, t.modificadores);
            us.push_back(double(AhoraNs() - t0) / 1000.0);
            for (const pruebas::PulsacionTecla& t : teclas)
                EnviarTecla(&w, t.codigo, false, t.modificadores);
        }
        Orden(w, "menuEmpezar");
    }
    const std::size_t n = texto.size() - 1;
    std::printf("longest exercise: %zu characters (%u.%u.%u), aids %s, letter size %d px, %d lines of which %d shown\n",
                texto.size(), larga.unidad, larga.leccion, larga.ejercicio, conAyudas ? "on" : "off", Control<EtiquetaTexto>(w, "lblTextoEscrito")->font().pixelSize(),
                Control<EtiquetaTexto>(w, "lblTextoOrigen")->numeroLineas(), qMin(Control<EtiquetaTexto>(w, "lblTextoOrigen")->numeroLineas(), Control<EtiquetaTexto>(w, "lblTextoOrigen")->lineasVisibles()));
    Informe("typing the longest exercise, per key", us);
    std::vector<double> primeros, ultimos;
    for (int ronda = 0; ronda < 5; ++ronda)
        for (std::size_t i = 0; i < 100; ++i) {
            primeros.push_back(us[ronda * n + i]);
            ultimos.push_back(us[ronda * n + n - 100 + i]);
        }
    std::printf("%-52s first 100 keys %.3f us, last 100 keys %.3f us, ratio %.2f\n", "per-key cost, start vs end (median)",
                Percentil(primeros, 50), Percentil(ultimos, 50), Percentil(ultimos, 50) / Percentil(primeros, 50));
}

void Catalogo()
{
    std::vector<double> us;
    std::size_t bytes = 0;
    for (int r = 0; r < 2000; ++r) {
        const std::int64_t t0 = AhoraNs();
        std::size_t n = 0;
        RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
            n += TextoEjercicio(p.unidad, p.leccion, p.ejercicio).size() +
                 TituloEjercicio(p.unidad, p.leccion, p.ejercicio).size();
            return true;
        });
        us.push_back(double(AhoraNs() - t0) / 1000.0);
        bytes = n;
    }
    std::size_t titulos = 0;
    for (const auto& t : TitulosLecciones)
        titulos += t.size();
    std::printf("catalogue text and titles: %zu bytes (+%zu bytes of lesson titles)\n", bytes, titulos);
    Informe("full catalogue scan (511 lookups of title and text)", us);
}

void DialogoLecciones(TfrmTeclavia& w)
{
    std::vector<double> ms;
    for (int r = 0; r < 20; ++r) {
        std::int64_t t0 = 0;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                // Shown: the dialog is the active modal widget and has painted.
                if (auto* d = qobject_cast<TfrmLecciones*>(QApplication::activeModalWidget())) {
                    d->repaint();
                    ms.push_back(double(AhoraNs() - t0) / 1e6);
                    d->reject();
                }
            });
            t0 = AhoraNs();
            Orden(w, "menuAbrir");
        });
        QApplication::processEvents();
        QApplication::processEvents();
    }
    std::printf("%-52s median %8.3f ms   max %8.3f ms   (n=%zu)\n", "opening the lesson dialog (511 entries) until shown",
                Percentil(ms, 50), Percentil(ms, 100), ms.size());
}

// F8: from the command to the listing file closed (the notice included).
void Estadisticas(TfrmTeclavia& w)
{
    std::vector<double> ms;
    for (int r = 0; r < 20; ++r) {
        const std::int64_t t0 = AhoraNs();
        Orden(w, "menuEstadisticas");
        ms.push_back(double(AhoraNs() - t0) / 1e6);
    }
    std::printf("%-52s median %8.3f ms   max %8.3f ms   (n=%zu)\n", "F8: statistics listing, command to file closed",
                Percentil(ms, 50), Percentil(ms, 100), ms.size());
}

// F7: from choosing unit 1 in the chooser to the graph window shown.
void GraficoDeUnidad(TfrmTeclavia& w)
{
    std::vector<double> ms;
    for (int r = 0; r < 10; ++r) {
        std::int64_t t0 = 0;
        QTimer eligiendo;
        QObject::connect(&eligiendo, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* e = qobject_cast<TfrmEligeUnidad*>(m)) {
                e->findChild<GrupoRadio*>(QStringLiteral("radioUnidades"))->setIndice(0);
                t0 = AhoraNs();
                e->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            } else if (auto* g = qobject_cast<TfrmGrafico*>(m)) {
                g->repaint();
                ms.push_back(double(AhoraNs() - t0) / 1e6);
                g->reject();
            }
        });
        eligiendo.start(0);
        Orden(w, "menuGrafico");
    }
    std::printf("%-52s median %8.3f ms   max %8.3f ms   (n=%zu)\n", "F7: graph of unit 1, unit chosen to window shown",
                Percentil(ms, 50), Percentil(ms, 100), ms.size());
}

void Configuracion()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    std::vector<double> guardar, cargar;
    for (int r = 0; r < 200; ++r) {
        std::int64_t t0 = AhoraNs();
        EscribirConfiguracion(ruta, d);
        guardar.push_back(double(AhoraNs() - t0) / 1000.0);
        t0 = AhoraNs();
        const LecturaConfiguracion leida = LeerConfiguracionGuardada(ruta);
        cargar.push_back(double(AhoraNs() - t0) / 1000.0);
        if (!leida.sellado)
            std::printf("unexpected: file does not verify\n");
    }
    Informe("settings file save (sealed, fsync, rename)", guardar);
    Informe("settings file load (verify, read)", cargar);
}

// The last key of an exercise: the attempt is judged, saved to disk (sealed,
// synced, renamed) and its verdict shown. A wrong last letter keeps the
// same exercise for every round.
void UltimaTecla(bool historial)
{
    QTemporaryDir instalacion, programa;
    if (historial)
        GuardarAyudas(RutaOpciones(instalacion.path() + "/"), {.historial = true});
    const auto sonido = CrearSalidaSonidoEscritorio();
    std::int64_t veredicto = 0;
    TfrmTeclavia w(Servicios{.sonido = *sonido, .mensajes = [&](const QString&) { veredicto = AhoraNs(); }},
                   RutasPrograma{instalacion.path() + "/", programa.path() + "/", "teclavia"});
    w.show();
    const std::string_view texto = w.practica().TextoActual();
    auto codigo = [](char c) { return c == ' ' ? std::uint16_t(vk::Space) : std::uint16_t(std::toupper(c)); };
    std::vector<double> us;
    for (int r = 0; r < 200; ++r) {
        Orden(w, "menuEmpezar");
        for (std::size_t i = 0; i + 1 < texto.size(); ++i) {
            EnviarTecla(&w, codigo(texto[i]), true);
            EnviarTecla(&w, codigo(texto[i]), false);
        }
        const std::uint16_t mal = texto.back() == 'q' ? 'W' : 'Q';
        veredicto = 0;
        const std::int64_t t0 = AhoraNs();
        EnviarTecla(&w, mal, true);
        if (veredicto == 0)
            std::printf("unexpected: no verdict\n");
        us.push_back(double(veredicto - t0) / 1000.0);
        EnviarTecla(&w, mal, false);
    }
    Informe(historial ? "the same, the attempt also into the history" : "last key to verdict, attempt saved to disk first",
            us);
    if (historial && Historial(Historial::RutaEn(instalacion.path() + "/")).Resumen({}).intentos != 200)
        std::printf("unexpected: the history does not hold the 200 attempts\n");
}

// "Mi progreso" over 10,000 attempts of one learner across a year, two
// mistakes each: from the call into the module to the window on screen.
// The first opening loads the module and Qt Charts.
void Progreso()
{
    QTemporaryDir dir;
    const QString ruta = Historial::RutaEn(dir.path() + "/");
    {
        Historial h(ruta);
        h.Abrir(); // the schema; the attempts go in below in one transaction
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generar"));
        db.setDatabaseName(ruta);
        db.open();
        db.transaction();
        QSqlQuery q(db), e(db);
        q.prepare(QStringLiteral("INSERT INTO intentos (usuario, momento, ejercicio, milisegundos, caracteres, correcto,"
                                 " porcentaje, velocidad) VALUES ('ana', ?, ?, ?, ?, ?, ?, ?)"));
        e.prepare(QStringLiteral("INSERT INTO errores (intento, posicion, esperado, escrito) VALUES (?, ?, ?, ?)"));
        const qint64 inicio = QDateTime(QDate(2026, 1, 1), QTime(9, 0)).toMSecsSinceEpoch();
        int n = 0;
        RecorrerEjercicios(kUnidades, kLecciones, [&](const Posicion& p) {
            const std::string_view t = TextoEjercicio(p.unidad, p.leccion, p.ejercicio);
            for (int k = 0; k < 20 && n < 10000; ++k, ++n) {
                q.addBindValue(inicio + qint64(n) * 3150000); // about 27 a day for a year
                q.addBindValue(QStringLiteral("%1.%2.%3").arg(p.unidad).arg(p.leccion).arg(p.ejercicio));
                q.addBindValue(60000 + 37 * n % 20000);
                q.addBindValue(int(t.size()));
                q.addBindValue(0);
                q.addBindValue(90 + n % 10);
                q.addBindValue(100.0 + n % 150);
                q.exec();
                const qint64 id = q.lastInsertId().toLongLong();
                for (int m = 0; m < 2; ++m) {
                    const int pos = int((n * 7 + m * 13) % t.size());
                    e.addBindValue(id);
                    e.addBindValue(pos);
                    e.addBindValue(QString(QChar::fromLatin1(t[std::size_t(pos)])));
                    e.addBindValue(QStringLiteral("x"));
                    e.exec();
                }
            }
            return n < 10000;
        });
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generar"));
    if (Historial(ruta).Resumen(QStringLiteral("ana")).intentos != 10000)
        std::printf("unexpected: the generated history does not hold 10,000 attempts\n");

    QLibrary modulo(QStringLiteral(TECLAVIA_MODULO_PROGRESO));
    std::vector<double> primera, siguientes;
    for (int r = 0; r < 11; ++r) {
        const std::int64_t t0 = AhoraNs();
        if (!modulo.isLoaded() && !modulo.load()) {
            std::printf("unexpected: %s\n", qPrintable(modulo.errorString()));
            return;
        }
        auto crear = reinterpret_cast<CrearVentanaProgreso>(modulo.resolve(kFuncionProgreso));
        QString error;
        std::unique_ptr<QDialog> d(crear(nullptr, {ruta, QStringLiteral("ana")}, &error));
        d->show();
        while (!d->windowHandle() || !d->windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents(); // its first paint
        (r == 0 ? primera : siguientes).push_back(double(AhoraNs() - t0) / 1000.0);
    }
    Informe("Mi progreso, 10,000 attempts: first opening", primera);
    Informe("Mi progreso, 10,000 attempts: later openings", siguientes);
}

// The key click must never hold up typing: each call only hands the
// request to the sound thread.
void Pitidos()
{
    const auto sonido = CrearSalidaSonidoEscritorio();
    std::vector<double> us;
    for (int i = 0; i < 200; ++i) {
        const std::int64_t t0 = AhoraNs();
        sonido->Pitido();
        us.push_back(double(AhoraNs() - t0) / 1000.0);
    }
    Informe("key click through the desktop sound server, per call", us);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "historial") { // the history's figures alone
        UltimaTecla(false);
        UltimaTecla(true);
        Progreso();
        return 0;
    }
    Ventana ventana(PorDefecto());
    TfrmTeclavia& w = *ventana.w;
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    TeclaSeguida(w);
    Tecla(w);
    for (int tamano = 0; tamano <= 2; ++tamano)
        Escritura(tamano);
    for (int tamano : {0, 2})
        Escritura(tamano, true);
    Catalogo();
    DialogoLecciones(w);
    Estadisticas(w);
    GraficoDeUnidad(w);
    Configuracion();
    UltimaTecla(false);
    UltimaTecla(true);
    Pitidos();
    Progreso();
    return 0;
}
