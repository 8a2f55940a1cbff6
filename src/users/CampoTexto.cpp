/*
 * Sets up the users dialogs' edit boxes and keeps password text away from screen readers.
 * PrepararCampo caps the length, attaches a validator, and for password fields adds an asterisk
 * style, password echo and the accessibility guard. ProtegerClave installs, once per program, a
 * factory and an update handler that share manejadorAnterior. FabricaClave gives masked fields a
 * ClaveAccesible, which reports a mask as long as the text. SinClaves rewrites their text-change
 * events with masks and hands them on through Pasar.
 */
#include "users/CampoTexto.h"

#include "common/Texto1252.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QProxyStyle>

namespace teclavia {
namespace {

// Makes the style answer '*' as the password character, so the field draws the same mask that
// Mascara builds; every other hint goes to the base style.
class EstiloAsterisco final : public QProxyStyle {
public:
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* widget,
                  QStyleHintReturn* retorno) const override
    {
        if (pista == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(pista, opcion, widget, retorno);
    }
};

QStyle* Asterisco()
{
    // Built once and shared by every password field.
    static QStyle* const estilo = new EstiloAsterisco; // lives as long as the program
    return estilo;
}

QString Mascara(qsizetype largo)
{
    // The mask keeps the text's length, so a reader can still count characters: a largo of 5 gives
    // "*****".
    return QString(largo, QLatin1Char('*'));
}

// A password field as a screen reader gets it: the mask, never the text,
// both in what it reads and in the changes it is told of. (Qt's own line
// edit hands its clear text to any client on the accessibility bus.)
class ClaveAccesible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ClaveAccesible(QLineEdit* e) : QAccessibleWidget(e, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        // Only the Value role is masked; the name, description and other roles come from the
        // widget as usual.
        return t == QAccessible::Value ? Mascara(Edit()->text().size()) : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.passwordEdit = true;
        s.focusable = true;
        s.readOnly = Edit()->isReadOnly();
        s.editable = !s.readOnly;
        return s;
    }

    // QAccessibleTextInterface, over the mask.
    void selection(int, int* inicio, int* fin) const override { *inicio = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The mask is as long as the text, so the real cursor position lines up with it.
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int posicion) override { Edit()->setCursorPosition(posicion); }
    QString text(int inicio, int fin) const override
    {
        // Slices the mask the way the text would be sliced: with 6 characters typed, inicio 2 and
        // fin 4 give "**".
        return Mascara(Edit()->text().size()).mid(inicio, fin - inicio);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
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
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* FabricaClave(const QString& clase, QObject* objeto)
{
    // Returning nullptr for other classes leaves them to the remaining factories or to Qt's own
    // interfaces.
    if (clase != QLatin1String("QLineEdit"))
        return nullptr;
    auto* edit = static_cast<QLineEdit*>(objeto);
    // Password, NoEcho and PasswordEchoOnEdit fields get the masked interface; Normal ones keep
    // the usual one.
    return edit->echoMode() == QLineEdit::Normal ? nullptr : new ClaveAccesible(edit);
}

QAccessible::UpdateHandler manejadorAnterior = nullptr;

void SinClaves(QAccessibleEvent* evento);

void Pasar(QAccessibleEvent* evento)
{
    // Dispatches through the previous handler for this one event, so updateAccessibility does not
    // call SinClaves again, then puts SinClaves back.
    QAccessible::installUpdateHandler(manejadorAnterior);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(SinClaves);
}

// The line edit reports each change with the characters typed: a password
// field's go out as the mask.
void SinClaves(QAccessibleEvent* evento)
{
    auto* edit = qobject_cast<QLineEdit*>(evento->object());
    if (!edit || edit->echoMode() == QLineEdit::Normal) {
        Pasar(evento);
        return;
    }
    switch (evento->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(evento);
        // Same position, a mask of the same length: typing "ab" at position 3 goes out as "**" at
        // 3.
        QAccessibleTextInsertEvent m(edit, e->changePosition(), Mascara(e->textInserted().size()));
        Pasar(&m);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(evento);
        QAccessibleTextRemoveEvent m(edit, e->changePosition(), Mascara(e->textRemoved().size()));
        Pasar(&m);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(evento);
        QAccessibleTextUpdateEvent m(edit, e->changePosition(), Mascara(e->textRemoved().size()),
                                     Mascara(e->textInserted().size()));
        Pasar(&m);
        break;
    }
    default:
        Pasar(evento);
    }
}

void ProtegerClave(QLineEdit* edit)
{
    // A function-local static, so the factory and handler are installed only on the first call;
    // manejadorAnterior is saved here for Pasar.
    static const bool instalada = [] {
        QAccessible::installFactory(FabricaClave);
        manejadorAnterior = QAccessible::installUpdateHandler(SinClaves);
        return true;
    }();
    (void)instalada;
    // An interface made before the field became a password one is Qt's.
    if (!QAccessible::isActive())
        return;
    // Dropping the older interface makes the next query go through FabricaClave, which now sees
    // the password echo mode.
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(edit); i && !dynamic_cast<ClaveAccesible*>(i))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

} // namespace

ValidadorTexto1252::ValidadorTexto1252(bool minusculas, QObject* padre)
    : QValidator(padre), minusculas_(minusculas)
{
}

QValidator::State ValidadorTexto1252::validate(QString& texto, int&) const
{
    // Iterated by reference, so lower-casing changes the typed text itself; the first control or
    // non-1252 character rejects the whole edit.
    for (QChar& c : texto) {
        if (minusculas_)
            c = c.toLower();
        if (c.unicode() < 0x20 || !CabeEn1252(c))
            return Invalid;
    }
    return Acceptable;
}

void PrepararCampo(QLineEdit* edit, Campo campo)
{
    edit->setMaxLength(20);
    // Parented to the edit, so it is freed with it.
    edit->setValidator(new ValidadorTexto1252(campo == Campo::Minusculas, edit));
    if (campo == Campo::Clave) {
        edit->setStyle(Asterisco());
        edit->setEchoMode(QLineEdit::Password);
        // Called after setEchoMode, because FabricaClave decides by the echo mode.
        ProtegerClave(edit);
    }
}

} // namespace teclavia
