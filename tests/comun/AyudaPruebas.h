// Test helpers: answering modal dialogs and message boxes as a user would,
// a main window in its own temporary directories, and a sound output that
// only counts.
#pragma once

#include "app/TfrmTeclavia.h"
#include "common/PanelBiselado.h"
#include "common/Pitido.h"
#include "comun/TeclasPara.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace pruebas {

// Waits (polling, up to timeoutMs) for a modal widget to appear, then runs
// 'accion' on it. Returns at once; the action runs from the event loop.
void CuandoHayaModal(std::function<void(QWidget*)> accion, int timeoutMs = 5000);

// The same, for a modal window of class T only.
template <class T>
void CuandoHaya(std::function<void(T*)> accion, int timeoutMs = 5000)
{
    CuandoHayaModal(
        [accion](QWidget* m) {
            if (T* t = qobject_cast<T*>(m))
                accion(t);
        },
        timeoutMs);
}

// Answers the next message box with OK and records its text.
void AceptarMensaje(QStringList* textos = nullptr, int timeoutMs = 5000);

struct SonidoDePrueba : teclavia::SalidaSonido {
    int pitidos = 0;
    QStringList reproducidos;
    QString errorAlReproducir;
    std::function<void()> mientrasSuena; // runs while a sound "plays"
    void Pitido() override { ++pitidos; }
    QString ReproducirHastaElFinal(const QString& ruta) override
    {
        reproducidos << ruta;
        if (mientrasSuena)
            mientrasSuena();
        return errorAlReproducir;
    }
};

// A main window whose installation, program, data and documents
// directories are temporary, and whose sound only counts.
struct VentanaDePrueba {
    QTemporaryDir instalacion, programa, datos, documentos;
    SonidoDePrueba sonido;
    // Where the window's links open, how its program ends and which step
    // of its file writes fails: looked up at each use, so a test may change
    // them once the window exists.
    teclavia::AbridorEnlaces abridor = teclavia::AbrirEnlace;
    teclavia::FinPrograma fin = teclavia::TerminarPrograma;
    teclavia::InyectorFallos fallos;
    // Where its messages go, when set before the window is made; boxes otherwise.
    teclavia::ObservadorMensajes mensajes;
    std::unique_ptr<teclavia::TfrmTeclavia> w;
    teclavia::RutasPrograma Rutas() const;
    // The services above, as the window's constructor takes them.
    teclavia::Servicios ServiciosDePrueba();
    QString RutaConfiguracion() const;
    void Crear();
    // The learner's stored record, sealed in the settings file first.
    void Crear(const teclavia::DatosConfiguracion& datos);
};


// A fault injector that makes the step of a file write with this name fail
// as the system would (see common/ErrorFichero.h).
teclavia::InyectorFallos FallarEnPaso(const QByteArray& paso);

// Whole files as bytes.
QByteArray LeerFichero(const QString& ruta);
bool EscribirFichero(const QString& ruta, const QByteArray& bytes);

// Runs 'operacion' in a child process that has given up root, since file
// permissions bind only ordinary users. Returns its exit status: the
// operation's result, 1 when it threw ErrorFichero (whose text lands in
// *error), 3 when there is no user "nobody", -1 when it died.
int ComoNadie(const std::function<int()>& operacion, QString* error = nullptr);

// Hands a directory to the user of ComoNadie (when running as root), so
// that user may write there; the permission bits stay as they are.
bool DarANadie(const QString& ruta);

// The catalogue text of the window's current exercise.
QByteArray TextoActual(const teclavia::TfrmTeclavia& w);

// The record a new learner starts with.
teclavia::DatosConfiguracion DatosPorDefecto();

// A control, action, menu or timer of the window by its object name.
template <class T = QWidget>
T* Control(const teclavia::TfrmTeclavia& w, const char* nombre)
{
    T* c = w.findChild<T*>(QString::fromLatin1(nombre));
    if (!c)
        qFatal("no control %s", nombre);
    return c;
}
teclavia::PanelBiselado* Tecla(const teclavia::TfrmTeclavia& w, const char* nombre);
// Runs the command of a menu entry (or of the window's own action).
void Orden(const teclavia::TfrmTeclavia& w, const char* accion);
// Chooses an exercise with the lesson command, as a learner does.
void IrA(teclavia::TfrmTeclavia& w, int u, int l, int e);
// The learner logs out and "ana" logs in, whose stored record is 'datos'.
void EntrarConDatos(VentanaDePrueba& v, const teclavia::DatosConfiguracion& datos);
// One tick of the clock of a timed exercise, when it runs.
void Segundo(const teclavia::TfrmTeclavia& w);

// Key press and release as the keyboard sends them: native scan code of the
// physical key, so the window's own translation runs.
void Pulsar(teclavia::TfrmTeclavia& w, std::uint16_t codigo, std::uint8_t mods = 0);
// Types Windows-1252 text as a learner would on a Spanish keyboard.
void Escribir(teclavia::TfrmTeclavia& w, const QByteArray& texto);

} // namespace pruebas
