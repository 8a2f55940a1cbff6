/*
 * Carries end signals to the event loop through one pipe, shared by the handler and every
 * notifier. The handler writes a byte; the notifier drains the pipe and runs the action.
 */
#include "app/Senales.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace teclavia {
namespace {

int tubo[2] = {-1, -1};

void AlRecibir(int)
{
    // Saves errno so that the write cannot change it under the interrupted code.
    const int guardado = errno;
    const char byte = 1;
    (void)!::write(tubo[1], &byte, 1);
    errno = guardado;
}

} // namespace

void AlPedirFin(QObject* contexto, std::function<void()> accion)
{
    if (tubo[0] < 0 && ::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, contexto);
    QObject::connect(aviso, &QSocketNotifier::activated, contexto, [accion = std::move(accion)] {
        char bytes[64];
        // The read end is non-blocking, so this loop ends once the pipe is empty.
        while (::read(tubo[0], bytes, sizeof bytes) > 0) {
        }
        accion();
    });
    struct sigaction sa {};
    sa.sa_handler = &AlRecibir;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int senal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(senal, &sa, nullptr);
}

} // namespace teclavia
