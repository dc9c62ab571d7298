#pragma once

#include <QWidget>

class CustomLabel;

// The bordered notice line of the settings pages, optionally with a link.
class CustomWarningLabel : public QWidget
{
    Q_OBJECT

public:
    explicit CustomWarningLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setLinkText(const QString& prefix, const QString& linkText, const QString& href);

    CustomLabel* label() const { return m_label; }

signals:
    void linkActivated(const QString& link);
    void linkHovered(const QString& link);

private:
    CustomLabel* m_label = nullptr;
};
