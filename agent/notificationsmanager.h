#pragma once

#include "agent/tray/notification.h"
#include "core/threateventtype.h"

#include "cxscan_comment.pb.h"
#include "error.pb.h"
#include "incident.pb.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

class Inventory;
class NotificationsAggregator;
class QTimer;

// Turns what the agent's models report into desktop notices: threats found
// and neutralised, update results, missing or outdated virus databases, a
// newer product version, scans ordered by the central protection server,
// the connection to that server, blocked downloads, mail incidents and the
// administrator's messages. Its only output is showNotification; it keeps
// no list of notices and plays no sound.
//
// The notification switch (General/ShowNotifications) is read at every
// event: a notice it suppresses is dropped, not delayed. Scan and
// administrator notices stay until closed and ignore the switch. Threat,
// web and mail notices come in bursts and go through an aggregator each;
// the switch is asked again when a bundle is delivered, and a bundle of
// several later threats becomes one "Threats" summary with the threat
// model's totals.
class NotificationsManager : public QObject
{
    Q_OBJECT
public:
    // Connects itself to the inventory's models (making them).
    explicit NotificationsManager(Inventory* inventory, QObject* parent = nullptr);

signals:
    void showNotification(const Notification& note);

private slots:
    void showCxScanStarted(ov::CxscanType type);
    void showCxUnknownScanStarted();
    void showCxScanFinished(ov::CxscanType type, ov::ErrorCode ec);
    void showCxUnknownScanFinished(ov::ErrorCode ec);
    void showThreatDetected(const QString& object, const QString& virus);
    void showThreatNeutralized(ThreatEventType action, ov::ErrorCode ec, const QString& object, const QString& virus);
    // Reached through the meta-object system only: nothing in the agent
    // reports a new version this way.
    void showNewVersionAvailable(const QString& newVersion);
    void showUpdateInfo();
    void showDailyDatabasesInfo();
    void showVersionInfo();
    void showAdminMessage(const QString& title, const QString& content, const QString& linkUrl, const QString& linkText,
                          const QString& imagePath);
    void showCxConnected(const QString& server);
    void showCxDisonnected(const QString& server);
    void showCxConnectionError(const QString& server);
    void showNetIncident(const ov::HttpBlock& block);
    void showMailIncident(const ov::MailIncident& incident);

private:
    bool notificationsOn() const;
    // A notice shown for 10 s and emitted at once, when the switch is on.
    void showBrief(const QString& title, const QString& body);
    void deliverThreats(const Notification& note, int count);
    void deliverPlain(const Notification& note);
    void listenToDatabases();
    // "\n\nScan tasks in progress: N" when more than `above` typed
    // central-protection scans run, else nothing.
    QString scansInProgress(int above) const;

    Inventory* const m_inventory;
    NotificationsAggregator* const m_threatsAggregator;
    NotificationsAggregator* const m_netAggregator;
    NotificationsAggregator* const m_mailAggregator;
    QString m_lastVersion;
    // The databases notice rests for a day after it was shown.
    QTimer* const m_databasesRest;
    QMetaObject::Connection m_databasesListener;
};
