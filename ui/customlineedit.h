#pragma once

#include <QLineEdit>

// A line edit that can paint an "empty" text in place of its own text (the
// not-set state of the date editor), with the whole text as tool tip when
// it does not fit.
class CustomLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CustomLineEdit(QWidget* parent = nullptr);

    void setEmptyText(const QString& text);
    void setEmptyTextVisible(bool visible);
    QString emptyText() const { return m_emptyText; }
    bool isEmptyTextVisible() const { return m_emptyTextVisible; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emptyText;
    bool m_emptyTextVisible = false;
};
