#pragma once

#include <QLabel>

// A one-line label that shortens its text to its width with an ellipsis and
// offers the whole text as tool tip while it is shortened. The text is shown
// literally: it is often a file name.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());

    void setText(const QString& text);
    void updateElidedText(int width);

    QString elidedText() const { return m_elidedText; }
    Qt::TextElideMode elideMode() const { return m_elideMode; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void init();

    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    QString m_elidedText;
};
