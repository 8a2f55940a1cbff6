/*
 * Helpers for tests that drive the real main window. Polling timers wait for a modal widget and
 * act on it, and an application-wide event filter names and closes every dialog shown while an
 * action runs. VentanaDePrueba and ConVentana build a TfrmTeclavia over temporary directories,
 * with services that count sounds and fail the test on an unexpected end or link. IrA and
 * EntrarConDatos arm a dialog answer before triggering the command that opens it, and keys go in
 * as native scan codes so the window's own translation runs.
 */
#include "ayuda/AyudaVentanas.h"

#include "app/TablaTeclas.h"
#include "app/TraduccionTeclas.h"
#include "common/Rutas.h"
#include "users/FicheroConfiguracion.h"
#include "users/FicheroUsuarios.h"
#include "users/TfrmUsuarios.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"
#include "lessons/TfrmLecciones.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMessageBox>
#include <QFile>
#include <QTest>
#include <QTimer>


namespace pruebas {

void CuandoHayaModal(std::function<void(QWidget*)> accion, int timeoutMs)
{
    // Both objects live on the heap because the lambda outlives this call; they are released in
    // the tick that stops polling.
    auto* reloj = new QTimer;
    auto* transcurrido = new QElapsedTimer;
    transcurrido->start();
    QObject::connect(reloj, &QTimer::timeout, [=]() {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer polls every 10 ms, so a 5000 ms timeout gives about 500 checks. Once the
        // timeout passes with no modal, the action is dropped silently.
        if (!modal && transcurrido->elapsed() < timeoutMs)
            return;
        reloj->stop();
        reloj->deleteLater();
        // Freed here because no later tick runs: the timer is stopped and queued for deletion.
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
            // A modal that is not a message box is left open, and the waiting still ends.
            if (!caja)
                return;
            if (textos)
                textos->append(caja->text());
            caja->accept();
        },
        timeoutMs);
}

namespace {

// Sees every event of the application: counts them, and closes each dialog
// or modal window as it is shown, noting which it was.
class VigiaDialogos : public QObject {
public:
    QStringList vistos;
    int eventos = 0;

    VigiaDialogos() { qApp->installEventFilter(this); }
    ~VigiaDialogos() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        ++eventos;
        // Only Show events of widgets matter. Returning false everywhere lets every event reach
        // its target unchanged.
        if (e->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto* ventana = static_cast<QWidget*>(objeto);
        auto* dialogo = qobject_cast<QDialog*>(ventana);
        // Any QDialog counts even when it is not modal; other windows count only when they are
        // modal, and child widgets never count.
        if (!ventana->isWindow() || (!dialogo && !ventana->isModal()))
            return false;
        const auto* caja = qobject_cast<QMessageBox*>(ventana);
        vistos << QStringLiteral("%1: %2").arg(QString::fromLatin1(ventana->metaObject()->className()),
                                               caja ? caja->text() : ventana->windowTitle());
        // Closing is deferred to a later pass of the loop, so the window finishes showing first.
        // With the window as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, ventana, [ventana, dialogo] {
            if (dialogo)
                dialogo->reject();
            else
                ventana->close();
        });
        return false;
    }
};

} // namespace

QStringList DialogosDurante(const std::function<void()>& accion)
{
    VigiaDialogos vigia;
    accion();
    // A marker posted to the end of the queue comes back after everything
    // queued before it; when nothing else came through on its way, what
    // the action set off has all been delivered, dialogs shown included.
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        bool vuelto = false;
        // The marker's own delivery passes the filter once, so a count of at most 1 means nothing
        // else arrived during the round trip. For example, a round that shows a box counts many
        // events, and the next quiet round counts 1 and stops.
        vigia.eventos = 0;
        QMetaObject::invokeMethod(qApp, [&vuelto] { vuelto = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&vuelto] { return vuelto; }, 5000)) {
            vigia.vistos << QStringLiteral("(the event queue never came round)");
            break;
        }
        if (vigia.eventos <= 1)
            break;
        if (reloj.elapsed() > 5000) {
            vigia.vistos << QStringLiteral("(events kept coming for 5 s)");
            break;
        }
    }
    return vigia.vistos;
}

bool ConVentana::Mostrar()
{
    // w points into the window that v owns, and Cerrar clears it before v is reset.
    w = v->w.get();
    w->show();
    if (QTest::qWaitForWindowActive(w))
        return true;
    qWarning("the main window did not become active");
    return false;
}

bool ConVentana::Abrir(const std::function<void(VentanaDePrueba&)>& preparar)
{
    // Every Abrir makes fresh temporary directories. 'preparar' runs before Crear, so what it sets
    // is in place when ServiciosDePrueba reads it.
    v = std::make_unique<VentanaDePrueba>();
    if (preparar)
        preparar(*v);
    v->Crear();
    return Mostrar();
}

bool ConVentana::Recrear(const teclavia::DatosConfiguracion& datos)
{
    // The same VentanaDePrueba is kept, so the directories and the files already in them carry
    // over.
    v->Crear(datos);
    return Mostrar();
}

void ConVentana::Cerrar()
{
    w = nullptr;
    v.reset();
}

void FinNoEsperado()
{
    // qFail records the failure, and the window's call then returns instead of ending the process.
    QTest::qFail("the program would have ended here", __FILE__, __LINE__);
}

bool EnlaceNoEsperado(const QUrl& direccion)
{
    QTest::qFail(qPrintable(QStringLiteral("a browser would have opened %1").arg(direccion.toString())), __FILE__,
                 __LINE__);
    // False reports to the window that no link was opened.
    return false;
}

