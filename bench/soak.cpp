// Soak: a long stream of random key events (letters, dead keys, AltGr,
// Backspace, Enter, Escape, F6) through the real main window, with whole
// correct copies now and then so the run walks across many exercises.
// Invariants are checked along the way; the event rate and the memory at
// the start and the end are printed. Exit code 1 on a broken invariant.
//   soak [EVENTS]   (default 1,000,000)
#include "Hijo.h"
#include "Manejo.h"
#include "ayuda/TeclasPara.h"

#include "app/EtiquetaTexto.h"
#include "app/TfrmTeclavia.h"
#include "lessons/Catalogo.h"
#include "prefs/SonidoEscritorio.h"

#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>

using namespace teclavia;

namespace {

int mensajes = 0;
void ContarMensaje(const QString&)
{
    ++mensajes;
}

// Physical keys by evdev code: letters, digits and the Spanish symbol keys.
constexpr int kTeclas[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35, 36, 37,
                           38, 44, 45, 46, 47, 48, 49, 50, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                           12, 13, 27, 39, 43, 51, 52, 53, 86, 41, 57, 57, 57};
constexpr int kTeclaGrave = 26, kTeclaAguda = 40, kTeclaMayus = 42, kRetroceso = 14, kIntro = 28,
              kEscape = 1, kAltDerecho = 100;

void Fisica(QWidget* w, QEvent::Type t, int evdev, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(t, Qt::Key_unknown, m, quint32(evdev + 8), 0, 0);
    QApplication::sendEvent(w, &e);
}

void Tecla(QWidget* w, int evdev, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    Fisica(w, QEvent::KeyPress, evdev, m);
    Fisica(w, QEvent::KeyRelease, evdev, m);
}

[[noreturn]] void Roto(const char* que, long evento)
{
    std::fprintf(stderr, "soak: invariant broken after event %ld: %s\n", evento, que);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const long total = argc > 1 ? std::atol(argv[1]) : 1000000;
    QTemporaryDir instalacion, programa;
    const auto sonido = CrearSalidaSonidoEscritorio();
    TfrmTeclavia w(Servicios{.sonido = *sonido, .mensajes = &ContarMensaje},
                   {instalacion.path() + "/", programa.path() + "/", "teclavia"});
    w.show();
    QApplication::processEvents();
    auto* azar = QRandomGenerator::global();

    quint64 sumaIntentos = 0;
    auto SumaIntentos = [&] {
        quint64 s = 0;
        for (int u = 1; u <= kUnidades; ++u)
            for (int l = 1; l <= kLecciones; ++l)
                for (int e = 1; e <= kEjercicios; ++e)
                    s += w.practica().Registro().Intentos(u, l, e);
        return s;
    };

    const long rssInicio = MemoriaResidenteKb();
    long rssTrasCalentar = 0;
    int completados = 0;
    const std::int64_t t0 = AhoraNs();
    for (long n = 0; n < total; ++n) {
        const int r = int(azar->bounded(1000));
        const bool antesEnCurso = w.practica().EjercicioEnCurso();
        const std::uint16_t antesEscritos = w.practica().CaracteresEscritos();
        const int antesMensajes = mensajes;
        bool puedeContar = false; // may this event count an attempt?
        quint64 maximo = 1;       // and by how much at most
        if (r < 2) { // F6 (the menu command, as the shortcut would run it)
            Orden(w, "menuEmpezar");
            puedeContar = antesEnCurso && antesEscritos > 0;
        } else if (r < 4 && w.practica().EjercicioEnCurso()) { // a whole correct copy from here
            Tecla(&w, kRetroceso); // drops a dead key left waiting
            Tecla(&w, kEscape);
            const auto t = w.practica().TextoActual();
            const int antes = mensajes;
            for (const pruebas::PulsacionTecla& p : pruebas::TeclasPara(QByteArray(t.data(), qsizetype(t.size())))) {
                EnviarTecla(&w, p.codigo, true, p.modificadores);
                EnviarTecla(&w, p.codigo, false, p.modificadores);
            }
            if (mensajes == antes || w.practica().EjercicioEnCurso())
                Roto("a correct copy did not end the exercise", n);
            ++completados;
            puedeContar = true;
            maximo = 2; // the Escape before it may count one too
            n += long(t.size());
        } else if (r < 40) {
            Tecla(&w, r < 20 ? kTeclaAguda : kTeclaGrave, r % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (r < 60) { // AltGr held with a key
            Fisica(&w, QEvent::KeyPress, kAltDerecho);
            Tecla(&w, kTeclas[azar->bounded(int(std::size(kTeclas)))]);
            Fisica(&w, QEvent::KeyRelease, kAltDerecho);
            puedeContar = true; // an AltGr character may end the exercise
        } else if (r < 110) {
            Tecla(&w, kRetroceso);
        } else if (r < 130) {
            Tecla(&w, kIntro);
            puedeContar = true;
        } else if (r < 140) {
            Tecla(&w, kEscape);
            puedeContar = antesEnCurso && antesEscritos > 0;
        } else {
            const bool mayus = azar->bounded(5) == 0;
            if (mayus)
                Fisica(&w, QEvent::KeyPress, kTeclaMayus, Qt::ShiftModifier);
            Tecla(&w, kTeclas[azar->bounded(int(std::size(kTeclas)))], mayus ? Qt::ShiftModifier : Qt::NoModifier);
            if (mayus)
                Fisica(&w, QEvent::KeyRelease, kTeclaMayus);
            puedeContar = true; // the key may end the exercise
        }

        // Invariants.
        if (w.practica().EjercicioEnCurso() &&
            w.practica().CaracteresEscritos() != Control<EtiquetaTexto>(w, "lblTextoEscrito")->texto().size())
            Roto("typed length differs from CaracteresEscritos", n);
        if (!w.practica().EjercicioEnCurso() && w.practica().CaracteresEscritos() != 0)
            Roto("characters counted outside a run", n);
        const quint64 suma = SumaIntentos();
        if (suma < sumaIntentos)
            Roto("attempts went down", n);
        if (suma > sumaIntentos + maximo || (suma > sumaIntentos && !puedeContar))
            Roto("attempts grew outside the rules", n);
        if (mensajes > antesMensajes && suma == sumaIntentos)
            Roto("a verdict without an attempt", n);
        sumaIntentos = suma;

        if (n % 4096 == 0)
            QApplication::processEvents(); // paint now and then, as the desktop would
        if (rssTrasCalentar == 0 && completados >= 20)
            rssTrasCalentar = MemoriaResidenteKb();
    }
    const double segundos = double(AhoraNs() - t0) / 1e9;
    const long rssFin = MemoriaResidenteKb();
    std::printf("soak: %ld key events in %.1f s: %.0f events/s\n", total, segundos, double(total) / segundos);
    std::printf("soak: %d exercises completed, %d verdicts, position now %u.%u.%u\n", completados, mensajes,
                w.practica().UnidadActual(), w.practica().LeccionActual(), w.practica().EjercicioActual());
    std::printf("soak: resident memory %ld kB at start, %ld kB after 20 exercises, %ld kB at the end\n", rssInicio,
                rssTrasCalentar, rssFin);
#if defined(__SANITIZE_ADDRESS__)
    const bool medirMemoria = false; // the sanitizer's quarantine holds freed memory on purpose
#else
    const bool medirMemoria = true;
#endif
    if (medirMemoria && rssTrasCalentar > 0 && rssFin - rssTrasCalentar > 4096) {
        std::fprintf(stderr, "soak: memory grew by %ld kB after the first exercises\n", rssFin - rssTrasCalentar);
        return 1;
    }
    return 0;
}
