#pragma once

#include <QPixmap>
#include <QPointer>
#include <QToolButton>

class QMovie;

// One square button of the navigation bar: an image for the checked or
// pressed look and one for the rest, or a running animation instead, and a
// counter badge in the top right corner. Painted from the palette record it
// carries; without a record it paints nothing.
class MainWindowToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MainWindowToolButton(QWidget* parent = nullptr);
    ~MainWindowToolButton() override;

    // "<name>_1.png" for the checked or pressed look, "<name>_0.png" else.
    void setIconName(const QString& name);
    // One file for both looks.
    void setIconFile(const QString& file);
    // An animation painted instead of the images until the next image change.
    void setMovie(const QString& file);
    // 0 clears the badge; counts above 999 read "999+".
    void setBadge(uint count);

    QString badgeText() const { return m_badgeText; }
    QString activeImageFile() const { return m_activeImageFile; }
    QString inactiveImageFile() const { return m_inactiveImageFile; }
    QString movieName() const { return m_movieName; }
    QMovie* movie() const { return m_movie; }
    QPixmap activeImage() const { return m_activeImage; }
    QPixmap inactiveImage() const { return m_inactiveImage; }

    void updateImages();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_movieName;
    QString m_activeImageFile;
    QString m_inactiveImageFile;
    QString m_badgeText;
    QMovie* m_movie = nullptr;
    QPixmap m_activeImage;
    QPixmap m_inactiveImage;
};
