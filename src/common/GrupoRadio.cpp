/*
 * A group box of radio buttons kept exclusive by a QButtonGroup whose ids are the buttons'
 * indices, so checkedId is the selected index. Each check, by click or by setIndice, emits
 * indiceCambiado and moves the Tab stop to that button.
 */
#include "common/GrupoRadio.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace teclavia {

GrupoRadio::GrupoRadio(const QString& titulo, QWidget* padre) : QGroupBox(titulo, padre), grupo_(new QButtonGroup(this))
{
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(8, 4, 8, 4);
    disposicion->setSpacing(0);
    // idToggled also fires for the button being turned off; only the one turned on counts.
    connect(grupo_, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (marcado) {
            PonerParadaTab();
            emit indiceCambiado(id);
        }
    });
}

// Tab enters the group at its selected item, so it can be heard without
// being changed; the arrows move from there.
void GrupoRadio::PonerParadaTab()
{
    // With nothing selected (-1), the first button takes the Tab stop; the others are reached by
    // the arrows or by a click.
    const int marcado = qMax(0, indice());
    for (int i = 0; i < botones_.size(); ++i)
        botones_[i]->setFocusPolicy(i == marcado ? Qt::StrongFocus : Qt::ClickFocus);
}

void GrupoRadio::Anadir(const QString& texto)
{
    auto* b = new QRadioButton(texto, this);
    grupo_->addButton(b, int(botones_.size()));
    botones_.append(b);
    static_cast<QVBoxLayout*>(layout())->addWidget(b);
    PonerParadaTab();
}

int GrupoRadio::indice() const
{
    return grupo_->checkedId();
}

void GrupoRadio::setIndice(int i)
{
    if (botones_.isEmpty())
        return;
    if (i < 0)
        i = 0;
    if (i >= botones_.size())
        i = int(botones_.size()) - 1;
    botones_.at(i)->setChecked(true);
    PonerParadaTab();
}

} // namespace teclavia
