/*
 * Builds the settings dialog with three pages, loads every control from a ValoresConfiguracion and
 * opens on the given page; Valores reads the controls back into the same shape. The places and
 * sizes of the buttons, the tabs and the first two pages are scaled by E, while the aids page uses
 * its own pixel positions. The large-letter choice is stored as a size in pixels but shown as a
 * radio index, mapped both ways through kLetrasGrandes.
 */
#include "prefs/TfrmConfiguracion.h"

#include "common/GrupoRadio.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <iterator>

#include "common/Dialogo.h"

namespace teclavia {
namespace {

// The layout was drawn at 120 dpi, where a line of the font is 16 px; at
// 96 dpi the line is 13 px, and every place and size shrinks with it.
constexpr int E(int v)
{
    // Adding 8, half of 16, rounds to the nearest pixel: E(16) is 13 and E(374) is 304.
    return (v * 13 + 8) / 16;
}
QRect R(int x, int y, int w, int h)
{
    return QRect(E(x), E(y), E(w), E(h));
}

} // namespace

TfrmConfiguracion::TfrmConfiguracion(QWidget* propietario, const ValoresConfiguracion& valores, int pagina)
    : QDialog(propietario)
{
    PrepararDialogo(this, "frmConfiguracion", QStringLiteral("Configuración"));
    setFixedSize(406, 297);

    // At 96 dpi this puts the button at 304, 32 with a size of 81 by 33, to the right of the tabs.
    btnOK = Crear<QPushButton>(this, "btnOK", R(374, 39, 100, 41), QStringLiteral("&Ok"));
    btnOK->setAutoDefault(false); // not the default button: Enter does not close
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    btnCancelar = Crear<QPushButton>(this, "btnCancelar", R(374, 98, 100, 41), QStringLiteral("&Cancelar"));
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects too

    // Scaled to 8, 8 and 273 by 273, inside the fixed 406 by 297 window.
    tabConfig = Crear<QTabWidget>(this, "tabConfig", R(10, 10, 336, 336));

    // Made without a parent; addTab hands the page to the tab widget.
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("tabPantalla"));
    radioManos = Crear<GrupoRadio>(pantalla, "radioManos", R(20, 20, 218, 129), QStringLiteral("Ver manos"));
    // The order of the texts gives the indices that valores.manos and Valores use, with No at 0.
    for (const char* t : {"No", "Si (sin pintar)", "Si (pintadas)"})
        radioManos->Anadir(QString::fromUtf8(t));
    radioTeclado = Crear<GrupoRadio>(pantalla, "radioTeclado", R(20, 167, 109, 110), QStringLiteral("Pintar teclado"));
    for (const char* t : {"No", "Si"})
        radioTeclado->Anadir(QString::fromUtf8(t));
    radioTamanoLetra = Crear<GrupoRadio>(pantalla, "radioTamanoLetra", R(140, 167, 157, 110),
                                         QStringLiteral("Tamaño de la letra"));
    for (const char* t : {"Pequeña", "Mediana", "Grande"})
        radioTamanoLetra->Anadir(QString::fromUtf8(t));
    tabConfig->addTab(pantalla, QStringLiteral("&Pantalla"));

    auto* sonidos = new QWidget;
    sonidos->setObjectName(QStringLiteral("tabSonidos"));
    chkSonidoTecla = Crear<QCheckBox>(sonidos, "chkSonidoTecla", R(31, 39, 184, 21), QStringLiteral("Al teclear"));
    chkSonidoLeccion = Crear<QCheckBox>(sonidos, "chkSonidoLeccion", R(31, 79, 184, 21),
                                        QStringLiteral("Al terminar una lección"));
    tabConfig->addTab(sonidos, QStringLiteral("&Sonidos"));

    // Aids beyond the plain practice, all off until the learner turns them on.
    auto* ayudas = new QWidget;
    ayudas->setObjectName(QStringLiteral("tabAyudas"));
    // Rows are 21 px apart from y 6 and are not scaled, so the fifth row, index 4, sits at y 90.
    auto casilla = [&](const char* nombre, int fila, const char* texto) {
        return Crear<QCheckBox>(ayudas, nombre, QRect(8, 6 + fila * 21, 256, 20), QString::fromUtf8(texto));
    };
    chkTeclaSiguiente = casilla("chkTeclaSiguiente", 0, "La tecla siguiente");
    chkPosicion = casilla("chkPosicion", 1, "La posición en el texto");
    chkErrores = casilla("chkErrores", 2, "Los errores, al terminar");
    chkErroresAlEscribir = casilla("chkErroresAlEscribir", 3, "Los errores, al escribir");
    chkVelocidad = casilla("chkVelocidad", 4, "Velocidad y aciertos en todos");
    // The group starts at 114, below the fifth box, which ends at 110.
    radioLetraGrande = Crear<GrupoRadio>(ayudas, "radioLetraGrande", QRect(8, 114, 180, 112),
                                         QStringLiteral("Letras grandes"));
    radioLetraGrande->Anadir(QStringLiteral("No"));
    // Index 0 is No, and the size kLetrasGrandes[i] takes index i + 1.
    for (int px : kLetrasGrandes)
        radioLetraGrande->Anadir(QStringLiteral("%1 píxeles").arg(px));
    // Below the sizes, in the page's last line.
    chkHistorial = Crear<QCheckBox>(ayudas, "chkHistorial", QRect(8, 228, 256, 18),
                                    QStringLiteral("Guardar el &historial de cada intento"));
    tabConfig->addTab(ayudas, QStringLiteral("A&yudas"));

    tabConfig->setCurrentIndex(pagina);
    radioManos->setIndice(valores.manos);
    radioTeclado->setIndice(valores.teclado);
    chkSonidoTecla->setChecked(valores.sonidoTecla);
    chkSonidoLeccion->setChecked(valores.sonidoLeccion);
    radioTamanoLetra->setIndice(valores.tamanoLetra);
    const Ayudas& a = valores.ayudas;
    chkTeclaSiguiente->setChecked(a.teclaSiguiente);
    chkPosicion->setChecked(a.posicion);
    chkErrores->setChecked(a.errores);
    chkErroresAlEscribir->setChecked(a.erroresAlEscribir);
    chkVelocidad->setChecked(a.velocidad);
    chkHistorial->setChecked(a.historial);
    // A stored size found in kLetrasGrandes selects its entry; a size not in the table leaves No
    // at index 0.
    int letra = 0;
    for (int i = 0; i < int(std::size(kLetrasGrandes)); ++i)
        if (kLetrasGrandes[i] == a.letraGrande)
            letra = i + 1;
    radioLetraGrande->setIndice(letra);
}

ValoresConfiguracion TfrmConfiguracion::Valores() const
{
    // Reverses the mapping in the constructor: index 0 gives size 0, and index i gives
    // kLetrasGrandes[i - 1].
    const int letra = radioLetraGrande->indice();
    return {radioManos->indice(),
            radioTeclado->indice(),
            radioTamanoLetra->indice(),
            chkSonidoTecla->isChecked(),
            chkSonidoLeccion->isChecked(),
            {.teclaSiguiente = chkTeclaSiguiente->isChecked(),
             .posicion = chkPosicion->isChecked(),
             .errores = chkErrores->isChecked(),
             .erroresAlEscribir = chkErroresAlEscribir->isChecked(),
             .velocidad = chkVelocidad->isChecked(),
             .letraGrande = letra > 0 ? kLetrasGrandes[letra - 1] : 0,
             .historial = chkHistorial->isChecked()}};
}

} // namespace teclavia
