#include "agent/tray/notification.h"

#include <QUrl>

namespace {

// The window in which an existing line break ends the line, and the one in
// which a space may be turned into a line break, both reaching back from the
// position where the line would have to end.
constexpr int kBreakReach = Notification::kLineWidth - 1;
constexpr int kSpaceReach = Notification::kLineWidth;

// Searching back from `from` down to `to` (both included).
int lastIndexIn(const QString& text, QChar c, int from, int to)
{
    for (int i = from; i >= to && i >= 0; --i) {
        if (text.at(i) == c)
            return i;
    }
    return -1;
}

} // namespace

QString Notification::defaultIcon()
{
    static const QString icon = QStringLiteral("/opt/orvanix/share/orvane-gui/i48_orvane_gray.png");
    return icon;
}

// The text is consumed from `source` into `out`. `out` always holds the
// finished text up to and including the position p being looked at, so
// every look-back and every change happens inside `out`; a cut moves just
// one character instead of the rest of the text.
QString Notification::wrapBody(const QString& text)
{
    if (text.size() <= kLineWidth)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / (kLineWidth - 1) + 1);
    int next = 0; // the next character of `text` not yet in `out`
    int p = kLineWidth;
    while (out.size() + (text.size() - next) > p) {
        const int take = qMin(p + 1 - out.size(), text.size() - next);
        if (take > 0) {
            out.append(text.constData() + next, take);
            next += take;
        }
        if (const int n = lastIndexIn(out, QLatin1Char('\n'), p, p - kBreakReach); n >= 0) {
            p = n + kLineWidth;
        } else if (const int s = lastIndexIn(out, QLatin1Char(' '), p, p - kSpaceReach); s >= 0) {
            out[s] = QLatin1Char('\n');
            p = s + kLineWidth;
        } else {
            // A line break in front of position p: the character there moves to the end.
            const QChar moved = out.at(p);
            out[p] = QLatin1Char('\n');
            out.append(moved);
            p += kLineWidth;
        }
    }
    out.append(text.constData() + next, text.size() - next);
    return out;
}

bool Notification::isOpenableLink(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

Notification::Notification()
    : m_icon(defaultIcon())
{
}

Notification::Notification(const QString& title, const QString& body, int kind, const QString& icon)
    : m_title(title)
    , m_body(wrapBody(body))
    , m_icon(icon)
    , m_kind(kind)
{
}

Notification::Notification(const QString& title, const QString& body, int kind, const QString& linkUrl,
                           const QString& linkText, const QString& icon)
    : m_title(title)
    , m_body(wrapBody(body))
    , m_icon(icon)
    , m_linkUrl(linkUrl)
    , m_linkText(linkText)
    , m_kind(kind)
{
}

void Notification::setBody(const QString& body)
{
    m_body = wrapBody(body);
}

int Notification::timeout() const
{
    switch (m_kind) {
    case Brief:
        return 10000;
    case Long:
        return 20000;
    default:
        return 0;
    }
}

bool operator==(const Notification& a, const Notification& b)
{
    return a.m_title == b.m_title && a.m_body == b.m_body && a.m_icon == b.m_icon && a.m_linkUrl == b.m_linkUrl
        && a.m_linkText == b.m_linkText && a.m_kind == b.m_kind && a.m_actions == b.m_actions
        && a.m_markupBody == b.m_markupBody;
}
