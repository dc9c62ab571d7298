/*
 * Connects the agent models' signals to slots that word a notice and send it out through
 * showNotification. A notice takes one of three ways: scan and administrator notices are emitted
 * as they come; update, database, version and connection notices are emitted at once if the switch
 * is on; threat, web and mail notices pass through an aggregator and return in deliverThreats or
 * deliverPlain. The models are asked again for details and totals while the text is made, so a
 * notice shows their state at that moment. What is remembered between events is the last version
 * told and the connection that listens for database states.
 */
#include "agent/notificationsmanager.h"

#include "agent/inventory.h"
#include "agent/model/adminmessagesmodel.h"
#include "agent/model/agentcxmodel.h"
#include "agent/model/agentincidentsmodel.h"
#include "agent/model/agentthreatsmodel.h"
#include "agent/model/scanmodel.h"
#include "agent/tray/notificationsaggregator.h"
#include "components/appconfigmodel.h"
#include "components/updatermodel.h"
#include "core/errortranslator.h"
#include "core/framework/cf_proto_enum_cast.h"
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "scan/globalitem.h"

#include <QLocale>
#include <QTimer>

namespace {

// The name of a central-protection scan of a known kind other than the
// scheduled one; empty for the rest.
QString cxScanName(ov::CxscanType type)
{
    switch (type) {
    case ov::CXSCAN_FAST:
        return NotificationsManager::tr("Express scan");
    case ov::CXSCAN_FULL:
        return NotificationsManager::tr("Full scan");
    case ov::CXSCAN_CUSTOM:
        return NotificationsManager::tr("Custom scan");
    default:
        return QString();
    }
}

// Has to name the same kinds as cxScanName: callers that get true put that name in place of %1, so
// a kind added only here would give a sentence with a blank for its subject.
bool isNamedCxScan(ov::CxscanType type)
{
    return type == ov::CXSCAN_FAST || type == ov::CXSCAN_FULL || type == ov::CXSCAN_CUSTOM;
}

// What was tried on a threat: the infinitive for a failure, the past form
// for a success; empty for an event that is no action.
QString threatActionText(ThreatEventType action, bool failed)
{
    switch (action) {
    case ThreatCured:
        return failed ? NotificationsManager::tr("cure") : NotificationsManager::tr("cured");
    case ThreatQuarantined:
        return failed ? NotificationsManager::tr("move to quarantine")
                      : NotificationsManager::tr("moved to quarantine");
    case ThreatDeleted:
        return failed ? NotificationsManager::tr("delete") : NotificationsManager::tr("deleted");
    case ThreatIgnored:
        return failed ? NotificationsManager::tr("ignore") : NotificationsManager::tr("ignored");
    default:
        return QString();
    }
}

QString threatBody(const QString& object, const QString& virus)
{
    // Both values go in with one arg call, which fills the markers in a single pass. With two
    // chained calls an object called "a%2.txt" would have its own "%2" replaced by the threat's
    // name.
    return NotificationsManager::tr("Object: %1\n\nThreat: %2").arg(object, virus);
}

QString reportThreatName(const ov::ScanReport& report)
{
    // A temporary GlobalItem is made just to have threatName() work out the name from the report;
    // the web and mail notices both get theirs here.
    return GlobalItem(report, QString()).threatName();
}

QString mailOutcome(const ov::MailIncident& incident)
{
    // The presence check is needed because the getter of an unset enum field returns a default
    // value, which would read as an action really taken. No action, or one that the switch does
    // not list, comes out as "blocked".
    if (incident.has_action()) {
        switch (incident.action()) {
        case ov::MailIncident::REPACKED:
            return NotificationsManager::tr("repacked");
        case ov::MailIncident::REJECTED:
            return NotificationsManager::tr("rejected");
        case ov::MailIncident::DISCARDED:
            return NotificationsManager::tr("discarded");
        case ov::MailIncident::CURED:
            return NotificationsManager::tr("cured");
        case ov::MailIncident::QUARANTINED:
            return NotificationsManager::tr("quarantined");
        case ov::MailIncident::DELETED:
            return NotificationsManager::tr("deleted");
        }
    }
    return NotificationsManager::tr("blocked");
}

QString mailReason(const ov::MailIncident& incident)
{
    switch (incident.reason_case()) {
    case ov::MailIncident::kViruses:
        // Only the first report is named, however many there are. The size is checked since index
        // 0 of an empty repeated field is out of range; an empty list ends in the general policy
        // text below.
        if (incident.viruses().scan_report_size() > 0)
            return NotificationsManager::tr("Threat '%1' detected")
                .arg(reportThreatName(incident.viruses().scan_report(0)));
        break;
    case ov::MailIncident::kUrlCategories:
        return NotificationsManager::tr("Unwanted URL detected");
    case ov::MailIncident::kSpam:
        return NotificationsManager::tr("Spam");
    default:
        break;
    }
    return NotificationsManager::tr("Security policies violated");
}

QString utf8(const std::string& text)
{
    // Protobuf strings hold UTF-8, which is what fromStdString decodes.
    return QString::fromStdString(text);
}

} // namespace

