/*
 * Builds a grid with a label and a combo box per threat kind and passes the user's choices on as
 * signals. The constructor walks kinds() and lets addRow make each row, with the rows after the
 * second tied to the expander; m_combos then leads from a kind to its box. Choices leave through
 * activated, which Qt sends only for user interaction, so setVirusAction can change a selection
 * without reporting it back.
 */
#include "settings/virusactionswidget.h"

#include "ui/clickableexpandlabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

VirusActionsWidget::VirusActionsWidget(QWidget* parent)
    : QWidget(parent)
{
    ThreatAction::registerMetaTypes();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(14);
    m_grid->setColumnStretch(2, 1);

    // Has to exist before the rows, since addRow connects the folded ones to it.
    m_expander = new ClickableExpandLabel(this);
    m_expander->setText(tr("Other"));

    // Two rows always in sight, then the expander over the others.
    const QVector<ov::VirusType>& rows = kinds();
    // A new grid already counts one row, so the first two pairs land in rows 1 and 2, the expander
    // in 3 and the five folded kinds in 4 to 8.
    for (int i = 0; i < rows.size(); ++i) {
        if (i == 2)
            m_grid->addWidget(m_expander, m_grid->rowCount(), 1);
        addRow(rows[i], i >= 2);
    }
    // Folded rows count too: the column does not jump when they unfold.
    m_grid->setColumnMinimumWidth(0, m_labelWidth);
}

const QVector<ov::VirusType>& VirusActionsWidget::kinds()
{
    static const QVector<ov::VirusType> rows = {ov::SE_KNOWN_VIRUS, ov::SE_UNKNOWN_VIRUS, ov::SE_ADWARE,  ov::SE_DIALER,
                                                ov::SE_JOKE,        ov::SE_RISKWARE,      ov::SE_HACKTOOL};
    return rows;
}

void VirusActionsWidget::addRow(ov::VirusType type, bool folded)
{
    auto* label = new QLabel(ThreatAction::categoryText(type), this);
    label->setContentsMargins(0, 0, 0, 0);
    m_labelWidth = qMax(m_labelWidth, label->minimumSizeHint().width());

    auto* combo = new QComboBox(this);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Wide enough for the longest entry in the font the look gives it later.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const ov::ThreatOp op : ThreatAction::allowedThreatOps(type))
        combo->addItem(QIcon(), ThreatAction::threatOpText(op), QVariant::fromValue(op));
    // Activation, not a change of index: choosing the selected entry again
    // sends it again.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo, type](int index) {
        const QVariant data = combo->itemData(index);
        const ov::ThreatOp op = data.canConvert<ov::ThreatOp>() ? data.value<ov::ThreatOp>() : ov::ThreatOp(0);
        emit virusActionChanged(type, op);
    });

    const int row = m_grid->rowCount();
    m_grid->addWidget(label, row, 0, Qt::AlignRight);
    m_grid->addWidget(combo, row, 1);
    m_grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Maximum), row, 2);
    if (folded) {
        // Folded rows are built in full and merely hidden, so setVirusAction and onRightsChanged
        // reach them too.
        label->hide();
        combo->hide();
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(combo)}) {
            connect(m_expander, &ClickableExpandLabel::expanded, widget, &QWidget::show);
            connect(m_expander, &ClickableExpandLabel::redused, widget, &QWidget::hide);
        }
    }
    m_combos.insert(int(type), combo);
}

void VirusActionsWidget::addWidget(QWidget* widget)
{
    m_grid->addWidget(widget, m_grid->rowCount(), 1, 1, 2);
}

void VirusActionsWidget::addReportAction()
{
    // SE_KNOWN_VIRUS is in kinds(), so its box exists once the constructor is done.
    QComboBox* infected = comboBox(ov::SE_KNOWN_VIRUS);
    const int last = infected->count() - 1;
    if (last >= 0 && infected->itemData(last).value<ov::ThreatOp>() == ov::THREAT_OP_REPORT)
        return;
    infected->addItem(QIcon(), ThreatAction::threatOpText(ov::THREAT_OP_REPORT),
                      QVariant::fromValue(ov::THREAT_OP_REPORT));
}

void VirusActionsWidget::setVirusAction(ov::VirusType type, ov::ThreatOp op)
{
    QComboBox* combo = comboBox(type);
    if (!combo)
        return;
    // Matches by the displayed text, so both sides must take it from threatOpText. An action that
    // the row lacks gives -1; THREAT_OP_REPORT, for one, may need addReportAction first.
    const int index = combo->findText(ThreatAction::threatOpText(op));
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void VirusActionsWidget::onRightsChanged(bool rights)
{
    for (int i = 0; i < m_grid->count(); ++i) {
        // Spacers have no widget and give null. The expander stays enabled so that folded rows can
        // be looked at without rights.
        QWidget* widget = m_grid->itemAt(i)->widget();
        if (widget && widget != m_expander)
            widget->setEnabled(rights);
    }
}
