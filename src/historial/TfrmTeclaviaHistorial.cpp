// The history of attempts from the main window: each counted attempt
// recorded when the learner keeps one, and the "Mi progreso..." entry that
// opens the progress window from its module.
#include "app/TfrmTeclavia.h"

#include "common/Rutas.h"
#include "common/Texto1252.h"
#include "historial/Historial.h"
#include "historial/Progreso.h"

#include <QAction>
#include <QDialog>
#include <QLibrary>
#include <QMenu>

namespace teclavia {

namespace {

QString CodigoEjercicio(const Posicion& p)
{
    return QStringLiteral("%1.%2.%3").arg(p.unidad).arg(p.leccion).arg(p.ejercicio);
}

} // namespace

void TfrmTeclavia::MostrarMenuProgreso()
{
    // Without the history the menu is as it always was: no hidden entry.
    if (ayudas_.historial && !menuProgreso) {
        menuProgreso = new QAction(QStringLiteral("&Mi progreso..."), menuFichero);
        menuProgreso->setObjectName(QStringLiteral("menuProgreso"));
        menuFichero->insertAction(menuLinea1, menuProgreso);
        connect(menuProgreso, &QAction::triggered, this, &TfrmTeclavia::MostrarProgreso);
    } else if (!ayudas_.historial && menuProgreso) {
        delete menuProgreso;
        menuProgreso = nullptr;
    }
}

void TfrmTeclavia::RegistrarIntento()
{
    if (!ayudas_.historial)
        return;
    const IntentoContado& u = practica_.UltimoIntento();
    const Posicion& p = u.posicion;
    IntentoRegistrado i;
    i.usuario = Desde1252(UsuarioConectado);
    i.momento = QDateTime::currentDateTime();
    i.ejercicio = CodigoEjercicio(p);
    i.milisegundos = u.milisegundos;
    i.caracteres = int(u.escrito.size());
    i.correcto = u.correcto;
    i.porcentaje = int(u.porcentaje);
    i.velocidad = VelocidadDe(i.caracteres, i.milisegundos);
    i.errores = ErroresDe(Desde1252(u.escrito), Desde1252(TextoEjercicio(p.unidad, p.leccion, p.ejercicio)));
    try {
        if (!historial_)
            historial_ = std::make_unique<Historial>(Historial::RutaEn(rutas.instalacion));
        historial_->Registrar(i);
        avisadoHistorial_ = false;
    } catch (const ErrorFichero& e) {
        // Practice goes on, the settings file was saved as ever; told once
        // until a write works again. Closed, the database gives back what
        // its journal held, so a full disk keeps room for the settings.
        historial_.reset();
        if (!avisadoHistorial_)
            MostrarError(e.texto() + QStringLiteral(" La práctica sigue y el progreso se guarda como siempre."));
        avisadoHistorial_ = true;
    }
    if (historial_ && !historial_->Apartado().isEmpty() && !avisadoApartado_) {
        avisadoApartado_ = true;
        MostrarMensaje(QStringLiteral("El historial de intentos %1 no se podía usar: se ha guardado aparte como %2 "
                                      "y se ha empezado uno nuevo.")
                           .arg(historial_->Ruta(), historial_->Apartado()));
    }
}

std::function<ResumenAlumno(const QString&)> TfrmTeclavia::ResumenesDelHistorial() const
{
    auto historial = std::make_shared<Historial>(Historial::RutaEn(rutas.instalacion));
    return [historial](const QString& usuario) {
        try {
            return historial->Resumen(usuario);
        } catch (const ErrorFichero&) {
            return ResumenAlumno{}; // a history that cannot be read leaves the columns blank
        }
    };
}

void TfrmTeclavia::MostrarProgreso()
{
    if (practica_.EjercicioEnCurso())
        return;
    // Beside the program in the build tree; in its private library folder
    // once installed.
    static QLibrary modulo;
    if (!modulo.isLoaded()) {
        QStringList intentadas;
        for (const QString& dir : {rutas.programa, DirectorioPrograma(),
                                   DirectorioPrograma() + QStringLiteral(TECLAVIA_MODULOS_RELATIVOS "/")}) {
            modulo.setFileName(dir + QLatin1String(kModuloProgreso));
            if (modulo.load())
                break;
            intentadas << modulo.errorString();
        }
        if (!modulo.isLoaded()) {
            MostrarError(QStringLiteral("No se ha podido cargar la ventana de «Mi progreso» (%1): %2")
                             .arg(QLatin1String(kModuloProgreso), intentadas.join(QStringLiteral("; "))));
            return;
        }
    }
    auto crear = reinterpret_cast<CrearVentanaProgreso>(modulo.resolve(kFuncionProgreso));
    if (!crear) {
        MostrarError(QStringLiteral("No se ha podido cargar la ventana de «Mi progreso»: %1").arg(modulo.errorString()));
        return;
    }
    // The attempts just recorded are read through a connection of the module's own.
    QString error;
    std::unique_ptr<QDialog> ventana(
        crear(this, {Historial::RutaEn(rutas.instalacion), Desde1252(UsuarioConectado)}, &error));
    if (!ventana) {
        MostrarError(error);
        return;
    }
    SoltarTeclas();
    ventana->exec();
}

} // namespace teclavia
