// Measures a child program on the X server.
//   bench_x arranque N PROGRAM [ARGS...]
//     N runs: time from before the child is started to its first flushed
//     paint, and its resident memory then.
//   bench_x latencia N PROGRAM [ARGS...]
//     starts the child once, then N times: a real key press through XTest,
//     and the time until the child's window is first damaged after it.
#include "Medidas.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A started child and the read end of the pipe carrying its standard output.
struct Hijo {
    pid_t pid = -1;
    FILE* salida = nullptr;
};

Hijo Lanzar(char** argv)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        std::exit(2);
    Hijo h;
    h.pid = fork();
    if (h.pid == 0) {
        // The child's standard output becomes the pipe, so its PINTADO line reaches the parent. If
        // execv fails, _exit(127) closes the pipe and the parent reads end of file.
        dup2(tubo[1], 1);
        close(tubo[0]);
        close(tubo[1]);
        execv(argv[0], argv);
        _exit(127);
    }
    // The parent closes its copy of the write end, so end of file arrives once the child exits.
    close(tubo[1]);
    h.salida = fdopen(tubo[0], "r");
    return h;
}

// Skips any other output until a line parses as PINTADO; returns false at end of file.
bool LeerPintado(Hijo& h, long long* ns, long* rss)
{
    char linea[256];
    while (std::fgets(linea, sizeof linea, h.salida))
        if (std::sscanf(linea, "PINTADO %lld %ld", ns, rss) == 2)
            return true;
    return false;
}

// Depth-first search from w for a viewable window whose _NET_WM_PID is pid; returns 0 if none. If
// no client has created the atom, only the tree walk runs. Xlib hands 32-bit properties back as an
// array of long, hence the read through unsigned long.
Window BuscarVentana(Display* d, Window w, pid_t pid)
{
    const Atom atomPid = XInternAtom(d, "_NET_WM_PID", True);
    if (atomPid != None) {
        Atom tipo;
        int formato;
        unsigned long n, resto;
        unsigned char* datos = nullptr;
        if (XGetWindowProperty(d, w, atomPid, 0, 1, False, XA_CARDINAL, &tipo, &formato, &n, &resto, &datos) == Success &&
            datos) {
            const pid_t p = pid_t(*reinterpret_cast<unsigned long*>(datos));
            XFree(datos);
            XWindowAttributes a;
            if (p == pid && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
                return w;
        }
    }
    Window raiz, padre, *hijos = nullptr;
    unsigned int n = 0;
    Window encontrada = 0;
    if (XQueryTree(d, w, &raiz, &padre, &hijos, &n)) {
        for (unsigned int i = 0; i < n && !encontrada; ++i)
            encontrada = BuscarVentana(d, hijos[i], pid);
        if (hijos)
            XFree(hijos);
    }
    return encontrada;
}

int Arranque(int n, char** argv)
{
    std::vector<double> ms, kb;
    for (int i = 0; i < n; ++i) {
        // t0 is taken before fork on the same monotonic clock the child prints. The difference
        // therefore spans fork, exec, start-up and the first flushed paint.
        const long long t0 = AhoraNs();
        Hijo h = Lanzar(argv);
        long long ns = 0;
        long rss = 0;
        if (!LeerPintado(h, &ns, &rss)) {
            std::fprintf(stderr, "child did not report its paint\n");
            return 1;
        }
        ms.push_back(double(ns - t0) / 1e6);
        kb.push_back(double(rss));
        // Waits for the child to exit, which needs the child to quit on its own after reporting.
        waitpid(h.pid, nullptr, 0);
        fclose(h.salida);
    }
    // If the path has no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole name is
    // printed.
    std::printf("%-24s start-up to first paint: median %7.1f ms  min %7.1f  max %7.1f  (n=%d)   RSS %.0f kB\n",
                argv[0] + std::string(argv[0]).rfind('/') + 1, Percentil(ms, 50), Percentil(ms, 0),
                Percentil(ms, 100), n, Percentil(kb, 50));
    return 0;
}

// Returns 2 without a display or the Damage extension, 1 if the child never reports its paint, and
// 3 if its window is not found.
int Latencia(int n, char** argv)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 2;
    int eventoBase, errorBase;
    if (!XDamageQueryExtension(d, &eventoBase, &errorBase))
        return 2;
    Hijo h = Lanzar(argv);
    long long ns;
    long rss;
    if (!LeerPintado(h, &ns, &rss))
        return 1;
    Window w = 0;
    // Up to 200 tries 10 ms apart, about 2 s in all.
    for (int i = 0; i < 200 && !w; ++i) {
        w = BuscarVentana(d, DefaultRootWindow(d), h.pid);
        if (!w)
            usleep(10000);
    }
    if (!w)
        return 3;
    usleep(300000);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    // XDamageReportNonEmpty sends one notify when the damage goes from empty to non-empty.
    // Subtracting it on each round re-arms it for the next key.
    const Damage dano = XDamageCreate(d, w, XDamageReportNonEmpty);
    XSync(d, False);
    const KeyCode tecla = XKeysymToKeycode(d, XK_a);
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        // Clearing the damage, syncing and then draining the queue keeps a notify from before the
        // key from ending this measurement.
        XDamageSubtract(d, dano, None, None);
        XSync(d, False);
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
        const long long t0 = AhoraNs();
        XTestFakeKeyEvent(d, tecla, True, 0);
        XFlush(d);
        bool visto = false;
        // Blocks until the first damage notify and discards every other event.
        while (!visto) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == eventoBase + XDamageNotify)
                visto = true;
        }
        ms.push_back(double(AhoraNs() - t0) / 1e6);
        XTestFakeKeyEvent(d, tecla, False, 0);
        XFlush(d);
        // The release and a 5 ms pause come after the timed press.
        usleep(5000);
    }
    std::printf("%-24s key to first damage: median %6.3f ms   p99 %6.3f ms   (n=%d)\n",
                argv[0] + std::string(argv[0]).rfind('/') + 1, Percentil(ms, 50), Percentil(ms, 99), n);
    kill(h.pid, SIGTERM);
    waitpid(h.pid, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_x arranque|latencia N PROGRAM [ARGS...]\n");
        return 2;
    }
    // A non-numeric N reads as 0 runs. Any mode other than arranque runs latencia.
    const int n = std::atoi(argv[2]);
    if (std::strcmp(argv[1], "arranque") == 0)
        return Arranque(n, argv + 3);
    return Latencia(n, argv + 3);
}
