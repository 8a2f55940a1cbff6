// What every dialog of the program shares: its name, caption, border and
// the program's font ("MS Sans Serif", 8 pt, 11 px).
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

class QDialog;

namespace teclavia {

QFont FuentePrograma(int pixeles = 11, bool negrita = false);

enum class Marco {
    MenuDeSistema, // fixed border, system menu and close box
    SinBotones,    // fixed border, a title bar without buttons
    Redimensionable,
};

void PrepararDialogo(QDialog* dialogo, const char* nombre, const QString& titulo,
                     Marco marco = Marco::MenuDeSistema);

// A child control with its object name, which tests and screen readers find
// it by, at its place in the parent; 'args' go to T's constructor before
// the parent.
template <class T, class... A>
T* Crear(QWidget* padre, const char* nombre, const QRect& geometria, A&&... args)
{
    auto* control = new T(std::forward<A>(args)..., padre);
    control->setObjectName(QString::fromLatin1(nombre));
    control->setGeometry(geometria);
    return control;
}

} // namespace teclavia
