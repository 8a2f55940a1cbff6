// Vector drawings of the key legends that are pictures (black symbols on a
// silver ground), drawn at paint time so they stay sharp at any scale.
#pragma once

#include "common/SimboloTecla.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace teclavia {

// fondoOpaco fills the box silver first; otherwise the key's colour shows
// around the symbol.
void DibujarSimbolo(QPainter& p, Simbolo simbolo, const QRectF& caja, const QString& caracteres,
                    bool fondoOpaco);

} // namespace teclavia
