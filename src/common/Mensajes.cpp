#include "common/Mensajes.h"

namespace teclavia {

QByteArray UnirMensaje(const QByteArray& t1, const QByteArray& t2, const QByteArray& t3,
                       const QByteArray& t4, const QByteArray& t5)
{
    QByteArray mensaje;
    for (const QByteArray* t : {&t1, &t2, &t3, &t4, &t5}) {
        if (t->isEmpty())
            continue;
        if (!mensaje.isEmpty())
            mensaje += "\r\r";
        mensaje += *t;
    }
    return mensaje;
}

QByteArray CabeceraError()
{
    return QByteArray("\xA1 \xA1 \xA1 ERROR ! ! !");
}

QByteArray CabeceraAtencion()
{
    return QByteArray("\xA1 \xA1 \xA1 ATENCI\xD3N ! ! !");
}

} // namespace teclavia
