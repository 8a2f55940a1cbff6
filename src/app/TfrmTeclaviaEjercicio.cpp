// The exercise run: starting and ending it, the step of each key, the end
// of the exercise with its verdict, and the clock of the speed unit.
#include "app/TfrmTeclavia.h"

#include "app/EtiquetaTexto.h"
#include "app/Juicio.h"
#include "app/TablaTeclas.h"
#include "common/Colores.h"
#include "common/MostrarMensaje.h"
#include "common/PanelBiselado.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"

#include <QLabel>
#include <QTimer>

namespace teclavia {
namespace {

constexpr int kUnidadCronometrada = 5;
constexpr int kPrimeraUnidadSinTeclado = 4;

// Letter sizes are points at 96 dpi: 8 pt is 11 px, 9 pt 12 px, 10 pt 13 px.
int PixelesDePuntos(int puntos)
{
    return (puntos * 4 + 1) / 3;
}

} // namespace

QByteArray TfrmTeclavia::TextoEscrito() const
{
    return lblTextoEscrito->texto();
}

void TfrmTeclavia::EmpezarTerminar()
{
    const int altoCliente = centralWidget()->height();
    if (!EjercicioEnCurso) {
        int arriba;
        if (UnidadActual >= kPrimeraUnidadSinTeclado) {
            PanelTeclado->hide();
            imgManos->hide();
            imgManosPintadas->hide();
            arriba = PanelTeclado->y();
        } else {
            PanelTeclado->show();
            MostrarManos();
            arriba = PanelTeclado->y() + PanelTeclado->height() + 1;
        }
        lblTextoOrigen->setGeometry(lblTextoOrigen->x(), arriba, lblTextoOrigen->width(),
                                    (altoCliente - arriba) / 2);
        lblLinea->move(lblLinea->x(), lblTextoOrigen->y() + lblTextoOrigen->height());
        lblLinea->show();
        lblTextoEscrito->setGeometry(lblTextoEscrito->x(), arriba + lblTextoOrigen->height() + 2,
                                     lblTextoEscrito->width(), altoCliente - 2);
        EjercicioEnCurso = true;
        lblTextoEscrito->setTexto({});
        lblTextoOrigen->setPosicion(0);
        PanelBiselado* esc = Tecla("btnESC");
        esc->setColor(kGrisMedio);
        esc->setMuestraAyuda(true);
        ComandosEnEjercicio();
        // A damaged settings file could ask for any size: keep it readable.
        const int puntos = 8 + qMin<int>(Datos.TamanoLetra, 64);
        for (EtiquetaTexto* l : {lblTextoOrigen, lblTextoEscrito})
            l->setFont(FuenteEjercicio(PixelesDePuntos(puntos)));
        lblTextoOrigen->show();
        lblTextoEscrito->show();
        if (UnidadActual == kUnidadCronometrada) {
            lblReloj->show();
            RelojHoras = RelojMinutos = RelojSegundos = 0;
            PonerIntervaloReloj(1000);
            lblReloj->setTitulo(QStringLiteral("00:00"));
        }
    } else {
        PanelTeclado->show();
        MostrarManos();
        EjercicioEnCurso = false;
        if (CaracteresEscritos > 0)
            Datos.SumarIntento(UnidadActual, LeccionActual, EjercicioActual);
        CaracteresEscritos = 0;
        PanelBiselado* esc = Tecla("btnESC");
        esc->setColor(ColorCaraBoton());
        esc->setMuestraAyuda(false);
        ComandosEnReposo();
        lblTextoOrigen->hide();
        lblTextoEscrito->hide();
        if (UnidadActual == kUnidadCronometrada) {
            lblReloj->hide();
            PonerIntervaloReloj(0);
        }
        lblLinea->hide();
    }
}

void TfrmTeclavia::ReiniciarIntento()
{
    lblTextoEscrito->setTexto({});
    lblTextoOrigen->setPosicion(0);
    if (CaracteresEscritos > 0)
        Datos.SumarIntento(UnidadActual, LeccionActual, EjercicioActual);
    CaracteresEscritos = 0;
}

void TfrmTeclavia::PasoEjercicio(const QByteArray& TextoTecla, std::uint16_t Key, std::uint8_t Shift)
{
    if (TextoTecla == "\b") {
        if (!lblTextoEscrito->texto().isEmpty()) {
            lblTextoEscrito->QuitarUltimo();
            CaracteresEscritos = std::uint16_t(CaracteresEscritos - 1);
        }
    } else {
        lblTextoEscrito->Anadir(TextoTecla); // painted before the next key is handled
        CaracteresEscritos = std::uint16_t(CaracteresEscritos + TextoTecla.size());
    }

    const std::string_view texto = TextoEjercicio(UnidadActual, LeccionActual, EjercicioActual);
    if (CaracteresEscritos < texto.size()) {
        lblTextoOrigen->setPosicion(IndiceVisible(texto, CaracteresEscritos));
        return;
    }

    // The end of the exercise.
    CaracteresEscritos = 0;
    Datos.SumarIntento(UnidadActual, LeccionActual, EjercicioActual);
    TeclaSoltada(Key, Shift);
    const QByteArray escrito = lblTextoEscrito->texto();
    const Veredicto v = Juzgar(std::string_view(escrito.constData(), std::size_t(escrito.size())), texto);
    if (v.correcto) {
        // Recorded before the sound and the verdict, so a close or a signal
        // that comes meanwhile saves the finished exercise.
        Datos.Completado(UnidadActual, LeccionActual, EjercicioActual) = 1;
        SonarResultado(true);
        QString velocidad;
        if (UnidadActual == kUnidadCronometrada) {
            const unsigned s = RelojSegundos + 60u * RelojMinutos + 3600u * RelojHoras;
            if (auto ppm = PulsacionesPorMinuto(std::size_t(escrito.size()), s))
                velocidad = QString::number(*ppm) + " pulsaciones por minuto.";
        }
        PonerIntervaloReloj(0);
        MostrarMensaje("Ejercicio correcto. Puede pasar al siguiente.",
                       "(realizado en " +
                           QString::number(Datos.Intentos(UnidadActual, LeccionActual, EjercicioActual)) +
                           " intentos)",
                       velocidad);
        lblReloj->hide();
        BuscarPendiente();
    } else {
        SonarResultado(false);
        PonerIntervaloReloj(0);
        MostrarMensaje("Ejercicio incorrecto.", "Deberá volver a hacerlo de nuevo.",
                       "(" + QString::number(v.porcentaje) + "% de aciertos)");
        lblReloj->hide();
    }
    EmpezarTerminar();
}

void TfrmTeclavia::RelojTimer()
{
    if (++RelojSegundos > 59) {
        RelojSegundos = 0;
        if (++RelojMinutos > 59) {
            RelojMinutos = 0;
            ++RelojHoras;
        }
    }
    lblReloj->setTitulo(QString::fromLatin1(TextoReloj(RelojHoras, RelojMinutos, RelojSegundos)));
}

} // namespace teclavia
