// The statistics listing and the progress graph of the main window.
#include "app/TfrmTeclavia.h"

#include "common/MostrarMensaje.h"
#include "common/PanelBiselado.h"
#include "common/Rutas.h"
#include "common/Texto1252.h"
#include "lessons/Catalogo.h"
#include "reports/Estadisticas.h"
#include "reports/GeometriaGrafico.h"
#include "reports/TfrmAviso.h"
#include "reports/TfrmEligeUnidad.h"
#include "reports/TfrmGrafico.h"
#include "common/ErrorFichero.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

#include <optional>

namespace teclavia {

void TfrmTeclavia::MostrarGrafico()
{
    if (!practica_.Disponible(Comando::Grafico))
        return;
    EleccionUnidad eleccion{.unidades = {}, .unidad = practica_.UnidadActual()};
    for (int u = 1; u <= NumUnidades; ++u)
        if (UnidadTieneEjercicios(u, NumLecciones))
            eleccion.unidades.push_back(u);
    TfrmEligeUnidad frmEligeUnidad(this, eleccion);
    if (frmEligeUnidad.exec() == QDialog::Accepted && frmEligeUnidad.Unidad() > 0) {
        const int u = frmEligeUnidad.Unidad();
        TfrmGrafico frmGrafico(this, u);
        frmGrafico.PrepararGrafico();
        const auto ejercicios = EjerciciosDeUnidad(practica_.Registro(), u, NumLecciones);
        frmGrafico.Dibujar(CalcularGrafico(ejercicios, frmGrafico.Medidas()));
        frmGrafico.PonerTextoAlternativo(TextoGrafico(ejercicios));
        frmGrafico.exec();
    }
}

void TfrmTeclavia::CrearEstadisticas()
{
    if (!practica_.Disponible(Comando::Estadisticas))
        return;
    std::optional<QString> error;
    {
        TfrmAviso frmAviso(this);
        frmAviso.PonerTexto("Espere un momento mientras se crea \r\rel fichero con las estadísticas. . .");
        frmAviso.show();
        // The window system shows a new window a moment later; let it, taking no
        // input meanwhile, so the notice is on screen before the work starts.
        QElapsedTimer espera;
        espera.start();
        while (frmAviso.windowHandle() && !frmAviso.windowHandle()->isExposed() && espera.elapsed() < 250) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(1);
        }
        frmAviso.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // hands the paint to the screen
        try {
            EscribirEstadisticas();
        } catch (const ErrorFichero& e) {
            error = e.texto();
        }
    } // the notice goes before an error box, which it would otherwise cover
    if (error) {
        MostrarError(*error);
    } else if (const QString dir = DirectorioListados(rutas.programa, rutas.documentos, NombreFicheroEstadisticas());
               dir != rutas.programa) {
        // Away from the program the learner would not find it, and the
        // notice is gone at once: say where, spelt as the program's code
        // page holds it.
        MostrarMensaje("Estadísticas enviadas al fichero:",
                       Desde1252(A1252(QDir::toNativeSeparators(dir + NombreFicheroEstadisticas()))));
    } else {
        // The notice came and went: a screen reader hears where the listing
        // is, once the window is back.
        avisoPendiente_ = QStringLiteral("Estadísticas enviadas al fichero: ") +
                          QDir::toNativeSeparators(dir + NombreFicheroEstadisticas());
        if (isActiveWindow())
            AnunciarLugar();
    }
}

void TfrmTeclavia::EscribirEstadisticas()
{
    EscribirFicheroEntero(DirectorioListados(rutas.programa, rutas.documentos, NombreFicheroEstadisticas()) + NombreFicheroEstadisticas(),
                          ContenidoEstadisticas(practica_.Registro(), NumUnidades, NumLecciones), servicios_.fallos);
}

} // namespace teclavia
