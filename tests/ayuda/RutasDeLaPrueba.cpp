/*
 * Each path is a string literal that the build defines as a macro (TECLAVIA_FUENTES and the rest),
 * returned as a QString.
 */
#include "ayuda/RutasDeLaPrueba.h"

namespace pruebas {

QString RutaFuentes() { return QStringLiteral(TECLAVIA_FUENTES); }
QString RutaBinarios() { return QStringLiteral(TECLAVIA_BINARIOS); }
QString RutaPrograma() { return QStringLiteral(TECLAVIA_PROGRAMA); }
QString RutaGenerador() { return QStringLiteral(TECLAVIA_GENERADOR); }
QString RutaModuloProgreso() { return QStringLiteral(TECLAVIA_MODULO_PROGRESO); }
QString RutaPaquetes() { return QStringLiteral(TECLAVIA_PAQUETES); }

} // namespace pruebas
