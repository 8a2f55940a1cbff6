// The settings file's storage without a window: what a load finds and
// does to the file (missing, whole, damaged, short, unreadable, a link),
// that a file left unread is never written over, where a session goes when
// its own file cannot take it, and the names the backups get.
#include "users/AlmacenConfiguracion.h"
#include "users/FicheroConfiguracion.h"
#include "users/TCheckSum.h"

#include "ayuda/AyudaFicheros.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace teclavia;
using namespace pruebas;

namespace {

using Carga = AlmacenConfiguracion::Carga;
using Destino = AlmacenConfiguracion::Destino;

DatosConfiguracion Registro(quint16 marca)
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    d.Intentos(1, 1, 1) = marca;
    d.Intentos(7, 12, 15) = marca;
    return d;
}

DatosConfiguracion PorDefecto()
{
    DatosConfiguracion d{};
    PonerConfiguracionPorDefecto(d);
    return d;
}

bool Iguales(const DatosConfiguracion& a, const DatosConfiguracion& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QStringList Entradas(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// What lies at the settings file's path before the load.
enum Caso { Nada, Sellado, SinCola, ByteCambiado, CortoSellado, Carpeta, Tuberia, EnlaceANada, EnlaceASellado,
            EnlaceADanado };

} // namespace

class AlmacenPruebas : public QObject {
    Q_OBJECT
private slots:
    void cargar_data();
    void cargar();
    void ilegibleParaElUsuario();
    void noLeidoNuncaSeEscribe();
    void danadoSinCopiaSeConserva();
    void porDefectoQueNoSePuedenGuardar();
    void guardarAparteYVuelta();
    void nombresDeLasCopias();
};

void AlmacenPruebas::cargar_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<int>("carga");
    QTest::addColumn<QString>("razon");
    QTest::newRow("missing: the defaults, written") << int(Nada) << int(Carga::Falta) << QString();
    QTest::newRow("sealed and whole") << int(Sellado) << int(Carga::Leido) << QString();
    QTest::newRow("trailer removed") << int(SinCola) << int(Carga::DanadoCopiado) << QString();
    QTest::newRow("one data byte changed") << int(ByteCambiado) << int(Carga::DanadoCopiado) << QString();
    QTest::newRow("sealed but short") << int(CortoSellado) << int(Carga::CortoCopiado) << QString();
    QTest::newRow("a directory") << int(Carpeta) << int(Carga::Ilegible) << QStringLiteral("es una carpeta");
    QTest::newRow("a named pipe") << int(Tuberia) << int(Carga::Ilegible) << QStringLiteral("no es un fichero normal");
    QTest::newRow("a link to nothing (a medium not mounted)")
        << int(EnlaceANada) << int(Carga::Ilegible) << QStringLiteral("no existe el fichero o la carpeta");
    QTest::newRow("a link to a sealed file") << int(EnlaceASellado) << int(Carga::Leido) << QString();
    QTest::newRow("a link to a damaged file") << int(EnlaceADanado) << int(Carga::DanadoCopiado) << QString();
}

