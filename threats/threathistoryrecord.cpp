#include "threats/threathistoryrecord.h"

namespace {

// A value is taken when it is there (not NULL) and of a kind that converts.
bool usable(const QVariant& value, int metaType)
{
    return value.isValid() && !value.isNull() && value.canConvert(metaType);
}

} // namespace

ThreatHistoryRecord::ThreatHistoryRecord(const QVariant& historyId, const QVariant& moment, const QVariant& origin,
                                         const QVariant& taskId, const QVariant& event, const QVariant& scanReport,
                                         const QVariant& neutralized, const QVariant& errorCode,
                                         const QVariant& errorWhat)
{
    // A value that claims to convert and then does not gives the zero value,
    // with its flag set: the conversions below return 0 on failure.
    if (usable(historyId, QMetaType::LongLong))
        m_historyId.set(historyId.toLongLong());
    if (usable(moment, QMetaType::Long)) {
        // The daemon's seconds are unsigned 32-bit; wider values wrap.
        const quint32 seconds = quint32(quint64(moment.toLongLong()) & 0xffffffffu);
        m_moment.set(qint64(seconds) * 1000);
        m_momentValid = true;
    }
    if (usable(origin, QMetaType::Int))
        m_origin.set(origin.toInt());
    if (usable(taskId, QMetaType::UInt))
        m_taskId.set(taskId.toUInt());
    if (usable(event, QMetaType::Int))
        m_event.set(event.toInt());
    if (usable(scanReport, QMetaType::QByteArray)) {
        // Whatever part of the blob parses is kept; the item is built from it.
        const QByteArray blob = scanReport.toByteArray();
        ov::ScanReport report;
        report.ParsePartialFromArray(blob.constData(), blob.size());
        m_scanReport.set(report);
    }
    if (usable(neutralized, QMetaType::Bool))
        m_neutralized.set(neutralized.toBool());
    if (usable(errorCode, QMetaType::Int))
        m_errorCode.set(errorCode.toInt());
    if (usable(errorWhat, QMetaType::QString))
        m_errorWhat.set(errorWhat.toString());
}

QDateTime ThreatHistoryRecord::moment() const
{
    return m_momentValid ? QDateTime::fromMSecsSinceEpoch(m_moment.value, Qt::LocalTime) : QDateTime();
}

void ThreatHistoryRecord::setMoment(const QDateTime& moment)
{
    m_moment.set(moment.isValid() ? moment.toMSecsSinceEpoch() : 0);
    m_momentValid = moment.isValid();
}

ThreatEventType ThreatHistoryRecord::eventOfAction(ov::FileAction action)
{
    switch (action) {
    case ov::FILE_ACTION_CURE:
        return ThreatCured;
    case ov::FILE_ACTION_QUARANTINE:
        return ThreatQuarantined;
    case ov::FILE_ACTION_DELETE:
        return ThreatDeleted;
    case ov::FILE_ACTION_REPORT:
        return ThreatDetected;
    case ov::FILE_ACTION_IGNORE:
        break;
    }
    return ThreatIgnored;
}

void ThreatHistoryRecord::setEventFromAction(ov::FileAction action)
{
    setEvent(eventOfAction(action));
}
