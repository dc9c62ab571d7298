#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// One desktop notice of the agent, as a value: texts, icon, an optional link,
// the action list in the server's form (key, label, key, label, ...) and its
// kind, which decides how long it stays on the screen. The plain body is
// broken into lines of at most 39 characters whenever it is set; the markup
// body, when a caller provides one, is sent as it is to servers that render
// hyperlinks and must already be escaped.
class Notification
{
public:
    // Kinds and their display times; any other value is shown like Persistent.
    enum Kind : int {
        Brief = 0, // 10 s
        Long = 1, // 20 s
        Persistent = 2, // until closed, marked critical
    };

    // Lines longer than this are broken by wrapBody.
    static constexpr int kLineWidth = 39;

    // The installed product picture every notice carries unless it has its own.
    static QString defaultIcon();

    // The text broken into lines: at the last space within reach of the line
    // width (that space becomes the line break), else cut hard; line breaks
    // already in the text are kept. The first line takes 39 characters, the
    // following ones 38 before a cut. Linear in the length of the text.
    static QString wrapBody(const QString& text);

    // Whether a click may open this address: http, https and mailto only.
    // Every other link is shown as text.
    static bool isOpenableLink(const QString& address);

    Notification();
    Notification(const QString& title, const QString& body, int kind, const QString& icon = defaultIcon());
    Notification(const QString& title, const QString& body, int kind, const QString& linkUrl,
                 const QString& linkText, const QString& icon);

    QString title() const { return m_title; }
    QString body() const { return m_body; }
    QString icon() const { return m_icon; }
    QString linkUrl() const { return m_linkUrl; }
    QString linkText() const { return m_linkText; }
    int kind() const { return m_kind; }
    QStringList actions() const { return m_actions; }
    QString markupBody() const { return m_markupBody; }

    void setTitle(const QString& title) { m_title = title; }
    // Wraps the text (wrapBody).
    void setBody(const QString& body);
    void setIcon(const QString& icon) { m_icon = icon; }
    void setActions(const QStringList& actions) { m_actions = actions; }
    void setMarkupBody(const QString& markupBody) { m_markupBody = markupBody; }

    // How long the notice is meant to stay, in milliseconds; 0 for one that
    // stays until it is closed.
    int timeout() const;

    friend bool operator==(const Notification& a, const Notification& b);
    friend bool operator!=(const Notification& a, const Notification& b) { return !(a == b); }

private:
    QString m_title;
    QString m_body;
    QString m_icon;
    QString m_linkUrl;
    QString m_linkText;
    int m_kind = Brief;
    QStringList m_actions;
    QString m_markupBody;
};

Q_DECLARE_METATYPE(Notification)
