// The edit boxes of the users dialogs: at most 20 characters, only those
// Windows-1252 can hold (no control characters), optionally turned to lower
// case as they are typed, optionally shown as '*'.
#pragma once

#include <QValidator>

class QLineEdit;

namespace teclavia {

class ValidadorTexto1252 : public QValidator {
    Q_OBJECT
public:
    explicit ValidadorTexto1252(bool minusculas, QObject* padre = nullptr);
    State validate(QString& texto, int& posicion) const override;

private:
    bool minusculas_;
};

enum class Campo { Texto, Minusculas, Clave };

void PrepararCampo(QLineEdit* edit, Campo campo);

} // namespace teclavia
