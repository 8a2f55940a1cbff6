// The practice of one learner without a window: the settings-and-progress
// record, the exercise in front of the learner and the run of an attempt
// (the text typed, the pending dead key, Caps Lock, the clock), with the
// rules that tie them: a key goes in, a result comes out for the window to
// show. It holds no widget, plays no sound and reads or writes no file.
#pragma once

#include "lessons/Catalogo.h"
#include "users/DatosConfiguracion.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>

namespace teclavia {

// What one key press did to the practice.
struct ResultadoPulsacion {
    bool clic = false;             // a click is due: a key that sounds, in a run, with the click on
    bool cambioBloqMayus = false;  // Caps Lock changed (read the new state from the model)
    bool enEjercicio = false;      // the key went to a running exercise
    bool reiniciado = false;       // Escape: the attempt starts again, the typed text is empty
    bool retroceso = false;        // the last typed character went
    bool intentoContado = false;   // an attempt was counted (Escape after typing, or the end)
    QByteArray texto;              // characters added to the typed text
    bool terminado = false;        // the exercise ended with this key, and with it the run
    // The verdict, when it ended.
    bool correcto = false;
    unsigned porcentaje = 0;       // positions typed right
    std::uint16_t intentos = 0;    // attempts at the exercise, this one included
    QString velocidad;             // "N pulsaciones por minuto." or empty
    // The same for any exercise, timed from the start of the attempt (the
    // speed unit by its clock); for the learner who asks for it.
    QString velocidadSiempre;
};

// The attempt last counted, as the history keeps it.
struct IntentoContado {
    Posicion posicion{};
    QByteArray escrito;       // the typed text, Windows-1252
    qint64 milisegundos = 0;  // from the attempt's start to its end
    bool terminado = false;   // the copy reached the text's length
    bool correcto = false;
    unsigned porcentaje = 0;  // the verdict's; for a copy stopped early, its typed positions right
};

// The first unfinished exercise in catalogue order, or the very first when
// all are done.
Posicion PrimerPendiente(const DatosConfiguracion& datos, int numUnidades, int numLecciones);

// The commands of the program, each with its function key.
enum class Comando {
    SobreElPrograma, // F1
    AbrirLeccion,    // F5
    EmpezarTerminar, // F6
    Grafico,         // F7
    Estadisticas,    // F8
    Pantalla,        // F9
    Sonidos,         // F10
    Cancelar,        // Escape: the attempt starts again
};

// The five preferences the record keeps, as the preferences dialog shows
// them: item indexes and switches.
struct PreferenciasRegistro {
    int manos = 0;       // 0 no, 1 plain hands, 2 painted hands
    int teclado = 0;     // 0 plain, 1 painted
    int tamanoLetra = 0; // 0 small, 1 medium, 2 large
    bool sonidoTecla = false;
    bool sonidoLeccion = false;
    bool operator==(const PreferenciasRegistro&) const = default;
};

class Practica {
public:
    // --- The record of settings and progress ------------------------------------
    const DatosConfiguracion& Registro() const { return datos_; }
    // A record read from a file, or kept aside, becomes the learner's.
    void CargarRegistro(const DatosConfiguracion& datos) { datos_ = datos; }
    // The record of a learner who has never practised.
    void RegistroPorDefecto();
    PreferenciasRegistro PreferenciasActuales() const;
    // The reserved bytes and the progress stay as they are.
    void CambiarPreferencias(const PreferenciasRegistro& p);

    // --- The rules the window shows ----------------------------------------------
    // Whether the command runs now: during an exercise only F6, Escape and
    // the listing (which disturbs no exercise); at rest all but Escape.
    bool Disponible(Comando orden) const;
    // Whether its key on the screen keyboard offers it (its tip and its
    // grey face): as Disponible, but the listing's key offers it only at rest.
    bool Ofrecida(Comando orden) const;
    // The first units practise on the keyboard: it stays on screen while
    // the learner types, and the texts sit below it.
    bool ConTeclado() const;
    // The letters of the exercise texts, in pixels: a large size the learner
    // chose among the aids (letraGrande > 0), else the record's size. A
    // damaged record could ask for any size: it stays readable.
    int PixelesLetra(int letraGrande) const;
    // After the copy that ended the exercise: a right one moves on to the
    // first exercise not yet done; a wrong one stays for another attempt.
    bool PasaAlSiguiente(const ResultadoPulsacion& r) const;
    // The sound file that ends an exercise (bien.wav or mal.wav); empty when
    // the learner turned the end sound off.
    QString SonidoFinal(bool correcto) const;

    // --- The exercise in front of the learner ---------------------------------
    Posicion Actual() const { return actual_; }
    std::uint16_t UnidadActual() const { return actual_.unidad; }
    std::uint16_t LeccionActual() const { return actual_.leccion; }
    std::uint16_t EjercicioActual() const { return actual_.ejercicio; }
    std::string_view TextoActual() const;
    // Another exercise: the typed text is cleared.
    void IrA(const Posicion& p);
    void BuscarPendiente(int numUnidades, int numLecciones);
    // The speed unit runs the clock and reports the speed.
    bool Cronometrada() const;

    // --- The run --------------------------------------------------------------
    bool EjercicioEnCurso() const { return enCurso_; }
    const QByteArray& TextoEscrito() const { return escrito_; }
    std::uint16_t CaracteresEscritos() const { return caracteres_; }
    char AcentoPendiente() const { return acento_; } // 0: no dead key waits
    bool BloqMayusActivo() const { return bloqMayus_; }

    void Empezar();
    // Counts an attempt when something was typed; says whether it did.
    bool Terminar();
    ResultadoPulsacion Pulsar(std::uint16_t key, std::uint8_t shift);
    // Valid after Terminar() or a key whose result counted an attempt.
    const IntentoContado& UltimoIntento() const { return ultimo_; }

    // --- The clock --------------------------------------------------------------
    void RelojTimer(); // one second more
    std::uint8_t RelojHoras() const { return horas_; }
    std::uint8_t RelojMinutos() const { return minutos_; }
    std::uint8_t RelojSegundos() const { return segundos_; }
    QByteArray TextoReloj() const;

private:
    bool ReiniciarIntento();
    void AnotarInterrumpido();
    void PasoEjercicio(const QByteArray& texto, ResultadoPulsacion& r);

    DatosConfiguracion datos_{};
    Posicion actual_{};
    bool enCurso_ = false;
    QByteArray escrito_;
    std::uint16_t caracteres_ = 0;
    char acento_ = 0;
    bool bloqMayus_ = false;
    std::uint8_t horas_ = 0, minutos_ = 0, segundos_ = 0;
    QElapsedTimer intento_; // since the attempt started, for any exercise
    IntentoContado ultimo_;
};

} // namespace teclavia
