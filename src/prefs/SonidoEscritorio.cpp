// The desktop's sounds through libcanberra, the freedesktop event-sound
// library: the theme's "bell" for the key click (never blocks), and a wave
// file played to its end. Without a sound server the program stays silent.
#include "common/Pitido.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <canberra.h>
#include <pthread.h>
#include <sched.h>

namespace teclavia {
namespace {

class SonidoCanberra final : public SalidaSonido {
public:
    SonidoCanberra()
    {
        if (ca_context_create(&ctx_) != CA_SUCCESS) {
            ctx_ = nullptr;
            return;
        }
        ca_context_change_props(ctx_, CA_PROP_APPLICATION_NAME, "Teclavia", CA_PROP_APPLICATION_ID,
                                "teclavia", nullptr);
        // Asking the sound server for a sound takes milliseconds: the clicks
        // are handed to a thread of their own so typing never waits for them.
        clics_ = std::make_shared<Clics>();
        clics_->ctx = ctx_;
        std::thread([estado = clics_] { estado->Atender(); }).detach(); // lives as long as the process

    }
    // The context lives as long as the process: destroying it unloads the
    // sound server's driver while that driver's thread may still run.
    ~SonidoCanberra() override = default;

    void Pitido() override
    {
        if (!ctx_)
            return;
        {
            std::lock_guard<std::mutex> cerrojo(clics_->mutex);
            ++clics_->pendientes;
        }
        clics_->aviso.notify_one();
    }

    QString ReproducirHastaElFinal(const QString& ruta) override
    {
        if (!ctx_)
            return {};
        // Shared with the sound library's thread, which calls back when the
        // sound ends; whichever side lets go last frees it.
        auto* espera = new Espera;
        espera->despachador = QAbstractEventDispatcher::instance();

        ca_proplist* props = nullptr;
        ca_proplist_create(&props);
        ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, ruta.toLocal8Bit().constData());
        ca_proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, "Fin del ejercicio");
        const int r = ca_context_play_full(ctx_, ++id_, props, &Terminado, espera);
        ca_proplist_destroy(props);
        if (r != CA_SUCCESS) {
            Soltar(espera);
            return Silencioso(r) ? QString() : QString::fromUtf8(ca_strerror(r));
        }
        // The window repaints while the sound plays, but takes no input.
        while (!espera->terminado)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        const int error = espera->error;
        Soltar(espera);
        return (error == CA_SUCCESS || error == CA_ERROR_CANCELED || Silencioso(error))
                   ? QString()
                   : QString::fromUtf8(ca_strerror(error));
    }

private:
    struct Espera {
        std::atomic<bool> terminado{false};
        std::atomic<int> error{CA_SUCCESS};
        std::atomic<int> referencias{2};
        QAbstractEventDispatcher* despachador = nullptr;
    };
    static void Soltar(Espera* e)
    {
        if (--e->referencias == 0)
            delete e;
    }
    // Called on the sound library's thread.
    static void Terminado(ca_context*, uint32_t, int codigo, void* datos)
    {
        auto* e = static_cast<Espera*>(datos);
        e->error = codigo;
        e->terminado = true;
        if (e->despachador)
            e->despachador->wakeUp();
        Soltar(e);
    }

    // No sound server, or none at the moment: nothing to report.
    static bool Silencioso(int codigo)
    {
        return codigo == CA_ERROR_NOTAVAILABLE || codigo == CA_ERROR_DISCONNECTED ||
               codigo == CA_ERROR_DISABLED || codigo == CA_ERROR_FORKED;
    }

    // The clicks waiting for the sound thread; shared with that thread,
    // which outlives this object.
    struct Clics {
        ca_context* ctx = nullptr;
        std::mutex mutex;
        std::condition_variable aviso;
        int pendientes = 0;
        void Atender()
        {
            // Typing comes first: the clicks take what CPU time is left.
            sched_param prioridad{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &prioridad);
            for (;;) {
                std::unique_lock<std::mutex> cerrojo(mutex);
                aviso.wait(cerrojo, [this] { return pendientes > 0; });
                --pendientes;
                cerrojo.unlock();
                ca_context_play(ctx, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Tecla",
                                CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
            }
        }
    };

    ca_context* ctx_ = nullptr;
    uint32_t id_ = 0;
    std::shared_ptr<Clics> clics_;
};

} // namespace

SalidaSonido* CrearSalidaSonidoEscritorio()
{
    return new SonidoCanberra;
}

} // namespace teclavia
