// Decodes a JPEG image held in memory into a QImage with libjpeg-turbo.
// A damaged image gives an error text, never a crash.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace teclavia {

// Null image and *error set when the data is not a readable JPEG.
QImage DecodificarJpeg(const QByteArray& datos, QString* error = nullptr);

} // namespace teclavia