// The inventory is used already in the initializer list and again at each event, so it must not be
// null and must outlive this object. The aggregators and the timer are children and go with it.
NotificationsManager::NotificationsManager(Inventory* inventory, QObject* parent)
    : QObject(parent)
    , m_inventory(inventory)
    , m_threatsAggregator(new NotificationsAggregator(this, inventory->setup().noticeBurstWindow))
    , m_netAggregator(new NotificationsAggregator(this, inventory->setup().noticeBurstWindow))
    , m_mailAggregator(new NotificationsAggregator(this, inventory->setup().noticeBurstWindow))
    , m_databasesRest(new QTimer(this))
{
    // A repeating timer would call listenToDatabases at each interval and add one more connection
    // each time, of which only the last could be cut again.
    m_databasesRest->setSingleShot(true);
    m_databasesRest->setInterval(inventory->setup().databasesNoticeRest);
    connect(m_databasesRest, &QTimer::timeout, this, &NotificationsManager::listenToDatabases);

    connect(m_threatsAggregator, &NotificationsAggregator::showNotification, this,
            &NotificationsManager::deliverThreats);
    // The signal carries the number of bundled notices too. deliverPlain takes only the note, so
    // web and mail bundles are shown as the aggregator hands them over, while deliverThreats uses
    // the number.
    for (NotificationsAggregator* aggregator : {m_netAggregator, m_mailAggregator})
        connect(aggregator, &NotificationsAggregator::showNotification, this, &NotificationsManager::deliverPlain);

    ScanModel* scans = inventory->scanModel();
    connect(scans, &ScanModel::cxScanStarted, this, &NotificationsManager::showCxScanStarted);
    connect(scans, &ScanModel::cxUnknownScanStarted, this, &NotificationsManager::showCxUnknownScanStarted);
    connect(scans, &ScanModel::cxScanFinished, this, &NotificationsManager::showCxScanFinished);
    connect(scans, &ScanModel::cxUnknownScanFinished, this, &NotificationsManager::showCxUnknownScanFinished);
    AgentThreatsModel* threats = inventory->agentThreatsModel();
    connect(threats, &AgentThreatsModel::threatDetected, this, &NotificationsManager::showThreatDetected);
    connect(threats, &AgentThreatsModel::threatNeutralized, this, &NotificationsManager::showThreatNeutralized);
    UpdaterModel* updater = inventory->updaterModel();
    connect(updater, &UpdaterModel::updateNotification, this, &NotificationsManager::showUpdateInfo);
    // Made through the method, unlike the other connections, because this one is cut and made
    // again while the agent runs and its handle has to be kept.
    listenToDatabases();
    // The version notice needs both the root configuration and the updater's version information,
    // and either may come last. Both signals therefore run the same check, and m_lastVersion keeps
    // the second from repeating the notice.
    connect(updater, &UpdaterModel::versionNotification, this, &NotificationsManager::showVersionInfo);
    connect(inventory->appConfigModel(), &AppConfigModel::gotRootConfig, this, &NotificationsManager::showVersionInfo);
    connect(inventory->adminMessagesModel(), &AdminMessagesModel::adminMessage, this,
            &NotificationsManager::showAdminMessage);
    AgentCxModel* cx = inventory->agentCxModel();
    connect(cx, &AgentCxModel::cxConnected, this, &NotificationsManager::showCxConnected);
    connect(cx, &AgentCxModel::cxDisconnected, this, &NotificationsManager::showCxDisonnected);
    connect(cx, &AgentCxModel::cxConnectionError, this, &NotificationsManager::showCxConnectionError);
    AgentIncidentsModel* incidents = inventory->agentIncidentsModel();
    connect(incidents, &AgentIncidentsModel::netIncident, this, &NotificationsManager::showNetIncident);
    connect(incidents, &AgentIncidentsModel::mailIncident, this, &NotificationsManager::showMailIncident);
}

bool NotificationsManager::notificationsOn() const
{
    return m_inventory->settings()->value(Settings::ShowNotifications, Settings::General).toBool();
}

