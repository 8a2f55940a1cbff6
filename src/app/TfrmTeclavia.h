// The main window: it holds the practice (app/Practica.h) and shows it, with
// the commands, the on-screen keyboard and the running exercise. The class
// is one, but its member functions live with the subsystem they belong to:
//   app/     creation, layout, commands, key handling, the exercise run
//   lessons/ presentation of the current exercise, the lesson dialog
//   users/   the settings file, the login
//   prefs/   applying the preferences, sounds
//   reports/ listing and graph;  about/ the about dialog
#pragma once

#include "app/Ayudas.h"
#include "app/EtiquetaTexto.h"
#include "app/Practica.h"
#include "app/TraduccionTeclas.h"
#include "common/ResumenAlumno.h"
#include "common/Rutas.h"
#include "common/Servicios.h"
#include "users/AlmacenConfiguracion.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

namespace teclavia {

class Historial;
class MarcaDedos;
class PanelBiselado;

// Where the program keeps and finds its files. Tests give their own.
struct RutasPrograma {
    QString instalacion;    // settings and users files, with trailing '/'
    QString programa;       // sounds and listings, with trailing '/'
    QString nombrePrograma; // the program's file name; the settings file is named after it
    QString datos{};        // sounds of an installed program, with trailing '/'; empty: none
    QString documentos{};   // listings when 'programa' is not writable, with trailing '/'; empty: none
    static RutasPrograma DelSistema();
};

class TfrmTeclavia : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmTeclavia(const Servicios& servicios,
                          const RutasPrograma& rutas = RutasPrograma::DelSistema(),
                          QWidget* padre = nullptr);
    ~TfrmTeclavia() override;

    // A signal or the desktop session's end: every open dialog ends, and the
    // window closes as its close box would, saving the settings.
    void TerminarPorPeticion();

    // The process ends without the window closing (the display went away):
    // the record is saved where it can be, and no box is shown.
    void GuardarAlTerminarDeGolpe() noexcept;

