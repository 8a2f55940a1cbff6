#include "prefs/TfrmConfiguracion.h"

#include "common/GrupoRadio.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "common/Dialogo.h"

namespace teclavia {
namespace {

// The layout was drawn at 120 dpi, where a line of the font is 16 px; at
// 96 dpi the line is 13 px, and every place and size shrinks with it.
constexpr int E(int v)
{
    return (v * 13 + 8) / 16;
}
QRect R(int x, int y, int w, int h)
{
    return QRect(E(x), E(y), E(w), E(h));
}

} // namespace

TfrmConfiguracion::TfrmConfiguracion(QWidget* propietario) : QDialog(propietario)
{
    PrepararDialogo(this, "frmConfiguracion", QStringLiteral("Configuración"));
    setFixedSize(406, 297);

    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(R(374, 39, 100, 41));
    btnOK->setAutoDefault(false); // not the default button: Enter does not close
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(R(374, 98, 100, 41));
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects too

    tabConfig = new QTabWidget(this);
    tabConfig->setObjectName(QStringLiteral("tabConfig"));
    tabConfig->setGeometry(R(10, 10, 336, 336));

    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("tabPantalla"));
    radioManos = new GrupoRadio(QStringLiteral("Ver manos"), pantalla);
    radioManos->setObjectName(QStringLiteral("radioManos"));
    radioManos->setGeometry(R(20, 20, 218, 129));
    for (const char* t : {"No", "Si (sin pintar)", "Si (pintadas)"})
        radioManos->Anadir(QString::fromUtf8(t));
    radioTeclado = new GrupoRadio(QStringLiteral("Pintar teclado"), pantalla);
    radioTeclado->setObjectName(QStringLiteral("radioTeclado"));
    radioTeclado->setGeometry(R(20, 167, 109, 110));
    for (const char* t : {"No", "Si"})
        radioTeclado->Anadir(QString::fromUtf8(t));
    radioTamanoLetra = new GrupoRadio(QStringLiteral("Tamaño de la letra"), pantalla);
    radioTamanoLetra->setObjectName(QStringLiteral("radioTamanoLetra"));
    radioTamanoLetra->setGeometry(R(140, 167, 157, 110));
    for (const char* t : {"Pequeña", "Mediana", "Grande"})
        radioTamanoLetra->Anadir(QString::fromUtf8(t));
    tabConfig->addTab(pantalla, QStringLiteral("&Pantalla"));

    auto* sonidos = new QWidget;
    sonidos->setObjectName(QStringLiteral("tabSonidos"));
    chkSonidoTecla = new QCheckBox(QStringLiteral("Al teclear"), sonidos);
    chkSonidoTecla->setObjectName(QStringLiteral("chkSonidoTecla"));
    chkSonidoTecla->setGeometry(R(31, 39, 184, 21));
    chkSonidoLeccion = new QCheckBox(QStringLiteral("Al terminar una lección"), sonidos);
    chkSonidoLeccion->setObjectName(QStringLiteral("chkSonidoLeccion"));
    chkSonidoLeccion->setGeometry(R(31, 79, 184, 21));
    tabConfig->addTab(sonidos, QStringLiteral("&Sonidos"));
}

} // namespace teclavia
