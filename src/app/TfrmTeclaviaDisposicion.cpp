// Building the main window: the menu, the controls in their places and the
// on-screen keyboard from its table. Sizes are 96-dpi pixels; Qt's device
// pixel ratio scales them on dense screens.
#include "app/TfrmTeclavia.h"

#include "app/Accesibilidad.h"
#include "app/DisposicionTeclado.h"
#include "app/EtiquetaTexto.h"
#include "app/PanelesTeclado.h"
#include "common/Dialogo.h"
#include "common/PanelBiselado.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace teclavia {
namespace {

// Adds a named entry to the menu and returns it for a field; an empty key sequence, as
// menuTerminar's {}, leaves the entry with no shortcut.
QAction* Entrada(QMenu* menu, const char* nombre, const QString& titulo, const QKeySequence& atajo)
{
    QAction* a = menu->addAction(titulo);
    a->setObjectName(QString::fromLatin1(nombre));
    if (!atajo.isEmpty())
        a->setShortcut(atajo);
    return a;
}

QAction* Separador(QMenu* menu, const char* nombre)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(nombre));
    return a;
}

} // namespace

// Builds the bar with three menus, keeps each entry in its field, adds a second, window-level
// Ctrl+F4 action and connects every entry to its click handler.
void TfrmTeclavia::CrearMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setAccessibleName(QStringLiteral("Menú"));
    setMenuBar(MainMenu1);

    menuFichero = MainMenu1->addMenu(QStringLiteral("&Fichero"));
    menuFichero->setObjectName(QStringLiteral("menuFichero"));
    // These function-key shortcuts are the same keys whose panels CrearTeclado connects to these
    // same handlers, so a keystroke, a panel click and a menu entry all reach one slot.
    menuAbrir = Entrada(menuFichero, "menuAbrir", QStringLiteral("&Abrir Lección..."), Qt::Key_F5);
    menuEmpezar = Entrada(menuFichero, "menuEmpezar", QStringLiteral("&Empezar"), Qt::Key_F6);
    menuGrafico = Entrada(menuFichero, "menuGrafico", QStringLiteral("&Gráfico..."), Qt::Key_F7);
    menuEstadisticas = Entrada(menuFichero, "menuEstadisticas", QStringLiteral("&Estadísticas"), Qt::Key_F8);
    menuLinea1 = Separador(menuFichero, "menuLinea1");
    menuCerrarSesion = Entrada(menuFichero, "menuCerrarSesion", QStringLiteral("&Cerrar Sesión"),
                               QKeySequence(Qt::CTRL | Qt::Key_F4));
    menuLinea2 = Separador(menuFichero, "menuLinea2");
    menuTerminar = Entrada(menuFichero, "menuTerminar", QStringLiteral("&Terminar"), {});

    menuConfiguracion = MainMenu1->addMenu(QStringLiteral("&Configuración"));
    menuConfiguracion->setObjectName(QStringLiteral("menuConfiguracion"));
    menuCfgPantalla = Entrada(menuConfiguracion, "menuCfgPantalla", QStringLiteral("&Pantalla..."), Qt::Key_F9);
    menuCfgSonidos = Entrada(menuConfiguracion, "menuCfgSonidos", QStringLiteral("&Sonidos..."), Qt::Key_F10);

    menuAyuda = MainMenu1->addMenu(QStringLiteral("&Ayuda"));
    menuAyuda->setObjectName(QStringLiteral("menuAyuda"));
    menuSobreProg = Entrada(menuAyuda, "menuSobreProg", QStringLiteral("Sobre el programa..."), Qt::Key_F1);

    // A screen reader names each open menu after its entry in the bar.
    for (QMenu* m : {menuFichero, menuConfiguracion, menuAyuda})
        m->setAccessibleName(m->title().remove(QLatin1Char('&')));

    // A hidden action is also disabled in Qt, and its shortcut with it: the
    // window carries its own Ctrl+F4 so that the hidden entry keeps working.
    atajoCerrarSesion_ = new QAction(this);
    atajoCerrarSesion_->setObjectName(QStringLiteral("atajoCerrarSesion"));
    atajoCerrarSesion_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // WindowShortcut lets Ctrl+F4 fire while focus is anywhere inside this window, but not inside
    // a dialog it opens.
    atajoCerrarSesion_->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcut only works once the action is added to a widget; adding it to the
    // window registers Ctrl+F4 without showing the action anywhere.
    addAction(atajoCerrarSesion_);

    connect(menuAbrir, &QAction::triggered, this, &TfrmTeclavia::menuAbrirClick);
    connect(menuEmpezar, &QAction::triggered, this, &TfrmTeclavia::menuEmpezarClick);
    connect(menuGrafico, &QAction::triggered, this, &TfrmTeclavia::menuGraficoClick);
    connect(menuEstadisticas, &QAction::triggered, this, &TfrmTeclavia::menuEstadisticasClick);
    connect(menuCerrarSesion, &QAction::triggered, this, &TfrmTeclavia::menuCerrarSesionClick);
    connect(atajoCerrarSesion_, &QAction::triggered, this, &TfrmTeclavia::menuCerrarSesionClick);
    connect(menuTerminar, &QAction::triggered, this, &TfrmTeclavia::menuTerminarClick);
    connect(menuCfgPantalla, &QAction::triggered, this, &TfrmTeclavia::menuCfgPantallaClick);
    connect(menuCfgSonidos, &QAction::triggered, this, &TfrmTeclavia::menuCfgSonidosClick);
    connect(menuSobreProg, &QAction::triggered, this, &TfrmTeclavia::menuSobreProgClick);

    // An open menu has the keyboard; when it closes, the window takes it back.
    for (QMenu* m : {menuFichero, menuConfiguracion, menuAyuda}) {
        // Opening a menu first releases every key panel held down, since the menu, not the window,
        // will get the key-up events.
        connect(m, &QMenu::aboutToShow, this, &TfrmTeclavia::SoltarTeclas);
        // Queued, so RecuperarTeclado runs after the hide has finished and its checks see where
        // focus ended up.
        connect(m, &QMenu::aboutToHide, this, &TfrmTeclavia::RecuperarTeclado, Qt::QueuedConnection);
    }
}

