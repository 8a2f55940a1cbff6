/*
 * Builds the "Mi progreso" dialog inside the loadable module. The exported entry point reads a
 * user's attempts and per-character misses from the history file, if the file exists, and passes
 * them to TfrmProgreso. The dialog turns the attempts into a per-day line chart through PorDia and
 * a per-week bar chart through PorSemana. It also colours a copy of the program's keyboard using
 * FallosPorTecla, which folds character misses onto key panels. Each chart and the keyboard carry
 * their figures as an accessible description, built from the same sentences used for tooltips. One
 * Spanish locale formats every date and number.
 */
#include "historial/VentanaProgreso.h"

#include "app/DisposicionTeclado.h"
#include "app/PanelesTeclado.h"
#include "app/TeclaSiguiente.h"
#include "common/Dialogo.h"
#include "common/ErrorFichero.h"
#include "common/PanelBiselado.h"
#include "common/Texto1252.h"
#include "historial/Progreso.h"
#include "lessons/Catalogo.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <map>

namespace teclavia {
namespace {

QLocale Espanol()
{
    return QLocale(QLocale::Spanish, QLocale::Spain);
}

// Fixed notation with the given number of decimals, written with the Spanish locale's separators.
QString Numero(double v, int decimales = 0)
{
    return Espanol().toString(v, 'f', decimales);
}

QString Fecha(const QDate& d)
{
    return Espanol().toString(d, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

// Rounds to the nearest minute by adding half a minute before dividing. 89,999 ms gives 1 minute
// and 90,000 ms gives 2. 3,630,000 ms gives 61, which is written as "1 h 1 min".
QString Duracion(qint64 ms)
{
    const qint64 minutos = (ms + 30000) / 60000;
    // Below an hour only minutes are written, so 0 ms reads "0 minutos" and exactly one minute
    // takes the singular.
    if (minutos < 60)
        return minutos == 1 ? QStringLiteral("1 minuto") : QStringLiteral("%1 minutos").arg(minutos);
    return QStringLiteral("%1 h %2 min").arg(minutos / 60).arg(minutos % 60);
}

// "1.2.3" to the exercise's text, empty when the catalogue has none.
QString TextoDeCodigo(const QString& codigo)
{
    // A code without exactly three dot-separated parts has no text.
    const QStringList partes = codigo.split(QLatin1Char('.'));
    if (partes.size() != 3)
        return {};
    const int u = partes[0].toInt(), l = partes[1].toInt(), e = partes[2].toInt();
    // The ranges are checked before ExisteEjercicio because the catalogue lookups index their
    // arrays directly. A part that is not a number converts to 0 and fails the lower bound.
    if (u < 1 || u > kUnidades || l < 1 || l > kLecciones || e < 1 || e > kEjercicios || !ExisteEjercicio(u, l, e))
        return {};
    return Desde1252(TextoEjercicio(u, l, e));
}

// The space and the paragraph mark get words so that the spoken list of missed characters is not
// left with an invisible or unclear symbol.
QString NombreCaracter(QChar c)
{
    if (c == QLatin1Char(' '))
        return QStringLiteral("el espacio");
    if (c == QChar(0xAB))
        return QStringLiteral("el fin de párrafo «");
    return QStringLiteral("«%1»").arg(c);
}

QColor ColorDeFallos(double parte)
{
    // Blends each channel linearly and rounds by adding 0.5 before truncating. At parte 0.5, red
    // gives 245 + (200 - 245) * 0.5 + 0.5 = 223 and green gives 123. At 0 the key is
    // kTeclaSinFallos and at 1 it is kTeclaMasFallada.
    auto mezcla = [parte](int a, int b) { return int(a + (b - a) * parte + 0.5); };
    return QColor(mezcla(kTeclaSinFallos.red(), kTeclaMasFallada.red()),
                  mezcla(kTeclaSinFallos.green(), kTeclaMasFallada.green()),
                  mezcla(kTeclaSinFallos.blue(), kTeclaMasFallada.blue()));
}

QChartView* Vista(QChart* grafico, const QString& nombre, const QString& descripcion)
{
    grafico->setAnimationOptions(QChart::NoAnimation);
    // Dates in Spanish, as the rest of the program writes them.
    grafico->setLocale(Espanol());
    grafico->legend()->setAlignment(Qt::AlignBottom);
    auto* vista = new QChartView(grafico);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumSize(430, 260);
    vista->setAccessibleName(nombre);
    vista->setAccessibleDescription(descripcion);
    vista->setFocusPolicy(Qt::TabFocus); // a screen reader reaches its words with Tab
    return vista;
}

QChartView* GraficoDias(const std::vector<DiaPractica>& dias)
{
    auto* velocidad = new QLineSeries;
    velocidad->setName(QStringLiteral("Pulsaciones por minuto"));
    auto* acierto = new QLineSeries;
    acierto->setName(QStringLiteral("% de aciertos"));
    QStringList palabras;
    double maxima = 0;
    for (const DiaPractica& d : dias) {
        // Each day sits on its local midnight in milliseconds since the epoch, the same key the
        // tooltip map uses below.
        const qreal x = qreal(d.dia.startOfDay().toMSecsSinceEpoch());
        velocidad->append(x, d.velocidad);
        acierto->append(x, d.porcentaje);
        maxima = std::max(maxima, d.velocidad);
        palabras << QStringLiteral("%1: %2 pulsaciones por minuto, %3 % de aciertos, %4 %5 (%6)")
                        .arg(Fecha(d.dia), Numero(d.velocidad), Numero(d.porcentaje))
                        .arg(d.intentos)
                        .arg(d.intentos == 1 ? QStringLiteral("intento") : QStringLiteral("intentos"),
                             d.ejercicios.join(QStringLiteral(", ")));
    }
    // With 60 or more days the point markers are hidden, leaving only the lines.
    velocidad->setPointsVisible(dias.size() < 60);
    acierto->setPointsVisible(dias.size() < 60);
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Velocidad y aciertos por día"));
    grafico->addSeries(velocidad);
    grafico->addSeries(acierto);
    auto* eje = new QDateTimeAxis;
    eje->setFormat(QStringLiteral("d MMM"));
    // Between 2 and 6 date ticks, one per day when there are few days.
    eje->setTickCount(std::clamp(int(dias.size()), 2, 6));
    if (dias.size() == 1) { // one day still gets a width
        eje->setRange(dias[0].dia.addDays(-1).startOfDay(), dias[0].dia.addDays(1).startOfDay());
    }
    auto* ejeVelocidad = new QValueAxis;
    ejeVelocidad->setTitleText(QStringLiteral("Pulsaciones/min"));
    // Leaves 10% headroom above the fastest day, with a floor of 10 so that slow or zero speeds
    // still get a usable scale.
    ejeVelocidad->setRange(0, std::max(10.0, maxima * 1.1));
    ejeVelocidad->setLabelFormat(QStringLiteral("%d"));
    auto* ejeAcierto = new QValueAxis;
    ejeAcierto->setTitleText(QStringLiteral("% de aciertos"));
    ejeAcierto->setRange(0, 100);
    ejeAcierto->setLabelFormat(QStringLiteral("%d"));
    grafico->addAxis(eje, Qt::AlignBottom);
    grafico->addAxis(ejeVelocidad, Qt::AlignLeft);
    grafico->addAxis(ejeAcierto, Qt::AlignRight);
    velocidad->attachAxis(eje);
    velocidad->attachAxis(ejeVelocidad);
    acierto->attachAxis(eje);
    acierto->attachAxis(ejeAcierto);
    // The exercises of a day, under the pointer.
    auto textos = std::make_shared<std::map<qint64, QString>>();
    // palabras[i] belongs to dias[i] because both were filled in the same loop.
    for (int i = 0; i < int(dias.size()); ++i)
        (*textos)[dias[std::size_t(i)].dia.startOfDay().toMSecsSinceEpoch()] = palabras[i];
    for (QLineSeries* s : {velocidad, acierto})
        QObject::connect(s, &QLineSeries::hovered, s, [textos](const QPointF& p, bool dentro) {
            if (!dentro) {
                QToolTip::hideText();
                return;
            }
            // Subtracting twelve hours (43,200,000 ms) makes lower_bound pick the nearest day. A
            // pointer at day D plus 11 h still finds D, while D plus 13 h finds the next day. Past
            // the last day nothing is shown.
            auto it = textos->lower_bound(qint64(p.x()) - 43200000);
            if (it != textos->end())
                QToolTip::showText(QCursor::pos(), it->second);
        });
    return Vista(grafico, QStringLiteral("Velocidad y aciertos por día"), palabras.join(QStringLiteral(". ")) + QLatin1Char('.'));
}

// The last weeks only: more bars than this leave no room for their dates.
constexpr std::size_t kSemanasMostradas = 12;

QChartView* GraficoSemanas(const std::vector<SemanaPractica>& todas)
{
    // Keeps only the last kSemanasMostradas weeks. With 20 weeks the first 8 are dropped, and the
    // title below then says how many are shown.
    const std::vector<SemanaPractica> semanas(todas.end() - qsizetype(std::min(todas.size(), kSemanasMostradas)),
                                              todas.end());
    auto* minutos = new QBarSet(QStringLiteral("Minutos practicados"));
    QStringList categorias, palabras;
    double maximo = 0;
    for (const SemanaPractica& s : semanas) {
        // Bar heights are fractional minutes, so 90,000 ms is a bar of 1.5.
        const double m = double(s.milisegundos) / 60000.0;
        *minutos << m;
        maximo = std::max(maximo, m);
        categorias << s.lunes.toString(QStringLiteral("d/M"));
        palabras << QStringLiteral("semana del %1: %2").arg(Fecha(s.lunes), Duracion(s.milisegundos));
    }
    auto* serie = new QBarSeries;
    serie->append(minutos);
    auto* grafico = new QChart;
    grafico->setTitle(todas.size() > semanas.size()
                          ? QStringLiteral("Tiempo practicado por semana (las %1 últimas)").arg(semanas.size())
                          : QStringLiteral("Tiempo practicado por semana"));
    grafico->addSeries(serie);
    auto* eje = new QBarCategoryAxis;
    eje->append(categorias);
    // More than eight date labels are turned upright so they do not overlap.
    if (semanas.size() > 8)
        eje->setLabelsAngle(-90);
    auto* ejeMinutos = new QValueAxis;
    ejeMinutos->setTitleText(QStringLiteral("Minutos"));
    // A floor of 1 minute keeps a usable axis even when every shown week is empty.
    ejeMinutos->setRange(0, std::max(1.0, maximo * 1.1));
    ejeMinutos->setLabelFormat(QStringLiteral("%d"));
    grafico->addAxis(eje, Qt::AlignBottom);
    grafico->addAxis(ejeMinutos, Qt::AlignLeft);
    serie->attachAxis(eje);
    serie->attachAxis(ejeMinutos);
    return Vista(grafico, QStringLiteral("Tiempo practicado por semana"),
                 palabras.join(QStringLiteral(". ")) + QLatin1Char('.'));
}

// The program's own keyboard, each key painted by its share of mistakes.
QWidget* MapaDeFallos(const std::map<QChar, Historial::Fallos>& porCaracter)
{
    auto* mapa = new QWidget;
    mapa->setObjectName(QStringLiteral("mapaFallos"));
    CrearPanelesTeclado(mapa);
    // The union of every key rectangle, plus an 8-pixel margin, fixes the widget to the whole
    // keyboard.
    QRect extension;
    for (const DefinicionTecla& d : TeclasDelTeclado())
        extension |= d.rect;
    mapa->setFixedSize(extension.right() + 8, extension.bottom() + 8);
    const std::map<QString, FallosTecla> porTecla = FallosPorTecla(porCaracter);
    // The worst miss ratio of any key, used below to scale every key against it.
    double peor = 0;
    for (const auto& [nombre, f] : porTecla)
        if (f.veces > 0)
            peor = std::max(peor, double(f.fallos) / f.veces);
    for (auto* panel : mapa->findChildren<PanelBiselado*>()) {
        const auto it = porTecla.find(panel->objectName());
        // Each key's ratio is divided by the worst, so the most-missed key is always full red. For
        // example, 2 misses in 10 against a worst of 0.4 gives 0.5. Keys with no data, or all keys
        // when nothing was missed, stay neutral.
        const double parte = it != porTecla.end() && it->second.veces > 0 && peor > 0
                                 ? double(it->second.fallos) / it->second.veces / peor
                                 : 0.0;
        panel->setColor(ColorDeFallos(parte));
    }

    // In words: the characters missed most, by their share.
    struct Caracter {
        QChar c;
        Historial::Fallos f;
    };
    std::vector<Caracter> fallados;
    // Only characters with at least one miss are listed, which also keeps the division free of
    // zero.
    for (const auto& [c, f] : porCaracter)
        if (f.fallos > 0 && f.veces > 0)
            fallados.push_back({c, f});
    // Ordered by miss ratio, highest first; std::sort leaves ties in no set order.
    std::sort(fallados.begin(), fallados.end(), [](const Caracter& a, const Caracter& b) {
        return double(a.f.fallos) / a.f.veces > double(b.f.fallos) / b.f.veces;
    });
    QStringList palabras;
    // At most ten characters are read out.
    for (std::size_t i = 0; i < fallados.size() && i < 10; ++i) {
        const Caracter& x = fallados[i];
        palabras << QStringLiteral("%1, %2 de %3 veces (%4 %)")
                        .arg(NombreCaracter(x.c))
                        .arg(x.f.fallos)
                        .arg(x.f.veces)
                        .arg(Numero(100.0 * x.f.fallos / x.f.veces));
    }
    mapa->setAccessibleName(QStringLiteral("Teclado coloreado por los errores"));
    mapa->setAccessibleDescription(
        palabras.isEmpty() ? QStringLiteral("Ninguna tecla tiene errores.")
                           : QStringLiteral("Los caracteres que más falla: %1. Cuanto más roja la tecla, más errores.")
                                 .arg(palabras.join(QStringLiteral("; "))));
    mapa->setFocusPolicy(Qt::TabFocus);
    return mapa;
}

} // namespace

// Sums each character's counts onto the panel of the key that types it. Several characters typed
// by the same key, for instance with and without Shift, add into one entry.
std::map<QString, FallosTecla> FallosPorTecla(const std::map<QChar, Historial::Fallos>& porCaracter)
{
    std::map<QString, FallosTecla> porTecla;
    for (const auto& [c, f] : porCaracter) {
        unsigned char byte = 0;
        // Characters with no Windows-1252 byte have no key and are left out.
        if (!ByteDe1252(c, &byte))
            continue;
        // The key that writes the character; a dead key before it, or
        // Shift and AltGr with it, are the learner's chord, not the miss.
        const std::vector<PulsacionGuia> teclas = TeclasParaCaracter(byte, false, 0);
        if (teclas.empty())
            continue;
        // Only the last key of the typing sequence counts. A code with several panels is credited
        // to its first one.
        const auto paneles = PanelesDeCodigo(teclas.back().tecla);
        if (paneles.empty())
            continue;
        FallosTecla& t = porTecla[QString::fromLatin1(paneles[0])];
        t.veces += f.veces;
        t.fallos += f.fallos;
    }
    return porTecla;
}

TfrmProgreso::TfrmProgreso(QWidget* padre, const QString& usuario, const std::vector<IntentoRegistrado>& intentos,
                           const std::map<QChar, Historial::Fallos>& fallos, const QString& aviso)
    : QDialog(padre)
{
    PrepararDialogo(this, "frmProgreso", QStringLiteral("Mi progreso"), Marco::Redimensionable);
    auto* columna = new QVBoxLayout(this);
    // The moved-aside notice goes first so it is read before the figures.
    if (!aviso.isEmpty()) {
        auto* etiqueta = new QLabel(aviso);
        etiqueta->setObjectName(QStringLiteral("lblAviso"));
        etiqueta->setWordWrap(true);
        etiqueta->setAccessibleName(aviso);
        columna->addWidget(etiqueta);
    }
    // The user's name is appended only when someone is logged in.
    const QString quien = usuario.isEmpty() ? QString() : QStringLiteral(" de %1").arg(usuario);
    auto* cabecera = new QLabel;
    cabecera->setObjectName(QStringLiteral("lblResumen"));
    cabecera->setWordWrap(true);
    columna->addWidget(cabecera);
    // With no attempts only the explanation is shown; no chart or keyboard is built.
    if (intentos.empty()) {
        cabecera->setText(QStringLiteral("Todavía no hay ningún intento guardado%1.\n\n"
                                         "Cada ejercicio que termine, o que deje después de escribir algo, queda "
                                         "en el historial. Entonces verá aquí su velocidad y sus aciertos de cada "
                                         "día, el tiempo que practica cada semana y las teclas en que más se "
                                         "equivoca.").arg(quien));
        cabecera->setMinimumWidth(380);
    } else {
        // The total practice time spans every attempt, not only the weeks the bar chart shows.
        qint64 ms = 0;
        for (const IntentoRegistrado& i : intentos)
            ms += i.milisegundos;
        const std::vector<DiaPractica> dias = PorDia(intentos);
        cabecera->setText(QStringLiteral("%1 %2%3 en %4 %5, %6 de práctica.")
                              .arg(intentos.size())
                              .arg(intentos.size() == 1 ? QStringLiteral("intento") : QStringLiteral("intentos"),
                                   quien)
                              .arg(dias.size())
                              .arg(dias.size() == 1 ? QStringLiteral("día") : QStringLiteral("días"), Duracion(ms)));
        auto* fila = new QHBoxLayout;
        fila->addWidget(GraficoDias(dias));
        fila->addWidget(GraficoSemanas(PorSemana(intentos)));
        columna->addLayout(fila, 1);
        auto* titulo = new QLabel(QStringLiteral("Las teclas en que más se equivoca (más rojas, más errores):"));
        columna->addWidget(titulo);
        QWidget* mapa = MapaDeFallos(fallos);
        titulo->setBuddy(mapa);
        columna->addWidget(mapa, 0, Qt::AlignHCenter);
    }
    // Set after either branch has filled the text, so the accessible name always matches what is
    // shown.
    cabecera->setAccessibleName(cabecera->text());
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"));
    cerrar->setObjectName(QStringLiteral("btnCerrar"));
    cerrar->setDefault(true);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    columna->addWidget(cerrar, 0, Qt::AlignRight);
}

} // namespace teclavia

// The module's exported creator. It returns a new unshown dialog, or nullptr with the history's
// message written to *error when the pointer is given.
extern "C" Q_DECL_EXPORT QDialog* teclavia_ventana_progreso(QWidget* padre, const teclavia::PeticionProgreso& p,
                                                           QString* error)
{
    using namespace teclavia;
    try {
        std::vector<IntentoRegistrado> intentos;
        std::map<QChar, Historial::Fallos> fallos;
        QString aviso;
        // No file yet: nothing recorded, and nothing made by looking.
        if (QFileInfo::exists(p.rutaHistorial)) {
            Historial h(p.rutaHistorial);
            // Per-attempt errors are not loaded; the keyboard's data comes from FallosPorCaracter
            // instead.
            intentos = h.Intentos(p.usuario, false);
            // With no attempts the second, text-matching query is skipped.
            if (!intentos.empty())
                fallos = h.FallosPorCaracter(p.usuario, TextoDeCodigo);
            if (!h.Apartado().isEmpty())
                aviso = QStringLiteral("El historial de intentos %1 no se podía usar: se ha guardado aparte como %2 "
                                       "y se ha empezado uno nuevo.")
                            .arg(h.Ruta(), h.Apartado());
        }
        return new TfrmProgreso(padre, p.usuario, intentos, fallos, aviso);
    } catch (const ErrorFichero& e) {
        if (error)
            *error = e.texto();
        return nullptr;
    }
}
