#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

namespace orvtest {

struct LogEntry
{
    QtMsgType type;
    QString category;
    QString text;
};

// Records every message while alive (from any thread) and restores the
// previous handler and filter rules when destroyed. By default it switches
// debug output of every category on, so tests see what a debug-enabled user
// would see.
class LogCapture
{
public:
    explicit LogCapture(const QString& filterRules = QStringLiteral("*.debug=true"));
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<LogEntry> entries() const;
    // Every text, each prefixed with its category, joined by newlines.
    QString joined() const;
    bool contains(const QString& fragment) const;
    int count(QtMsgType type) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    mutable QMutex m_mutex;
    QList<LogEntry> m_entries;
    QtMessageHandler m_previous = nullptr;
};

} // namespace orvtest
