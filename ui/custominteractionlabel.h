#pragma once

#include <QPlainTextEdit>

// Read-only multi-line text that the user can select and copy, without a
// frame or scroll bars, as high as its lines.
class CustomInteractionLabel : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CustomInteractionLabel(QWidget* parent = nullptr);

    void setText(const QString& text);

    QSize minimumSizeHint() const override;
};
