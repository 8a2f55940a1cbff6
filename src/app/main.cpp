// Teclavia: a typing tutor for the Spanish keyboard.
#include "app/TfrmTeclavia.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teclavia"));
    teclavia::TfrmTeclavia frmTeclavia;
    frmTeclavia.show();
    return QApplication::exec();
}
