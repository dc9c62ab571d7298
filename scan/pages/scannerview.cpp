/*
 * Lays out four counters in a grid, captions in row 0 and values in row 1, and fills the values
 * from a scan model. The constructor creates the labels and calls scanInfoUpdated() once; later
 * calls replace the texts. The model is not kept, so the caller passes it each time.
 */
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
    grid->setHorizontalSpacing(0);
    const QString captions[] = {tr("Threats"), tr("Neutralized"), tr("Skipped"), tr("Total")};
    QLabel** values[] = {&m_threatsValue, &m_neutralizedValue, &m_skippedValue, &m_totalValue};
    for (int counter = 0; counter < 4; ++counter) {
        // Counters take the even columns and the gaps the odd ones between: counter 2 stands in
        // column 4, with its gap in column 3.
        const int column = 2 * counter;
        if (counter > 0) {
            // 40 pixels between the counters where the card has the room;
            // in a narrow window, with long captions, down to 12.
            grid->addItem(new QSpacerItem(kGap, 1, QSizePolicy::Preferred, QSizePolicy::Maximum), 0, column - 1);
            grid->setColumnMinimumWidth(column - 1, kLeastGap);
        }
        auto* caption = new QLabel(captions[counter], this);
        caption->setProperty("FontScale", -1);
        grid->addWidget(caption, 0, column);
        auto* value = new QLabel(QStringLiteral("0"), this);
        value->setEnabled(false);
        grid->addWidget(value, 1, column);
        *values[counter] = value;
    }
    // Column 7, after the last counter in column 6, spans both rows and takes the spare width,
    // which keeps the counters to the left.
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Maximum), 0, 7, 2, 1);
    scanInfoUpdated(model);
}

void ScannerView::scanInfoUpdated(const ScanningModel* model)
{
    // Without a model the values stay as they are, "0" in a new view.
    if (!model)
        return;
    m_threatsValue->setText(QString::number(model->threatsCount()));
    m_neutralizedValue->setText(QString::number(model->neutralizedCount()));
    m_skippedValue->setText(QString::number(model->skippedCount()));
    m_totalValue->setText(QString::number(model->scannedCount()));
}
