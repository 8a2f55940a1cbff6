/*
 * Joins message texts with "\r\r" between the non-empty ones: ("a", "", "b") gives "a\r\rb", and
 * the box that shows it turns each "\r" into a line break.
 */
#include "common/Mensajes.h"

namespace teclavia {

QString UnirMensaje(const QString& t1, const QString& t2, const QString& t3, const QString& t4,
                    const QString& t5)
{
    QString mensaje;
    for (const QString* t : {&t1, &t2, &t3, &t4, &t5}) {
        if (t->isEmpty())
            continue;
        if (!mensaje.isEmpty())
            mensaje += QStringLiteral("\r\r");
        mensaje += *t;
    }
    return mensaje;
}

QString CabeceraError()
{
    return QStringLiteral("¡ ¡ ¡ ERROR ! ! !");
}

QString CabeceraAtencion()
{
    return QStringLiteral("¡ ¡ ¡ ATENCIÓN ! ! !");
}

} // namespace teclavia
