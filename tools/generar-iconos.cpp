// Build step: writes the program's icon, drawn by the program's own code, as
// PNG files for the desktop's hicolor theme: DIR/<n>x<n>/apps/NAME.png.
#include "common/Icono.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: generar-iconos DIR NAME\n");
        return 2;
    }
    const QIcon icono = teclavia::IconoPrograma();
    for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(lado);
        QDir().mkpath(dir);
        if (!icono.pixmap(lado, lado).save(dir + QLatin1Char('/') + QString::fromLocal8Bit(argv[2]) +
                                           QStringLiteral(".png")))
            return 1;
    }
    return 0;
}
