/*
 * Keeps each learner's typing attempts and their mistakes in an SQLite file and derives summaries
 * from them. A Historial owns one named Qt SQL connection, and every public call opens the file
 * lazily through Abrir, which runs Preparar until it succeeds. Preparar judges the file to be this
 * schema, empty or unusable, moves an unusable file aside under a dated name, turns on write-ahead
 * logging with full sync, and creates the schema in a new file. Failures are thrown as
 * ErrorFichero with a Spanish reason taken from SQLite's code or from errno. Readers answer empty
 * while no file exists, so reading never creates one.
 */
#include "historial/Historial.h"

#include "common/ErrorFichero.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace teclavia {
namespace {

// Shared by all Historial objects; Qt keeps connections in a process-wide registry by name, so
// each name must be unique.
QAtomicInt siguienteConexion;

// SQLite's primary result codes that name a system condition.
enum : int { kSqliteReadOnly = 8, kSqliteIoErr = 10, kSqliteCorrupt = 11, kSqliteFull = 13,
             kSqliteCantOpen = 14, kSqliteNotADb = 26 };

// The low byte of SQLite's code is the primary code the enum names, so an extended code of 266
// becomes 10. A missing or non-numeric code gives -1, which matches none of them.
int CodigoSqlite(const QSqlError& e)
{
    bool ok = false;
    const int codigo = e.nativeErrorCode().toInt(&ok);
    return ok ? (codigo & 0xff) : -1;
}

// The reason in the learner's words: the system's, where SQLite's code is
// one; SQLite's own text otherwise.
QString Razon(const QSqlError& e, const QString& ruta)
{
    switch (CodigoSqlite(e)) {
    case kSqliteFull: return RazonSistema(ENOSPC);
    case kSqliteReadOnly: return RazonSistema(EACCES);
    case kSqliteCorrupt: case kSqliteNotADb: return QStringLiteral("el fichero está dañado");
    case kSqliteCantOpen: case kSqliteIoErr: {
        // SQLite keeps errno to itself: ask the system the same questions.
        struct statvfs disco {};
        if (::statvfs(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), &disco) == 0 &&
            disco.f_bavail == 0)
            return RazonSistema(ENOSPC);
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        return RazonSistema(errno);
    }
    default: break;
    }
    // The driver's text is preferred to Qt's combined one; when both are empty, the generic I/O
    // reason is given.
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return texto.isEmpty() ? RazonSistema(EIO) : texto;
}

// 'que' is the verb in the message: abrir, crear, guardar or leer. It always throws, so callers
// may use it where a return would go.
[[noreturn]] void Fallar(const QString& que, const QString& ruta, const QSqlError& e)
{
    throw ErrorFichero(QStringLiteral("No se ha podido %1 el historial de intentos %2: %3.").arg(que, ruta, Razon(e, ruta)));
}

// Only corruption and not-a-database mark the file itself as unusable; any other code is reported
// as a failure and the file stays where it is.
bool EsInservible(const QSqlError& e)
{
    const int c = CodigoSqlite(e);
    return c == kSqliteCorrupt || c == kSqliteNotADb;
}

// Moves a file to a name that must be free: link() refuses an existing
// name, so nothing is ever written over. False with errno set otherwise.
bool MoverSinPisar(const QString& de, const QString& a)
{
    const QByteArray origen = QFile::encodeName(de), destino = QFile::encodeName(a);
    // link fails with EEXIST when the target name is taken, and the caller's loop then tries the
    // next number.
    if (::link(origen.constData(), destino.constData()) != 0)
        return false;
    ::unlink(origen.constData());
    return true;
}

// Run in order inside one transaction when the file is new. errores points to intentos by id, and
// both indexes serve the per-user queries below.
constexpr const char* kEsquema[] = {
    "CREATE TABLE intentos (id INTEGER PRIMARY KEY, usuario TEXT NOT NULL, momento INTEGER NOT NULL,"
    " ejercicio TEXT NOT NULL, milisegundos INTEGER NOT NULL, caracteres INTEGER NOT NULL,"
    " correcto INTEGER NOT NULL, porcentaje INTEGER NOT NULL, velocidad REAL NOT NULL)",
    "CREATE INDEX intentos_usuario ON intentos (usuario, momento)",
    "CREATE TABLE errores (intento INTEGER NOT NULL REFERENCES intentos (id), posicion INTEGER NOT NULL,"
    " esperado TEXT NOT NULL, escrito TEXT NOT NULL)",
    "CREATE INDEX errores_intento ON errores (intento)",
};

} // namespace

