/*
 * Holds the choices of a message filter and turns them into the protobuf filter that is sent out.
 * The setters rebuild the entry lists but leave the checked values alone, so a checked value can
 * outlive its entry; the summaries count entries, while the conversion sends the checked values
 * themselves. Period bounds are fixed when setPeriod runs and are not recomputed later, so a state
 * kept past midnight still has the old day's start.
 */
#include "components/srvmessagesfilterstate.h"

#include "components/srvmessagesnotification.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Category values are ints and must compare as numbers: as text, 10 would come before 9.
bool valueBefore(const QVariant& a, const QVariant& b)
{
    if (a.type() == QVariant::Int && b.type() == QVariant::Int)
        return a.toInt() < b.toInt();
    return a.toString() < b.toString();
}

FilterState::Item textItem(const std::string& text)
{
    const QString s = QString::fromStdString(text);
    return {s, s};
}

} // namespace

// The clock has to be in place before the body runs, because reset() reaches it through
// setPeriod().
FilterState::FilterState(Clock clock)
    : clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    fillCategories();
    reset();
}

int FilterState::dayOffset(int period)
{
    switch (period) {
    case SevenDays:
        return -7;
    case ThirtyDays:
        return -30;
    case SixMonths:
        return -180;
    default:
        return 0;
    }
}

// On 10 March, SevenDays gives from = 3 March 00:00 and no end, while Custom gives 10 March 00:00
// to 23:59:59.999.
void FilterState::setPeriod(int value)
{
    period = value;
    const QDate today = clock().date();
    from = QDateTime(today.addDays(dayOffset(value)), QTime(0, 0));
    to = QDateTime(today, QTime(23, 59, 59, 999));
    // The cast turns a negative value into a large one, so it fails this test and keeps both of
    // today's bounds.
    if (unsigned(value) <= unsigned(SixMonths)) {
        to = QVariant();
    } else if (value == AllTime) {
        from = QVariant();
        to = QVariant();
    }
}

void FilterState::setFrom(const QVariant& value)
{
    // Setting the same bound again must not turn a preset period into Custom.
    if (from == value)
        return;
    period = Custom;
    from = value;
}

void FilterState::setTo(const QVariant& value)
{
    if (to == value)
        return;
    period = Custom;
    to = value;
}

void FilterState::reset()
{
    checkedServers.clear();
    checkedStations.clear();
    checkedCategories.clear();
    setPeriod(Today);
}

bool FilterState::isDefault() const
{
    // The bounds need no check: changing one through its setter leaves the period at Custom.
    return period == Today && checkedServers.isEmpty() && checkedStations.isEmpty() && checkedCategories.isEmpty();
}

void FilterState::sortItems(QList<Item>* items)
{
    std::stable_sort(items->begin(), items->end(), [](const Item& a, const Item& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return valueBefore(a.second, b.second);
    });
}

void FilterState::setServers(const RepeatedString& servers)
{
    serverItems.clear();
    for (const std::string& server : servers)
        serverItems.append(textItem(server));
    sortItems(&serverItems);
}

void FilterState::setStations(const RepeatedString& stations)
{
    stationItems.clear();
    for (const std::string& station : stations) {
        // The server itself is offered once, as "Server status".
        if (!station.empty())
            stationItems.append(textItem(station));
    }
    sortItems(&stationItems);
    // Added after sorting so that it stays first. Its empty value matches messages with no station
    // name.
    stationItems.prepend({SrvMessagesNotification::serverStatusText(), QString()});
}

void FilterState::fillCategories()
{
    categoryItems.clear();
    for (int type : SrvMessagesNotification::categories()) {
        if (type != cx::CX_ALERT_TYPE_NONE)
            categoryItems.append({SrvMessagesNotification::categoryText(type), type});
    }
    sortItems(&categoryItems);
    // Left out of the loop and added after sorting, so it appears once and last.
    categoryItems.append({SrvMessagesNotification::categoryText(cx::CX_ALERT_TYPE_NONE), int(cx::CX_ALERT_TYPE_NONE)});
}

QString FilterState::summary(const QList<Item>& items, const QList<QVariant>& checked)
{
    if (checked.isEmpty())
        return QCoreApplication::translate("SrvMessagesFilterWidget", "All");
    // Counted by entries, not by values: a value whose entry is gone must
    // not make the choice read "All".
    const Item* first = nullptr;
    int count = 0;
    for (const Item& item : items) {
        // Entries are walked in list order, so the name shown is the topmost checked one, not the
        // first ticked. Three checked of five read as "A (+ 2)".
        if (checked.contains(item.second)) {
            if (!first)
                first = &item;
            ++count;
        }
    }
    if (!first)
        return QString();
    if (count == items.size())
        return QCoreApplication::translate("SrvMessagesFilterWidget", "All");
    if (count == 1)
        return first->first;
    return QStringLiteral("%1 (+ %2)").arg(first->first).arg(count - 1);
}

QString FilterState::serversSummary() const
{
    return summary(serverItems, checkedServers);
}

QString FilterState::stationsSummary() const
{
    return summary(stationItems, checkedStations);
}

QString FilterState::categoriesSummary() const
{
    return summary(categoryItems, checkedCategories);
}

cx::NotificationFilter FilterState::toNotificationFilter() const
{
    cx::NotificationFilter filter;
    // With nothing checked the list stays empty, which SrvMessagesModel::matches takes as no
    // restriction.
    for (const QVariant& server : checkedServers)
        filter.add_servers(server.toString().toStdString());
    for (const QVariant& station : checkedStations)
        filter.add_stations(station.toString().toStdString());
    for (const QVariant& category : checkedCategories) {
        const int type = category.toInt();
        // Only the schema's types can travel.
        if (cx::NotificationType_IsValid(type))
            filter.add_types(cx::NotificationType(type));
    }
    // An invalid bound leaves the field unset, meaning no limit. Times before 1970 are raised to
    // 0, as a negative count would wrap to a huge unsigned one.
    if (from.isValid())
        filter.set_from_timestamp(uint64_t(std::max<qint64>(0, from.toDateTime().toSecsSinceEpoch())));
    if (to.isValid())
        filter.set_to_timestamp(uint64_t(std::max<qint64>(0, to.toDateTime().toSecsSinceEpoch())));
    return filter;
}
