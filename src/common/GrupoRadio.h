// A captioned group of radio buttons whose items are added at run time and
// which is addressed by item index. Asked to select an index past its last
// item, it selects the last one.
#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

namespace teclavia {

class GrupoRadio : public QGroupBox {
    Q_OBJECT
public:
    explicit GrupoRadio(const QString& titulo, QWidget* padre = nullptr);
    void Anadir(const QString& texto);
    int numeroElementos() const { return int(botones_.size()); }
    QRadioButton* elemento(int i) const { return botones_.at(i); }
    int indice() const; // -1 when none is selected
    void setIndice(int i);

signals:
    void indiceCambiado(int indice);

private:
    void Colocar();
    void PonerParadaTab();
    QButtonGroup* grupo_;
    QList<QRadioButton*> botones_;
};

} // namespace teclavia
