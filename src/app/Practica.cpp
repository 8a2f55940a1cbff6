/*
 * Runs one learner's practice without a window. Pulsar sends each key through the key table,
 * updates Caps Lock and the pending dead key, then adds the resulting bytes to the typed text.
 * Once as many bytes are typed as the exercise text has, the attempt is judged and counted in the
 * progress record. Empezar starts a run; Terminar and Escape end or restart it, counting an
 * attempt only when something was typed. The last counted attempt is kept in ultimo_, and
 * RelojTimer advances the clock one second per call.
 */
#include "app/Practica.h"

#include "app/Juicio.h"
#include "app/TablaTeclas.h"

#include <algorithm>

namespace teclavia {
namespace {

// The unit whose speed comes from the ticking clock.
constexpr int kUnidadCronometrada = 5;
// Units below this one keep the keyboard on screen.
constexpr int kPrimeraUnidadSinTeclado = 4;

} // namespace

// Walks the exercises in catalogue order and stops at the first one not completed; when all are
// done, pendiente stays at Posicion{}.
Posicion PrimerPendiente(const DatosConfiguracion& datos, int numUnidades, int numLecciones)
{
    Posicion pendiente{};
    RecorrerEjercicios(numUnidades, numLecciones, [&](const Posicion& p) {
        if (datos.Completado(p.unidad, p.leccion, p.ejercicio))
            return true;
        pendiente = p;
        return false;
    });
    return pendiente;
}

void Practica::RegistroPorDefecto()
{
    PonerConfiguracionPorDefecto(datos_);
}

PreferenciasRegistro Practica::PreferenciasActuales() const
{
    return {.manos = datos_.Manos,
            .teclado = datos_.TecladoPintado,
            .tamanoLetra = datos_.TamanoLetra,
            .sonidoTecla = datos_.SonidoTecla != 0,
            .sonidoLeccion = datos_.SonidoLeccion != 0};
}

void Practica::CambiarPreferencias(const PreferenciasRegistro& p)
{
    datos_.Manos = std::uint8_t(p.manos);
    datos_.TecladoPintado = std::uint8_t(p.teclado);
    datos_.SonidoTecla = p.sonidoTecla ? 1 : 0;
    datos_.SonidoLeccion = p.sonidoLeccion ? 1 : 0;
    datos_.TamanoLetra = std::uint16_t(p.tamanoLetra);
}

bool Practica::Disponible(Comando orden) const
{
    if (enCurso_)
        return orden == Comando::EmpezarTerminar || orden == Comando::Cancelar || orden == Comando::Estadisticas;
    return orden != Comando::Cancelar;
}

bool Practica::Ofrecida(Comando orden) const
{
    return Disponible(orden) && !(enCurso_ && orden == Comando::Estadisticas);
}

bool Practica::ConTeclado() const
{
    return actual_.unidad < kPrimeraUnidadSinTeclado;
}

int Practica::PixelesLetra(int letraGrande) const
{
    if (letraGrande > 0)
        return letraGrande;
    // Points at 96 dpi: 8 pt is 11 px, 9 pt 12 px, 10 pt 13 px.
    const int puntos = 8 + std::min<int>(datos_.TamanoLetra, 64);
    // A TamanoLetra of 1 gives 9 points, and (36 + 1) / 3 = 12 px; the cap of 64 keeps a damaged
    // record at 72 points, or 96 px, at most.
    return (puntos * 4 + 1) / 3;
}

bool Practica::PasaAlSiguiente(const ResultadoPulsacion& r) const
{
    return r.terminado && r.correcto;
}

QString Practica::SonidoFinal(bool correcto) const
{
    if (!datos_.SonidoLeccion)
        return {};
    return correcto ? QStringLiteral("bien.wav") : QStringLiteral("mal.wav");
}

std::string_view Practica::TextoActual() const
{
    return TextoEjercicio(actual_.unidad, actual_.leccion, actual_.ejercicio);
}

void Practica::IrA(const Posicion& p)
{
    actual_ = p;
    escrito_.clear();
}

void Practica::BuscarPendiente(int numUnidades, int numLecciones)
{
    IrA(PrimerPendiente(datos_, numUnidades, numLecciones));
}

bool Practica::Cronometrada() const
{
    return actual_.unidad == kUnidadCronometrada;
}

void Practica::Empezar()
{
    enCurso_ = true;
    escrito_.clear();
    horas_ = minutos_ = segundos_ = 0;
    intento_.start();
}

void Practica::AnotarInterrumpido()
{
    // Recorded as not finished. The percentage counts right positions over the bytes typed, not
    // over the text's length, so "ab" typed right for "abc" gives 100.
    ultimo_ = {actual_, escrito_, intento_.isValid() ? intento_.elapsed() : 0, false, false, 0};
    const std::string_view modelo = TextoActual();
    unsigned aciertos = 0;
    for (qsizetype i = 0; i < escrito_.size() && std::size_t(i) < modelo.size(); ++i)
        if (escrito_[i] == modelo[std::size_t(i)])
            ++aciertos;
    if (!escrito_.isEmpty())
        ultimo_.porcentaje = aciertos * 100u / unsigned(escrito_.size());
}

bool Practica::Terminar()
{
    enCurso_ = false;
    const bool cuenta = caracteres_ > 0;
    // Only an attempt with typed bytes counts; ending an empty one leaves ultimo_ as it was.
    if (cuenta) {
        AnotarInterrumpido();
        datos_.SumarIntento(actual_.unidad, actual_.leccion, actual_.ejercicio);
    }
    caracteres_ = 0;
    return cuenta;
}

bool Practica::ReiniciarIntento()
{
    const bool cuenta = caracteres_ > 0;
    if (cuenta)
        AnotarInterrumpido();
    escrito_.clear();
    // The timer restarts here, so the next attempt is measured from the Escape.
    intento_.start();
    if (cuenta)
        datos_.SumarIntento(actual_.unidad, actual_.leccion, actual_.ejercicio);
    caracteres_ = 0;
    return cuenta;
}

ResultadoPulsacion Practica::Pulsar(std::uint16_t key, std::uint8_t shift)
{
    ResultadoPulsacion r;
    // The key table decides Caps Lock; the model only keeps its answer.
    const ResultadoTecla t = CalcularTecla(key, shift, bloqMayus_, acento_);
    acento_ = t.acentoPendiente;
    r.cambioBloqMayus = t.bloqMayus != bloqMayus_;
    bloqMayus_ = t.bloqMayus;
    r.clic = t.sonar && enCurso_ && datos_.SonidoTecla;
    if (!enCurso_)
        return r;
    r.enEjercicio = true;
    // Escape counts and clears the attempt; PasoEjercicio still runs afterwards with whatever text
    // the key table gave for it.
    if (key == vk::Escape) {
        r.intentoContado = ReiniciarIntento();
        r.reiniciado = true;
    }
    PasoEjercicio(QByteArray::fromStdString(t.texto), r);
    return r;
}

void Practica::PasoEjercicio(const QByteArray& texto, ResultadoPulsacion& r)
{
    // A backspace removes one typed byte; on an empty text it does nothing.
    if (texto == "\b") {
        if (!escrito_.isEmpty()) {
            escrito_.chop(1);
            caracteres_ = std::uint16_t(caracteres_ - 1);
            r.retroceso = true;
        }
    } else {
        escrito_ += texto;
        caracteres_ = std::uint16_t(caracteres_ + texto.size());
        r.texto = texto;
    }

    const std::string_view modelo = TextoActual();
    // The exercise ends once as many bytes are typed as the text has, right or wrong: a 40-byte
    // text ends on the 40th byte.
    if (caracteres_ < modelo.size())
        return;

    // The end of the exercise, and of the run.
    r.terminado = true;
    r.intentoContado = true;
    enCurso_ = false;
    caracteres_ = 0;
    datos_.SumarIntento(actual_.unidad, actual_.leccion, actual_.ejercicio);
    const Veredicto v = Juzgar(std::string_view(escrito_.constData(), std::size_t(escrito_.size())), modelo);
    r.correcto = v.correcto;
    r.porcentaje = v.porcentaje;
    ultimo_ = {actual_, escrito_, intento_.isValid() ? intento_.elapsed() : 0, true, v.correcto, v.porcentaje};
    // The timed unit measures by the ticking clock, any other unit by whole seconds since the
    // attempt started; zero seconds gives no speed.
    const unsigned segundos = Cronometrada() ? segundos_ + 60u * minutos_ + 3600u * horas_
                                             : unsigned(intento_.isValid() ? intento_.elapsed() / 1000 : 0);
    if (auto ppm = PulsacionesPorMinuto(std::size_t(escrito_.size()), segundos))
        r.velocidadSiempre = QString::number(*ppm) + QStringLiteral(" pulsaciones por minuto.");
    r.intentos = datos_.Intentos(actual_.unidad, actual_.leccion, actual_.ejercicio);
    // Only a right copy marks the exercise done, and the timed unit's own speed is reported only
    // then.
    if (v.correcto) {
        datos_.Completado(actual_.unidad, actual_.leccion, actual_.ejercicio) = 1;
        if (Cronometrada()) {
            const unsigned s = segundos_ + 60u * minutos_ + 3600u * horas_;
            if (auto ppm = PulsacionesPorMinuto(std::size_t(escrito_.size()), s))
                r.velocidad = QString::number(*ppm) + QStringLiteral(" pulsaciones por minuto.");
        }
    }
}

void Practica::RelojTimer()
{
    // Carries seconds into minutes and minutes into hours, so 0:59:59 becomes 1:00:00.
    if (++segundos_ > 59) {
        segundos_ = 0;
        if (++minutos_ > 59) {
            minutos_ = 0;
            ++horas_;
        }
    }
}

QByteArray Practica::TextoReloj() const
{
    return teclavia::TextoReloj(horas_, minutos_, segundos_);
}

} // namespace teclavia
