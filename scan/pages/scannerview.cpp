#include "scan/pages/scannerview.h"

#include "scan/model/scanningmodel.h"

#include <QGridLayout>
#include <QLabel>

ScannerView::ScannerView(const ScanningModel* model, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(40);
    const QString captions[] = {tr("Threats"), tr("Neutralized"), tr("Skipped"), tr("Total")};
    QLabel** values[] = {&m_threatsValue, &m_neutralizedValue, &m_skippedValue, &m_totalValue};
    for (int column = 0; column < 4; ++column) {
        auto* caption = new QLabel(captions[column], this);
        caption->setProperty("FontScale", -1);
        grid->addWidget(caption, 0, column);
        auto* value = new QLabel(QStringLiteral("0"), this);
        value->setEnabled(false);
        grid->addWidget(value, 1, column);
        *values[column] = value;
    }
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Maximum), 0, 4, 2, 1);
    scanInfoUpdated(model);
}

void ScannerView::scanInfoUpdated(const ScanningModel* model)
{
    if (!model)
        return;
    m_threatsValue->setText(QString::number(model->threatsCount()));
    m_neutralizedValue->setText(QString::number(model->neutralizedCount()));
    m_skippedValue->setText(QString::number(model->skippedCount()));
    m_totalValue->setText(QString::number(model->scannedCount()));
}
