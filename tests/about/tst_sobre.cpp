// The about dialog: its texts and look, a fresh version text on every
// opening, the keys that close it, and the web link with a browser that
// starts and one that does not.
#include "about/AbridorEnlaces.h"
#include "about/TfrmSobreElPrograma_Internet.h"
#include "common/PanelBiselado.h"
#include "ayuda/AyudaVentanas.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace teclavia;
using namespace pruebas;

namespace {

// Every URL handed to either browser function below, in order; init empties it so that each test
// sees only the links its own clicks opened.
QList<QUrl> abiertas;
// Records the URL and reports failure, which sends the dialog down its error-message path.
bool NavegadorQueFalla(const QUrl& u)
{
    abiertas << u;
    return false;
}
// Records the URL and reports success; no message box is expected after it.
bool NavegadorQueAbre(const QUrl& u)
{
    abiertas << u;
    return true;
}

} // namespace

// Each test registers a handler with CuandoHaya before giving the menuSobreProg command, and the
// handler ends by closing the dialog, so that Orden returns and the checks after it can read what
// the handler copied out.
class Sobre : public QObject, pruebas::ConVentana {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textos_data();
    void textos();
    void aspecto();
    void versionEnCadaApertura();
    void teclasQueCierran_data();
    void teclasQueCierran();
    void enlaceSinNavegador();
    void enlaceConNavegador();
    void f1DuranteElEjercicio();

private:
};

// Each test starts from a freshly opened window and an empty URL list.
void Sobre::init()
{
    QVERIFY(Abrir());
    abiertas.clear();
}

void Sobre::cleanup()
{
    Cerrar();
}

// Each row names a label searched for under Panel1, its expected text and its geometry, which is
// relative to the label's parent widget.
void Sobre::textos_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QRect>("caja");
    QTest::newRow("lblNombre") << "lblNombre" << "Teclavia" << QRect(83, 16, 199, 22);
    QTest::newRow("lblVersion") << "lblVersion" << "Versi\u00F3n 1.1" << QRect(83, 40, 199, 13);
    QTest::newRow("lblTexto1") << "lblTexto1" << "Para obtener otros programas de ense\u00F1anza visite la p\u00E1gina:"
                               << QRect(8, 68, 274, 40);
    QTest::newRow("lblPaginaWeb") << "lblPaginaWeb" << "www.teclavia.example" << QRect(8, 108, 274, 18);
    QTest::newRow("lblTexto2") << "lblTexto2" << "O p\u00F3ngase en contacto en el tel\u00E9fono:" << QRect(8, 127, 274, 18);
}

// Text and geometry are copied out and compared only after Orden returns, so the comparisons run
// with the dialog already closed.
void Sobre::textos()
{
    QFETCH(QString, control);
    QFETCH(QString, texto);
    QFETCH(QRect, caja);
    QString visto;
    QRect vista;
    CuandoHaya<TfrmSobreElPrograma_Internet>([&](TfrmSobreElPrograma_Internet* d) {
        auto* Panel1 = d->findChild<PanelBiselado*>(QStringLiteral("Panel1"));
        auto* l = Panel1->findChild<QLabel*>(control);
        QVERIFY(l);
        visto = l->text();
        vista = l->geometry();
        d->accept();
    });
    Orden(*w, "menuSobreProg");
    QCOMPARE(visto, texto);
    QCOMPARE(vista, caja);
}

