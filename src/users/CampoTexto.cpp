#include "users/CampoTexto.h"

#include "common/Texto1252.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace teclavia {
namespace {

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
    static QStyle* const estilo = new EstiloAsterisco; // lives as long as the program
    return estilo;
}

} // namespace

ValidadorTexto1252::ValidadorTexto1252(bool minusculas, QObject* padre)
    : QValidator(padre), minusculas_(minusculas)
{
}

QValidator::State ValidadorTexto1252::validate(QString& texto, int&) const
{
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
    edit->setValidator(new ValidadorTexto1252(campo == Campo::Minusculas, edit));
    if (campo == Campo::Clave) {
        edit->setStyle(Asterisco());
        edit->setEchoMode(QLineEdit::Password);
    }
}

} // namespace teclavia