void NotificationsManager::deliverThreats(const Notification& note, int count)
{
    // The switch may have been turned off while the aggregator held the note.
    if (!notificationsOn())
        return;
    if (count == 1) {
        emit showNotification(note);
        return;
    }
    // Several threats in one burst: the totals say more than their list.
    AgentThreatsModel* threats = m_inventory->agentThreatsModel();
    // A copy of the bundle's note with a new title and body; its other properties stay. The count
    // only chooses this branch: the numbers shown are the model's totals at delivery, which need
    // not equal the size of the burst.
    Notification summary = note;
    summary.setTitle(tr("Threats"));
    summary.setBody(tr("Threats detected: %1\n -neutralized: %2\n -unable to neutralize: %3")
                        .arg(threats->detectedCount())
                        .arg(threats->neutralizedCount())
                        .arg(threats->failedCount()));
    emit showNotification(summary);
}

void NotificationsManager::showBrief(const QString& title, const QString& body)
{
    if (notificationsOn())
        emit showNotification(Notification(title, body, Notification::Brief));
}

void NotificationsManager::deliverPlain(const Notification& note)
{
    if (notificationsOn())
        emit showNotification(note);
}

QString NotificationsManager::scansInProgress(int above) const
{
    // Starts pass 1 and finishes pass 0. With one typed scan running, a start adds nothing, as the
    // line would tell no more than the notice itself, while a finish adds "Scan tasks in progress:
    // 1" for the scan that goes on. With two running, both add the line with 2.
    const int running = m_inventory->scanModel()->typedScanCount();
    if (running <= above)
        return QString();
    return QLatin1String("\n\n") + tr("Scan tasks in progress: %1").arg(running);
}

void NotificationsManager::showCxScanStarted(ov::CxscanType type)
{
    QString body;
    // The scheduled kind has a sentence of its own because cxScanName has no name for it.
    if (isNamedCxScan(type))
        body = tr("%1 of your computer has started by anti-virus network administrator.").arg(cxScanName(type));
    else if (type == ov::CXSCAN_SCHEDULED)
        body = tr("Scan of your computer has started by a schedule defined by anti-virus network administrator.");
    body += scansInProgress(1);
    emit showNotification(Notification(tr("Antivirus scan"), body, Notification::Persistent));
}

void NotificationsManager::showCxUnknownScanStarted()
{
    const QString body = tr("Anti-virus network administrator has started scan of your computer.") + scansInProgress(1);
    emit showNotification(Notification(tr("Antivirus scan"), body, Notification::Persistent));
}

void NotificationsManager::showCxScanFinished(ov::CxscanType type, ov::ErrorCode ec)
{
    QString body;
    // A scan cut off by the loss of the file-check link comes here too, with EC_NO_FILE_CHECK, and
    // is told as terminated due to an error like any other failure.
    if (ec == ov::EC_OK) {
        if (isNamedCxScan(type))
            body = tr("%1 of your computer by a task of anti-virus network administrator has completed successfully.")
                       .arg(cxScanName(type));
        else if (type == ov::CXSCAN_SCHEDULED)
            body = tr("Scan of your computer by a schedule defined by anti-virus network administrator has completed "
                      "successfully.");
    } else {
        const QString error = m_inventory->errorTranslator()->errorText(ec);
        // Name and error text are filled in together, so a percent sign followed by a digit in the
        // error text is left as it is.
        if (isNamedCxScan(type))
            body = tr("%1 of your computer by a task of anti-virus network administrator has terminated due to "
                      "error: %2")
                       .arg(cxScanName(type), error);
        else if (type == ov::CXSCAN_SCHEDULED)
            body = tr("Scan of your computer by a schedule defined by anti-virus network administrator has "
                      "terminated due to error: %1")
                       .arg(error);
    }
    body += scansInProgress(0);
    emit showNotification(Notification(tr("Antivirus scan"), body, Notification::Persistent));
}

void NotificationsManager::showCxUnknownScanFinished(ov::ErrorCode ec)
{
    // The error text is looked up only for a failure, since the conditional operator evaluates
    // just the branch it takes.
    QString body =
        ec == ov::EC_OK
            ? tr("Scan of your computer by a task of anti-virus network administrator has completed successfully.")
            : tr("Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.")
                  .arg(m_inventory->errorTranslator()->errorText(ec));
    body += scansInProgress(0);
    emit showNotification(Notification(tr("Antivirus scan"), body, Notification::Persistent));
}

void NotificationsManager::showThreatDetected(const QString& object, const QString& virus)
{
    // Asked before the aggregator gets the note, so that a notice the switch suppresses neither
    // counts in a bundle nor turns a single later threat into a summary.
    if (!notificationsOn())
        return;
    m_threatsAggregator->onNewNotification(
        Notification(tr("Threat detected"), threatBody(object, virus), Notification::Brief));
}