void Sobre::aspecto()
{
    // Set inside the handler; if the dialog never appeared, none of the handler's checks would
    // run, and this flag turns that into a failure instead of a pass.
    bool visto = false;
    CuandoHaya<TfrmSobreElPrograma_Internet>([&](TfrmSobreElPrograma_Internet* d) {
        auto* Panel1 = d->findChild<PanelBiselado*>(QStringLiteral("Panel1"));
        auto* ProgramIcon = d->findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        auto* lblNombre = d->findChild<QLabel*>(QStringLiteral("lblNombre"));
        auto* lblVersion = d->findChild<QLabel*>(QStringLiteral("lblVersion"));
        auto* lblPaginaWeb = d->findChild<QLabel*>(QStringLiteral("lblPaginaWeb"));
        auto* lblTelefono = d->findChild<QLabel*>(QStringLiteral("lblTelefono"));
        auto* OKButton = d->findChild<QPushButton*>(QStringLiteral("OKButton"));
        visto = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Sobre el programa..."));
        QCOMPARE(d->size(), QSize(309, 214));
        QCOMPARE(Panel1->geometry(), QRect(8, 8, 294, 172));
        QCOMPARE(Panel1->biselExterior(), Bisel::Hundido);
        QCOMPARE(ProgramIcon->geometry(), QRect(8, 8, 65, 57));
        QVERIFY(ProgramIcon->hasScaledContents());
        QCOMPARE(ProgramIcon->pixmap().size(), QSize(118, 82)); // the picture is built in
        QCOMPARE(lblNombre->font().pixelSize(), 17);
        QCOMPARE(lblVersion->font().pixelSize(), 12);
        QCOMPARE(lblNombre->font().family(), QStringLiteral("Times New Roman"));
        QVERIFY(lblPaginaWeb->font().underline());
        QCOMPARE(lblPaginaWeb->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(lblPaginaWeb->cursor().shape(), Qt::PointingHandCursor);
        // The phone text must be nine single digits in three groups of three, with one space
        // between digits and three spaces between groups, as in 1 2 3   4 5 6   7 8 9.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d \\d \\d   \\d \\d \\d   \\d \\d \\d$"))
                    .match(lblTelefono->text()).hasMatch());
        QCOMPARE(OKButton->text(), QStringLiteral("OK"));
        QCOMPARE(OKButton->geometry(), QRect(111, 185, 77, 26));
        QVERIFY(OKButton->font().bold());
        QVERIFY(OKButton->isDefault());
        const QImage tick = OKButton->icon().pixmap(QSize(18, 18)).toImage();
        const QImage gris = OKButton->icon().pixmap(QSize(18, 18), QIcon::Disabled).toImage();
        QCOMPARE(tick.pixelColor(9, 12).green(), 160); // inside the tick: green
        QCOMPARE(tick.pixelColor(9, 12).red(), 0);
        // In the disabled pixmap the same point must be exactly this grey.
        QCOMPARE(gris.pixelColor(9, 12), QColor(192, 192, 192));
        d->accept();
    });
    Orden(*w, "menuSobreProg");
    QVERIFY(visto);
}

// The first opening overwrites the version label; if the dialog object were kept and reused, the
// second opening would read "changed" instead of the version.
void Sobre::versionEnCadaApertura()
{
    QStringList versiones;
    for (int vez = 0; vez < 2; ++vez) {
        CuandoHaya<TfrmSobreElPrograma_Internet>([&](TfrmSobreElPrograma_Internet* d) {
            auto* lblVersion = d->findChild<QLabel*>(QStringLiteral("lblVersion"));
            versiones << lblVersion->text();
            lblVersion->setText(QStringLiteral("changed"));
            d->accept();
        });
        Orden(*w, "menuSobreProg");
        QVERIFY(w->findChildren<TfrmSobreElPrograma_Internet*>().isEmpty()); // destroyed on closing
    }
    QCOMPARE(versiones, (QStringList{QStringLiteral("Versi\u00F3n 1.1"), QStringLiteral("Versi\u00F3n 1.1")}));
}

void Sobre::teclasQueCierran_data()
{
    QTest::addColumn<int>("tecla");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    // Zero means no key: this row clicks OKButton instead.
    QTest::newRow("OK clicked") << 0;
}

