// "Mi progreso": a learner's history drawn (speed and accuracy by day,
// time practised by week, the keyboard coloured by each key's mistakes),
// every figure also in words for a screen reader. Built into the module
// teclavia-progreso.so with Qt Charts, which the program does not link.
#pragma once

#include "historial/Historial.h"
#include "historial/Progreso.h"

#include <QColor>
#include <QDialog>
#include <map>

namespace teclavia {

// The colours of the keyboard picture: an unmissed key is neutral, the
// most-missed one the strongest.
inline constexpr QColor kTeclaSinFallos(245, 245, 245);
inline constexpr QColor kTeclaMasFallada(200, 0, 0);

// Each key panel's share of mistakes among the characters it types.
struct FallosTecla {
    int veces = 0;
    int fallos = 0;
};
std::map<QString, FallosTecla> FallosPorTecla(const std::map<QChar, Historial::Fallos>& porCaracter);

class TfrmProgreso : public QDialog {
    Q_OBJECT
public:
    // 'aviso': what the learner must hear first (a history moved aside), or empty.
    TfrmProgreso(QWidget* padre, const QString& usuario, const std::vector<IntentoRegistrado>& intentos,
                 const std::map<QChar, Historial::Fallos>& fallos, const QString& aviso = {});
};

} // namespace teclavia

// The module's entry point (a CrearVentanaProgreso, historial/Progreso.h).
extern "C" Q_DECL_EXPORT QDialog* teclavia_ventana_progreso(QWidget* padre, const teclavia::PeticionProgreso& p,
                                                           QString* error);
