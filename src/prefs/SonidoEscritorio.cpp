// The desktop's sounds through libcanberra, the freedesktop event-sound
// library: the theme's "bell" for the key click (never blocks), and a wave
// file played to its end, waited for no longer than its length and a short
// margin. The sound server and the wave files are only ever touched from
// threads of this file, since a stopped server or a dead mount may never
// answer. Only a regular file is played; one that cannot be opened is
// reported. Without a way to play (no server, no device, no driver) the
// program stays silent and quiet.
#include "prefs/SonidoEscritorio.h"

#include "common/ErrorFichero.h"
#include "prefs/DuracionOnda.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <canberra.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace teclavia {
namespace {

using Reloj = std::chrono::steady_clock;

// How long the end sound may hold the verdict beyond its own length.
constexpr qint64 kMargenMs = 2000;
// For a wave whose length cannot be read from its header.
constexpr qint64 kDuracionDesconocidaMs = 5000;
// After an answer meaning "no way to play", the sound server is not asked
// again for this long, so a silent machine prints nothing at every key.
constexpr auto kReintento = std::chrono::seconds(30);

// Answers meaning there is no way to play at all: silence, nothing to report.
bool Silencioso(int codigo)
{
    return codigo == CA_ERROR_NOTAVAILABLE || codigo == CA_ERROR_DISCONNECTED ||
           codigo == CA_ERROR_DISABLED || codigo == CA_ERROR_FORKED || codigo == CA_ERROR_NOTFOUND ||
           codigo == CA_ERROR_NODRIVER;
}

class SonidoCanberra final : public SalidaSonido {
public:
    SonidoCanberra() = default;
    // The context lives as long as the process: destroying it unloads the
    // sound server's driver while that driver's thread may still run.
    ~SonidoCanberra() override = default;

    void Pitido() override
    {
        std::call_once(preparado_, [this] { Preparar(); });
        if (ctx_)
            estado_->Pitido();
    }

    QString ReproducirHastaElFinal(const QStringList& rutas) override
    {
        std::call_once(preparado_, [this] { Preparar(); });
        auto espera = std::make_shared<Espera>();
        const uint32_t id = ++id_;
        // The file is looked for, opened and the sound started from a
        // thread of its own: a file on a dead mount, like the sound server,
        // may never answer.
        std::thread([estado = estado_, espera, id, rutas] {
            auto onda = std::make_unique<OndaAbierta>(rutas);
            if (onda->ruta().isEmpty()) {
                if (estado)
                    estado->Pitido(); // no sound file: the click stands for it
                espera->terminado = true;
                return;
            }
            if (onda->error()) {
                espera->ruta = onda->ruta();
                espera->errorFichero = onda->error();
                espera->terminado = true;
                return;
            }
            espera->duracion = onda->duracion().value_or(kDuracionDesconocidaMs);
            if (!estado || estado->Callado()) {
                espera->terminado = true;
                return;
            }
            // The server reads the file that was checked, through its
            // descriptor, not whatever the name points at by then.
            const QByteArray propio = "/proc/self/fd/" + QByteArray::number(onda->descriptor());
            const QByteArray archivo =
                ::access(propio.constData(), R_OK) == 0 ? propio : QFile::encodeName(onda->ruta());
            espera->onda = std::move(onda); // open until the sound has ended
            ca_proplist* props = nullptr;
            ca_proplist_create(&props);
            ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, archivo.constData());
            // What the sound server shows of the stream: the file by its name.
            ca_proplist_sets(props, CA_PROP_MEDIA_NAME, QFile::encodeName(espera->onda->ruta()).constData());
            ca_proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, "Fin del ejercicio");
            auto* datos = new std::shared_ptr<Espera>(espera);
            const int r = ca_context_play_full(estado->ctx, id, props, &Terminado, datos);
            ca_proplist_destroy(props);
            if (r != CA_SUCCESS) {
                delete datos; // no callback follows a refused play
                estado->Anotar(r);
                espera->error = r;
                espera->terminado = true;
            }
        }).detach();

