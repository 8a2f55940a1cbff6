// Helpers of the window suites: answering modal dialogs and message boxes
// as a user would, a main window in its own temporary directories, a sound
// output that only counts, and driving the window by its keys and commands.
#pragma once

#include "app/TfrmTeclavia.h"
#include "common/PanelBiselado.h"
#include "common/Pitido.h"
#include "ayuda/AyudaFicheros.h"
#include "ayuda/ManejoVentana.h"
#include "ayuda/TeclasPara.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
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
    // The first file that exists "plays"; none: the click.
    QString ReproducirHastaElFinal(const QStringList& rutas) override
    {
        for (const QString& ruta : rutas) {
            if (!QFileInfo::exists(ruta))
                continue;
            reproducidos << ruta;
            if (mientrasSuena)
                mientrasSuena();
            return errorAlReproducir;
        }
        ++pitidos;
        return {};
    }
};

// What a window in a test has instead of the program's end and the
// browser, unless the test puts its own: each fails the test in progress.
// The real end would quietly end the whole suite with success.
void FinNoEsperado();
bool EnlaceNoEsperado(const QUrl& direccion);

// A main window whose installation, program, data and documents
// directories are temporary, and whose sound only counts.
struct VentanaDePrueba {
    QTemporaryDir instalacion, programa, datos, documentos;
    SonidoDePrueba sonido;
    // The window's sound output when set before the window is made (it must
    // outlive the window); the counting one above otherwise.
    teclavia::SalidaSonido* salida = nullptr;
    // Where the window's links open, how its program ends and which step
    // of its file writes fails: looked up at each use, so a test may change
    // them once the window exists.
    teclavia::AbridorEnlaces abridor = EnlaceNoEsperado;
    teclavia::FinPrograma fin = FinNoEsperado;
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

// What every case of a window suite starts from: a main window in new
// temporary directories, shown and active, made by Abrir in init() and
// gone with Cerrar in cleanup(). A suite derives from it beside QObject,
// and reaches the window as 'w', its directories and services as 'v'.
class ConVentana {
protected:
    std::unique_ptr<VentanaDePrueba> v;
    teclavia::TfrmTeclavia* w = nullptr;
    // 'preparar' sets the services up before the window is made. False
    // when the window did not become active.
    [[nodiscard]] bool Abrir(const std::function<void(VentanaDePrueba&)>& preparar = {});
    // A new window in the same directories, over this stored record.
    [[nodiscard]] bool Recrear(const teclavia::DatosConfiguracion& datos);
    void Cerrar();

private:
    bool Mostrar();
};

// Runs 'accion', then waits until everything it set off has happened: round
// trips through the event queue until one meets nothing else on its way.
// Every dialog or modal window shown meanwhile is closed at once, and the
// result names each ("class: title or text"); empty when none appeared.
QStringList DialogosDurante(const std::function<void()>& accion);

// Fails the test, naming what appeared, when the action showed a dialog:
//     SIN_DIALOGOS([&] { ... });
#define SIN_DIALOGOS(...)                                                                                  \
    do {                                                                                                   \
        const QStringList vistos_ = pruebas::DialogosDurante(__VA_ARGS__);                                 \
        QVERIFY2(vistos_.isEmpty(), qPrintable(QStringLiteral("shown: ") + vistos_.join(QStringLiteral(" | ")))); \
    } while (false)

// The catalogue text of the window's current exercise.
QByteArray TextoActual(const teclavia::TfrmTeclavia& w);

// The record a new learner starts with.
teclavia::DatosConfiguracion DatosPorDefecto();

teclavia::PanelBiselado* Tecla(const teclavia::TfrmTeclavia& w, const char* nombre);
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

// Types text into a widget key by key; characters beyond ASCII arrive as
// the key's text, as a desktop keyboard layout sends them.
inline void Teclear(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Deals with every modal window that comes up while it lives. Message
// boxes are accepted and their texts kept in order (error boxes start with
// "ERROR: "); any other window goes to the next step of the script, or is
// rejected when the script has run out. Each window is dealt with once.
class Contestador {
public:
    using Paso = std::function<void(QWidget*)>;
    QStringList mensajes;
    QStringList ventanas; // object names of the windows given to the script
    QList<Paso> pasos;

    explicit Contestador(QList<Paso> guion = {}) : pasos(std::move(guion))
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
        reloj_.start(10);
    }

private:
    void Mirar()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("contestado").toBool())
            return;
        modal->setProperty("contestado", true);
        QPointer<QWidget> ventana(modal);
        // From a timer of its own, so a window the step opens is seen too.
        QTimer::singleShot(0, [this, ventana] {
            if (!ventana)
                return;
            if (auto* caja = qobject_cast<QMessageBox*>(ventana.data())) {
                mensajes << (caja->icon() == QMessageBox::Critical ? QStringLiteral("ERROR: ") : QString()) +
                                caja->text();
                caja->accept();
                return;
            }
            ventanas << ventana->objectName();
            if (!pasos.isEmpty())
                pasos.takeFirst()(ventana);
            else if (auto* d = qobject_cast<QDialog*>(ventana.data()))
                d->reject();
        });
    }
    QTimer reloj_;
};

} // namespace pruebas
