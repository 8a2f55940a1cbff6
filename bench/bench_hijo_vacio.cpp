// A bare Qt window to measure against: a main window with a menu bar;
// with "escritura", a 1400-character word-wrapped label that each key
// press extends and repaints, as a plain QLabel does.
#include "Hijo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstring>

// A comparison window with three menus and a central area of fixed size, holding a label only when
// built with escritura.
class VentanaVacia : public QMainWindow {
public:
    explicit VentanaVacia(bool escritura)
    {
        setWindowTitle(QStringLiteral("vacia"));
        // Three menus of four entries each, with the shortcuts F5 to F8 (Key_F5 + 0 … 3).
        for (const char* m : {"&Fichero", "&Configuración", "&Ayuda"}) {
            QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m));
            for (int i = 0; i < 4; ++i)
                menu->addAction(QStringLiteral("Entrada %1").arg(i), QKeySequence(Qt::Key_F5 + i));
        }
        auto* central = new QWidget;
        central->setFixedSize(792, 554);
        setCentralWidget(central);
        if (escritura) {
            etiqueta_ = new QLabel(central);
            etiqueta_->setGeometry(8, 8, 775, 540);
            etiqueta_->setWordWrap(true);
            etiqueta_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QString texto;
            // 175 repetitions of the 8-character word reach exactly 1400; left keeps the text at
            // 1400 even if the word changes.
            while (texto.size() < 1400)
                texto += QStringLiteral("palabra ");
            base_ = texto.left(1400);
            etiqueta_->setText(base_);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Without escritura there is no label and keys are ignored.
        if (!etiqueta_)
            return;
        // Keys without text, such as Shift, add nothing but still cause a repaint.
        base_ += e->text();
        etiqueta_->setText(base_);
        // repaint paints before the handler returns, instead of waiting for a later update.
        etiqueta_->repaint();
    }

private:
    QLabel* etiqueta_ = nullptr;
    QString base_;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool escritura = argc > 1 && std::strcmp(argv[1], "escritura") == 0;
    VentanaVacia w(escritura);
    // Quits after the first paint only in the start-up mode; with escritura it stays open for
    // keys.
    AvisoPintado aviso(&w, !escritura);
    w.show();
    return QApplication::exec();
}
