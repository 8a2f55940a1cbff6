// The exercise run: starting and ending it, the step of each key, the end
// of the exercise with its verdict, and the clock of the speed unit.
#include "app/TfrmTeclavia.h"

#include "app/Accesibilidad.h"
#include "app/EtiquetaTexto.h"
#include "common/Colores.h"
#include "common/MostrarMensaje.h"
#include "common/PanelBiselado.h"
#include "lessons/Catalogo.h"
#include "lessons/Encabezado.h"

#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace teclavia {
namespace {

// The name of a pending dead key (a Windows-1252 byte), as spoken.
QString NombreAcento(char acento)
{
    switch (static_cast<unsigned char>(acento)) {
    case 0xB4: return QStringLiteral("acento agudo");
    case '`': return QStringLiteral("acento grave");
    case '^': return QStringLiteral("acento circunflejo");
    case 0xA8: return QStringLiteral("diéresis");
    default: return {};
    }
}

} // namespace

// Both layouts follow the practice's answer: does this unit keep the keyboard?
void TfrmTeclavia::ColocarEtiquetas(bool ejercicio)
{
    const bool conTeclado = practica_.ConTeclado();
    if (!ejercicio) {
        const int alto = conTeclado ? 130 : 260;
        lblTextoOrigen->setGeometry(lblTextoOrigen->x(), conTeclado ? 280 : 30, lblTextoOrigen->width(), alto);
        lblTextoEscrito->setGeometry(lblTextoEscrito->x(), conTeclado ? 416 : 290, lblTextoEscrito->width(), alto);
        return;
    }
    const int altoCliente = centralWidget()->height();
    const int arriba = conTeclado ? PanelTeclado->y() + PanelTeclado->height() + 1 : PanelTeclado->y();
    lblTextoOrigen->setGeometry(lblTextoOrigen->x(), arriba, lblTextoOrigen->width(), (altoCliente - arriba) / 2);
    lblLinea->move(lblLinea->x(), lblTextoOrigen->y() + lblTextoOrigen->height());
    lblTextoEscrito->setGeometry(lblTextoEscrito->x(), arriba + lblTextoOrigen->height() + 2,
                                 lblTextoEscrito->width(), altoCliente - 2);
}

void TfrmTeclavia::EmpezarTerminar()
{
    if (!practica_.EjercicioEnCurso()) {
        QuitarErrores();
        practica_.Empezar();
        if (!practica_.ConTeclado()) {
            PanelTeclado->hide();
            imgManos->hide();
            imgManosPintadas->hide();
        } else {
            PanelTeclado->show();
            MostrarManos();
        }
        ColocarEtiquetas(true);
        lblLinea->show();
        lblTextoEscrito->setTexto({});
        lblTextoOrigen->setPosicion(0);
        PanelBiselado* esc = Tecla("btnESC");
        esc->setColor(kGrisMedio);
        esc->setMuestraAyuda(practica_.Ofrecida(Comando::Cancelar));
        MostrarComandos();
        for (EtiquetaTexto* l : {lblTextoOrigen, lblTextoEscrito})
            l->setFont(FuenteEjercicio(practica_.PixelesLetra(ayudas_.letraGrande)));
        lblTextoOrigen->setMarcarPosicion(ayudas_.posicion);
        const std::string_view modelo = practica_.TextoActual();
        lblTextoEscrito->setModelo(ayudas_.erroresAlEscribir ? QByteArray(modelo.data(), qsizetype(modelo.size()))
                                                            : QByteArray());
        lblTextoOrigen->show();
        lblTextoEscrito->show();
        if (practica_.Cronometrada()) {
            lblReloj->show();
            PonerIntervaloReloj(1000);
            lblReloj->setTitulo(QStringLiteral("00:00"));
        }
        // A screen reader starts on the text to copy, where it can read it
        // all; what is typed goes into its child, the typed text.
        EnfocarAccesible(lblTextoOrigen);
        Anunciar(this, QStringLiteral("Ejercicio empezado"));
    } else {
        if (practica_.Terminar())
            GuardarTrasIntento();
        MostrarReposo();
        Anunciar(this, QStringLiteral("Ejercicio terminado"));
    }
    MarcarTeclaSiguiente();
}

void TfrmTeclavia::MostrarReposo()
{
    PanelTeclado->show();
    MostrarManos();
    PanelBiselado* esc = Tecla("btnESC");
    esc->setColor(ColorCaraBoton());
    esc->setMuestraAyuda(practica_.Ofrecida(Comando::Cancelar));
    MostrarComandos();
    lblTextoOrigen->hide();
    lblTextoEscrito->hide();
    if (practica_.Cronometrada()) {
        lblReloj->hide();
        PonerIntervaloReloj(0);
    }
    lblLinea->hide();
    if (isActiveWindow())
        EnfocarAccesible(this);
}

void TfrmTeclavia::ReiniciarIntento()
{
    lblTextoEscrito->setTexto({});
    lblTextoOrigen->setPosicion(0);
    EnfocarAccesible(lblTextoOrigen);
    Anunciar(this, QStringLiteral("Nuevo intento"));
}

void TfrmTeclavia::PasoEjercicio(const ResultadoPulsacion& r, std::uint16_t Key, std::uint8_t Shift)
{
    if (r.retroceso) {
        lblTextoEscrito->QuitarUltimo();
    } else if (!r.texto.isEmpty()) {
        lblTextoEscrito->Anadir(r.texto); // painted before the next key is handled
        // A screen reader echoes one character typed; a dead key's accent
        // with the letter it could not take is said here.
        if (r.texto.size() > 1)
            Anunciar(this, TextoLeido(r.texto));
    }

    if (!r.terminado) {
        lblTextoOrigen->setPosicion(IndiceVisible(practica_.TextoActual(), practica_.CaracteresEscritos()));
        // A dead key shows nothing until the next key: a screen reader says it waits.
        if (r.texto.isEmpty() && !r.retroceso && !r.reiniciado)
            Anunciar(this, NombreAcento(practica_.AcentoPendiente()));
        return;
    }

    // The end of the exercise: the practice has recorded it and the record
    // is on disk before the sound and the verdict, so a crash, a kill or
    // the display's end while they last cost nothing.
    GuardarTrasIntento();
    TeclaSoltada(Key, Shift);
    QuitarMarcas();
    QStringList lineas = LineasVeredicto(r);
    lineas.resize(5);
    SonarResultado(r.correcto);
    PonerIntervaloReloj(0);
    MostrarMensaje(lineas[0], lineas[1], lineas[2], lineas[3], lineas[4]);
    lblReloj->hide();
    if (practica_.PasaAlSiguiente(r))
        BuscarPendiente();
    MostrarReposo();
    if (!r.correcto && ayudas_.errores) {
        // The copy stays where it was typed, beside its source.
        if (!practica_.ConTeclado()) {
            PanelTeclado->hide();
            imgManos->hide();
            imgManosPintadas->hide();
        }
        MostrarErrores();
    }
}

void TfrmTeclavia::RelojTimer()
{
    practica_.RelojTimer();
    lblReloj->setTitulo(QString::fromLatin1(practica_.TextoReloj()));
}

} // namespace teclavia
