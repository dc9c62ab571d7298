/*
 * Records Qt's log messages for tests. Qt's message handler is a plain function that carries no
 * user pointer, so the object in charge is held in an atomic global, where the static handler
 * finds it and appends to its entries. One mutex guards those entries, since messages may come
 * from threads other than the one reading them.
 */
#include "tests/support/logcapture.h"

#include <QLoggingCategory>

#include <atomic>

namespace orvtest {

namespace {
std::atomic<LogCapture*> g_active{nullptr};
}

LogCapture::LogCapture(const QString& filterRules)
{
    QLoggingCategory::setFilterRules(filterRules);
    // Set before the handler goes in, so that the first message it gets already finds its object.
    g_active.store(this);
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_active.store(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogCapture* self = g_active.load();
    if (!self)
        return;
    QMutexLocker lock(&self->m_mutex);
    self->m_entries.append({type, QString::fromLatin1(context.category ? context.category : ""), message});
}

QList<LogEntry> LogCapture::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QString LogCapture::joined() const
{
    QMutexLocker lock(&m_mutex);
    QStringList lines;
    for (const LogEntry& e : m_entries)
        lines << e.category + QLatin1String(": ") + e.text;
    return lines.join(QLatin1Char('\n'));
}

bool LogCapture::contains(const QString& fragment) const
{
    // Takes no lock itself: joined() locks the mutex, which is not recursive.
    return joined().contains(fragment);
}

int LogCapture::count(QtMsgType type) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const LogEntry& e : m_entries)
        n += e.type == type;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

} // namespace orvtest
