#include "app/Accesibilidad.h"

#include "app/EtiquetaTexto.h"
#include "app/NombresTeclas.h"
#include "common/PanelBiselado.h"
#include "common/Texto1252.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace teclavia {
namespace {

struct Luz {
    std::string_view panel;
    const char* nombre; // UTF-8
};

constexpr Luz kLuces[] = {
    {"PanelNumerico", "Luz de Bloq. Num."}, {"PanelMayusculas", "Luz de Bloq. Mayús"},
    {"PanelScroll", "Luz de Bloq. Despl."}};

QString NombreLuz(std::string_view panel)
{
    for (const auto& n : kLuces)
        if (n.panel == panel)
            return QString::fromUtf8(n.nombre);
    return {};
}

// A caption with mnemonics as read: "&&" is one "&", a lone "&" nothing.
QString SinMnemonicos(const QString& s)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size())
            ++i;
        r += s[i];
    }
    return r;
}

class PanelAccesible : public QAccessibleWidget {
public:
    explicit PanelAccesible(PanelBiselado* p) : QAccessibleWidget(p, RolDe(p)) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* p = static_cast<const PanelBiselado*>(widget());
        const QByteArray nombre = p->objectName().toLatin1();
        if (t == QAccessible::Name) {
            if (!p->accessibleName().isEmpty())
                return p->accessibleName();
            if (QString n = NombreHabladoTecla(std::string_view(nombre.constData(), std::size_t(nombre.size())));
                !n.isEmpty())
                return n;
            if (QString n = NombreLuz(std::string_view(nombre.constData(), std::size_t(nombre.size())));
                !n.isEmpty())
                return n + (p->color().isValid() ? QStringLiteral(", encendida") : QStringLiteral(", apagada"));
            if (nombre == "PanelTeclado")
                return QStringLiteral("Teclado");
            if (nombre == "PanelLuces")
                return QStringLiteral("Luces del teclado");
            if (nombre == "lblReloj")
                return QStringLiteral("Tiempo ") + p->titulo();
            return SinMnemonicos(p->titulo());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* p = static_cast<const PanelBiselado*>(widget());
        if (role() == QAccessible::Button)
            s.pressed = p->biselExterior() == Bisel::Hundido;
        return s;
    }

private:
    static QAccessible::Role RolDe(const PanelBiselado* p)
    {
        const QByteArray nombre = p->objectName().toLatin1();
        const std::string_view n(nombre.constData(), std::size_t(nombre.size()));
        if (!NombreHabladoTecla(n).isEmpty())
            return QAccessible::Button;
        if (n == "PanelTeclado" || n == "PanelLuces")
            return QAccessible::Grouping;
        // A panel that shows a caption reads as text; one that only frames
        // others is a group.
        if (!p->titulo().isEmpty() || !NombreLuz(n).isEmpty() || n == "panelLecciones" || n == "lblReloj")
            return QAccessible::StaticText;
        return QAccessible::Grouping;
    }
};

// An exercise text: its whole text readable, nothing selectable.
class EtiquetaAccesible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EtiquetaAccesible(EtiquetaTexto* e) : QAccessibleWidget(e, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->objectName() == QLatin1String("lblTextoEscrito") ? QStringLiteral("Texto escrito")
                                                                              : QStringLiteral("Texto a copiar");
        if (t == QAccessible::Value)
            return Texto();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int, int* inicio, int* fin) const override { *inicio = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The typed text's end, or in the text to copy where the typing is.
    int cursorPosition() const override
    {
        const EtiquetaTexto* e = Etiqueta();
        return e->seguir() == EtiquetaTexto::Seguir::Final ? int(e->texto().size()) : e->posicion();
    }
    void setCursorPosition(int) override {}
    QString text(int inicio, int fin) const override { return Texto().mid(inicio, fin - inicio); }
    int characterCount() const override { return int(Etiqueta()->texto().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* inicio, int* fin) const override
    {
        *inicio = 0;
        *fin = characterCount();
        return {};
    }

private:
    const EtiquetaTexto* Etiqueta() const { return static_cast<const EtiquetaTexto*>(widget()); }
    QString Texto() const
    {
        const QByteArray& t = Etiqueta()->texto();
        return Desde1252(std::string_view(t.constData(), std::size_t(t.size())));
    }
};

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto)
{
    if (clase == QLatin1String("teclavia::PanelBiselado"))
        return new PanelAccesible(static_cast<PanelBiselado*>(objeto));
    if (clase == QLatin1String("teclavia::EtiquetaTexto"))
        return new EtiquetaAccesible(static_cast<EtiquetaTexto*>(objeto));
    return nullptr;
}

} // namespace

void InstalarAccesibilidad()
{
    static const bool instalada = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    (void)instalada;
}

} // namespace teclavia
