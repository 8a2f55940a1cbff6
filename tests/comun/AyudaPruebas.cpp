#include "comun/AyudaPruebas.h"

#include "app/TablaTeclas.h"
#include "lessons/Catalogo.h"
#include "users/ErrorFichero.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QFile>
#include <QTimer>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

void CuandoHayaModal(std::function<void(QWidget*)> accion, int timeoutMs)
{
    auto* reloj = new QTimer;
    auto* transcurrido = new QElapsedTimer;
    transcurrido->start();
    QObject::connect(reloj, &QTimer::timeout, [=]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && transcurrido->elapsed() < timeoutMs)
            return;
        reloj->stop();
        reloj->deleteLater();
        delete transcurrido;
        if (modal)
            accion(modal);
    });
    reloj->start(10);
}

void AceptarMensaje(QStringList* textos, int timeoutMs)
{
    CuandoHayaModal(
        [textos](QWidget* modal) {
            auto* caja = qobject_cast<QMessageBox*>(modal);
            if (!caja)
                return;
            if (textos)
                textos->append(caja->text());
            caja->accept();
        },
        timeoutMs);
}

teclavia::InyectorFallos FallarEnPaso(const QByteArray& paso)
{
    return [paso](const char* p) { return paso == p; };
}

QByteArray LeerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EscribirFichero(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

int ComoNadie(const std::function<int()>& operacion, QString* error)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return -1;
    const pid_t hijo = fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        if (geteuid() == 0) {
            const passwd* nadie = getpwnam("nobody");
            if (!nadie || setgid(nadie->pw_gid) != 0 || setuid(nadie->pw_uid) != 0)
                _exit(3);
        }
        try {
            _exit(operacion());
        } catch (const teclavia::ErrorFichero& e) {
            const QByteArray t = e.texto().toUtf8();
            if (::write(tubo[1], t.constData(), size_t(t.size())) < 0)
                _exit(4);
            _exit(1);
        }
    }
    ::close(tubo[1]);
    QByteArray texto;
    char trozo[256];
    for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;)
        texto.append(trozo, n);
    ::close(tubo[0]);
    if (error)
        *error = QString::fromUtf8(texto);
    int estado = 0;
    if (waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

bool DarANadie(const QString& ruta)
{
    if (geteuid() != 0)
        return true; // ComoNadie runs as ourselves: the directory is already ours
    const passwd* nadie = getpwnam("nobody");
    return nadie && chown(QFile::encodeName(ruta).constData(), nadie->pw_uid, nadie->pw_gid) == 0;
}

QByteArray TextoActual(const teclavia::TfrmTeclavia& w)
{
    const auto t = teclavia::TextoEjercicio(w.UnidadActual, w.LeccionActual, w.EjercicioActual);
    return QByteArray(t.data(), qsizetype(t.size()));
}

teclavia::RutasPrograma VentanaDePrueba::Rutas() const
{
    return {instalacion.path() + QLatin1Char('/'), programa.path() + QLatin1Char('/'),
            QStringLiteral("teclavia"), datos.path() + QLatin1Char('/'), documentos.path() + QLatin1Char('/')};
}

teclavia::Servicios VentanaDePrueba::ServiciosDePrueba()
{
    return {.sonido = sonido,
            .abrirEnlace = [this](const QUrl& direccion) { return abridor(direccion); },
            .terminar = [this] { fin(); },
            .mensajes = mensajes,
            .fallos = [this](const char* paso) { return teclavia::FalloInyectado(fallos, paso); }};
}

void VentanaDePrueba::Crear()
{
    w = std::make_unique<teclavia::TfrmTeclavia>(ServiciosDePrueba(), Rutas());
}

void Pulsar(teclavia::TfrmTeclavia& w, std::uint16_t codigo, std::uint8_t mods)
{
    std::uint16_t k = codigo;
    w.TeclaPulsada(k, mods);
    k = codigo;
    w.TeclaSoltada(k, mods);
}

std::vector<PulsacionTecla> TeclasPara(const QByteArray& texto)
{
    using namespace teclavia;
    struct Tecla {
        std::uint16_t codigo;
        std::uint8_t mods;
        char acento; // dead key to press first (0: none)
        std::uint8_t modsAcento;
    };
    auto buscar = [](unsigned char c) -> Tecla {
        if (c >= 'a' && c <= 'z') return {std::uint16_t(c - 32), 0, 0, 0};
        if (c >= 'A' && c <= 'Z') return {c, kMayus, 0, 0};
        if (c >= '0' && c <= '9') return {c, 0, 0, 0};
        switch (c) {
        case ' ': return {vk::Space, 0, 0, 0};
        case '\r': return {vk::Return, 0, 0, 0};
        case 0xF1: return {vk::Oem3, 0, 0, 0};
        case 0xE7: return {vk::Oem2, 0, 0, 0};
        case 0xC7: return {vk::Oem2, kMayus, 0, 0};
        case ',': return {vk::OemComma, 0, 0, 0};
        case ';': return {vk::OemComma, kMayus, 0, 0};
        case '.': return {vk::OemPeriod, 0, 0, 0};
        case ':': return {vk::OemPeriod, kMayus, 0, 0};
        case '-': return {vk::OemMinus, 0, 0, 0};
        case '_': return {vk::OemMinus, kMayus, 0, 0};
        case '\'': return {vk::Oem4, 0, 0, 0};
        case '?': return {vk::Oem4, kMayus, 0, 0};
        case 0xA1: return {vk::Oem6, 0, 0, 0};
        case 0xBF: return {vk::Oem6, kMayus, 0, 0};
        case 0xBA: return {vk::Oem5, 0, 0, 0};
        case 0xAA: return {vk::Oem5, kMayus, 0, 0};
        case '+': return {vk::OemPlus, 0, 0, 0};
        case '<': return {vk::Oem102, 0, 0, 0};
        case '>': return {vk::Oem102, kMayus, 0, 0};
        case '!': return {'1', kMayus, 0, 0};
        case '"': return {'2', kMayus, 0, 0};
        case 0xB7: return {'3', kMayus, 0, 0};
        case '$': return {'4', kMayus, 0, 0};
        case '%': return {'5', kMayus, 0, 0};
        case '&': return {'6', kMayus, 0, 0};
        case '/': return {'7', kMayus, 0, 0};
        case '(': return {'8', kMayus, 0, 0};
        case ')': return {'9', kMayus, 0, 0};
        case '=': return {'0', kMayus, 0, 0};
        case '@': return {'2', kControl | kAlt, 0, 0};
        case '|': return {'1', kControl | kAlt, 0, 0};
        case '[': return {vk::Oem1, kControl | kAlt, 0, 0};
        case ']': return {vk::OemPlus, kControl | kAlt, 0, 0};
        default: break;
        }
        // Accented vowels: a dead key, then the vowel.
        static const char* agudas = "\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA";
        static const char* graves = "\xE0\xE8\xEC\xF2\xF9\xC0\xC8\xCC\xD2\xD9";
        static const char* dieresis = "\xE4\xEB\xEF\xF6\xFC";
        static const char* vocales = "AEIOU";
        for (int i = 0; i < 10; ++i) {
            const std::uint8_t m = i < 5 ? 0 : kMayus;
            if (static_cast<unsigned char>(agudas[i]) == c) return {std::uint16_t(vocales[i % 5]), m, kAcentoAgudo, 0};
            if (static_cast<unsigned char>(graves[i]) == c) return {std::uint16_t(vocales[i % 5]), m, kAcentoGrave, 0};
        }
        for (int i = 0; i < 5; ++i)
            if (static_cast<unsigned char>(dieresis[i]) == c) return {std::uint16_t(vocales[i]), 0, kDieresis, kMayus};
        qFatal("Escribir: no key for byte %d", int(c));
    };
    std::vector<PulsacionTecla> teclas;
    for (char ch : texto) {
        const Tecla t = buscar(static_cast<unsigned char>(ch));
        if (t.acento)
            teclas.push_back({t.acento == kAcentoGrave ? vk::Oem1 : vk::Oem7, t.modsAcento});
        teclas.push_back({t.codigo, t.mods});
    }
    return teclas;
}

void Escribir(teclavia::TfrmTeclavia& w, const QByteArray& texto)
{
    for (const PulsacionTecla& t : TeclasPara(texto))
        Pulsar(w, t.codigo, t.modificadores);
}

} // namespace pruebas
