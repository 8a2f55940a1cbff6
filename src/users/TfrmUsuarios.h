// The login dialog: a user name and a password. Ok and "&Terminar" only
// close it with their result; the login loop does the rest. Neither Enter
// nor Escape acts.
#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace teclavia {

// A user name and password as typed, in Windows-1252.
struct Credenciales {
    QByteArray nombre;
    QByteArray clave;
};

class TfrmUsuarios : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUsuarios(QWidget* propietario);

    Credenciales Valores() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* lblUsuario;
    QLineEdit* editUsuario;
    QLabel* lblClave;
    QLineEdit* editClave;
    QPushButton* btnOk;
    QPushButton* btnTerminar;
};

// Buttons and key handling shared by the users dialogs: no button answers Enter.
void PrepararBoton(QPushButton* boton);
bool EsTeclaDeDialogo(const QKeyEvent* e); // Enter or Escape

} // namespace teclavia