void AlmacenPruebas::cargar()
{
    QFETCH(int, caso);
    QFETCH(int, carga);
    QFETCH(QString, razon);
    QTemporaryDir dir, otra;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    const bool enlace = caso == EnlaceANada || caso == EnlaceASellado || caso == EnlaceADanado;
    const QString real = enlace ? otra.filePath(QStringLiteral("real.cfg")) : ruta;
    if (caso != Nada && caso != Carpeta && caso != Tuberia && caso != EnlaceANada)
        EscribirConfiguracion(real, Registro(9));
    QByteArray bytes = LeerFichero(real);
    if (caso == SinCola)
        bytes.chop(12);
    if (caso == ByteCambiado || caso == EnlaceADanado)
        bytes[2000] = char(bytes[2000] + 1);
    if (caso == CortoSellado)
        bytes = QByteArray(100, '\x02');
    if (caso == SinCola || caso == ByteCambiado || caso == EnlaceADanado || caso == CortoSellado)
        QVERIFY(EscribirFichero(real, bytes));
    if (caso == CortoSellado) {
        SellarFichero(real);
        bytes = LeerFichero(real);
    }
    if (caso == Carpeta)
        QVERIFY(QDir().mkpath(ruta));
    if (caso == Tuberia)
        QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    if (enlace)
        QVERIFY(QFile::link(real, ruta));

    AlmacenConfiguracion almacen(ruta, {});
    DatosConfiguracion datos = Registro(77); // whatever the window held before
    const AlmacenConfiguracion::ResultadoCarga r = almacen.Cargar(datos);
    QCOMPARE(int(r.carga), carga);
    QCOMPARE(r.ruta, ruta);
    QCOMPARE(r.razon, razon);
    QCOMPARE(almacen.NoLeido(), carga == int(Carga::Ilegible));
    QVERIFY(Iguales(datos, carga == int(Carga::Leido) ? Registro(9) : PorDefecto()));
    const QStringList copias = CopiasDeSeguridad(ruta);
    if (carga == int(Carga::DanadoCopiado) || carga == int(Carga::CortoCopiado)) {
        // The damaged bytes are kept under the backup name; the defaults take their place.
        QCOMPARE(copias.size(), 1);
        QCOMPARE(r.copia, copias.first());
        QCOMPARE(LeerFichero(r.copia), bytes);
        QVERIFY(VerificarFichero(real));
        DatosConfiguracion escritos{};
        QCOMPARE(LeerConfiguracion(real, escritos), qint64(sizeof escritos));
        QVERIFY(Iguales(escritos, PorDefecto()));
    } else {
        QVERIFY(copias.isEmpty());
        QVERIFY(r.copia.isEmpty());
    }
    if (carga == int(Carga::Falta)) {
        QCOMPARE(LeerFichero(ruta).size(), 3948);
        QVERIFY(VerificarFichero(ruta));
    }
    if (carga == int(Carga::Leido))
        QCOMPARE(LeerFichero(real), bytes);
    if (enlace)
        QVERIFY(QFileInfo(ruta).isSymLink()); // the file it names is the one replaced
    if (carga == int(Carga::Ilegible)) {
        QVERIFY2(r.rutaSesion.startsWith(ruta + QStringLiteral(".sesion-")), qPrintable(r.rutaSesion));
        QCOMPARE(Entradas(dir.path()), QStringList{QStringLiteral("teclavia.cfg")});
        QVERIFY(Entradas(otra.path()).isEmpty()); // nothing made where the link points
    }
}

// Root reads a file whatever its permissions: the load runs as an ordinary
// user, who may not read it. The file is kept, and the progress goes aside.
void AlmacenPruebas::ilegibleParaElUsuario()
{
    QTemporaryDir dir;
    QVERIFY(DarANadie(dir.path()));
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    EscribirConfiguracion(ruta, Registro(5));
    QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), 0), 0);
    const QByteArray antes = LeerFichero(ruta);
    QString aparte;
    const int estado = ComoNadie([&] {
        AlmacenConfiguracion almacen(ruta, {});
        DatosConfiguracion datos{};
        const auto r = almacen.Cargar(datos);
        if (r.carga != Carga::Ilegible || r.razon != QStringLiteral("permiso denegado"))
            return 10;
        if (!Iguales(datos, PorDefecto()))
            return 11;
        datos.SumarIntento(1, 1, 1);
        const auto g = almacen.GuardarProgreso(datos);
        if (g.destino != Destino::Aparte || !g.aparte || !g.error.isEmpty() || g.rutaAparte != r.rutaSesion)
            return 12;
        return 0;
    });
    QCOMPARE(estado, 0);
    QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), 0600), 0);
    QCOMPARE(LeerFichero(ruta), antes);
    const QStringList sesiones = QDir(dir.path()).entryList({QStringLiteral("teclavia.cfg.sesion-*")});
    QCOMPARE(sesiones.size(), 1);
    DatosConfiguracion guardada{};
    QCOMPARE(LeerConfiguracion(dir.filePath(sesiones.first()), guardada), qint64(sizeof guardada));
    QCOMPARE(guardada.Intentos(1, 1, 1), 1);
}