// Creates every child of the client area at a fixed position, most of them hidden until an
// exercise shows them, then the stopped clock timer and finally the keyboard.
void TfrmTeclavia::CrearControles()
{
    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("areaCliente"));
    // Every geometry below is absolute inside this 792 by 554 area; the typed label, for instance,
    // starts at 416 and is 130 tall, so it ends at 546, within 554.
    cliente->setFixedSize(792, 554);
    cliente->setAutoFillBackground(true);
    // NoFocus keeps the keyboard on the window itself, whose key handlers drive the panels and the
    // exercise.
    cliente->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(cliente);

    // Pictures and labels first, the panels last: later siblings paint on top.
    auto imagen = [&](const char* nombre) {
        // Both pictures share one 449 by 281 rectangle at (24, 268), overlapping the labels' area;
        // both start hidden, and EmpezarTerminar hides them again when a practice runs without the
        // keyboard.
        auto* l = Crear<QLabel>(cliente, nombre, QRect(24, 268, 449, 281));
        l->hide();
        SeguirApariciones(l);
        return l;
    };
    imgManosPintadas = imagen("imgManosPintadas");
    imgManosPintadas->setAccessibleName(QStringLiteral("Manos con cada dedo en el color de sus teclas"));
    imgManos = imagen("imgManos");
    imgManos->setAccessibleName(QStringLiteral("Manos sobre el teclado"));

    auto etiqueta = [&](const char* nombre, int arriba) {
        auto* l = new EtiquetaTexto(cliente);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setGeometry(8, arriba, 775, 130);
        l->setFont(FuenteEjercicio(11));
        l->hide();
        SeguirApariciones(l);
        return l;
    };
    lblTextoOrigen = etiqueta("lblTextoOrigen", 280);
    lblTextoEscrito = etiqueta("lblTextoEscrito", 416);
    lblTextoEscrito->setSeguir(EtiquetaTexto::Seguir::Final);

    // A plain widget serves as a 2-pixel black rule between source and typed text;
    // ColocarEtiquetas moves it under the source label, and it is shown only while an exercise
    // runs.
    lblLinea = new QWidget(cliente);
    lblLinea->setObjectName(QStringLiteral("lblLinea"));
    lblLinea->setGeometry(3, 412, 785, 2);
    // Without autofill the palette's Window colour is not painted and the rule stays invisible.
    lblLinea->setAutoFillBackground(true);
    QPalette negro = lblLinea->palette();
    negro.setColor(QPalette::Window, Qt::black);
    lblLinea->setPalette(negro);
    lblLinea->hide();

    Sonidos = Crear<QWidget>(cliente, "Sonidos", QRect(352, 0, 253, 20));
    Sonidos->hide();

    // The keyboard panel spans y = 32 to 272, just above the labels' resting top of 280.
    PanelTeclado = Crear<PanelBiselado>(cliente, "PanelTeclado", QRect(8, 32, 775, 240));
    PanelTeclado->setAnchoBisel(4);
    SeguirApariciones(PanelTeclado);

    // At rest, AnunciarLugar announces this strip's title, reading "&&" as "&".
    panelLecciones = Crear<PanelBiselado>(cliente, "panelLecciones", QRect(8, 4, 775, 22));
    panelLecciones->setMnemonicos(true);

    // The clock is a child of the strip, so (2, 2) is relative to it and its 18-pixel height fits
    // the strip's 22; it is shown only for timed practices.
    lblReloj = Crear<PanelBiselado>(panelLecciones, "lblReloj", QRect(2, 2, 50, 18));
    lblReloj->setBiselInterior(Bisel::Hundido);
    lblReloj->hide();
    SeguirApariciones(lblReloj);

    // A QTimer does not run until started; the exercise code sets it through PonerIntervaloReloj,
    // 1000 on start and 0 at the end, and each tick runs RelojTimer to refresh lblReloj.
    Reloj = new QTimer(this);
    Reloj->setObjectName(QStringLiteral("Reloj"));
    Reloj->setInterval(1000);
    connect(Reloj, &QTimer::timeout, this, &TfrmTeclavia::RelojTimer);

    // Last, because the keys are built inside PanelTeclado, created above.
    CrearTeclado();
}