    // The practice the window shows; tests read it where no widget shows it.
    const Practica& practica() const { return practica_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // --- State --------------------------------------------------------------
    Practica practica_;
    std::uint16_t NumUnidades = 0, NumLecciones = 0; // the whole grid, from FormCreate on
    QByteArray UsuarioConectado;
    QString FicheroUsuarios;
    const RutasPrograma rutas;

    // --- Controls (object names as here) ------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu *menuFichero = nullptr, *menuConfiguracion = nullptr, *menuAyuda = nullptr;
    QAction *menuAbrir = nullptr, *menuEmpezar = nullptr, *menuGrafico = nullptr,
            *menuEstadisticas = nullptr, *menuLinea1 = nullptr, *menuCerrarSesion = nullptr,
            *menuLinea2 = nullptr, *menuTerminar = nullptr, *menuCfgPantalla = nullptr,
            *menuCfgSonidos = nullptr, *menuSobreProg = nullptr;
    QAction* menuProgreso = nullptr; // only while the history is kept
    QLabel *imgManosPintadas = nullptr, *imgManos = nullptr;
    EtiquetaTexto *lblTextoOrigen = nullptr, *lblTextoEscrito = nullptr;
    QWidget* lblLinea = nullptr;
    QWidget* Sonidos = nullptr;
    PanelBiselado *PanelTeclado = nullptr, *panelLecciones = nullptr, *lblReloj = nullptr;
    PanelBiselado *PanelLuces = nullptr, *PanelNumerico = nullptr, *PanelMayusculas = nullptr,
                  *PanelScroll = nullptr;
    QTimer* Reloj = nullptr;
    PanelBiselado* Tecla(const char* nombre) const; // a key panel by name

    // --- Commands (app/TfrmTeclavia.cpp) -------------------------------------
    // The function keys' faces and tips, as the practice offers the commands.
    void MostrarComandos();
    void menuAbrirClick() { AbrirLeccion(); }
    void menuEmpezarClick() { EmpezarTerminar(); }
    void menuGraficoClick() { MostrarGrafico(); }
    void menuEstadisticasClick() { CrearEstadisticas(); }
    void menuCerrarSesionClick();
    void menuTerminarClick() { close(); }
    void menuCfgPantallaClick() { AbrirConfiguracion(0); }
    void menuCfgSonidosClick() { AbrirConfiguracion(1); }
    void menuSobreProgClick() { MostrarSobrePrograma(); }

    // --- Keys (app/TfrmTeclaviaTeclas.cpp) -----------------------------------
    void TeclaPulsada(std::uint16_t& Key, std::uint8_t Shift);
    void TeclaSoltada(std::uint16_t& Key, std::uint8_t Shift);
    void BajarTecla(PanelBiselado* panel);
    void SubirTecla(PanelBiselado* panel);
    // The window lost the keyboard: every key still down comes up.
    void SoltarTeclas();

    // --- The exercise run (app/TfrmTeclaviaEjercicio.cpp) --------------------
    void EmpezarTerminar();
    void PasoEjercicio(const ResultadoPulsacion& r, std::uint16_t Key, std::uint8_t Shift);
    void ReiniciarIntento();
    void RelojTimer();
    // The window at rest again once the run is over.
    void MostrarReposo();
    // The two text labels and the line between them, below the keyboard
    // when the current unit shows one, from the top otherwise.
    void ColocarEtiquetas(bool ejercicio);

    // --- Presentation and lessons (lessons/) ---------------------------------
    void BuscarPendiente();
    void MostrarEjercicio();
    void AbrirLeccion();

    // --- Settings file and users (users/) ------------------------------------
    // Loading and saving throw ErrorFichero; the commands report it.
    QString RutaConfiguracion() const; // the file whose record the window holds
    QString RutaConfiguracionInstalacion() const;
    // Progress per learner: the record's file becomes the user's own (empty:
    // the installation's), with what this run knows of that file.
    void CambiarFicheroProgreso(const QString& ruta);
    void CargarConfiguracion();
    // Where the record went at a save: its own file, or the session's file
    // aside, and what the learner must be told when not its own file.
    struct Guardado {
        bool enSuFichero = false;
        bool aparte = false;
        QString texto;
    };
    Guardado GuardarProgreso();
    void GuardarTrasIntento();
    void IniciarSesion();
    void GestionarUsuarios();

    // --- Preferences and sound (prefs/) --------------------------------------
    void AbrirConfiguracion(int pagina);
    void AplicarConfiguracion();
    void MostrarManos();
    void PintarTeclado();
    void SonarTecla();
    void SonarResultado(bool correcto);

    // --- Aids the learner chose (prefs/TfrmTeclaviaAyudas.cpp) -----------------
    void CargarAyudas();
    // The next key's panels marked, with their modifier, from the practice.
    void MarcarTeclaSiguiente();
    void QuitarMarcas();
    // A wrong copy stays on screen, its wrong characters marked, until the
    // learner starts again or moves to another exercise.
    void MostrarErrores();
    void QuitarErrores();
    // The verdict's lines with the speed and accuracy of every exercise.
    QStringList LineasVeredicto(const ResultadoPulsacion& r) const;

    // --- The history of attempts (historial/TfrmTeclaviaHistorial.cpp) -------
    // The attempt just counted, into the history when the learner keeps one.
    void RegistrarIntento();
    void MostrarMenuProgreso();
    void MostrarProgreso();
    // Each user's figures for the class table, read from the history
    // there is (none when it was never kept).
    std::function<ResumenAlumno(const QString&)> ResumenesDelHistorial() const;
    std::unique_ptr<Historial> historial_; // opened at the first attempt recorded
    bool avisadoHistorial_ = false;        // a failed write was told
    bool avisadoApartado_ = false;         // a database moved aside was told

    // --- Reports and about -------------------------------------------------
    void MostrarGrafico();
    void CrearEstadisticas();
    void EscribirEstadisticas();
    void MostrarSobrePrograma();

    void CrearMenu();
    void CrearControles();
    void CrearTeclado();
    void FormCreate();
    void FormClose();
    void PonerIntervaloReloj(int ms);
    void EntregarEvento(QKeyEvent* e, bool pulsada);
    void RecuperarTeclado();
    // Tells a screen reader where the learner is: the exercise, or the typing;
    // or, once, what a passing window left to say.
    void AnunciarLugar();
    QString avisoPendiente_;
    // The program's message boxes, through the observer the window was given.
    void MostrarMensaje(const QString& t1, const QString& t2 = {}, const QString& t3 = {},
                        const QString& t4 = {}, const QString& t5 = {}) const;
    void MostrarError(const QString& texto) const;

    const Servicios servicios_;
    TraductorTeclas traductor_;
    Ayudas ayudas_;                        // all off unless the learner chose them
    std::vector<PanelBiselado*> marcadas_; // the panels of the next key
    MarcaDedos* marcaDedos_ = nullptr;     // the fingers on the hands, made when first needed
    void MarcarDedos(const std::vector<const char*>& paneles);
    bool erroresALaVista_ = false;         // a wrong copy is on screen at rest
    bool avisadoGuardar_ = false; // a failed save after an attempt was told
    bool terminando_ = false;     // ending on request: nobody answers a question
    // The record's file and what this run knows of it (users/AlmacenConfiguracion.h).
    AlmacenConfiguracion almacen_{rutas.instalacion + NombreFicheroConfiguracion(rutas.nombrePrograma),
                                  rutas.documentos, servicios_.fallos};
    QAction* atajoCerrarSesion_ = nullptr; // keeps Ctrl+F4 alive while its entry is hidden
    std::array<PanelBiselado*, 2> panelesPorCodigo_[256]{};
    std::bitset<256> pulsadas_; // virtual keys down, as the handlers saw them
};

} // namespace teclavia
