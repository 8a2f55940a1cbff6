// The sound output of the program behind one small interface, so the
// platform's sound library sits in one file and tests can listen in.
#pragma once

#include <QString>
#include <QStringList>

namespace teclavia {

class SalidaSonido {
public:
    virtual ~SalidaSonido() = default;
    // The desktop's default notification sound; never blocks.
    virtual void Pitido() = 0;
    // Plays the first of these wave files that exists to its end, or makes
    // the notification sound when none does. Returns an error text, empty
    // on success.
    virtual QString ReproducirHastaElFinal(const QStringList& rutas) = 0;
};

} // namespace teclavia