// Characters per minute: 150 characters in 30000 ms give 300. A zero or negative time gives 0, so
// nothing is divided by zero.
double VelocidadDe(int caracteres, qint64 milisegundos)
{
    return milisegundos > 0 ? caracteres * 60000.0 / double(milisegundos) : 0.0;
}

// Compares position by position only over the shorter string, so missing or extra characters at
// the end are not errors. Typing 'hila' for 'hola' gives one error at position 1, expecting 'o'
// and written 'i'.
std::vector<ErrorTecleado> ErroresDe(const QString& escrito, const QString& texto)
{
    std::vector<ErrorTecleado> errores;
    for (qsizetype i = 0; i < escrito.size() && i < texto.size(); ++i)
        if (escrito[i] != texto[i])
            errores.push_back({int(i), QString(texto[i]), QString(escrito[i])});
    return errores;
}

// Only names the connection and keeps the path; the file is not touched until the first call that
// needs it.
Historial::Historial(const QString& ruta)
    // The progress module has a counter of its own: the object's address
    // keeps the names of live connections apart across both.
    : conexion_(QStringLiteral("historial-%1-%2")
                    .arg(quintptr(this), 0, 16)
                    .arg(siguienteConexion.fetchAndAddRelaxed(1))),
      ruta_(ruta)
{
}

Historial::~Historial()
{
    // removeDatabase wants no handle of the connection alive; the only one here is the temporary,
    // and it dies at the end of the close statement.
    if (QSqlDatabase::contains(conexion_)) {
        QSqlDatabase::database(conexion_, false).close();
        QSqlDatabase::removeDatabase(conexion_);
    }
}

QString Historial::RutaEn(const QString& instalacion)
{
    // The name is appended as is, so 'instalacion' must already end in a separator.
    return instalacion + QStringLiteral("historial.sqlite");
}

void Historial::Abrir()
{
    // abierta_ is set only at the end of a successful Preparar, so after a failure the next call
    // tries again.
    if (abierta_)
        return;
    const QFileInfo antes(ruta_);
    // Judged before Preparar touches anything. A missing or zero-length file means any files left
    // behind were made by this attempt and may be deleted. A file that already had content is
    // never removed here.
    const bool nueva = !antes.exists() || (antes.isFile() && antes.size() == 0);
    try {
        Preparar();
    } catch (const ErrorFichero&) {
        // A history that could not even be made leaves nothing behind: on
        // a full disk, the room it took is the settings file's.
        if (nueva) {
            if (QSqlDatabase::contains(conexion_)) {
                QSqlDatabase::database(conexion_, false).close();
                QSqlDatabase::removeDatabase(conexion_);
            }
            // The empty suffix is the file itself; the others are the companions SQLite can leave
            // beside it. The connection is removed first so no handle keeps them open.
            for (const char* resto : {"", "-wal", "-shm", "-journal"})
                QFile::remove(ruta_ + QLatin1String(resto));
        }
        throw;
    }
}

