#pragma once

// Helpers shared by the link tests: a link on one end of a socket pair, and
// the frames the link wrote, decoded.

#include "ipc/frame.h"
#include "tests/support/logcapture.h"
#include "tests/support/socketpair.h"

#include <QBuffer>
#include <QLocalSocket>
#include <QStringList>
#include <QTest>

namespace linktest {

// Bodies of the complete frames in `raw`.
inline QList<QByteArray> bodiesOf(QByteArray raw)
{
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    orv::FrameReader reader;
    QList<QByteArray> bodies;
    QByteArray body;
    while (reader.next(buffer, body) == orv::FrameReader::Status::Frame)
        bodies << body;
    return bodies;
}

template <typename M>
QList<M> messagesOf(const QByteArray& raw)
{
    QList<M> out;
    for (const QByteArray& body : bodiesOf(raw)) {
        M message;
        // Partial: a test must see what a faulty sender wrote.
        message.ParsePartialFromArray(body.constData(), body.size());
        out << message;
    }
    return out;
}

template <typename M>
QByteArray frameOf(const M& message)
{
    return orv::encodeFrameBody(QByteArray::fromStdString(message.SerializePartialAsString()));
}

// The trace lines of the log, as "<category>: <text>".
inline QStringList traceLines(const orvtest::LogCapture& log)
{
    QStringList lines;
    for (const orvtest::LogEntry& e : log.entries())
        if (e.category == QLatin1String("IPC") || e.category == QLatin1String("DEBUG_IPC"))
            lines << e.category + QLatin1String(": ") + e.text;
    return lines;
}

enum Trace { NoTrace, TagOnly, FullTrace, UnknownTrace };

// Checks the trace lines written for one message: `shortLine` is its "IPC"
// line, `unknown` the text of an unknown-tag line.
inline void verifyTrace(const QStringList& lines, int trace, const QString& shortLine, const QString& unknown = {})
{
    switch (trace) {
    case NoTrace:
        QCOMPARE(lines, QStringList());
        break;
    case TagOnly:
        QCOMPARE(lines, (QStringList{"IPC: " + shortLine, "DEBUG_IPC: " + shortLine}));
        break;
    case FullTrace:
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), "IPC: " + shortLine);
        QVERIFY2(lines.at(1).startsWith("DEBUG_IPC: " + shortLine + " \n \""), qPrintable(lines.at(1)));
        break;
    case UnknownTrace:
        QCOMPARE(lines, (QStringList{"IPC: \"" + unknown + "\"", "DEBUG_IPC: \"" + unknown + "\""}));
        break;
    }
}

inline QStringList warnings(const orvtest::LogCapture& log)
{
    QStringList lines;
    for (const orvtest::LogEntry& e : log.entries())
        if (e.type == QtWarningMsg)
            lines << e.text;
    return lines;
}

} // namespace linktest