// Builds the key panels, gives the command keys help texts and click handlers, adds the three lock
// lights and fills panelesPorCodigo_, the table TeclaPulsada and TeclaSoltada use to press and
// release panels by virtual key code.
void TfrmTeclavia::CrearTeclado()
{
    CrearPanelesTeclado(PanelTeclado);

    struct Ayuda {
        const char* tecla;
        const char* texto;
    };
    // ESC's help text is set here, but EmpezarTerminar and MostrarReposo turn its display on or
    // off by whether the practice offers Cancelar.
    for (const Ayuda& a : {Ayuda{"btnESC", "Cancelar escritura"}, Ayuda{"btnF1", "Sobre el programa"},
                           Ayuda{"btnF5", "Abrir lección"}, Ayuda{"btnF6", "Empezar ejercicio"},
                           Ayuda{"btnF7", "Ver gráfico"}, Ayuda{"btnF8", "Estadísticas"},
                           Ayuda{"btnF9", "Configurar pantalla"}, Ayuda{"btnF10", "Configurar sonidos"}}) {
        PanelBiselado* t = Tecla(a.tecla);
        t->setAyuda(QString::fromUtf8(a.texto));
        t->setMuestraAyuda(true);
    }

    // Function-key panels run the commands of their menu entries.
    connect(Tecla("btnF1"), &PanelBiselado::pulsado, this, &TfrmTeclavia::menuSobreProgClick);
    // Like F1 above, F5 to F10 share their menu entries' slots; F2, F3 and F4 get no click handler
    // here.
    connect(Tecla("btnF5"), &PanelBiselado::pulsado, this, &TfrmTeclavia::menuAbrirClick);
    connect(Tecla("btnF6"), &PanelBiselado::pulsado, this, &TfrmTeclavia::menuEmpezarClick);
    connect(Tecla("btnF7"), &PanelBiselado::pulsado, this, &TfrmTeclavia::menuGraficoClick);
    connect(Tecla("btnF8"), &PanelBiselado::pulsado, this, &TfrmTeclavia::menuEstadisticasClick);
    connect(Tecla("btnF9"), &PanelBiselado::pulsado, this, &TfrmTeclavia::menuCfgPantallaClick);
    connect(Tecla("btnF10"), &PanelBiselado::pulsado, this, &TfrmTeclavia::menuCfgSonidosClick);
    for (const char* nombre : kTeclasDeFuncion)
        Tecla(nombre)->setReaccionaAlRaton(true);

    // Lights panel with its three lock lights.
    PanelLuces = Crear<PanelBiselado>(PanelTeclado, "PanelLuces", QRect(639, 16, 125, 30));
    // Each light carries a pointer to its form field, so the loop stores the created panel in
    // PanelNumerico, PanelMayusculas or PanelScroll.
    struct Luz {
        PanelBiselado** panel;
        const char* nombre;
        int izquierda;
        const char* etiqueta;
        const char* titulo;
    };
    // Lights at x = 6, 44 and 84 are 10 by 5 at y = 12; each caption starts 10 pixels further
    // right, so the last spans 94 to 122 inside the 125-wide lights panel.
    for (const Luz& l : {Luz{&PanelNumerico, "PanelNumerico", 6, "lblNumLock", "Bloq. Num."},
                         Luz{&PanelMayusculas, "PanelMayusculas", 44, "lblCapsLock", "Bloq. May."},
                         Luz{&PanelScroll, "PanelScroll", 84, "lblScrollLock", "Bloq. Scroll"}}) {
        auto* luz = Crear<PanelBiselado>(PanelLuces, l.nombre, QRect(l.izquierda, 12, 10, 5));
        luz->setColor(QColor()); // unlit: no fill
        *l.panel = luz;
        // Word wrap lets each two-word title fold onto two lines within its 28 by 26 box.
        auto* texto = Crear<QLabel>(PanelLuces, l.etiqueta, QRect(l.izquierda + 10, 2, 28, 26),
                                    QString::fromUtf8(l.titulo));
        texto->setWordWrap(true);
    }

    // Panels pressed by each virtual key code, looked up once.
    for (int codigo = 0; codigo < 256; ++codigo) {
        int i = 0;
        for (const char* nombre : PanelesDeCodigo(std::uint16_t(codigo)))
            panelesPorCodigo_[codigo][std::size_t(i++)] = Tecla(nombre);
    }
}

} // namespace teclavia
