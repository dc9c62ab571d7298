/*
 * Gives a program its translations, signal reactions and message handling, and checks that the
 * schema library registered its extensions. A signal travels from UnixSignalHandler over a queued
 * connection to a closure that starts the end's budget, reports the signal and leaves the event
 * loop with an exit code. The handler is installed only after those closures and the lines for a
 * held program are in place.
 */
#include "core/programsetup.h"

#include "core/boundedwait.h"
#include "core/commandline.h"
#include "core/logging.h"
#include "core/rootplaces.h"
#include "core/unixsignalhandler.h"
#include "orvane-proto/schemacheck.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace orv {

void installTranslations(QCoreApplication* app, const QString& catalogPrefix, LogCategory category)
{
    const QString locale = QLocale::system().name();
    const QString qtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    // The application is the parent, so it deletes the translator even when the load fails.
    auto* qtTranslator = new QTranslator(app);
    const bool qtLoaded = qtTranslator->load(QStringLiteral("qt_") + locale, qtTranslations);
    qCDebug(category) << QStringLiteral("%1/qt_%2 :").arg(qtTranslations, locale) << qtLoaded;
    app->installTranslator(qtTranslator);

    auto* ownTranslator = new QTranslator(app);
    const QString catalogue = catalogPrefix + locale;
    const bool ownLoaded = ownTranslator->load(catalogue, QStringLiteral(":/"));
    qCDebug(category) << catalogue << ":" << ownLoaded;
    // Qt searches the translator installed last first, so the program's own texts win over Qt's
    // where both have one.
    app->installTranslator(ownTranslator);
}

void installSignalReactions(QCoreApplication* app, const QString& who, LogCategory category)
{
    // `who` is captured by value because the closures run long after this function has returned.
    // One arg call fills all three places together, so a percent sequence inside `who` stays as it
    // is.
    const auto lineOf = [who](const char* signalName, const char* outcome) {
        return QStringLiteral("%1 received, %2 will be %3")
            .arg(QLatin1String(signalName), who, QLatin1String(outcome))
            .toLocal8Bit();
    };
    // Builds one closure per signal. The two text pointers are kept as they are, so callers must
    // pass strings that live as long as the connection, as the literals below do.
    const auto react = [app, category, lineOf](const char* signalName, const char* outcome, int exitCode) {
        return [app, category, signalName, outcome, exitCode, lineOf] {
            // A terminating signal began the end's budget in its handler; a
            // restart begins it here, before anything of its end.
            EndBudget::begin();
            const QByteArray line = lineOf(signalName, outcome);
            // Without a category the pointer is null and must not be called; the line then goes to
            // standard error alone.
            if (category)
                qCDebug(category).noquote() << line;
            std::fputs(line.constData(), stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
            app->exit(exitCode);
        };
    };
    UnixSignalHandler* bridge = UnixSignalHandler::instance();
    // The queued connection runs the closure from the application's event loop, and having `app`
    // as its context ends the connection when the application is destroyed.
    QObject::connect(bridge, &UnixSignalHandler::sigIntReceipt, app, react("SIGINT", "terminated", 0),
                     Qt::QueuedConnection);
    QObject::connect(bridge, &UnixSignalHandler::sigTermReceipt, app, react("SIGTERM", "terminated", 0),
                     Qt::QueuedConnection);
    QObject::connect(bridge, &UnixSignalHandler::sigHupReceipt, app, react("SIGHUP", "terminated", 0),
                     Qt::QueuedConnection);
    // Only this reaction exits with a code other than the literal 0, which lets whoever started
    // the program tell a restart from an end.
    QObject::connect(bridge, &UnixSignalHandler::sigUsr1Receipt, app, react("SIGUSR1", "restarted", kRestartExitCode),
                     Qt::QueuedConnection);
    // A program held where its event loop cannot take the signal (an open
    // or a call that waits, its start or its end) ends all the same.
    bridge->endEvenWhenHeld({{SIGINT, lineOf("SIGINT", "terminated") + '\n'},
                             {SIGTERM, lineOf("SIGTERM", "terminated") + '\n'},
                             {SIGHUP, lineOf("SIGHUP", "terminated") + '\n'}},
                            QStringLiteral("%1 did not end within %2 s of the signal; ended at once\n")
                                .arg(who)
                                .arg(UnixSignalHandler::kEndMs / 1000)
                                .toLocal8Bit(),
                            0);
    bridge->install();
}

void installMessageHandling()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Asked once, so that the choice of handler and the call below rest on the same answer.
    const bool toLogFile = logFileExists();
    qInstallMessageHandler(toLogFile ? fileMessageHandler : consoleMessageHandler);
    // What the start replaced, said on standard error when it was decided,
    // goes to the log file too.
    logRootPlacesSettled(toLogFile);
}

bool componentExtensionsRegistered(LogCategory category)
{
    const std::vector<std::string> unregistered = unregisteredComponentExtensions();
    // Goes through the whole list before returning, so one run names every missing registration;
    // an empty list logs nothing and returns true.
    for (const std::string& line : unregistered)
        qCCritical(category).noquote() << "Schema extension not registered:" << QString::fromStdString(line);
    return unregistered.empty();
}

} // namespace orv