// Builds one body from the object, the threat and the action, worded by the result:
// ThreatQuarantined gives "The object moved to quarantine" with EC_OK and "Failed action: move to
// quarantine" with any other code. The code itself is not shown. The note goes to the same
// aggregator as detections, so both can count towards one bundle.
void NotificationsManager::showThreatNeutralized(ThreatEventType action, ov::ErrorCode ec, const QString& object,
                                                 const QString& virus)
{
    if (!notificationsOn())
        return;
    QString body = threatBody(object, virus) + QLatin1String("\n\n");
    QString title;
    if (ec != ov::EC_OK) {
        title = tr("Neutralization failed");
        body += tr("Failed action: %1").arg(threatActionText(action, true));
    } else {
        title = tr("Threat neutralized");
        body += tr("The object %1").arg(threatActionText(action, false));
    }
    m_threatsAggregator->onNewNotification(Notification(title, body, Notification::Brief));
}

void NotificationsManager::showNewVersionAvailable(const QString& newVersion)
{
    // Unlike showVersionInfo, this does not look at m_lastVersion: each call shows a notice while
    // the switch is on.
    showBrief(tr("New version available"),
              tr("We recommend that you upgrade the product to version %1.").arg(newVersion));
}

void NotificationsManager::showUpdateInfo()
{
    // The outcome is read back from the updater model, and its error code is used only when the
    // last attempt did not succeed.
    UpdaterModel* updater = m_inventory->updaterModel();
    if (updater->lastAttemptSucceeded())
        showBrief(tr("Updating"), tr("Updating is complete."));
    else
        showBrief(tr("Updating failed"), m_inventory->errorTranslator()->errorText(updater->errorCode()));
}

// Called at construction and when the rest is over, by which time showDailyDatabasesInfo has cut
// the earlier connection. Called with a connection still live, it would make each state change run
// the slot twice and lose the handle of the first.
void NotificationsManager::listenToDatabases()
{
    m_databasesListener = connect(m_inventory->updaterModel(), &UpdaterModel::stateChanged, this,
                                  &NotificationsManager::showDailyDatabasesInfo);
}

void NotificationsManager::showDailyDatabasesInfo()
{
    // Returning here leaves the connection in place and the rest unstarted, so the first state
    // change after the switch is turned on can still bring the notice.
    if (!notificationsOn())
        return;
    UpdaterModel* updater = m_inventory->updaterModel();
    const QDateTime lastSuccess = updater->lastSuccessTime();
    const QDateTime release = updater->basesReleaseTime();
    const bool outdated = updater->basesOutdated();
    const QLocale locale = QLocale::system();
    Notification note;
    // The order of the cases matters. Outdated databases are dated by the last successful update
    // if there was one, otherwise by their release. Only when neither date serves does a missing
    // release date mean that there are no databases; that case also holds when the updater does
    // not call them outdated.
    if (outdated && !lastSuccess.isNull()) {
        note = Notification(tr("Virus databases outdated"),
                            tr("Last update: %1.\n\nWe recommend that you download last updates.")
                                .arg(locale.toString(lastSuccess, QLocale::ShortFormat)),
                            Notification::Brief);
    } else if (outdated && !release.isNull()) {
        note = Notification(tr("Virus databases outdated"),
                            tr("Release date: %1.\n\nWe recommend that you update virus databases.")
                                .arg(locale.toString(release, QLocale::ShortFormat)),
                            Notification::Brief);
    } else if (release.isNull()) {
        note = Notification(tr("No virus databases"), tr("We recommend that you download and install virus databases."),
                            Notification::Brief);
    } else {
        // Databases in order start no rest: the slot stays connected and sees the next change.
        return;
    }
    // One such notice a day: the updater reports its state often.
    disconnect(m_databasesListener);
    // The end of the rest only connects the slot again. Databases still outdated by then are told
    // at the next stateChanged, not at the timeout itself.
    m_databasesRest->start();
    emit showNotification(note);
}

