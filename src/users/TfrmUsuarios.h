// The login dialog: a user name and a password. Ok and "&Terminar" only
// close it with their result; the login loop does the rest. Neither Enter
// nor Escape acts.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace teclavia {

class TfrmUsuarios : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUsuarios(QWidget* propietario);

    QLabel* lblUsuario;
    QLineEdit* editUsuario;
    QLabel* lblClave;
    QLineEdit* editClave;
    QPushButton* btnOk;
    QPushButton* btnTerminar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Fonts, frame and key handling shared by the users dialogs.
void PrepararBoton(QPushButton* boton, const char* nombre);
bool EsTeclaDeDialogo(const QKeyEvent* e); // Enter or Escape

} // namespace teclavia
