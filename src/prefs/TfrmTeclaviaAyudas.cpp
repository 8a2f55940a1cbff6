// The aids a learner may turn on in the preferences: the next key marked on
// the keyboard, the position in the text to copy, the wrong characters of a
// copy, the speed and accuracy of every exercise, larger letters. With every
// aid off, nothing here changes what the window shows.
#include "app/TfrmTeclavia.h"

#include "app/DisposicionTeclado.h"
#include "app/TeclaSiguiente.h"
#include "common/PanelBiselado.h"
#include "prefs/ImagenJpeg.h"
#include "prefs/MarcaDedos.h"

#include <QFile>
#include <QLabel>

#include <QStringList>
#include <cstring>

namespace teclavia {
namespace {

// The colour of the finger that strikes a panel; AltGr is the right thumb's.
QColor ColorDePanel(const char* nombre)
{
    for (const TeclaPintada& t : TeclasPintadas())
        if (std::strcmp(t.nombre, nombre) == 0)
            return QColor(ColorDedo(t.dedo));
    return QColor(ColorDedo(Dedo::Pulgar));
}

} // namespace

void TfrmTeclavia::CargarAyudas()
{
    ayudas_ = LeerAyudas(RutaOpciones(rutas.instalacion));
    MostrarMenuProgreso();
}

void TfrmTeclavia::QuitarMarcas()
{
    for (PanelBiselado* p : marcadas_)
        p->setMarca({});
    marcadas_.clear();
    if (marcaDedos_)
        marcaDedos_->hide();
}

void TfrmTeclavia::MarcarTeclaSiguiente()
{
    std::vector<PanelBiselado*> nuevas;
    std::vector<QColor> colores;
    std::vector<const char*> nombres;
    if (ayudas_.teclaSiguiente && practica_.EjercicioEnCurso()) {
        const std::string_view texto = practica_.TextoActual();
        const std::size_t i = practica_.CaracteresEscritos();
        const auto teclas = i < texto.size() ? TeclasParaCaracter(static_cast<unsigned char>(texto[i]),
                                                                  practica_.BloqMayusActivo(), practica_.AcentoPendiente())
                                             : std::vector<PulsacionGuia>{};
        // The first press marks now: a dead key first, its letter once it waits.
        if (!teclas.empty())
            for (const char* nombre : PanelesDePulsacion(teclas.front()))
                if (PanelBiselado* p = Tecla(nombre)) {
                    nuevas.push_back(p);
                    colores.push_back(ColorDePanel(nombre));
                    nombres.push_back(nombre);
                }
    }
    if (nuevas == marcadas_)
        return; // the same key again: nothing to repaint
    QuitarMarcas();
    for (std::size_t k = 0; k < nuevas.size(); ++k)
        nuevas[k]->setMarca(colores[k]);
    marcadas_ = std::move(nuevas);
    MarcarDedos(nombres);
}

// The fingers that strike the marked keys, ringed on the hands picture when
// the hands are shown.
void TfrmTeclavia::MarcarDedos(const std::vector<const char*>& paneles)
{
    const bool manos = (imgManos->isVisible() || imgManosPintadas->isVisible()) && !paneles.empty();
    if (!manos) {
        if (marcaDedos_)
            marcaDedos_->hide();
        return;
    }
    if (!marcaDedos_) {
        QFile f(QStringLiteral(":/manos-pintadas.jpg"));
        QString error;
        const QImage pintadas = f.open(QIODevice::ReadOnly) ? DecodificarJpeg(f.readAll(), &error) : QImage();
        marcaDedos_ = new MarcaDedos(centralWidget(), BuscarPuntasDedos(pintadas));
        marcaDedos_->setGeometry(imgManos->geometry());
        marcaDedos_->stackUnder(lblTextoOrigen); // over the hands, under the texts and keys
    }
    std::vector<MarcaDedos::Dedo_> dedos;
    for (const char* nombre : paneles) {
        if (std::strcmp(nombre, "Panel55") == 0) { // AltGr: the right thumb
            dedos.push_back({false, Dedo::Pulgar});
            continue;
        }
        for (const TeclaPintada& t : TeclasPintadas())
            if (std::strcmp(t.nombre, nombre) == 0)
                dedos.push_back({t.dedo == Dedo::Pulgar ? false : DeLaManoIzquierda(nombre), t.dedo});
    }
    marcaDedos_->setDedos(dedos);
    marcaDedos_->show();
}

void TfrmTeclavia::MostrarErrores()
{
    const std::string_view modelo = practica_.TextoActual();
    lblTextoEscrito->setTexto(practica_.TextoEscrito());
    lblTextoEscrito->setModelo(QByteArray(modelo.data(), qsizetype(modelo.size())));
    lblTextoOrigen->show();
    lblTextoEscrito->show();
    lblLinea->show();
    erroresALaVista_ = true;
}

void TfrmTeclavia::QuitarErrores()
{
    if (!erroresALaVista_)
        return;
    erroresALaVista_ = false;
    lblTextoEscrito->setModelo({});
    lblTextoEscrito->setTexto({});
    lblTextoOrigen->hide();
    lblTextoEscrito->hide();
    lblLinea->hide();
    PanelTeclado->show();
    MostrarManos();
}

QStringList TfrmTeclavia::LineasVeredicto(const ResultadoPulsacion& r) const
{
    QStringList l;
    if (r.correcto) {
        l << QStringLiteral("Ejercicio correcto. Puede pasar al siguiente.")
          << QStringLiteral("(realizado en ") + QString::number(r.intentos) + QStringLiteral(" intentos)");
        if (ayudas_.velocidad)
            l << (r.velocidad.isEmpty() ? r.velocidadSiempre : r.velocidad) << QStringLiteral("(100% de aciertos)");
        else
            l << r.velocidad;
    } else {
        l << QStringLiteral("Ejercicio incorrecto.") << QStringLiteral("Deberá volver a hacerlo de nuevo.")
          << QStringLiteral("(") + QString::number(r.porcentaje) + QStringLiteral("% de aciertos)");
        if (ayudas_.velocidad)
            l << r.velocidadSiempre;
    }
    return l;
}

} // namespace teclavia
