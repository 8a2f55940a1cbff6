// Asks before every user is deleted. "&Si" accepts; "&No", which has the
// focus, and Escape reject.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace teclavia {

class TfrmBorrarTodo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBorrarTodo(QWidget* propietario);

private:
    QLabel* lblTexto1;
    QLabel* lblTexto2;
    QPushButton* btnSi;
    QPushButton* btnNo;
};

} // namespace teclavia
