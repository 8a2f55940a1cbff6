// Helpers of the users tests: users files written record by record, file
// bytes and permissions, and an answerer that deals with every modal
// window as it comes up.
#pragma once

#include "users/FicheroUsuarios.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace pruebas {

inline QByteArray Bytes(const teclavia::RegistroUsuario& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}

inline QByteArray LeerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool EscribirFichero(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// "nombre:clave" for an ordinary user, "nombre:clave:a" for an administrator.
inline QByteArray Usuarios(const QList<QByteArray>& lista)
{
    QByteArray bytes;
    for (const QByteArray& u : lista) {
        const QList<QByteArray> partes = u.split(':');
        bytes += Bytes(teclavia::NuevoRegistro(partes.value(0), partes.value(1), partes.size() > 2));
    }
    return bytes;
}

// Names and passwords of the full records of a file, "nombre:clave[:a]".
inline QList<QByteArray> Contenido(const QString& ruta)
{
    const QByteArray bytes = LeerFichero(ruta);
    QList<QByteArray> lista;
    for (qsizetype i = 0; i + 103 <= bytes.size(); i += 103) {
        teclavia::RegistroUsuario r;
        std::memcpy(&r, bytes.constData() + i, sizeof r);
        lista << r.NombreUsuario() + ':' + r.ClaveUsuario() + (r.EsAdministrador() ? ":a" : "");
    }
    return lista;
}

inline int Permisos(const QString& ruta)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? int(datos.st_mode & 07777) : -1;
}

// Types text into a widget key by key; characters beyond ASCII arrive as
// the key's text, as a desktop keyboard layout sends them.
inline void Teclear(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Deals with every modal window that comes up while it lives. Message
// boxes are accepted and their texts kept in order (error boxes start with
// "ERROR: "); any other window goes to the next step of the script, or is
// rejected when the script has run out. Each window is dealt with once.
class Contestador {
public:
    using Paso = std::function<void(QWidget*)>;
    QStringList mensajes;
    QStringList ventanas; // object names of the windows given to the script
    QList<Paso> pasos;

    explicit Contestador(QList<Paso> guion = {}) : pasos(std::move(guion))
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
        reloj_.start(10);
    }

private:
    void Mirar()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("contestado").toBool())
            return;
        modal->setProperty("contestado", true);
        QPointer<QWidget> ventana(modal);
        // From a timer of its own, so a window the step opens is seen too.
        QTimer::singleShot(0, [this, ventana] {
            if (!ventana)
                return;
            if (auto* caja = qobject_cast<QMessageBox*>(ventana.data())) {
                mensajes << (caja->icon() == QMessageBox::Critical ? QStringLiteral("ERROR: ") : QString()) +
                                caja->text();
                caja->accept();
                return;
            }
            ventanas << ventana->objectName();
            if (!pasos.isEmpty())
                pasos.takeFirst()(ventana);
            else if (auto* d = qobject_cast<QDialog*>(ventana.data()))
                d->reject();
        });
    }
    QTimer reloj_;
};

} // namespace pruebas