// Once unread, the file is not written for the rest of the run, even when
// the way is clear later, and also after the record went to another file
// and came back: the session kept aside comes back with it.
void AlmacenPruebas::noLeidoNuncaSeEscribe()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    const QString alumno = dir.filePath(QStringLiteral("ana.cfg"));
    QVERIFY(QDir().mkpath(ruta));
    AlmacenConfiguracion almacen(ruta, {});
    DatosConfiguracion datos{};
    QCOMPARE(almacen.Cargar(datos).carga, Carga::Ilegible);
    QVERIFY(QDir(ruta).removeRecursively()); // the way is clear now, but the file was never read
    almacen.Guardar(Registro(1));
    QVERIFY(!QFileInfo::exists(ruta));
    // Nothing new yet: nothing to keep, and nowhere it was kept.
    auto g = almacen.GuardarProgreso(datos);
    QCOMPARE(g.destino, Destino::SinNovedad);
    QVERIFY(g.aparte);
    QVERIFY(g.rutaAparte.isEmpty());
    datos.SumarIntento(1, 1, 1);
    g = almacen.GuardarProgreso(datos);
    QCOMPARE(g.destino, Destino::Aparte);
    const QString sesion = g.rutaAparte;
    QVERIFY(!QFileInfo::exists(ruta));
    g = almacen.GuardarProgreso(datos);
    QCOMPARE(g.destino, Destino::SinNovedad);
    QCOMPARE(g.rutaAparte, sesion);
    // A learner's own file is read as any other...
    EscribirConfiguracion(alumno, Registro(3));
    almacen.CambiarFichero(alumno, datos);
    QVERIFY(!almacen.NoLeido());
    QCOMPARE(almacen.Cargar(datos).carga, Carga::Leido);
    QVERIFY(Iguales(datos, Registro(3)));
    // ...and back at the unread one, the session aside is the record again.
    almacen.CambiarFichero({}, datos);
    QVERIFY(almacen.NoLeido());
    QCOMPARE(almacen.Cargar(datos).carga, Carga::SigueSinLeer);
    QCOMPARE(datos.Intentos(1, 1, 1), 1);
    datos.SumarIntento(1, 1, 1);
    g = almacen.GuardarProgreso(datos);
    QCOMPARE(g.destino, Destino::Aparte);
    QCOMPARE(g.rutaAparte, sesion);
    QVERIFY(!QFileInfo::exists(ruta));
    DatosConfiguracion guardada{};
    QCOMPARE(LeerConfiguracion(sesion, guardada), qint64(sizeof guardada));
    QCOMPARE(guardada.Intentos(1, 1, 1), 2);
}

// A damaged file whose backup cannot be made is the only copy of the
// progress: it stays, unread, and nothing is left behind by the attempt.
void AlmacenPruebas::danadoSinCopiaSeConserva()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    QVERIFY(EscribirFichero(ruta, QByteArray(500, 'x')));
    AlmacenConfiguracion almacen(ruta, {}, FallarEnPaso("copia: escribir", ENOSPC));
    DatosConfiguracion datos = Registro(4);
    const auto r = almacen.Cargar(datos);
    QCOMPARE(r.carga, Carga::DanadoSinCopia);
    QCOMPARE(r.razon, QStringLiteral("no queda espacio en el disco"));
    QVERIFY(almacen.NoLeido());
    QVERIFY(Iguales(datos, PorDefecto()));
    QCOMPARE(LeerFichero(ruta), QByteArray(500, 'x'));
    QCOMPARE(Entradas(dir.path()), QStringList{QStringLiteral("teclavia.cfg")});
}

// The defaults that replace a missing file cannot be written: the error
// goes to the caller, and the record holds the defaults.
void AlmacenPruebas::porDefectoQueNoSePuedenGuardar()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    AlmacenConfiguracion almacen(ruta, {}, FallarEnPaso("crear", EACCES));
    DatosConfiguracion datos = Registro(4);
    QString texto;
    try {
        almacen.Cargar(datos);
        QFAIL("no error");
    } catch (const ErrorFichero& e) {
        texto = e.texto();
    }
    QCOMPARE(texto, QStringLiteral("No se ha podido guardar el progreso en %1: permiso denegado. No se ha creado el fichero.")
                        .arg(ruta));
    QVERIFY(Iguales(datos, PorDefecto()));
    QVERIFY(!almacen.NoLeido());
    QVERIFY(Entradas(dir.path()).isEmpty());
}

