// The sound output of the program behind one small interface, so the
// platform's sound library sits in one file and tests can listen in.
#pragma once

#include <QString>

namespace teclavia {

class SalidaSonido {
public:
    virtual ~SalidaSonido() = default;
    // The desktop's default notification sound; never blocks.
    virtual void Pitido() = 0;
    // Plays a wave file to its end; returns an error text, empty on success.
    virtual QString ReproducirHastaElFinal(const QString& ruta) = 0;
};

} // namespace teclavia
