#pragma once

#include <QPixmap>
#include <QWidget>

// The page that replaces a drop-enabled area while files are dragged over
// it: a rounded panel with the add-file picture and a centred prompt. Its
// owner handles the drag events and switches pages.
class DropWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DropWidget(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QPixmap pixmap() const { return m_pixmap; }

    void updateStyle();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPixmap m_pixmap;
};
