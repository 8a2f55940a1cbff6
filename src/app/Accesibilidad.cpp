/*
 * Gives the program's own widgets and menu entries the accessibility interfaces a screen reader
 * needs, through one factory that Qt consults for each object it exposes. Bevelled panels take
 * their names and roles from their object names. The two exercise labels become text documents,
 * with the typed text nested under the text to copy. The client area drops that typed text from
 * its own children, so it appears once in the tree. Menu entries gain a spoken accelerator, and a
 * hidden helper object carries announcements. The shared state is the widget the reader treats as
 * focused, set by EnfocarAccesible and read by EnFocoLector. InstalarAccesibilidad should run
 * before interfaces are first queried, because Qt caches the interfaces it builds.
 */
#include "app/Accesibilidad.h"

#include "app/EtiquetaTexto.h"
#include "app/NombresTeclas.h"
#include "common/PanelBiselado.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace teclavia {
namespace {

// Pairs a light panel's object name with its spoken name.
struct Luz {
    std::string_view panel;
    const char* nombre; // UTF-8
};

constexpr Luz kLuces[] = {
    {"PanelNumerico", "Luz de Bloq. Num."}, {"PanelMayusculas", "Luz de Bloq. Mayús"},
    {"PanelScroll", "Luz de Bloq. Despl."}};

// Linear search over kLuces. An unknown name gives an empty string, which callers take to mean
// "not a light".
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
    // For example, "&Abrir" gives "Abrir" and "A&&B" gives "A&B". A trailing "&" has nothing after
    // it, so it stays.
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size())
            ++i;
        r += s[i];
    }
    return r;
}

// Exposes a PanelBiselado by its object name. RolDe fixes the role at construction, text computes
// the name on each request, and key panels report pressed from their bevel.
class PanelAccesible : public QAccessibleWidget {
public:
    explicit PanelAccesible(PanelBiselado* p) : QAccessibleWidget(p, RolDe(p)) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* p = static_cast<const PanelBiselado*>(widget());
        // Object names are compared as Latin-1 bytes against the ASCII names in the tables.
        const QByteArray nombre = p->objectName().toLatin1();
        // Checks in order: an explicit accessible name, a key's spoken name, a light with its
        // on/off state, the two fixed group names, the clock as "Tiempo " plus its caption, and
        // last the caption without mnemonics.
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
        // Only key buttons report pressed, and only while their outer bevel is sunken.
        if (role() == QAccessible::Button)
            s.pressed = p->biselExterior() == Bisel::Hundido;
        return s;
    }

private:
    // Runs once, from the constructor. A panel renamed or captioned later keeps the role it had
    // when Qt first built its interface.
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

// The typed-text and text-to-copy labels must be siblings under these names for the parent and
// child links in EtiquetaAccesible to form.
const QString kEscrito = QStringLiteral("lblTextoEscrito");
const QString kOrigen = QStringLiteral("lblTextoOrigen");

// Finds a direct sibling by object name; gives null when w has no parent or no such sibling
// exists.
QWidget* Hermana(const QWidget* w, const QString& nombre)
{
    return w->parentWidget() ? w->parentWidget()->findChild<QWidget*>(nombre, Qt::FindDirectChildrenOnly) : nullptr;
}

