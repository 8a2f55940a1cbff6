/*
 * Loads and stores the learner's aids in their own group of an ini file. Reading asks QSettings
 * for each key with off as its default, so a missing file, group or key leaves that aid off.
 * Writing builds the group's lines by hand and hands them to GuardarGrupoIni, which replaces only
 * that group.
 */
#include "app/Ayudas.h"

#include "common/GrupoIni.h"

#include <QSettings>
#include <algorithm>

namespace teclavia {

QString RutaOpciones(const QString& instalacion)
{
    // No separator is added here: instalacion must already end with '/', or the file name runs
    // into the folder's.
    return instalacion + QStringLiteral("opciones.ini");
}

Ayudas LeerAyudas(const QString& ruta)
{
    const QSettings s(ruta, QSettings::IniFormat);
    Ayudas a;
    if (s.status() != QSettings::NoError)
        return a;
    a.teclaSiguiente = s.value(QStringLiteral("Ayudas/TeclaSiguiente"), false).toBool();
    a.posicion = s.value(QStringLiteral("Ayudas/Posicion"), false).toBool();
    a.errores = s.value(QStringLiteral("Ayudas/Errores"), false).toBool();
    a.erroresAlEscribir = s.value(QStringLiteral("Ayudas/ErroresAlEscribir"), false).toBool();
    a.velocidad = s.value(QStringLiteral("Ayudas/Velocidad"), false).toBool();
    a.historial = s.value(QStringLiteral("Ayudas/Historial"), false).toBool();
    // Only a size listed in kLetrasGrandes is taken: 20 becomes letraGrande, while 18 or a
    // non-number leaves 0, the written sizes.
    const int letra = s.value(QStringLiteral("Ayudas/LetraGrande"), 0).toInt();
    if (std::find(std::begin(kLetrasGrandes), std::end(kLetrasGrandes), letra) != std::end(kLetrasGrandes))
        a.letraGrande = letra;
    return a;
}

void GuardarAyudas(const QString& ruta, const Ayudas& a, const InyectorFallos& fallos)
{
    auto si = [](bool b) { return b ? QByteArray("true") : QByteArray("false"); };
    const QByteArray lineas = "TeclaSiguiente=" + si(a.teclaSiguiente) + "\nPosicion=" + si(a.posicion) +
                             "\nErrores=" + si(a.errores) + "\nErroresAlEscribir=" + si(a.erroresAlEscribir) +
                             "\nVelocidad=" + si(a.velocidad) + "\nLetraGrande=" + QByteArray::number(a.letraGrande) +
                             "\nHistorial=" + si(a.historial) + "\n";
    // The file also keeps the administrator's options: only the aids' group changes.
    GuardarGrupoIni(ruta, "Ayudas", lineas, QStringLiteral("las ayudas"), fallos);
}

} // namespace teclavia
