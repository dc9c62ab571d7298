/*
 * Loads and paints one button's picture, animation and badge. The image setters store file names
 * and call updateImages(), which turns them into pixmaps or a running movie through the image path
 * of the palette record; paintEvent() draws what is loaded. A palette change runs updateImages()
 * again, which is why the names are kept beside the loaded images. Navigation keys are left to the
 * parent.
 */
#include "mainwindow/mainwindowtoolbutton.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QKeyEvent>
#include <QMovie>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace {

constexpr int kButtonSide = 40;
constexpr uint kBadgeLimit = 999;

// Keys with which the bar moves the focus; the buttons let them through.
bool isNavigationKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

MainWindowToolButton::MainWindowToolButton(QWidget* parent)
    : QToolButton(parent)
{
    setFixedSize(kButtonSide, kButtonSide);
    updateImages();
    // Neither Tab nor a mouse click focuses the button by itself; the bar does it with setFocus(),
    // which works despite this policy.
    setFocusPolicy(Qt::NoFocus);
}

MainWindowToolButton::~MainWindowToolButton()
{
    delete m_movie;
}

void MainWindowToolButton::setIconName(const QString& name)
{
    m_activeImageFile = QStringLiteral("%1_1.png").arg(name);
    m_inactiveImageFile = QStringLiteral("%1_0.png").arg(name);
    // Otherwise updateImages() would start the movie again, and paintEvent() prefers a movie to
    // the images.
    m_movieName.clear();
    updateImages();
    update();
}

void MainWindowToolButton::setIconFile(const QString& file)
{
    m_activeImageFile = file;
    m_inactiveImageFile = file;
    m_movieName.clear();
    updateImages();
    update();
}

void MainWindowToolButton::setMovie(const QString& file)
{
    m_movieName = file;
    updateImages();
    update();
}

void MainWindowToolButton::setBadge(uint count)
{
    if (count == 0)
        m_badgeText.clear();
    else if (count <= kBadgeLimit)
        m_badgeText = QString::number(count);
    else
        m_badgeText = QStringLiteral("999+");
    update();
}

void MainWindowToolButton::updateImages()
{
    const CustomPalettePointer record = customPalette(this);
    // Whatever was loaded before stays; a later palette change event runs this again.
    if (!record)
        return;
    const QString& path = record->imagePath();
    m_activeImage = m_activeImageFile.isEmpty() ? QPixmap() : orv::loadPixmap(path.arg(m_activeImageFile));
    m_inactiveImage = m_inactiveImageFile.isEmpty() ? QPixmap() : orv::loadPixmap(path.arg(m_inactiveImageFile));

    if (m_movie)
        m_movie->stop();
    if (m_movieName.isEmpty()) {
        delete m_movie;
        m_movie = nullptr;
        return;
    }
    auto* movie = orv::loadMovie(path.arg(m_movieName));
    // Deleting the old movie also drops its frameChanged connection.
    delete m_movie;
    m_movie = movie;
    connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    m_movie->start();
}

bool MainWindowToolButton::event(QEvent* event)
{
    // Returning false without calling the base class lets the key travel on to the parent;
    // QToolButton would use arrows and Tab to move the focus itself.
    if (event->type() == QEvent::KeyPress && isNavigationKey(static_cast<QKeyEvent*>(event)->key()))
        return false;
    if (isCustomPaletteChangeEvent(event)) {
        updateImages();
        return true;
    }
    return QToolButton::event(event);
}

void MainWindowToolButton::paintEvent(QPaintEvent*)
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;

    QStyleOptionToolButton option;
    initStyleOption(&option);
    QPainter painter(this);

    const bool lit = option.state & (QStyle::State_MouseOver | QStyle::State_On);
    // A disabled button stays on 19, the index the bar's spacer uses, even under the mouse.
    const QColor background = record->colors().value((!isEnabled() || !lit) ? 19 : 20);
    painter.fillRect(rect(), background);

    const QPixmap* image = nullptr;
    // Declared outside the branch because image may point to it until the drawing below.
    QPixmap frame;
    if (m_movie) {
        frame = m_movie->currentPixmap();
        image = &frame;
    } else if ((option.state & (QStyle::State_Sunken | QStyle::State_On)) && !m_activeImage.isNull()) {
        image = &m_activeImage;
    } else if (!m_inactiveImage.isNull()) {
        // Also reached by a pressed or checked button whose active image is null.
        image = &m_inactiveImage;
    }
    if (image)
        style()->drawItemPixmap(&painter, option.rect, Qt::AlignCenter, *image);

    if (option.state & QStyle::State_HasFocus)
        orv::drawFocusFrame(painter, *record, option.rect, background);

    if (!m_badgeText.isEmpty()) {
        painter.save();
        QFont font = painter.font();
        font.setPointSizeF(7.5);
        const QRect text = QFontMetrics(font).boundingRect(option.rect, Qt::TextSingleLine, m_badgeText);
        const int w = text.width() + 2;
        const int h = text.height() + 2;
        // In a 40 pixel wide button right() is 39, so a text 12 wide gives w = 14 and left = 23:
        // the badge runs from 23.5 to 37.5.
        const int left = option.rect.right() - 2 - w;
        const int top = option.rect.top() + 2;
        const QColor badge = record->colors().value(23);
        painter.setBrush(badge);
        painter.setPen(badge);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(QRectF(left + 0.5, top + 0.5, w, h), 25, 25, Qt::RelativeSize);
        painter.setFont(font);
        // A translucent copy one pixel down and to the right goes first, as a shadow under the
        // text.
        painter.setPen(QColor(0, 0, 0, 100));
        painter.drawText(QRectF(left + 1.5, top + 1.5, w, h), Qt::AlignCenter, m_badgeText);
        painter.setPen(record->colors().value(22));
        painter.drawText(QRectF(left + 0.5, top + 0.5, w, h), Qt::AlignCenter, m_badgeText);
        painter.restore();
    }
}
