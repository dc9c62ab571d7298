#pragma once

#include <QPixmap>
#include <QWidget>

// The area that invites the user to drop files for scanning or to click for
// a file selection: kind 2 the large zone of the home dashboard (emblem,
// hint, small picture), kind 1 the compact zone of the scanner page. It
// accepts no drops itself; its owner handles the drag events.
class DropIndicator : public QWidget
{
    Q_OBJECT

public:
    DropIndicator(int kind, QWidget* parent = nullptr);

    void setScannerAvailable(bool available);
    bool isScannerAvailable() const { return m_scannerAvailable; }
    QString text() const;
    QPixmap currentPixmap() const;
    int kind() const { return m_kind; }

    void updateStyle();

    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_availablePixmap;
    QPixmap m_unavailablePixmap;
    QPixmap m_picture;
    int m_kind;
    bool m_scannerAvailable = true;
    QString m_notAvailableText;
    QString m_dragText;
};
