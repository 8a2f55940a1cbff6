#include "app/Accesibilidad.h"

#include "app/EtiquetaTexto.h"
#include "app/NombresTeclas.h"
#include "common/PanelBiselado.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleObject>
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

// An exercise text as a screen reader reads any document: the characters
// where they are drawn, one line per drawn line. The typed text is where
// the learner types: it takes the reader's focus while an exercise runs,
// so each character the program adds there is echoed as that character.
class EtiquetaAccesible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EtiquetaAccesible(EtiquetaTexto* e) : QAccessibleWidget(e, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Escrito() ? QStringLiteral("Texto escrito") : QStringLiteral("Texto a copiar");
        if (t == QAccessible::Value)
            return Texto();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        if (Escrito()) {
            s.editable = true;
            s.focusable = true;
            s.focused = FocoEnEscrito(widget());
        } else {
            s.readOnly = true;
        }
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
    QRect characterRect(int indice) const override
    {
        const QRectF r = Etiqueta()->rectCaracter(indice);
        if (r.isNull())
            return {};
        return r.toAlignedRect().translated(Etiqueta()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& punto) const override
    {
        return Etiqueta()->indiceEn(QPointF(Etiqueta()->mapFromGlobal(punto)));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* inicio, int* fin) const override
    {
        *inicio = 0;
        *fin = characterCount();
        return {};
    }

    // Lines are the drawn lines; the other units are the usual ones.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio, int* fin) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, tipo, inicio, fin);
        return Linea(Etiqueta()->lineaDe(qBound(0, offset, characterCount())), inicio, fin);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio, int* fin) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, tipo, inicio, fin);
        return Linea(Etiqueta()->lineaDe(qBound(0, offset, characterCount())) - 1, inicio, fin);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio, int* fin) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, tipo, inicio, fin);
        return Linea(Etiqueta()->lineaDe(qBound(0, offset, characterCount())) + 1, inicio, fin);
    }

private:
    const EtiquetaTexto* Etiqueta() const { return static_cast<const EtiquetaTexto*>(widget()); }
    bool Escrito() const { return Etiqueta()->seguir() == EtiquetaTexto::Seguir::Final; }
    QString Texto() const { return TextoLeido(Etiqueta()->texto()); }
    // Drawn line i, with the carriage return that ends it.
    QString Linea(int i, int* inicio, int* fin) const
    {
        const EtiquetaTexto* e = Etiqueta();
        if (i < 0 || i >= e->numeroLineas()) {
            *inicio = *fin = -1;
            return {};
        }
        *inicio = e->inicioLinea(i);
        *fin = i + 1 < e->numeroLineas() ? e->inicioLinea(i + 1) : characterCount();
        return text(*inicio, *fin);
    }
};

// What the program says on its own, as a notification: a screen reader
// speaks a notification when it is shown, whatever has the focus, and keeps
// it in its list of recent ones.
const QString kAviso = QStringLiteral("avisoLectorPantalla");

class AvisoAccesible : public QAccessibleObject {
public:
    explicit AvisoAccesible(QObject* portador) : QAccessibleObject(portador) {}
    QString texto;

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? texto : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }
};

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto)
{
    if (clase == QLatin1String("QObject") && objeto->objectName() == kAviso)
        return new AvisoAccesible(objeto);
    if (clase == QLatin1String("teclavia::PanelBiselado"))
        return new PanelAccesible(static_cast<PanelBiselado*>(objeto));
    if (clase == QLatin1String("teclavia::EtiquetaTexto"))
        return new EtiquetaAccesible(static_cast<EtiquetaTexto*>(objeto));
    return nullptr;
}

// Qt says only that a widget is showing when it appears, never that it is
// visible: a screen reader that looked at it while it was hidden keeps it
// for invisible, and leaves it out of its review. A selection change makes
// the reader read its states again.
class Reaparicion : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && QAccessible::isActive()) {
            QAccessibleEvent releer(objeto, QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&releer);
        }
        return false;
    }
};

} // namespace

void SeguirApariciones(QWidget* w)
{
    static Reaparicion* filtro = new Reaparicion(qApp);
    w->installEventFilter(filtro);
}

bool FocoEnEscrito(const QWidget* escrito)
{
    return escrito->isVisible() && escrito->window()->isActiveWindow() && escrito->window()->hasFocus();
}

void Anunciar(QWidget* ventana, const QString& texto)
{
    if (!QAccessible::isActive() || texto.isEmpty())
        return;
    QObject* portador = ventana->findChild<QObject*>(kAviso, Qt::FindDirectChildrenOnly);
    if (!portador) {
        portador = new QObject(ventana);
        portador->setObjectName(kAviso);
    }
    auto* aviso = static_cast<AvisoAccesible*>(QAccessible::queryAccessibleInterface(portador));
    aviso->texto = texto;
    // The new name first: a reader keeps the old one until told.
    QAccessibleEvent nombre(aviso, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nombre);
    QAccessibleEvent oculto(aviso, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&oculto);
    QAccessibleEvent visto(aviso, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&visto);
}

void EnfocarAccesible(QWidget* w)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent foco(w, QAccessible::Focus);
    QAccessible::updateAccessibility(&foco);
}

void InstalarAccesibilidad()
{
    static const bool instalada = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    (void)instalada;
}

} // namespace teclavia