// An exercise text as a screen reader reads any document: the characters
// where they are drawn, one line per drawn line. A run starts with the
// reader on the text to copy, where say-all reads it from the typing
// position; the typed text is its child, so that the reader echoes each
// character the program adds there, as that character, and follows the
// typing into it.
class EtiquetaAccesible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EtiquetaAccesible(EtiquetaTexto* e) : QAccessibleWidget(e, QAccessible::EditableText) {}

    // The typed text points to the text to copy as its parent, mirroring childCount and child on
    // the other side, so the tree agrees in both directions.
    QAccessibleInterface* parent() const override
    {
        if (Escrito())
            if (QWidget* origen = Hermana(widget(), kOrigen))
                return QAccessible::queryAccessibleInterface(origen);
        return QAccessibleWidget::parent();
    }
    // Only the text to copy has a child, and only while its typed sibling exists.
    int childCount() const override { return !Escrito() && Hermana(widget(), kEscrito) ? 1 : 0; }
    QAccessibleInterface* child(int i) const override
    {
        return i == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(Hermana(widget(), kEscrito))
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        // Matched by the wrapped widget, not by interface pointer.
        return c && childCount() == 1 && c->object() == Hermana(widget(), kEscrito) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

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
        // The value is the text in its read form from TextoLeido; text(int, int) slices this same
        // string.
        if (t == QAccessible::Value)
            return Texto();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        // Both are where the learner types, as a reader sees it.
        s.focusable = true;
        // Focus is the module's reader focus, set by EnfocarAccesible, not the widget's keyboard
        // focus.
        s.focused = EnFocoLector(widget());
        s.editable = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int, int* inicio, int* fin) const override { *inicio = *fin = 0; }
    // No selection is ever reported, and requests to change one are ignored.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The typed text's end, or in the text to copy where the typing is.
    int cursorPosition() const override
    {
        const EtiquetaTexto* e = Etiqueta();
        // For example, typed text "hola" gives 4, its end; the text to copy gives posicion(),
        // where the typing is.
        return e->seguir() == EtiquetaTexto::Seguir::Final ? int(e->texto().size()) : e->posicion();
    }
    void setCursorPosition(int) override {}
    // QString::mid clamps a range that runs past the end, so a large fin gives the tail.
    QString text(int inicio, int fin) const override { return Texto().mid(inicio, fin - inicio); }
    int characterCount() const override { return int(Etiqueta()->texto().size()); }
    QRect characterRect(int indice) const override
    {
        const QRectF r = Etiqueta()->rectCaracter(indice);
        // A null rect for an index with no drawn character is reported as an empty QRect.
        if (r.isNull())
            return {};
        // Moves the label-local rect to screen coordinates, which readers expect.
        return r.toAlignedRect().translated(Etiqueta()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& punto) const override
    {
        // Readers pass screen points; indiceEn works in the label's own coordinates.
        return Etiqueta()->indiceEn(QPointF(Etiqueta()->mapFromGlobal(punto)));
    }
    void scrollToSubstring(int, int) override {}
    // No attributes: a single run covering the whole text.
    QString attributes(int, int* inicio, int* fin) const override
    {
        *inicio = 0;
        *fin = characterCount();
        return {};
    }

    // Lines are the drawn lines; the other units are the usual ones.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio, int* fin) const override
    {
        // Character, word and other units fall back to Qt's default, which works on text().
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, tipo, inicio, fin);
        // The offset is clamped to 0..characterCount, so an end-of-text offset still maps to a
        // drawn line.
        return Linea(Etiqueta()->lineaDe(qBound(0, offset, characterCount())), inicio, fin);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio, int* fin) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, tipo, inicio, fin);
        // The previous line. Before the first line, Linea gives empty text with bounds -1.
        return Linea(Etiqueta()->lineaDe(qBound(0, offset, characterCount())) - 1, inicio, fin);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio, int* fin) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, tipo, inicio, fin);
        // The next line. After the last line, Linea gives empty text with bounds -1.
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

// The interface of the announcement carrier: no children, geometry or state, and a name that is
// whatever Anunciar last stored in texto.
class AvisoAccesible : public QAccessibleObject {
public:
    explicit AvisoAccesible(QObject* portador) : QAccessibleObject(portador) {}
    // Lives on the interface, which Qt caches per object, so Anunciar finds and changes the same
    // one each time.
    QString texto;