void NotificationsManager::showVersionInfo()
{
    AppConfigModel* config = m_inventory->appConfigModel();
    UpdaterModel* updater = m_inventory->updaterModel();
    // Each "has" check stands before the reads that depend on it, so the configuration and the
    // version information are looked at only once they have arrived.
    if (!config->hasRootConfig() || !config->rootVersionNotification() || !updater->hasVersionInfo()
        || !updater->versionInfo().current_version_outdated())
        return;
    const QString version = utf8(updater->versionInfo().version());
    // The full version string is compared. It is kept in memory only, so a restarted agent tells
    // the same version once more.
    if (version == m_lastVersion)
        return;
    // Remembered even when the switch keeps it quiet: turning the switch on
    // later does not bring an old notice.
    m_lastVersion = version;
    if (!notificationsOn())
        return;
    const int lastDot = version.lastIndexOf(QLatin1Char('.'));
    const QString shown = lastDot < 0 ? version : version.left(lastDot);
    const QString address = utf8(updater->versionInfo().news_url());
    // The marker is left unfilled because the text is used twice, with the plain address for the
    // body and with the written link for the markup body.
    const QString text = tr("See %1 to upgrade");
    Notification note(tr("Update available %1").arg(shown), text.arg(address), Notification::Brief);
    // The address comes from the update server: an anchor only for a link a
    // click may open, the escaped address as text otherwise.
    const QString escaped = address.toHtmlEscaped();
    // One arg call for both places: addresses often hold sequences such as "%2F", and a second,
    // chained call would take the "%2" in it for a marker.
    const QString written = Notification::isOpenableLink(address)
                                ? QStringLiteral("<a href=\"%1\">%2</a>").arg(escaped, escaped)
                                : escaped;
    // The sentence is escaped before the link goes in; the other way round the anchor's tags would
    // be shown as text. The %1 survives, as escaping changes only angle brackets, ampersands and
    // double quotes.
    note.setMarkupBody(text.toHtmlEscaped().arg(written));
    emit showNotification(note);
}

void NotificationsManager::showAdminMessage(const QString& title, const QString& content, const QString& linkUrl,
                                            const QString& linkText, const QString& imagePath)
{
    // The link is made an anchor (or written as text) by the notification
    // client, which knows what the desktop can show.
    Notification note(title.isEmpty() ? tr("Anti-virus network message") : title, content, Notification::Persistent,
                      linkUrl, linkText, Notification::defaultIcon());
    // Without an image in the message, the default icon given to the constructor stays.
    if (!imagePath.isEmpty())
        note.setIcon(imagePath);
    emit showNotification(note);
}

void NotificationsManager::showCxConnected(const QString& server)
{
    // Product name and server are filled in together, so neither can be mistaken for a marker of
    // the other.
    showBrief(tr("Server connection"), tr("%1 is connected to central protection server at %2.")
                                           .arg(m_inventory->productNameManager()->productName(), server));
}

void NotificationsManager::showCxDisonnected(const QString& server)
{
    showBrief(tr("Server disconnection"), tr("%1 is disconnected from central protection server at %2.")
                                              .arg(m_inventory->productNameManager()->productName(), server));
}

void NotificationsManager::showCxConnectionError(const QString& server)
{
    showBrief(tr("Connection error"), tr("Connection to central protection server at %1 failed.").arg(server));
}

void NotificationsManager::showNetIncident(const ov::HttpBlock& block)
{
    if (!notificationsOn())
        return;
    QString body = tr("Download of object has blocked.");
    // The reason is a oneof, so at most one case is set. With none, or one not listed, the notice
    // has just the opening sentence and the URL.
    switch (block.reason_case()) {
    case ov::HttpBlock::kCategory:
        body += QLatin1String("\n\n")
                + tr("Reason: Resource from '%1' category.")
                      .arg(QString::fromStdString(cf_proto_enum_text(block.category())));
        break;
    case ov::HttpBlock::kReport:
        body += QLatin1String("\n\n") + tr("Reason: Threat '%1' detected.").arg(reportThreatName(block.report()));
        break;
    default:
        break;
    }
    body += QLatin1String("\n\n") + tr("URL: %1").arg(utf8(block.url()));
    m_netAggregator->onNewNotification(Notification(tr("Network protection"), body, Notification::Brief));
}

void NotificationsManager::showMailIncident(const ov::MailIncident& incident)
{
    if (!notificationsOn())
        return;
    const QString unknown = tr("unknown");
    // An unset sender would read as an empty string, hence the presence check and the word
    // "unknown".
    const QString from = incident.has_mail_from() ? utf8(incident.mail_from()) : unknown;
    // Only the first recipient is shown; the size check keeps index 0 off an empty list.
    const QString to = incident.rcpt_to_size() > 0 ? utf8(incident.rcpt_to(0)) : unknown;
    // All four values go in at once, because the addresses come from the message and may hold a
    // percent sign with a digit.
    const QString body = tr("An email message is %1.\n\nReason: %2.\n\nFrom: %3\nTo: %4")
                             .arg(mailOutcome(incident), mailReason(incident), from, to);
    m_mailAggregator->onNewNotification(Notification(tr("Email checking"), body, Notification::Brief));
}