QByteArray TextoActual(const teclavia::TfrmTeclavia& w)
{
    const auto t = w.practica().TextoActual();
    return QByteArray(t.data(), qsizetype(t.size()));
}

teclavia::DatosConfiguracion DatosPorDefecto()
{
    teclavia::DatosConfiguracion d{};
    teclavia::PonerConfiguracionPorDefecto(d);
    return d;
}

teclavia::PanelBiselado* Tecla(const teclavia::TfrmTeclavia& w, const char* nombre)
{
    return Control<teclavia::PanelBiselado>(w, nombre);
}

void IrA(teclavia::TfrmTeclavia& w, int u, int l, int e)
{
    using namespace teclavia;
    // The entry sought is the list text for this unit, lesson and exercise position, converted
    // with Desde1252 so it compares with the item texts.
    const QString buscado = Desde1252(TextoEntradaLista(Posicion{std::uint16_t(u), std::uint16_t(l), std::uint16_t(e)}));
    // The answer is armed before the command, since the lessons dialog opens modally and only the
    // polling timer can answer it.
    CuandoHaya<TfrmLecciones>([buscado](TfrmLecciones* d) {
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("chkTemas"));
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text() == buscado)
                lista->setCurrentRow(i);
        d->findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
    });
    Orden(w, "menuAbrir");
    w.activateWindow(); // the closed dialog leaves no active window offscreen
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("IrA: the window did not come back");
}

void EntrarConDatos(VentanaDePrueba& v, const teclavia::DatosConfiguracion& datos)
{
    using namespace teclavia;
    const QString usuarios = v.instalacion.path() + QStringLiteral("/usuarios.dat");
    // A fresh users file holding the learner "ana", whose password is "a".
    CrearFicheroUsuarios(usuarios);
    AnadirRegistro(usuarios, NuevoRegistro("ana", "a", false));
    const QString ruta = v.RutaConfiguracion();
    CuandoHaya<TfrmUsuarios>([ruta, datos](TfrmUsuarios* d) {
        EscribirConfiguracion(ruta, datos); // after the logout saved the last learner's
        d->findChild<QLineEdit*>(QStringLiteral("editUsuario"))->setText(QStringLiteral("ana"));
        d->findChild<QLineEdit*>(QStringLiteral("editClave"))->setText(QStringLiteral("a"));
        d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // Logging out brings up the users dialog, which the timer armed above answers.
    Orden(*v.w, "atajoCerrarSesion");
    v.w->activateWindow(); // the closed dialog leaves no active window offscreen
    if (!QTest::qWaitForWindowActive(v.w.get()))
        qWarning("EntrarConDatos: the window did not come back");
}

void Segundo(const teclavia::TfrmTeclavia& w)
{
    auto* reloj = Control<QTimer>(w, "Reloj");
    if (!reloj->isActive())
        return;
    // A timer event carrying the clock's own id makes it fire once at once, without waiting a real
    // second. A stopped clock is left alone.
    QTimerEvent tic(reloj->timerId());
    QCoreApplication::sendEvent(reloj, &tic);
}

teclavia::RutasPrograma VentanaDePrueba::Rutas() const
{
    // Each directory path ends with a slash, so file names can be appended directly; "teclavia" is
    // passed as the third member.
    return {instalacion.path() + QLatin1Char('/'), programa.path() + QLatin1Char('/'),
            QStringLiteral("teclavia"), datos.path() + QLatin1Char('/'), documentos.path() + QLatin1Char('/')};
}

teclavia::Servicios VentanaDePrueba::ServiciosDePrueba()
{
    // salida is chosen now, while abridor, fin and fallos are reached through this at each call,
    // so later changes take effect. mensajes is taken as it stands now.
    return {.sonido = salida ? *salida : sonido,
            .abrirEnlace = [this](const QUrl& direccion) { return abridor(direccion); },
            .terminar = [this] { fin(); },
            .mensajes = mensajes,
            .fallos = [this](const char* paso) { return teclavia::FalloInyectado(fallos, paso); }};
}

void VentanaDePrueba::Crear()
{
    // The old window is destroyed before the new one is built, so two windows never use the
    // directories at once.
    w.reset();
    w = std::make_unique<teclavia::TfrmTeclavia>(ServiciosDePrueba(), Rutas());
}

void VentanaDePrueba::Crear(const teclavia::DatosConfiguracion& datos)
{
    // The old window goes before the file is written, so the new one starts over exactly these
    // data.
    w.reset();
    teclavia::EscribirConfiguracion(RutaConfiguracion(), datos);
    Crear();
}

QString VentanaDePrueba::RutaConfiguracion() const
{
    return instalacion.path() + QLatin1Char('/') + teclavia::NombreFicheroConfiguracion(QStringLiteral("teclavia"));
}

void Pulsar(teclavia::TfrmTeclavia& w, std::uint16_t codigo, std::uint8_t mods)
{
    // A press and then a release of the same key with the same modifiers.
    EnviarTecla(&w, codigo, true, mods);
    EnviarTecla(&w, codigo, false, mods);
}

void Escribir(teclavia::TfrmTeclavia& w, const QByteArray& texto)
{
    // A dead key is its own entry, so an accented vowel takes two press-release pairs.
    for (const PulsacionTecla& t : TeclasPara(texto))
        Pulsar(w, t.codigo, t.modificadores);
}

} // namespace pruebas