        // Held no longer than the sound's length and a margin, counted
        // from now; a length not known yet counts as the longest.
        QElapsedTimer reloj;
        reloj.start();
        auto vencido = [&] {
            const qint64 duracion = espera->duracion;
            return reloj.elapsed() >= (duracion < 0 ? kDuracionDesconocidaMs : duracion) + kMargenMs;
        };
        // The window repaints while the sound plays, but takes no input. The
        // wait also ends when the program is asked to quit.
        QEventLoop bucle;
        QTimer sondeo;
        sondeo.setInterval(5);
        QObject::connect(&sondeo, &QTimer::timeout, &bucle, [&] {
            if (espera->terminado || vencido())
                bucle.quit();
        });
        sondeo.start();
        if (!espera->terminado)
            bucle.exec(QEventLoop::ExcludeUserInputEvents);
        if (!espera->terminado)
            return {}; // no answer in time: go on as if the sound had ended
        if (const int e = espera->errorFichero)
            return QStringLiteral("No se ha podido abrir el sonido %1: %2.")
                .arg(QDir::toNativeSeparators(espera->ruta), RazonSistema(e));
        const int error = espera->error;
        return (error == CA_SUCCESS || error == CA_ERROR_CANCELED || Silencioso(error))
                   ? QString()
                   : QString::fromUtf8(ca_strerror(error));
    }

private:
    struct Espera {
        std::atomic<bool> terminado{false};
        std::atomic<int> error{CA_SUCCESS};
        std::atomic<int> errorFichero{0}; // errno of opening the file
        QString ruta;                     // set before terminado, with errorFichero
        std::atomic<qint64> duracion{-1}; // ms; -1 until the file is read
        std::unique_ptr<OndaAbierta> onda;
    };
    // Called on the sound library's thread.
    static void Terminado(ca_context*, uint32_t, int codigo, void* datos)
    {
        auto* espera = static_cast<std::shared_ptr<Espera>*>(datos);
        (*espera)->error = codigo;
        (*espera)->terminado = true;
        delete espera;
    }

    // What the sound thread shares with the window; it outlives this object.
    struct Estado {
        ca_context* ctx = nullptr;
        std::mutex mutex;
        std::condition_variable aviso;
        int pendientes = 0;
        std::atomic<Reloj::rep> calladoHasta{0};

        bool Callado() const { return Reloj::now().time_since_epoch().count() < calladoHasta.load(); }
        void Pitido()
        {
            if (Callado())
                return;
            {
                std::lock_guard<std::mutex> cerrojo(mutex);
                ++pendientes;
            }
            aviso.notify_one();
        }
        void Anotar(int codigo)
        {
            if (Silencioso(codigo))
                calladoHasta = (Reloj::now() + kReintento).time_since_epoch().count();
        }
        void Atender()
        {
            // Typing comes first: the clicks take what CPU time is left.
            sched_param prioridad{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &prioridad);
            Anotar(ca_context_open(ctx));
            for (;;) {
                std::unique_lock<std::mutex> cerrojo(mutex);
                aviso.wait(cerrojo, [this] { return pendientes > 0; });
                --pendientes;
                cerrojo.unlock();
                if (Callado())
                    continue;
                Anotar(ca_context_play(ctx, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Tecla",
                                       CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr));
            }
        }
    };

    // Made at the first sound, not at start-up: creating the context and
    // its thread would only slow the window's first paint. Creating a
    // context does not talk to the server; opening it does, and that
    // happens on the sound thread.
    void Preparar()
    {
        if (ca_context_create(&ctx_) != CA_SUCCESS) {
            ctx_ = nullptr;
            return;
        }
        ca_context_change_props(ctx_, CA_PROP_APPLICATION_NAME, "Teclavia", CA_PROP_APPLICATION_ID,
                                "teclavia", nullptr);
        estado_ = std::make_shared<Estado>();
        estado_->ctx = ctx_;
        std::thread([estado = estado_] { estado->Atender(); }).detach(); // lives as long as the process
    }

    std::once_flag preparado_;
    ca_context* ctx_ = nullptr;
    uint32_t id_ = 0;
    std::shared_ptr<Estado> estado_;
};

} // namespace

std::unique_ptr<SalidaSonido> CrearSalidaSonidoEscritorio()
{
    return std::make_unique<SonidoCanberra>();
}

} // namespace teclavia