// Its own file refuses the record: the session goes beside it, then to the
// documents folder when that folder takes nothing; back in its own file
// once that works again.
void AlmacenPruebas::guardarAparteYVuelta()
{
    QTemporaryDir dir, documentos;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    EscribirConfiguracion(ruta, Registro(1));
    int fallo = EACCES;
    AlmacenConfiguracion almacen(ruta, documentos.path() + QLatin1Char('/'),
                                 [&](const char* paso) { return qstrcmp(paso, "renombrar") == 0 ? fallo : 0; });
    DatosConfiguracion datos{};
    QCOMPARE(almacen.Cargar(datos).carga, Carga::Leido);
    const QString error = QStringLiteral("No se ha podido guardar el progreso en %1: permiso denegado. "
                                         "El fichero anterior se conserva.").arg(ruta);
    datos.SumarIntento(1, 1, 1);
    auto g = almacen.GuardarProgreso(datos);
    QCOMPARE(g.destino, Destino::Aparte);
    QCOMPARE(g.error, error);
    QCOMPARE(QFileInfo(g.rutaAparte).path(), dir.path());
    QVERIFY(Iguales(LeerConfiguracionGuardada(ruta).datos, Registro(1)));
    // The settings folder takes nothing more (for an ordinary user): the
    // documents folder does.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(DarANadie(documentos.path()));
    const int estado = ComoNadie([&] {
        DatosConfiguracion otros = datos;
        otros.SumarIntento(1, 1, 1);
        const auto h = almacen.GuardarProgreso(otros);
        if (h.destino != Destino::Aparte ||
            !h.error.startsWith(QStringLiteral("No se ha podido guardar el progreso en %1: permiso denegado.").arg(ruta)))
            return 10;
        if (QFileInfo(h.rutaAparte).path() != documentos.path() ||
            QFileInfo(h.rutaAparte).fileName() != QFileInfo(g.rutaAparte).fileName())
            return 11;
        return LeerConfiguracionGuardada(h.rutaAparte).datos.Intentos(1, 1, 1) == 3 ? 0 : 12;
    });
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(estado, 0);
    // Mended: its own file again, and nothing aside to tell.
    fallo = 0;
    g = almacen.GuardarProgreso(datos);
    QCOMPARE(g.destino, Destino::SuFichero);
    QVERIFY(!g.aparte);
    QVERIFY(Iguales(LeerConfiguracionGuardada(ruta).datos, datos));
}

// Backups are numbered after the newest one whatever the date in their
// names says, and a name already taken (a link planted there included) is
// passed over, never written through.
void AlmacenPruebas::nombresDeLasCopias()
{
    QTemporaryDir dir, otra;
    const QString ruta = dir.filePath(QStringLiteral("teclavia.cfg"));
    QVERIFY(EscribirFichero(ruta + QStringLiteral(".20991231-235959.4.bak"), "del futuro"));
    QVERIFY(EscribirFichero(ruta + QStringLiteral(".20200101-000000.bak"), "de una version anterior"));
    // Links waiting at number 5, for this second and the next.
    const QDateTime ahora = QDateTime::currentDateTime();
    for (int s = 0; s < 2; ++s)
        QVERIFY(QFile::link(otra.filePath(QStringLiteral("robada%1").arg(s)),
                            ruta + QLatin1Char('.') + ahora.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                                QStringLiteral(".5.bak")));
    QVERIFY(EscribirFichero(ruta, "dañado"));
    QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), 0640), 0);
    AlmacenConfiguracion almacen(ruta, {});
    DatosConfiguracion datos{};
    const auto r = almacen.Cargar(datos);
    QCOMPARE(r.carga, Carga::DanadoCopiado);
    QVERIFY2(r.copia.endsWith(QStringLiteral(".6.bak")), qPrintable(r.copia));
    QVERIFY(QFileInfo(r.copia).fileName().contains(QRegularExpression(QStringLiteral("^teclavia\\.cfg\\.\\d{8}-\\d{6}\\.6\\.bak$"))));
    QCOMPARE(LeerFichero(r.copia), QByteArray("dañado"));
    QCOMPARE(QFileInfo(r.copia).permissions() & 0x7777, QFileInfo(ruta).permissions() & 0x7777);
    QVERIFY(Entradas(otra.path()).isEmpty()); // no link was followed
    QCOMPARE(CopiasDeSeguridad(ruta).first(), ruta + QStringLiteral(".20200101-000000.bak")); // older versions' first
    QCOMPARE(CopiasDeSeguridad(ruta).last(), r.copia);
}

QTEST_GUILESS_MAIN(AlmacenPruebas)
#include "tst_almacenconfiguracion.moc"
