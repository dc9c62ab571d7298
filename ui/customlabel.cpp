#include "ui/customlabel.h"

#include "resources/images.h"
#include "ui/custompalette.h"

#include <QEvent>
#include <QMovie>
#include <QResizeEvent>

CustomLabel::CustomLabel(int kind, QWidget* parent)
    : QLabel(parent)
    , m_kind(kind)
{
    setWordWrap(true);
    setAutoFillBackground(kind != 0);
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
    updateStyle();
}

void CustomLabel::setText(const QString& text)
{
    // Text and link replace each other.
    m_text = text;
    if (m_hasLink) {
        m_hasLink = false;
        setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    }
    updateStyle();
}

void CustomLabel::setLinkText(const QString& prefix, const QString& linkText, const QString& href)
{
    m_linkPrefix = prefix;
    m_linkText = linkText;
    m_linkHref = href;
    m_hasLink = true;
    m_text.clear();
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                            Qt::LinksAccessibleByKeyboard);
    updateStyle();
}

void CustomLabel::setImageName(const QString& name)
{
    if (name == m_imageName)
        return;
    m_movieName.clear();
    m_imageName = name;
    updateStyle();
}

void CustomLabel::setMovieName(const QString& name)
{
    if (name == m_movieName)
        return;
    m_imageName.clear();
    m_movieName = name;
    updateStyle();
}

void CustomLabel::setSizePolicy(QSizePolicy policy)
{
    m_sizePolicy = policy;
    QLabel::setSizePolicy(policy);
}

void CustomLabel::setSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    setSizePolicy(QSizePolicy(horizontal, vertical, QSizePolicy::Label));
}

void CustomLabel::dropMovie()
{
    if (m_movie) {
        m_movie->stop();
        delete m_movie;
    }
}

QString CustomLabel::styleSheetOf(const CustomPalette& palette) const
{
    const auto color = [&palette](int key) { return palette.colors().value(key).name(); };
    const QString bordered =
        QStringLiteral("color: %1; border: %2px solid %3; background-color: %4; padding: 8px;");
    switch (m_kind) {
    case 0:
        return QStringLiteral("padding: 0px;");
    case 1:
        return bordered.arg(color(5)).arg(palette.borderWidth()).arg(color(6), color(4));
    case 2:
        return bordered.arg(color(8)).arg(palette.borderWidth()).arg(color(9), color(7));
    case 3:
        return QStringLiteral("color: %1; background-color: %2;").arg(color(10), QStringLiteral("transparent"));
    default:
        return QString();
    }
}

void CustomLabel::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    clear();
    if (m_hasLink) {
        // Every piece is escaped on its own, so that no caller text can add
        // markup or take the place of the style; the prefix keeps its line
        // breaks.
        const QString prefix = m_linkPrefix.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
        const QString link = QStringLiteral("%1<a href=\"%2\" style=\"color: %3\">%4</a>")
                                 .arg(prefix, m_linkHref.toHtmlEscaped(),
                                      record->palette().color(QPalette::Link).name(), m_linkText.toHtmlEscaped());
        setTextFormat(Qt::RichText);
        QLabel::setText(link);
        adjustSize();
    }
    if (!m_text.isEmpty()) {
        setTextFormat(Qt::PlainText);
        QLabel::setText(m_text);
        adjustSize();
    }
    if (!m_imageName.isEmpty())
        setPixmap(orv::loadPixmap(record->imagePath().arg(m_imageName)));
    // A restyle replaces the animation; the old one goes at once.
    dropMovie();
    if (!m_movieName.isEmpty()) {
        m_movie = orv::loadMovie(record->imagePath().arg(m_movieName), this);
        setMovie(m_movie);
        // A hidden label does not animate; showEvent starts the movie.
        if (isVisible())
            m_movie->start();
    }
    const QString sheet = styleSheetOf(*record);
    if (!sheet.isNull())
        setStyleSheet(sheet);
    QLabel::setSizePolicy(m_sizePolicy);
}

bool CustomLabel::hasHeightForWidth() const
{
    return false;
}

bool CustomLabel::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QLabel::event(event);
}

void CustomLabel::focusInEvent(QFocusEvent* event)
{
    Q_UNUSED(event)
    // QLabel's own override would move to the next link inside the label.
    QWidget::focusNextPrevChild(true);
}

void CustomLabel::resizeEvent(QResizeEvent* event)
{
    // A text label is exactly as high as its text wrapped to its width. The
    // limits are touched only when the height changes, so that no resize
    // loop starts.
    if (!m_text.isEmpty() || m_hasLink) {
        const int width = event->size().width();
        int h = heightForWidth(width);
        if (h == minimumHeight() && h > 0) {
            // QLabel answers no less than the minimum height: lift it (this
            // changes no size) to learn whether the text needs less room.
            setMinimumHeight(0);
            h = heightForWidth(width);
        }
        const int target = qMax(h, 0);
        if (maximumHeight() != target)
            setMaximumHeight(target);
        if (minimumHeight() != target)
            setMinimumHeight(target);
    }
    QLabel::resizeEvent(event);
}

void CustomLabel::showEvent(QShowEvent* event)
{
    if (!m_movieName.isEmpty() && m_movie)
        m_movie->start();
    QLabel::showEvent(event);
}

void CustomLabel::hideEvent(QHideEvent* event)
{
    if (!m_movieName.isEmpty() && m_movie)
        m_movie->stop();
    QLabel::hideEvent(event);
}