    QAccessibleInterface* parent() const override
    {
        // The parent is the window that owns the carrier.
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

// An entry of an open menu, as Qt's own but with its shortcut where a
// screen reader looks for it: "mnemonic;path;accelerator", the form the
// desktop's toolkits give, so "Abrir Lección..." is read with "F5".
class EntradaMenuAccesible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds both through QPointer, so if either is destroyed, isValid turns false instead of the
    // pointers dangling.
    EntradaMenuAccesible(QMenu* menu, QAction* accion) : menu_(menu), accion_(accion) {}

    bool isValid() const override { return menu_ && accion_; }
    // The action is the wrapped object, so Qt's cache ties this interface to it.
    QObject* object() const override { return accion_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessibleInterface* child(int i) const override
    {
        // A submenu, when present, is the entry's only child.
        return i == 0 && accion_->menu() ? QAccessible::queryAccessibleInterface(accion_->menu()) : nullptr;
    }
    int childCount() const override { return accion_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return c && accion_->menu() && c->object() == accion_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override
    {
        return accion_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QRect rect() const override
    {
        // Action geometry is in menu coordinates; the result is shifted to screen coordinates.
        return menu_->actionGeometry(accion_).translated(menu_->mapToGlobal(QPoint(0, 0)));
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return SinMnemonicos(accion_->text());
        if (t == QAccessible::Accelerator)
            return accion_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Invisible when the menu is closed or the action is hidden.
        s.invisible = !menu_->isVisible() || !accion_->isVisible();
        s.focusable = !accion_->isSeparator();
        s.focused = menu_->activeAction() == accion_;
        // Separators are disabled and not focusable.
        s.disabled = accion_->isSeparator() || !accion_->isEnabled();
        s.checkable = accion_->isCheckable();
        s.checked = accion_->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Offers only the action interface; every other interface type gives null.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override
    {
        if (accion_->isSeparator())
            return {};
        // One action: show the menu for submenu entries, press for plain ones, and none for
        // separators.
        return {accion_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& nombre) override
    {
        // A disabled entry ignores both actions.
        if (!accion_->isEnabled())
            return;
        if (nombre == pressAction())
            accion_->trigger();
        else if (nombre == showMenuAction())
            menu_->setActiveAction(accion_);
    }
    QStringList keyBindingsForAction(const QString& nombre) const override
    {
        if (nombre != pressAction() && nombre != showMenuAction())
            return {};
        // For example, "&Abrir Lección..." gives "Alt+A".
        const QString mnemonico = QKeySequence::mnemonic(accion_->text()).toString();
        // The three semicolon-separated fields are the mnemonic, an empty path and the
        // accelerator.
        return {mnemonico, QString(), Acelerador(accion_->shortcut())};
    }

private:
    // A shortcut as the desktop's toolkits write one: "<Control>F4".
    static QString Acelerador(const QKeySequence& atajo)
    {
        // Only the first key combination counts. Modifiers are written in a fixed Control, Shift,
        // Alt order, and Meta is never written, so Ctrl+Shift+F4 gives "<Control><Shift>F4".
        if (atajo.isEmpty())
            return {};
        const QKeyCombination c = atajo[0];
        QString r;
        if (c.keyboardModifiers() & Qt::ControlModifier)
            r += QStringLiteral("<Control>");
        if (c.keyboardModifiers() & Qt::ShiftModifier)
            r += QStringLiteral("<Shift>");
        if (c.keyboardModifiers() & Qt::AltModifier)
            r += QStringLiteral("<Alt>");
        // The key alone, with no modifiers, in the portable, untranslated form.
        return r + QKeySequence(c.key()).toString(QKeySequence::PortableText);
    }

    QPointer<QMenu> menu_;
    QPointer<QAction> accion_;
};

// Gives the first QMenu among the action's associated objects. An action in no menu gives null, so
// the factory leaves it to Qt's own interface.
QMenu* MenuDe(QAction* a)
{
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            return m;
    return nullptr;
}

// The client area, without the typed text: that is the text to copy's child.
class ClienteAccesible : public QAccessibleWidget {
public:
    explicit ClienteAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
    int childCount() const override { return int(Hijos().size()); }
    QAccessibleInterface* child(int i) const override
    {
        const QList<QAccessibleInterface*> h = Hijos();
        return i >= 0 && i < h.size() ? h[i] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        // Gives -1 for anything not in the filtered list, the typed text included.
        return int(Hijos().indexOf(const_cast<QAccessibleInterface*>(c)));
    }

private:
    // Rebuilt on each call from Qt's own child list, in the same order. Children after the typed
    // text move down one index.
    QList<QAccessibleInterface*> Hijos() const
    {
        QList<QAccessibleInterface*> r;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && c->object()->objectName() != kEscrito)
                r << c;
        return r;
    }
};

// Qt calls it with the class names of each object's meta-object chain; namespaced classes arrive
// with their "teclavia::" prefix. Returning null leaves the object to Qt's other factories or its
// built-in interfaces.
QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto)
{
    if (clase == QLatin1String("QWidget") && objeto->objectName() == QLatin1String("areaCliente"))
        return new ClienteAccesible(static_cast<QWidget*>(objeto));
    if (clase == QLatin1String("QAction"))
        if (QMenu* m = MenuDe(static_cast<QAction*>(objeto)))
            return new EntradaMenuAccesible(m, static_cast<QAction*>(objeto));
    // The announcement carrier is a plain QObject, recognised only by its name.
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
    // Never consumes the event, so the show goes ahead. The extra notice is sent only while an
    // assistive client is active.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && QAccessible::isActive()) {
            // SelectionRemove serves only to make the reader read the widget's states again.
            QAccessibleEvent releer(objeto, QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&releer);
        }
        return false;
    }
};

} // namespace

void SeguirApariciones(QWidget* w)
{
    // One filter, parented to qApp, is created on the first call and shared by every watched
    // widget.
    static Reaparicion* filtro = new Reaparicion(qApp);
    w->installEventFilter(filtro);
}

namespace {
// A QPointer, so a destroyed widget reads as null and never matches.
QPointer<QWidget> focoLector;
}

bool EnFocoLector(const QWidget* w)
{
    // A widget counts only while it is the chosen one, is visible, and its window is active and
    // holds keyboard focus itself. Focus on any other control in that window takes reader focus
    // away.
    return focoLector == w && w->isVisible() && w->window()->isActiveWindow() && w->window()->hasFocus();
}

void Anunciar(QWidget* ventana, const QString& texto)
{
    // Does nothing when no assistive client is listening or the text is empty.
    if (!QAccessible::isActive() || texto.isEmpty())
        return;
    QObject* portador = ventana->findChild<QObject*>(kAviso, Qt::FindDirectChildrenOnly);
    // The carrier is created lazily, once per window, as a direct child, so later calls find it by
    // name.
    if (!portador) {
        portador = new QObject(ventana);
        portador->setObjectName(kAviso);
    }
    // The factory builds an AvisoAccesible for any QObject named kAviso, which is why this cast
    // holds.
    auto* aviso = static_cast<AvisoAccesible*>(QAccessible::queryAccessibleInterface(portador));
    aviso->texto = texto;
    // The new name first: a reader keeps the old one until told.
    QAccessibleEvent nombre(aviso, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nombre);
    // Hiding and then showing the carrier makes each call a fresh appearance, so the reader speaks
    // even a repeated text.
    QAccessibleEvent oculto(aviso, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&oculto);
    QAccessibleEvent visto(aviso, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&visto);
}

void EnfocarAccesible(QWidget* w)
{
    // The focus is stored even while no client is active, so EnFocoLector answers correctly once a
    // reader starts.
    focoLector = w;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent foco(w, QAccessible::Focus);
    QAccessible::updateAccessibility(&foco);
}

void InstalarAccesibilidad()
{
    // A function-local static runs its initializer once, so repeated calls install the factory
    // only once.
    static const bool instalada = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    (void)instalada;
}

} // namespace teclavia
