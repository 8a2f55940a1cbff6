// Over the hands picture, a ring round each fingertip that strikes the next
// key (and its Shift or AltGr), so a learner sees which finger to use.
#pragma once

#include "app/PuntasDedos.h"

#include <QWidget>
#include <vector>

namespace teclavia {

class MarcaDedos : public QWidget {
    Q_OBJECT
public:
    struct Dedo_ {
        bool izquierda;
        Dedo dedo;
        bool operator==(const Dedo_&) const = default;
    };
    MarcaDedos(QWidget* padre, const PuntasDedos& puntas);
    void setDedos(const std::vector<Dedo_>& dedos);
    const std::vector<Dedo_>& dedos() const { return dedos_; }
    // Where a finger's ring is drawn, in this widget's coordinates.
    QPointF Centro(const Dedo_& d) const { return puntas_.Centro(d.izquierda, d.dedo); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PuntasDedos puntas_;
    std::vector<Dedo_> dedos_;
};

} // namespace teclavia
