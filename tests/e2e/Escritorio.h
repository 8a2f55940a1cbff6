// The harness of the end-to-end suites: a private X server (Xvfb with a
// window manager), the built program copied into a directory of its own and
// started with a fresh data directory, real X key events through xdotool,
// and screenshots. Suites derive from it and add their scenarios as slots.
#pragma once

#include "users/DatosConfiguracion.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>

namespace e2e {

// X keycodes (evdev + 8) of the physical keys, whatever the server's layout.
int CodigoX(std::uint16_t codigo);
constexpr int kMayusIzq = 50, kAltGr = 108, kIntro = 36, kControlIzq = 37, kAltIzq = 64, kTab = 23,
              kEscape = 9, kEspacio = 65, kBloqMayus = 66;
int TeclaF(int n);
// How long a program told to end may take: it saves first, with fsyncs, and
// on a machine busy building or installing the disk may hold them for
// seconds. Waits on it end as soon as it has gone.
constexpr int kEsperaFinMs = 30000;

// The catalogue text of an exercise, as bytes.
QByteArray Texto(int u, int l, int e);

class Escritorio : public QObject {
    Q_OBJECT
protected:
    // The X server: extra arguments go to Xvfb (for example "-dpi").
    // 'programa' names an installed program to start instead of a copy of
    // the built one; 'pantalla' is the screen's size and depth.
    void IniciarServidor(const QStringList& argumentosXvfb = {}, const QString& programa = {},
                         const QString& pantalla = QStringLiteral("1280x1024x24"));
    void PararServidor();

    // The program. 'entorno' adds to (or overrides) its environment;
    // 'comoNadie' runs it as the unprivileged user "nobody" (the data and
    // program directories must then be theirs).
    void Arrancar(const QProcessEnvironment& entorno = {}, bool comoNadie = false);
    void Cerrar(); // "&Terminar" through the menu, with the keyboard
    // "&Terminar" of the administration dialog, then of the login, which
    // ends the program.
    void TerminarAdministracionYSesion();
    // The login dialog answered with a name and a password, with the keyboard.
    void Entrar(const QByteArray& nombre, const QByteArray& clave);
    // The administrator's name and the build's password: the administration dialog.
    void EntrarComoAdministrador();
    void Matar();  // ends a program still running, at the end of a scenario
    QString VentanaPrincipal();
    // The program's process id, through the command it was started with.
    qint64 PidPrograma() const;

    bool Xdotool(const QStringList& args, QByteArray* salida = nullptr, int esperaMs = 20000);
    bool EsperarVentana(const QString& nombre, int ms = 10000);
    bool EsperarModal(int ms = 10000); // a second window of the program has the focus
    // A round trip through the program's event loop: true once it has
    // handled every X event sent to it before, and what they set off.
    // 'otra' pings that window instead of the main one (a second copy's).
    [[nodiscard]] bool IdaYVuelta(int ms = 10000, const QString& otra = {});
    // The one way to check that no window appears: the titles of the
    // program's windows that 'accion' (keys, usually) made or showed, once
    // the program has handled it all. Empty when none.
    QStringList VentanasDurante(const std::function<void()>& accion);
    // The window with the focus, by id.
    QString VentanaActiva();
    // Waits until the window with the focus has a title matching 'nombre'
    // and the program has handled its arrival, so keys go to it.
    [[nodiscard]] bool EsperarActiva(const QString& nombre, int ms = 10000);
    // Enter answers the box with the focus; waits until it has gone and
    // the focus is on another window.
    void ResponderConIntro();
    // The main window takes the focus back, and the program knows it.
    void VolverAPrincipal();
    // 'pausaMs' between keys: 3, or a person's pace where each key waits for
    // a screen reader.
    void Teclas(const QStringList& pasos, int pausaMs = 3);
    void Pulsa(int codigoX) { Teclas({QStringLiteral("key"), QString::number(codigoX)}); }
    void Pulsa(const QString& nombreTecla) { Teclas({QStringLiteral("key"), nombreTecla}); }
    // A key pressed while a modifier is held (Alt+F, Ctrl+F4).
    void Acorde(int modificador, int codigoX);
    void Escribe(const QByteArray& texto, int pausaMs = 3);
    QImage Captura(const QString& ventana = {});

    // The settings file of the data directory.
    QString RutaConfiguracion() const;
    // The record sealed in it (or in 'otra'); empty when it does not verify.
    teclavia::DatosConfiguracion Registro(const QString& otra = {});
    // A settings file in which every exercise before (u, l, e) is completed;
    // 'ajustar' may change the record before it is written.
    void SembrarCompletadosHasta(int u, int l, int e,
                                 const std::function<void(teclavia::DatosConfiguracion&)>& ajustar = {});

    // A command the program is started through (strace injecting faults),
    // empty for none.
    QStringList envoltorio_;
    QProcess xvfb_, wm_, programa_;
    QString display_;
    QTemporaryDir datos_, dirPrograma_;
    QString rutaPrograma_;
    QString ventana_;
};

} // namespace e2e