void Historial::Preparar()
{
    // What the file holds decides: this schema, nothing yet, or something
    // to keep aside.
    enum class Estado { Buena, Nueva, Inservible };
    // Returns a state or throws. It reuses the named connection when one exists, so the look after
    // moving a file aside opens the fresh path on the same connection.
    auto mirar = [this]() {
        // A file that is no database at all goes aside before SQLite opens
        // it: SQLite would empty a journal it found beside it.
        {
            QFile f(ruta_);
            // Reads at most 16 bytes. A non-empty file whose header lacks SQLite's magic text is
            // unusable; an empty or unreadable file goes on to SQLite.
            if (f.open(QIODevice::ReadOnly) && f.size() > 0 && !f.read(16).startsWith("SQLite format 3"))
                return Estado::Inservible;
        }
        QSqlDatabase db = QSqlDatabase::contains(conexion_) ? QSqlDatabase::database(conexion_, false)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
        db.setDatabaseName(ruta_);
        // Waits up to 2 seconds for another writer's lock instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open())
            Fallar(QStringLiteral("abrir"), ruta_, db.lastError());
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
            if (EsInservible(q.lastError()))
                return Estado::Inservible;
            Fallar(QStringLiteral("abrir"), ruta_, q.lastError());
        }
        const int version = q.value(0).toInt();
        // A version equal to kVersion is this schema, and then quick_check must answer exactly
        // "ok". Any other non-zero version is unusable. Version 0 counts as new only when
        // sqlite_master lists nothing, so a foreign database with tables is moved aside instead of
        // written into.
        if (version == kVersion) {
            if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
                if (EsInservible(q.lastError()))
                    return Estado::Inservible;
                Fallar(QStringLiteral("abrir"), ruta_, q.lastError());
            }
            return q.value(0).toString() == QLatin1String("ok") ? Estado::Buena : Estado::Inservible;
        }
        if (version != 0)
            return Estado::Inservible;
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            if (EsInservible(q.lastError()))
                return Estado::Inservible;
            Fallar(QStringLiteral("abrir"), ruta_, q.lastError());
        }
        return q.value(0).toInt() == 0 ? Estado::Nueva : Estado::Inservible;
    };

    Estado estado = mirar();
    // The unusable file is renamed to ruta_.<date-time>.<n>.bak, with n counting up from 1 while
    // the name is taken. Any other link failure throws and leaves the file as it was.
    if (estado == Estado::Inservible) {
        QSqlDatabase::database(conexion_, false).close();
        const QString fecha = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString destino;
        for (int n = 1;; ++n) {
            destino = ruta_ + QStringLiteral(".%1.%2.bak").arg(fecha).arg(n);
            if (MoverSinPisar(ruta_, destino))
                break;
            if (errno != EEXIST) {
                // errno is copied before the string calls that follow, which could change it.
                const int numero = errno;
                throw ErrorFichero(QStringLiteral("El historial de intentos %1 no se puede usar y no se ha podido "
                                                  "apartar: %2. El fichero no se ha modificado.")
                                       .arg(ruta_, RazonSistema(numero)),
                                   numero);
            }
        }
        // Its journal goes with it, so the fresh file never replays it; the
        // shared-memory index holds nothing of its own.
        MoverSinPisar(ruta_ + QStringLiteral("-wal"), destino + QStringLiteral("-wal"));
        QFile::remove(ruta_ + QStringLiteral("-shm"));
        apartado_ = destino;
        // The second look must find an empty path. Finding an unusable file again throws instead
        // of looping.
        estado = mirar();
        if (estado == Estado::Inservible)
            throw ErrorFichero(QStringLiteral("No se ha podido empezar el historial de intentos %1.").arg(ruta_));
    }

    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    QSqlQuery q(db);
    // A committed attempt is on disk before the verdict shows: a kill or a
    // power cut after it loses nothing.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        Fallar(QStringLiteral("abrir"), ruta_, q.lastError());
    // Only a new file gets owner-only permissions and the schema. Schema and version are written
    // in one transaction, so a failure rolls back to version 0 with no tables, and the next
    // Preparar sees the file as new again.
    if (estado == Estado::Nueva) {
        ::chmod(QFile::encodeName(ruta_).constData(), 0600);
        if (!db.transaction())
            Fallar(QStringLiteral("crear"), ruta_, db.lastError());
        for (const char* orden : kEsquema)
            if (!q.exec(QString::fromLatin1(orden))) {
                const QSqlError e = q.lastError();
                db.rollback();
                Fallar(QStringLiteral("crear"), ruta_, e);
            }
        if (!q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kVersion)) || !db.commit()) {
            const QSqlError e = q.lastError().isValid() ? q.lastError() : db.lastError();
            db.rollback();
            Fallar(QStringLiteral("crear"), ruta_, e);
        }
    }
    abierta_ = true;
}

