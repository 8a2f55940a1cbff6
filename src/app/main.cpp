// Teclavia: a typing tutor for the Spanish keyboard.
#include "app/TfrmTeclavia.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teclavia"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TECLAVIA_ID)); // the desktop finds its entry and icon
    teclavia::TfrmTeclavia frmTeclavia;
    frmTeclavia.show();
    return QApplication::exec();
}
