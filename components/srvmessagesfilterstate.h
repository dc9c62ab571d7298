#pragma once

#include "ipc/cxrepeated.h"

#include "cxagent_client_ipc.pb.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

// One choice of the server-messages filter panel: the entries of its three
// multi-choice lists with the checked values of each, and the period with its
// bounds in local time. A plain value; the panel keeps one being edited and
// one applied.
//
// The start of a period is computed when the period is chosen or reset,
// from the clock given (the system's by default), not when the filter is
// read.
struct FilterState
{
    using Item = QPair<QString, QVariant>; // text shown, value
    using Clock = std::function<QDateTime()>;

    // The choices of the period drop-down.
    enum FilterPeriod {
        Today = 0,
        SevenDays = 1,
        ThirtyDays = 2,
        SixMonths = 3,
        Custom = 4,
        AllTime = 5,
    };

    QList<Item> serverItems;
    QList<Item> stationItems;
    QList<Item> categoryItems;
    QList<QVariant> checkedServers;
    QList<QVariant> checkedStations;
    QList<QVariant> checkedCategories;
    QVariant from; // QDateTime, or invalid for no bound
    QVariant to;
    int period = Today;
    Clock clock;

    // No server or station entries, every category, the default choice.
    explicit FilterState(Clock clock = Clock());

    // Sets the period and its bounds: from the start of the day the period
    // begins; to the end of today for Custom, no end otherwise; All time has
    // no bounds.
    void setPeriod(int period);
    // A real change of a bound makes the period Custom.
    void setFrom(const QVariant& value);
    void setTo(const QVariant& value);
    // Nothing checked, Today; the entries stay.
    void reset();
    bool isDefault() const;

    // The entries of the agent's lists, sorted; the stations list begins
    // with "Server status" (the empty name) and skips empty names.
    void setServers(const RepeatedString& servers);
    void setStations(const RepeatedString& stations);
    void fillCategories();

    // "All", the first checked entry with "(+ n)" for n more, or empty when
    // no entry is checked but values are (entries that changed since).
    QString serversSummary() const;
    QString stationsSummary() const;
    QString categoriesSummary() const;

    cx::NotificationFilter toNotificationFilter() const;

    // Ascending by text (UTF-16 code units), ties by value.
    static void sortItems(QList<Item>* items);
    static QString summary(const QList<Item>& items, const QList<QVariant>& checked);
    // The period's day offset: 0, -7, -30, -180; 0 for the others.
    static int dayOffset(int period);
};