void Historial::Registrar(const IntentoRegistrado& i)
{
    // An attempt and all its errors go in one transaction: any failed insert rolls back and
    // throws, so no attempt is stored with only part of its errors.
    Abrir();
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    if (!db.transaction())
        Fallar(QStringLiteral("guardar"), ruta_, db.lastError());
    QSqlQuery q(db);
    auto fallo = [&](const QSqlError& e) {
        db.rollback();
        Fallar(QStringLiteral("guardar"), ruta_, e);
    };
    q.prepare(QStringLiteral("INSERT INTO intentos (usuario, momento, ejercicio, milisegundos, caracteres, correcto,"
                             " porcentaje, velocidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // A null user is stored as an empty string because the column is NOT NULL; the readers map
    // null to empty the same way, so both find the same rows.
    q.addBindValue(i.usuario.isNull() ? QString(QLatin1String("")) : i.usuario);
    // Milliseconds since the epoch are independent of time zone, so ordering by momento is
    // chronological.
    q.addBindValue(i.momento.toMSecsSinceEpoch());
    q.addBindValue(i.ejercicio);
    q.addBindValue(i.milisegundos);
    q.addBindValue(i.caracteres);
    q.addBindValue(i.correcto ? 1 : 0);
    q.addBindValue(i.porcentaje);
    q.addBindValue(i.velocidad);
    if (!q.exec())
        fallo(q.lastError());
    // The new row's id ties each error row to this attempt.
    const qint64 id = q.lastInsertId().toLongLong();
    if (!i.errores.empty()) {
        q.prepare(QStringLiteral("INSERT INTO errores (intento, posicion, esperado, escrito) VALUES (?, ?, ?, ?)"));
        for (const ErrorTecleado& e : i.errores) {
            q.addBindValue(id);
            q.addBindValue(e.posicion);
            q.addBindValue(e.esperado);
            q.addBindValue(e.escrito);
            if (!q.exec())
                fallo(q.lastError());
        }
    }
    if (!db.commit())
        fallo(db.lastError());
}

bool Historial::SinFichero() const
{
    // True only before the first open and while no file exists at the path; readers then answer
    // empty without creating a file.
    return !abierta_ && !QFileInfo::exists(ruta_);
}

std::vector<IntentoRegistrado> Historial::Intentos(const QString& usuario, bool conErrores)
{
    if (SinFichero())
        return {};
    Abrir();
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // In time order, with the insertion id breaking ties.
    q.prepare(QStringLiteral("SELECT id, momento, ejercicio, milisegundos, caracteres, correcto, porcentaje, velocidad"
                             " FROM intentos WHERE usuario = ? ORDER BY momento, id"));
    q.addBindValue(usuario.isNull() ? QString(QLatin1String("")) : usuario);
    if (!q.exec())
        Fallar(QStringLiteral("leer"), ruta_, q.lastError());
    std::vector<IntentoRegistrado> intentos;
    // Maps each attempt's id to its index in the vector, so the errors read next attach directly;
    // they keep their insertion order by rowid.
    std::map<qint64, std::size_t> porId;
    while (q.next()) {
        IntentoRegistrado i;
        i.usuario = usuario;
        // In UTC: a local time per attempt costs Qt a time-zone lookup each,
        // most of the read for a long history; the days are local below.
        i.momento = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong(), QTimeZone::utc());
        i.ejercicio = q.value(2).toString();
        i.milisegundos = q.value(3).toLongLong();
        i.caracteres = q.value(4).toInt();
        i.correcto = q.value(5).toInt() != 0;
        i.porcentaje = q.value(6).toInt();
        i.velocidad = q.value(7).toDouble();
        porId.emplace(q.value(0).toLongLong(), intentos.size());
        intentos.push_back(std::move(i));
    }
    if (!conErrores)
        return intentos;
    q.prepare(QStringLiteral("SELECT e.intento, e.posicion, e.esperado, e.escrito FROM errores e"
                             " JOIN intentos i ON i.id = e.intento WHERE i.usuario = ? ORDER BY e.rowid"));
    q.addBindValue(usuario.isNull() ? QString(QLatin1String("")) : usuario);
    if (!q.exec())
        Fallar(QStringLiteral("leer"), ruta_, q.lastError());
    while (q.next()) {
        const auto it = porId.find(q.value(0).toLongLong());
        if (it != porId.end())
            intentos[it->second].errores.push_back({q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
    }
    return intentos;
}

ResumenAlumno Historial::Resumen(const QString& usuario)
{
    // Totals cover all the user's attempts, averages only the latest 10: a learner with 25
    // attempts gets intentos 25 and the mean speed and accuracy of the last 10.
    constexpr int kRecientes = 10;
    if (SinFichero())
        return {};
    Abrir();
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    QSqlQuery q(db);
    const QString quien = usuario.isNull() ? QString(QLatin1String("")) : usuario;
    q.prepare(QStringLiteral("SELECT count(*), coalesce(sum(milisegundos), 0), max(momento) FROM intentos WHERE usuario = ?"));
    q.addBindValue(quien);
    if (!q.exec() || !q.next())
        Fallar(QStringLiteral("leer"), ruta_, q.lastError());
    ResumenAlumno r;
    r.intentos = q.value(0).toInt();
    r.milisegundosPracticados = q.value(1).toLongLong();
    // With no attempts the count is 0, the sum is coalesced to 0 and max is NULL, so
    // ultimaPractica stays default and the NULL averages read as 0. The time is built in local
    // time, unlike the UTC times of Intentos.
    if (!q.value(2).isNull())
        r.ultimaPractica = QDateTime::fromMSecsSinceEpoch(q.value(2).toLongLong());
    q.prepare(QStringLiteral("SELECT avg(velocidad), avg(porcentaje) FROM (SELECT velocidad, porcentaje FROM intentos"
                             " WHERE usuario = ? ORDER BY momento DESC, id DESC LIMIT %1)").arg(kRecientes));
    q.addBindValue(quien);
    if (!q.exec() || !q.next())
        Fallar(QStringLiteral("leer"), ruta_, q.lastError());
    r.velocidadReciente = q.value(0).toDouble();
    r.aciertoReciente = q.value(1).toDouble();
    return r;
}

// veces counts how often each character was there to be typed, fallos how often it was typed
// wrong.
std::map<QChar, Historial::Fallos> Historial::FallosPorCaracter(const QString& usuario,
                                                                const std::function<QString(const QString&)>& textoDe)
{
    if (SinFichero())
        return {};
    Abrir();
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString quien = usuario.isNull() ? QString(QLatin1String("")) : usuario;
    std::map<QChar, Fallos> fallos;
    // The same exercise typed to the same length counts its characters once.
    q.prepare(QStringLiteral("SELECT ejercicio, caracteres, count(*) FROM intentos WHERE usuario = ?"
                             " GROUP BY ejercicio, caracteres"));
    q.addBindValue(quien);
    if (!q.exec())
        Fallar(QStringLiteral("leer"), ruta_, q.lastError());
    std::map<QString, QString> textos;
    // textoDe is called once per exercise code, thanks to the textos cache. The first 'caracteres'
    // characters of the text each count once per attempt: two attempts at 'casa' that both stopped
    // at 3 add 2 each to c, a and s.
    while (q.next()) {
        const QString codigo = q.value(0).toString();
        auto it = textos.find(codigo);
        if (it == textos.end())
            it = textos.emplace(codigo, textoDe(codigo)).first;
        const int veces = q.value(2).toInt();
        const QString& texto = it->second;
        // The length is capped at the text's size, so a text shorter than the typed count is not
        // read past its end.
        for (qsizetype i = 0, n = std::min<qsizetype>(q.value(1).toInt(), texto.size()); i < n; ++i)
            fallos[texto[i]].veces += veces;
    }
    q.prepare(QStringLiteral("SELECT e.esperado, count(*) FROM errores e JOIN intentos i ON i.id = e.intento"
                             " WHERE i.usuario = ? GROUP BY e.esperado"));
    q.addBindValue(quien);
    if (!q.exec())
        Fallar(QStringLiteral("leer"), ruta_, q.lastError());
    while (q.next()) {
        const QString c = q.value(0).toString();
        // Only the first character of 'esperado' counts; an empty one is skipped.
        if (!c.isEmpty())
            fallos[c[0]].fallos += q.value(1).toInt();
    }
    return fallos;
}

// Groups by local calendar day, in date order. Speed and percentage are summed, then divided by
// the day's count to give means, and exercise codes are listed once each in first-seen order. A
// day exists only with at least one attempt, so no division is by zero.
std::vector<DiaPractica> PorDia(const std::vector<IntentoRegistrado>& intentos)
{
    std::map<QDate, DiaPractica> dias;
    const QTimeZone local = QTimeZone::systemTimeZone();
    for (const IntentoRegistrado& i : intentos) {
        const QDate d = i.momento.toTimeZone(local).date();
        DiaPractica& dia = dias[d];
        dia.dia = d;
        ++dia.intentos;
        dia.velocidad += i.velocidad;
        dia.porcentaje += i.porcentaje;
        if (!dia.ejercicios.contains(i.ejercicio))
            dia.ejercicios.append(i.ejercicio);
    }
    std::vector<DiaPractica> resultado;
    for (auto& [d, dia] : dias) {
        dia.velocidad /= dia.intentos;
        dia.porcentaje /= dia.intentos;
        resultado.push_back(std::move(dia));
    }
    return resultado;
}

std::vector<SemanaPractica> PorSemana(const std::vector<IntentoRegistrado>& intentos)
{
    std::map<QDate, qint64> semanas;
    const QTimeZone local = QTimeZone::systemTimeZone();
    for (const IntentoRegistrado& i : intentos) {
        const QDate d = i.momento.toTimeZone(local).date();
        // Each date moves back to its week's Monday: dayOfWeek is 1 for Monday, so a Thursday, 4,
        // goes back 3 days.
        semanas[d.addDays(1 - d.dayOfWeek())] += i.milisegundos;
    }
    // Every week from the first to the last, a week without practice too.
    std::vector<SemanaPractica> resultado;
    // Walks from the first Monday to the last in steps of 7 days, giving weeks without practice 0
    // ms, so the result has no gaps.
    if (!semanas.empty())
        for (QDate l = semanas.begin()->first; l <= semanas.rbegin()->first; l = l.addDays(7))
            resultado.push_back({l, semanas.count(l) ? semanas[l] : 0});
    return resultado;
}

} // namespace teclavia
