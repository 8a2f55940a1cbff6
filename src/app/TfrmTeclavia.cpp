// Creation, the command states, the logout command and closing.
#include "app/TfrmTeclavia.h"
#include "historial/Historial.h"
#include "users/ProgresoAlumno.h"

#include "app/Accesibilidad.h"
#include "common/Colores.h"
#include "common/Dialogo.h"
#include "common/Icono.h"
#include "common/MostrarMensaje.h"
#include "common/ErrorFichero.h"
#include "common/PanelBiselado.h"
#include "common/Rutas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>

namespace teclavia {
namespace {

void InstalarSustitutosDeFuentes()
{
    // Stand-ins with the same metrics where the classic fonts are missing.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

} // namespace

RutasPrograma RutasPrograma::DelSistema()
{
    return {DirectorioInstalacion(), DirectorioPrograma(),
            QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
            DirectorioDatos(DirectorioPrograma()), DirectorioDocumentos()};
}

TfrmTeclavia::TfrmTeclavia(const Servicios& servicios, const RutasPrograma& r, QWidget* padre)
    : QMainWindow(padre), rutas(r), servicios_(servicios), traductor_(TraductorTeclas::PlataformaActual())
{
    InstalarSustitutosDeFuentes();
    InstalarAccesibilidad();
    setObjectName(QStringLiteral("frmTeclavia"));
    setWindowTitle(QStringLiteral("Teclavia"));
    setWindowIcon(IconoPrograma());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(FuentePrograma());
    // Keys reach the window raw: no input method composes dead keys for us.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setFocusPolicy(Qt::StrongFocus);

    CrearMenu();
    CrearControles();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());

    // Sees the right Alt before the menu bar can take it for menu navigation.
    qApp->installEventFilter(this);

    FormCreate();
}

TfrmTeclavia::~TfrmTeclavia()
{
    qApp->removeEventFilter(this);
}

void TfrmTeclavia::MostrarMensaje(const QString& t1, const QString& t2, const QString& t3,
                                  const QString& t4, const QString& t5) const
{
    teclavia::MostrarMensaje(servicios_.mensajes, t1, t2, t3, t4, t5);
}

void TfrmTeclavia::MostrarError(const QString& texto) const
{
    teclavia::MostrarError(servicios_.mensajes, texto);
}

PanelBiselado* TfrmTeclavia::Tecla(const char* nombre) const
{
    return PanelTeclado->findChild<PanelBiselado*>(QString::fromLatin1(nombre),
                                                   Qt::FindDirectChildrenOnly);
}

void TfrmTeclavia::FormCreate()
{
    NumUnidades = kUnidades;
    NumLecciones = kLecciones;
    FicheroUsuarios = rutas.instalacion + QStringLiteral("usuarios.dat");
    menuLinea1->setVisible(false);
    menuCerrarSesion->setVisible(false);
    try {
        CargarConfiguracion();
    } catch (const ErrorFichero& e) {
        MostrarError(e.texto()); // the program goes on with the record it holds
    }
    CargarAyudas();
    BuscarPendiente();
    Tecla("btnESC")->setMuestraAyuda(practica_.Ofrecida(Comando::Cancelar));
    MostrarComandos();
}

void TfrmTeclavia::MostrarComandos()
{
    struct TeclaOrden {
        const char* tecla;
        Comando orden;
    };
    for (const TeclaOrden& c : {TeclaOrden{"btnF1", Comando::SobreElPrograma}, TeclaOrden{"btnF5", Comando::AbrirLeccion},
                                TeclaOrden{"btnF6", Comando::EmpezarTerminar}, TeclaOrden{"btnF7", Comando::Grafico},
                                TeclaOrden{"btnF8", Comando::Estadisticas}, TeclaOrden{"btnF9", Comando::Pantalla},
                                TeclaOrden{"btnF10", Comando::Sonidos}}) {
        PanelBiselado* t = Tecla(c.tecla);
        const bool ofrecida = practica_.Ofrecida(c.orden);
        t->setColor(ofrecida ? kGrisMedio : ColorCaraBoton());
        t->setMuestraAyuda(ofrecida);
    }
    Tecla("btnF6")->setAyuda(practica_.EjercicioEnCurso() ? QStringLiteral("Terminar ejercicio")
                                                         : QStringLiteral("Empezar ejercicio"));
}

void TfrmTeclavia::menuCerrarSesionClick()
{
    // With a progress or a history per user, a run in progress belongs to
    // the one who typed it, not to whoever logs in next: it ends here, as F6.
    if (practica_.EjercicioEnCurso() && (ayudas_.historial || LeerProgresoPorAlumno(RutaOpciones(rutas.instalacion))))
        menuEmpezarClick();
    setWindowTitle(QStringLiteral("Teclavia. Usuario no conectado..."));
    try {
        const Guardado g = GuardarProgreso();
        if (!g.enSuFichero && !(almacen_.NoLeido() && g.aparte)) {
            MostrarError(g.texto); // ends the command here
            return;
        }
        const QString antes = RutaConfiguracion();
        IniciarSesion();
        CargarConfiguracion();
        // Another learner's progress: they go on at their own next exercise.
        if (RutaConfiguracion() != antes && !practica_.EjercicioEnCurso())
            BuscarPendiente();
    } catch (const ErrorFichero& e) {
        MostrarError(e.texto()); // ends the command here
    }
}

void TfrmTeclavia::TerminarPorPeticion()
{
    // Ends every event loop, the dialogs' included, and keeps new ones from
    // starting: nobody is there to answer them.
    terminando_ = true;
    QCoreApplication::exit(0);
    close();
}

void TfrmTeclavia::closeEvent(QCloseEvent* e)
{
    FormClose();
    e->accept();
}

void TfrmTeclavia::FormClose()
{
    for (;;) {
        const Guardado g = GuardarProgreso();
        if (g.enSuFichero || (almacen_.NoLeido() && g.aparte))
            return;
        // The learner may free some space or mend the folder and try
        // again; closing anyway is theirs to choose. Nobody is there to
        // answer when the program ends on request.
        if (terminando_) {
            MostrarError(g.texto);
            return;
        }
        if (!PreguntarReintentar(servicios_.mensajes, g.texto + QStringLiteral("\n\n¿Quiere intentarlo de nuevo?")))
            return;
    }
}

void TfrmTeclavia::PonerIntervaloReloj(int ms)
{
    if (ms == 0) {
        Reloj->stop();
    } else {
        Reloj->setInterval(ms);
        Reloj->start();
    }
}

} // namespace teclavia