void Sobre::teclasQueCierran()
{
    QFETCH(int, tecla);
    bool cerrado = false;
    CuandoHaya<TfrmSobreElPrograma_Internet>([&](TfrmSobreElPrograma_Internet* d) {
        auto* OKButton = d->findChild<QPushButton*>(QStringLiteral("OKButton"));
        if (tecla)
            QTest::keyClick(d, Qt::Key(tecla));
        else
            QTest::mouseClick(OKButton, Qt::LeftButton);
        cerrado = !d->isVisible();
        // Checked straight after the key or click; a dialog still showing is rejected so that
        // Orden can return, and the QVERIFY below then fails.
        if (!cerrado)
            d->reject(); // so that the test can go on
    });
    Orden(*w, "menuSobreProg");
    QVERIFY(cerrado);
}

void Sobre::enlaceSinNavegador()
{
    // The abridor set here is what the link click in the dialog calls.
    v->abridor = &NavegadorQueFalla;
    QString mensaje;
    QString titulo;
    bool abiertoTrasElMensaje = false;
    CuandoHaya<TfrmSobreElPrograma_Internet>([&](TfrmSobreElPrograma_Internet* d) {
        auto* lblPaginaWeb = d->findChild<QLabel*>(QStringLiteral("lblPaginaWeb"));
        // Registered inside the dialog's handler and before the click, because the click is what
        // brings up the message box; this handler reads its text and title and accepts it.
        CuandoHaya<QMessageBox>([&](QMessageBox* caja) {
            mensaje = caja->text();
            titulo = caja->windowTitle();
            caja->accept();
        });
        QTest::mouseClick(lblPaginaWeb, Qt::LeftButton);
        // After the error message, the about dialog must still be showing.
        abiertoTrasElMensaje = d->isVisible();
        d->accept();
    });
    Orden(*w, "menuSobreProg");
    QCOMPARE(abiertas, QList<QUrl>{QUrl(QStringLiteral("http://www.teclavia.example"))});
    QCOMPARE(mensaje, QStringLiteral("Error al abrir \"Internet Explorer\".\n\n"
                                     "No se encontr\u00F3 en su ubicaci\u00F3n por defecto:\n\n"
                                     "C:\\Archivos de programa\\Internet Explorer\\IEXPLORE.EXE"));
    QCOMPARE(titulo, QStringLiteral("Teclavia"));
    QVERIFY(abiertoTrasElMensaje);
}

void Sobre::enlaceConNavegador()
{
    v->abridor = &NavegadorQueAbre;
    QStringList cajas;
    CuandoHaya<TfrmSobreElPrograma_Internet>([&](TfrmSobreElPrograma_Internet* d) {
        auto* lblPaginaWeb = d->findChild<QLabel*>(QStringLiteral("lblPaginaWeb"));
        // DialogosDurante gathers the dialogs that appear during the click; an opener that
        // succeeds must bring up none.
        cajas = DialogosDurante([&] { QTest::mouseClick(lblPaginaWeb, Qt::LeftButton); });
        d->accept();
    });
    Orden(*w, "menuSobreProg");
    QCOMPARE(abiertas, QList<QUrl>{QUrl(QStringLiteral("http://www.teclavia.example"))});
    QCOMPARE(cajas, QStringList());
}

// While an exercise runs, F1 must open nothing; once F6 has ended it, F1 opens the about dialog
// exactly once.
void Sobre::f1DuranteElEjercicio()
{
    int abiertos = 0;
    // Accepting each dialog lets the F1 key press return; the counter shows how many were opened.
    auto contar = [&](TfrmSobreElPrograma_Internet* d) { ++abiertos; d->accept(); };
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(w->practica().EjercicioEnCurso());
    SIN_DIALOGOS([&] { QTest::keyClick(w, Qt::Key_F1); });
    QTest::keyClick(w, Qt::Key_F6);
    QVERIFY(!w->practica().EjercicioEnCurso());
    CuandoHaya<TfrmSobreElPrograma_Internet>(contar);
    QTest::keyClick(w, Qt::Key_F1);
    QCOMPARE(abiertos, 1);
}

QTEST_MAIN(Sobre)
#include "tst_sobre.moc"
