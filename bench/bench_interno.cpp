// In-process benchmarks of the real main window and its parts: a key
// press with its panel repainted (click off and on), typing the longest
// exercise, a full catalogue scan, opening the lesson dialog, loading and
// saving the settings file, and the key click. Prints one line per figure.
#include "EjercicioMasLargo.h"
#include "Medidas.h"

#include "app/EtiquetaTexto.h"
#include "app/TablaTeclas.h"
#include "app/TfrmTeclavia.h"
#include "common/PanelBiselado.h"
#include "lessons/Catalogo.h"
#include "lessons/TfrmLecciones.h"
#include "prefs/SonidoEscritorio.h"
#include "common/GrupoRadio.h"
#include "reports/TfrmEligeUnidad.h"
#include "reports/TfrmGrafico.h"

#include <QPushButton>
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

using namespace teclavia;

namespace {

void Informe(const char* que, const std::vector<double>& us)
{
    std::printf("%-52s median %8.3f us   p99 %8.3f us   (n=%zu)\n", que, Percentil(us, 50), Percentil(us, 99),
                us.size());
}

// A letter pressed and released with its panel repainted each time, back
// to back, 10,000 times.
void TeclaSeguida(TfrmTeclavia& w)
{
    w.Datos.SonidoTecla = 0;
    w.EmpezarTerminar();
    PanelBiselado* panel = w.Tecla("btnK");
    std::vector<double> us;
    for (int i = 0; i < 10000; ++i) {
        if (w.CaracteresEscritos > 100) {
            std::uint16_t esc = vk::Escape;
            w.TeclaPulsada(esc, 0);
        }
        std::uint16_t k = 'K';
        const std::int64_t t0 = AhoraNs();
        w.TeclaPulsada(k, 0);
        panel->repaint();
        us.push_back(double(AhoraNs() - t0) / 1000.0);
        w.TeclaSoltada(k, 0);
        panel->repaint();
    }
    w.EmpezarTerminar();
    Informe("key press, panel repainted, back to back", us);
}

// The same at 100 keys a second for 60 s (faster than any typist, so the sound server
// keeps up as it would while a learner types), the click switched on and off
// on alternate keys so both run under the same conditions.
void Tecla(TfrmTeclavia& w)
{
    w.EmpezarTerminar(); // the click sounds only during a run
    PanelBiselado* panel = w.Tecla("btnK");
    std::vector<double> sin, con;
    std::int64_t siguiente = AhoraNs();
    for (int i = 0; i < 6000; ++i) {
        siguiente += 10000000;
        while (AhoraNs() < siguiente)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        if (w.CaracteresEscritos > 100) { // stay inside the exercise
            std::uint16_t esc = vk::Escape;
            w.TeclaPulsada(esc, 0);
        }
        const bool clic = i % 2;
        w.Datos.SonidoTecla = clic;
        std::uint16_t k = 'K';
        const std::int64_t t0 = AhoraNs();
        w.TeclaPulsada(k, 0);
        panel->repaint();
        (clic ? con : sin).push_back(double(AhoraNs() - t0) / 1000.0);
        w.TeclaSoltada(k, 0);
        panel->repaint();
    }
    w.EmpezarTerminar();
    Informe("key press, panel repainted, click off", sin);
    Informe("key press, panel repainted, click on", con);
}

// Every key of the longest exercise at each letter size, the typed label
// painted after each key (as the run does). At the larger sizes the text
// does not fit its label, so the lines around the typing move along.
void Escritura(TfrmTeclavia& w, int tamano)
{
    const Posicion larga = EjercicioMasLargo();
    w.UnidadActual = larga.unidad;
    w.LeccionActual = larga.leccion;
    w.EjercicioActual = larga.ejercicio;
    w.MostrarEjercicio();
    w.Datos.TamanoLetra = std::uint16_t(tamano);
    const std::string_view texto = TextoEjercicio(larga.unidad, larga.leccion, larga.ejercicio);
    std::vector<double> us;
    for (int ronda = 0; ronda < 5; ++ronda) {
        w.EmpezarTerminar();
        for (std::size_t i = 0; i + 1 < texto.size(); ++i) { // all but the last: no verdict box
            const std::int64_t t0 = AhoraNs();
            w.PasoEjercicio(QByteArray(1, texto[i]), 'A', 0);
            us.push_back(double(AhoraNs() - t0) / 1000.0);
        }
        w.EmpezarTerminar();
    }
    const std::size_t n = texto.size() - 1;
    std::printf("longest exercise: %zu characters (%u.%u.%u), letter size %d px, %d lines of which %d shown\n",
                texto.size(), larga.unidad, larga.leccion, larga.ejercicio, w.lblTextoEscrito->font().pixelSize(),
                w.lblTextoOrigen->numeroLineas(), qMin(w.lblTextoOrigen->numeroLineas(), w.lblTextoOrigen->lineasVisibles()));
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
            w.AbrirLeccion();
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
        w.menuEstadisticasClick();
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
        w.menuGraficoClick();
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
        const bool valido = VerificarFichero(ruta);
        LeerConfiguracion(ruta, d);
        cargar.push_back(double(AhoraNs() - t0) / 1000.0);
        if (!valido)
            std::printf("unexpected: file does not verify\n");
    }
    Informe("settings file save (sealed, fsync, rename)", guardar);
    Informe("settings file load (verify, read)", cargar);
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
    QTemporaryDir instalacion, programa;
    const auto sonido = CrearSalidaSonidoEscritorio();
    TfrmTeclavia w(Servicios{.sonido = *sonido}, {instalacion.path() + "/", programa.path() + "/", "teclavia"});
    w.show();
    // Measure painting for real: wait until the window is on screen.
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    TeclaSeguida(w);
    Tecla(w);
    for (int tamano = 0; tamano <= 2; ++tamano)
        Escritura(w, tamano);
    Catalogo();
    DialogoLecciones(w);
    Estadisticas(w);
    GraficoDeUnidad(w);
    Configuracion();
    Pitidos();
    return 0;
}
