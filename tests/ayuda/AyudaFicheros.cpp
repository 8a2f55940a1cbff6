/*
 * Test helpers for file access: whole-file reads and writes through QFile, a fault injector keyed
 * by step name, and ComoNadie, which forks a child that drops root to the user "nobody" and sends
 * back any ErrorFichero text over a pipe. DarANadie gives a directory to that same user so the
 * child may write there.
 */
#include "ayuda/AyudaFicheros.h"

#include <QFile>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

teclavia::InyectorFallos FallarEnPaso(const QByteArray& paso, int numero)
{
    // The step name must match exactly. For example, FallarEnPaso(paso, 28) yields 28 for that
    // step and 0, meaning no fault, for every other step.
    return [paso, numero](const char* p) { return paso == p ? numero : 0; };
}

QByteArray LeerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EscribirFichero(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    // True only when the whole array was written; an empty array still truncates the file and
    // counts as success.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

int ComoNadie(const std::function<int()>& operacion, QString* error)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return -1;
    const pid_t hijo = fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        if (geteuid() == 0) {
            const passwd* nadie = getpwnam("nobody");
            if (!nadie || setgid(nadie->pw_gid) != 0 || setuid(nadie->pw_uid) != 0)
                _exit(3);
        }
        try {
            _exit(operacion());
        } catch (const teclavia::ErrorFichero& e) {
            const QByteArray t = e.texto().toUtf8();
            if (::write(tubo[1], t.constData(), size_t(t.size())) < 0)
                _exit(4);
            _exit(1);
        }
    }
    ::close(tubo[1]);
    QByteArray texto;
    char trozo[256];
    // The pipe is read to its end before waitpid, so a child blocked writing a long error text can
    // still finish; the end comes once the child has exited.
    for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;)
        texto.append(trozo, n);
    ::close(tubo[0]);
    if (error)
        *error = QString::fromUtf8(texto);
    int estado = 0;
    if (waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

bool DarANadie(const QString& ruta)
{
    if (geteuid() != 0)
        return true; // ComoNadie runs as ourselves: the directory is already ours
    const passwd* nadie = getpwnam("nobody");
    return nadie && chown(QFile::encodeName(ruta).constData(), nadie->pw_uid, nadie->pw_gid) == 0;
}

} // namespace pruebas
