// orvane-desktop-standin: the desktop's notification service and
// status-notifier watcher, for tests on a private session bus and the demo.
#include "core/savefile.h"
#include "core/version.h"
#include "standin/childprocess.h"
#include "standin/controlregistry.h"
#include "standin/controlserver.h"
#include "standin/desktop/desktopreport.h"
#include "standin/desktop/notificationsstandin.h"
#include "standin/desktop/statusnotifierwatcherstandin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>

namespace {

// Given when main itself refuses an option's value or a combination of options. An option the
// parser does not know ends the process inside parser.process with status 1 instead.
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// QCommandLineParser prints this above the option list it builds for --help. It restates what main
// does, such as the meaning of -1 for --register-after and the moment "ready" is printed, so a
// change there needs a change here too.
QString helpText()
{
    return QStringLiteral(
        "The desktop's D-Bus services as stand-ins, on the session bus of\n"
        "DBUS_SESSION_BUS_ADDRESS (a test's private bus):\n"
        "  org.freedesktop.Notifications  the notification service (--notifications)\n"
        "  org.kde.StatusNotifierWatcher  the status-notifier watcher with a tray host\n"
        "                                 (--watcher)\n"
        "Without either option both run. Every call is recorded, and faults (error\n"
        "replies, calls never answered) can be scripted: the control socket takes one\n"
        "JSON command per line ({\"cmd\": \"help\"} lists them). The process ends\n"
        "with its parent and prints \"ready\" on standard error once its names\n"
        "are owned (with --register-after -1: once it waits for \"names.take\")\n"
        "and the control socket listens. With --report, it writes what\n"
        "it recorded (the notices shown, the tray items and their menus) as text\n"
        "when it ends (SIGTERM, SIGINT, SIGHUP or its parent's end).");
}

// Splits at the commas and trims the pieces, so "actions, body" gives "actions" and "body".
// Skipping empty parts is what makes --capabilities "" an empty list; without it the split would
// give a list holding one empty string.
QStringList parseCapabilities(const QString& value)
{
    QStringList capabilities;
    for (const QString& capability : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        capabilities << capability.trimmed();
    return capabilities;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-desktop-standin"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(orv::kVersionText));

    QCommandLineParser parser;
    parser.setApplicationDescription(helpText());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption notificationsOption(QStringLiteral("notifications"),
                                                 QStringLiteral("Run the notification service."));
    const QCommandLineOption watcherOption(QStringLiteral("watcher"),
                                           QStringLiteral("Run the status-notifier watcher."));
    const QCommandLineOption capabilitiesOption(
        QStringLiteral("capabilities"),
        QStringLiteral("The notification service's capabilities, comma-separated (\"\" for none; default: "
                       "actions,body,body-hyperlinks,body-markup)."),
        QStringLiteral("list"), QStringLiteral("actions,body,body-hyperlinks,body-markup"));
    const QCommandLineOption hostAfterOption(
        QStringLiteral("host-after"),
        QStringLiteral("The watcher's tray host registers after this many milliseconds (default 0: at once; "
                       "-1: only on command)."),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption registerAfterOption(
        QStringLiteral("register-after"),
        QStringLiteral("Take the services' names this many milliseconds after starting (default 0: at once), "
                       "as a service the bus starts on demand that is slow to come up; -1: on the control "
                       "command \"names.take\", as a server that comes at a moment of the caller's choosing."),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption exitAtStartOption(
        QStringLiteral("exit-at-start"),
        QStringLiteral("End at once, with status 1 and before taking any name, as a server that cannot start (no "
                       "display, say) does: the bus that started it tells the caller so."));
    const QCommandLineOption exitAtFirstCallOption(
        QStringLiteral("exit-at-first-call"),
        QStringLiteral("End at the first call of a service, without answering it, as a server that crashes there "
                       "does (started by the bus on demand, it is started again at the next call)."));
    const QCommandLineOption exitAtFirstCallOfOption(
        QStringLiteral("exit-at-first-call-of"),
        QStringLiteral("The same at the first call of this method (Notify, say), the calls before it answered, as a "
                       "server that answers the capability query and crashes when it shows a notice."),
        QStringLiteral("method"));
    // The call is carried out and its answer sent before the process ends, whereas
    // --exit-at-first-call-of leaves the caller without an answer. The checks below do not exclude
    // the two from being used together, for different methods.
    const QCommandLineOption exitAfterFirstAnswerOfOption(
        QStringLiteral("exit-after-first-answer-of"),
        QStringLiteral("End just after answering the first call of this method (Notify, say), as a server that "
                       "gives a notice its id and crashes while it draws it."),
        QStringLiteral("method"));
    const QCommandLineOption replaceOption(
        QStringLiteral("replace"),
        QStringLiteral("Take the services' names over from their owners (every instance lets another take them "
                       "over), as a server started in place of the running one; the one replaced keeps running "
                       "without them."));
    const QCommandLineOption firstIdOption(
        QStringLiteral("first-id"),
        QStringLiteral("The notification service's first notice id (default 1), as a server started again that "
                       "gives the ids its predecessor gave."),
        QStringLiteral("id"), QStringLiteral("1"));
    const QCommandLineOption closeAtOnceOption(
        QStringLiteral("close-at-once"),
        QStringLiteral("The notification service closes every notice as soon as it shows it (NotificationClosed, "
                       "reason 1, right after the answer to Notify), as a server whose rules skip the caller's "
                       "notices; \"notifications.closeAtOnce\" switches it on command."));
    const QCommandLineOption controlOption(QStringLiteral("control"),
                                           QStringLiteral("Listen for control commands on this socket."),
                                           QStringLiteral("path"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Log every call and signal."));
    const QCommandLineOption reportOption(QStringLiteral("report"),
                                          QStringLiteral("Write what was recorded to this file when ending."),
                                          QStringLiteral("file"));
    // An option missing from this list is unknown to the parser: giving it on the command line
    // ends the process with an error.
    parser.addOptions({notificationsOption, watcherOption, capabilitiesOption, hostAfterOption, registerAfterOption,
                       exitAtStartOption, exitAtFirstCallOption, exitAtFirstCallOfOption, exitAfterFirstAnswerOfOption,
                       replaceOption, firstIdOption, closeAtOnceOption, controlOption, verboseOption, reportOption});
    // Ends the process by itself for --help, --version and unknown options, so nothing below runs
    // then.
    parser.process(app);

    // When several rules match a category the last one wins, so the line that turns STANDIN on has
    // to follow the one that turns debug output off everywhere.
    QLoggingCategory::setFilterRules(parser.isSet(verboseOption) ? QStringLiteral("*.debug=false\nSTANDIN.debug=true")
                                                                 : QStringLiteral("*.debug=false"));
    // Hands the status back so that a check can print and leave main in one statement. It does not
    // end the process itself, and takeNamesReady uses it for the message alone.
    const auto fail = [](const QString& text, int code) {
        std::fprintf(stderr, "orvane-desktop-standin: %s\n", qPrintable(text));
        return code;
    };
    bool hostAfterValid = false;
    const int hostAfterMs = parser.value(hostAfterOption).toInt(&hostAfterValid);
    // The flag catches text that is no number, for which toInt gives 0, a valid delay here. So
    // "abc" is refused by the flag, "-2" by the range, while "-1" and "0" pass.
    if (!hostAfterValid || hostAfterMs < -1)
        return fail(QStringLiteral("--host-after takes milliseconds, or -1 (see --help)"), kExitUsage);
    bool registerAfterValid = false;
    const int registerAfterMs = parser.value(registerAfterOption).toInt(&registerAfterValid);
    if (!registerAfterValid || registerAfterMs < -1)
        return fail(QStringLiteral("--register-after takes milliseconds, or -1 (see --help)"), kExitUsage);
    // Naming neither service means both. Naming both leaves this false, but the tests below then
    // find each option set, so the result is the same.
    const bool both = !parser.isSet(notificationsOption) && !parser.isSet(watcherOption);
    if (parser.isSet(exitAtFirstCallOption) && parser.isSet(exitAtFirstCallOfOption))
        return fail(QStringLiteral("--exit-at-first-call and --exit-at-first-call-of go alone (see --help)"),
                    kExitUsage);
    // An empty name has to be refused here because handleMessage takes an empty setting as "do not
    // exit": the option would be accepted and then do nothing.
    if (parser.isSet(exitAtFirstCallOfOption) && parser.value(exitAtFirstCallOfOption).isEmpty())
        return fail(QStringLiteral("--exit-at-first-call-of takes a method's name (see --help)"), kExitUsage);
    // Folds both options into one setting: "*" matches whichever method is called first, a name
    // matches that method alone, and with neither option the text is empty and the exit is off.
    const QString exitAt = parser.isSet(exitAtFirstCallOption) ? QStringLiteral("*")
                                                               : parser.value(exitAtFirstCallOfOption);
    if (parser.isSet(exitAfterFirstAnswerOfOption) && parser.value(exitAfterFirstAnswerOfOption).isEmpty())
        return fail(QStringLiteral("--exit-after-first-answer-of takes a method's name (see --help)"), kExitUsage);
    bool firstIdValid = false;
    const uint firstId = parser.value(firstIdOption).toUInt(&firstIdValid);
    // Id 0 cannot be a notice's id, since a Notify call passes 0 in replaces_id to say that it
    // replaces nothing.
    if (!firstIdValid || firstId == 0)
        return fail(QStringLiteral("--first-id takes a notice id, 1 or more (see --help)"), kExitUsage);
    const bool replace = parser.isSet(replaceOption);
    // Placed after the checks, so a wrong option value still gives status 2, and ahead of the bus
    // connection, so no name is ever taken.
    if (parser.isSet(exitAtStartOption)) {
        std::fprintf(stderr, "orvane-desktop-standin: exiting at start\n");
        return kExitFailure;
    }

    // Started by the bus on demand, its parent is the bus's launcher, which
    // ends once the service is up: then it ends with the bus instead.
    const bool startedByBus = qEnvironmentVariableIsSet("DBUS_STARTER_BUS_TYPE");
    // The tie to the parent is skipped for a process the bus started; the signal handling is set
    // up in both cases. It ends the event loop rather than the process, which leaves time for the
    // report.
    if ((!startedByBus && !orv::endWithParent()) || !orv::quitOnTerminationSignals(&app))
        return kExitFailure;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("no session bus: %1").arg(bus.lastError().message()), kExitFailure);
    if (startedByBus) {
        // Stands in for the tie to the parent: once a second it looks whether the shared session
        // connection still holds. Quitting through the event loop lets the report be written after
        // the bus has gone.
        auto* busCheck = new QTimer(&app);
        QObject::connect(busCheck, &QTimer::timeout, &app, [&app] {
            if (!QDBusConnection::sessionBus().isConnected())
                app.quit();
        });
        busCheck->start(1000);
    }

    orv::ControlRegistry registry;
    orv::NotificationsStandin* notifications = nullptr;
    orv::StatusNotifierWatcherStandin* watcher = nullptr;
    if (both || parser.isSet(notificationsOption)) {
        // The settings below are made while the object is not yet on the bus. The same exit
        // settings go to the watcher too, so with both services running, "*" reacts to the first
        // call that reaches either one.
        notifications = new orv::NotificationsStandin(parseCapabilities(parser.value(capabilitiesOption)), &app);
        notifications->registerCommands(registry);
        notifications->setExitAtFirstCall(exitAt);
        notifications->setExitAfterFirstAnswer(parser.value(exitAfterFirstAnswerOfOption));
        notifications->setCloseAtOnce(parser.isSet(closeAtOnceOption));
        notifications->setFirstId(firstId);
    }
    if (both || parser.isSet(watcherOption)) {
        watcher = new orv::StatusNotifierWatcherStandin(hostAfterMs, &app);
        watcher->registerCommands(registry);
        watcher->setExitAtFirstCall(exitAt);
        watcher->setExitAfterFirstAnswer(parser.value(exitAfterFirstAnswerOfOption));
    }
    // A service that was not chosen is null and counts as done. The notification service goes
    // first, and if it fails the watcher is not tried, so the failure text comes from the one that
    // failed.
    const auto takeNames = [&](QString* failure) -> bool {
        return (!notifications
                || notifications->registerOn(bus, orv::NotificationsStandin::kServiceName, failure, replace))
               && (!watcher
                   || watcher->registerOn(bus, orv::StatusNotifierWatcherStandin::kServiceName, failure, replace));
    };
    bool namesTaken = false;
    // This command exists only with --register-after -1. It captures main's locals by reference,
    // which holds because they live until the event loop has ended and the control server is gone.
    if (registerAfterMs < 0) {
        registry.add(QStringLiteral("names.take"),
                     QStringLiteral("takes the services' names now (with --register-after -1), answered once they "
                                    "are owned"),
                     [&](const QJsonObject&, QJsonObject&, QString& failure) {
                         // Once both names are owned a further command is refused instead of
                         // registering the objects a second time.
                         if (namesTaken) {
                             failure = QStringLiteral("the names are taken already");
                             return false;
                         }
                         namesTaken = takeNames(&failure);
                         return namesTaken;
                     });
    }
    QString error;
    orv::ControlServer control(&registry);
    // Listening starts before the names are taken, so whoever reads "ready" can use the socket
    // right away; with -1 the socket must be there first, as the names are taken through it.
    if (parser.isSet(controlOption) && !control.listen(parser.value(controlOption), &error))
        return fail(error, kExitFailure);

    // Ready once the names are owned, or once they wait for the command.
    const auto takeNamesReady = [&]() -> bool {
        // Prints "ready" only after every chosen name is owned. The caller decides how to end on
        // failure, because that differs before and during the event loop.
        QString failure;
        if (!takeNames(&failure)) {
            fail(failure, kExitFailure);
            return false;
        }
        std::fprintf(stderr, "orvane-desktop-standin: ready\n");
        return true;
    };
    // Three cases: -1 reports ready with no name owned yet, 0 takes the names here before the loop
    // starts, and a value such as 250 takes them from a timer about 250 ms into the loop.
    if (registerAfterMs < 0) {
        std::fprintf(stderr, "orvane-desktop-standin: ready\n");
    } else if (registerAfterMs == 0) {
        if (!takeNamesReady())
            return kExitFailure;
    } else {
        // The loop is running when this fires, so a failure has to go through app.exit, which
        // makes exec return 1. The case above returns from main directly, since app.exit has no
        // effect before exec.
        QTimer::singleShot(registerAfterMs, &app, [&] {
            if (!takeNamesReady())
                app.exit(kExitFailure);
        });
    }
    // Gives 0 after a plain quit, or the failure status set by the delayed taking of the names.
    const int code = app.exec();
    if (parser.isSet(reportOption)) {
        QJsonArray notices;
        // Keeps the recorded calls whose member is Notify, in the order received, including those
        // that a fault rule answered with an error or left hanging. Without the notification
        // service the list is empty.
        for (const QJsonValue& call : notifications ? notifications->calls() : QJsonArray()) {
            if (call.toObject().value(QStringLiteral("member")).toString() == QLatin1String("Notify"))
                notices.append(call);
        }
        const QString report = parser.value(reportOption);
        // A report that cannot be written turns the exit status into 1, whatever the event loop
        // returned.
        if (!orv::saveFileWhole(report, orv::desktopReport(notices, watcher ? watcher->items() : QJsonArray()).toUtf8(),
                                &error))
            return fail(QStringLiteral("%1: %2").arg(report, error), kExitFailure);
    }
    return code;
}
