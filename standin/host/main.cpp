// orvane-standin: the suite's services as stand-ins, for tests and the demo.
#include "core/logging.h"
#include "core/version.h"
#include "standin/host/autonomousconfig.h"
#include "standin/childprocess.h"
#include "standin/host/servicecatalog.h"
#include "standin/host/standinhost.h"
#include "standin/standincontext.h"
#include "standin/standinservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <grp.h>
#include <vector>

namespace {

// Returned for unusable arguments, including a configuration or password file that cannot be used;
// the other code is for a start that fails.
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// A failure shows in `error` alone: an empty first line also gives an empty string, so callers
// must not judge by the result.
QString readFirstLine(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    // Reads at most 4096 bytes, so a longer line is cut there. The loop below removes "\r\n" as
    // well as a single line feed.
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// The group named `name`, or numbered so; -1 when there is none.
qint64 groupId(const QString& name)
{
    bool number = false;
    const uint id = name.toUInt(&number);
    // A number is taken without a lookup, so the group needs no entry in the system's database.
    // The wider return type holds every unsigned id and still leaves -1 free.
    if (number)
        return id;
    std::vector<char> buffer(16384);
    struct group entry;
    struct group* found = nullptr;
    // An unknown name is no error to getgrnam_r(): it returns 0 and leaves `found` null, so both
    // are tested. The entry's strings lie in `buffer`, which must live as long as the entry is
    // used.
    if (::getgrnam_r(name.toLocal8Bit().constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return -1;
    return found->gr_gid;
}

// Times each piece of work of the one thread (the outermost delivery of an
// event: a request read and answered, a timer, a control command): a client
// whose request waited behind a long one is not to blame for the wait.
class StandinApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    // Until this is called, notify() passes events on without timing them.
    void setContext(orv::StandinContext* context) { m_context = context; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        // A handler may send further events, which come back through here. Only the outermost
        // delivery is timed: an inner one of 20 ms within 50 ms is part of the 50, and counting it
        // again would give 70.
        if (!m_context || m_nested)
            return QCoreApplication::notify(receiver, event);
        m_nested = true;
        QElapsedTimer clock;
        clock.start();
        const bool handled = QCoreApplication::notify(receiver, event);
        m_nested = false;
        // Tested a second time because the event just delivered may have destroyed the context,
        // which turns the QPointer null.
        if (m_context)
            m_context->noteHeldUp(clock.elapsed());
        return handled;
    }

private:
    // Goes with the host, which may still deliver events on its way out.
    QPointer<orv::StandinContext> m_context;
    bool m_nested = false;
};

// The option is registered and later looked up under this name, so both sides must build it here.
QString serviceSocketOption(const orv::StandinServiceEntry& entry)
{
    return QStringLiteral("%1-socket").arg(QLatin1String(entry.name));
}

// `line` broken at spaces into lines of at most 79 columns, the first
// indented by `indent` spaces and the others by two more.
QString wrapped(const QString& line, int indent)
{
    constexpr int kWidth = 79;
    QString out;
    QString current = QString(indent, QLatin1Char(' '));
    int used = indent;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The extra 1 is the blank before the word: with 70 columns used, 8 more letters make
        // exactly 79 and stay, while 9 make 80 and start a new line. The first test lets a word
        // too long for any line stand on a fresh continuation line instead of leaving an empty one
        // before it.
        if (used > indent + 2 && used + 1 + word.size() > kWidth) {
            out += current + QLatin1Char('\n');
            current = QString(indent + 2, QLatin1Char(' '));
            used = indent + 2;
        } else if (used > indent && !current.endsWith(QLatin1Char(' '))) {
            // Separates the word from the one before it. The first word of a line gets no blank,
            // as the indent is already there.
            current += QLatin1Char(' ');
            ++used;
        }
        current += word;
        used += word.size();
    }
    return out + current + QLatin1Char('\n');
}

// Builds the service list and the scenario keys from the catalogue, so a service added there
// appears in the help without a change here.
QString helpText()
{
    QString services;
    QString scenarioKeys;
    // These keys hold for every section, so they come before the headings of the single services.
    for (const QString& line : orv::StandinService::scenarioHelp())
        scenarioKeys += wrapped(line, 2);
    for (const orv::StandinServiceEntry& entry : orv::standinServiceCatalog()) {
        services += QStringLiteral("  %1: %2\n").arg(QLatin1String(entry.name), QLatin1String(entry.description));
        scenarioKeys += QStringLiteral("Section \"%1\":\n").arg(QLatin1String(entry.name));
        for (const QString& line : entry.scenarioHelp())
            scenarioKeys += wrapped(line, 2);
    }
    // The placeholders are filled by one arg() call with both texts. Two chained calls would also
    // replace a "%2" that happened to stand in the first text.
    return QStringLiteral(
               "Stand-ins for the suite's services, for tests and the demo.\n"
               "\n"
               "Dependent mode (tests point ORV_PUBLIC_SOCKET at PATH):\n"
               "  orvane-standin --socket PATH [--scenario FILE] [--control PATH] [options]\n"
               "Autonomous mode (how a program in autonomous mode starts its private\n"
               "configuration daemon, with the run directory as working directory):\n"
               "  orvane-standin --config RUNDIR/orvane.ini [--scenario FILE] [--control PATH]\n"
               "  The socket is [Root] PublicSocketPath of that file, the other services'\n"
               "  sockets go under RunDir, their databases under VarLibDir; privileged\n"
               "  requests need no token. ORV_STANDIN_SCENARIO and ORV_STANDIN_CONTROL stand\n"
               "  in for --scenario and --control when they are not given.\n"
               "\n"
               "Services:\n%1"
               "\n"
               "A scenario is a JSON object with a section per service; file names in it\n"
               "are taken from the scenario file's directory. Every section takes:\n%2"
               "\n"
               "Sockets are created for the owner only; --socket-group GROUP gives the\n"
               "services' sockets (not the control socket) to that group, mode 0660, and\n"
               "the private data folder and databases to read, so that its members'\n"
               "programs work against a stand-in run as root (a user's own group for that\n"
               "user alone). There is no built-in account:\n"
               "administrator logins come from the scenario or from --user and\n"
               "--password-file. The control socket takes one JSON command per line\n"
               "({\"cmd\": \"help\"} lists them). The process ends with its parent.")
        .arg(services, scenarioKeys);
}

} // namespace

// Settles all options first, then starts the host and enters the event loop. Steps that fail
// return at once with an exit code, so the host starts only with a complete set of options.
int main(int argc, char** argv)
{
    StandinApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-standin"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(orv::kVersionText));
    qInstallMessageHandler(consoleMessageHandler);

    QCommandLineParser parser;
    parser.setApplicationDescription(helpText());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption socketOption(QStringLiteral("socket"),
                                          QStringLiteral("Dependent mode: the configuration daemon's socket."),
                                          QStringLiteral("path"));
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Autonomous mode: the configuration file of the run directory."),
                                          QStringLiteral("file"));
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("A scenario (JSON)."),
                                            QStringLiteral("file"));
    const QCommandLineOption controlOption(QStringLiteral("control"),
                                           QStringLiteral("Listen for control commands on this socket."),
                                           QStringLiteral("path"));
    const QCommandLineOption dataDirOption(QStringLiteral("data-dir"),
                                           QStringLiteral("Dependent mode: the services' databases (default: a "
                                                          "private temporary directory)."),
                                           QStringLiteral("dir"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("An administrator login."),
                                        QStringLiteral("name"));
    const QCommandLineOption passwordFileOption(
        QStringLiteral("password-file"), QStringLiteral("The file whose first line is that login's password."),
        QStringLiteral("file"));
    const QCommandLineOption socketGroupOption(
        QStringLiteral("socket-group"),
        QStringLiteral("Open the services' sockets to this group (a name or a number), mode 0660."),
        QStringLiteral("group"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Log every message (secrets redacted)."));
    parser.addOptions({socketOption, configOption, scenarioOption, controlOption, dataDirOption, userOption,
                       passwordFileOption, socketGroupOption, verboseOption});
    // Each service but the configuration daemon gets a socket option of its own; the daemon's path
    // comes from --socket or the configuration file.
    for (const orv::StandinServiceEntry& entry : orv::standinServiceCatalog()) {
        if (QLatin1String(entry.name) == QLatin1String(orv::kConfigdServiceName))
            continue;
        parser.addOption(QCommandLineOption(serviceSocketOption(entry),
                                            QStringLiteral("Dependent mode: the %1's socket (default: the "
                                                           "configuration daemon's socket path with \".%2\" added).")
                                                .arg(QLatin1String(entry.description), QLatin1String(entry.name)),
                                            QStringLiteral("path")));
    }
    // Ends the process itself for --help, --version or an unknown option, so nothing below runs
    // then.
    parser.process(app);

    // Later rules win over earlier ones, so the second line turns debug messages of the STANDIN
    // category on again after the first has silenced them all.
    QLoggingCategory::setFilterRules(parser.isSet(verboseOption) ? QStringLiteral("*.debug=false\nSTANDIN.debug=true")
                                                                 : QStringLiteral("*.debug=false"));

    // Prints the reason and hands back the exit code, so that a caller can return the result
    // directly.
    const auto usage = [](const QString& text) {
        std::fprintf(stderr, "orvane-standin: %s (see --help)\n", qPrintable(text));
        return kExitUsage;
    };
    // The two are equal when both options are given and also when neither is, so one test refuses
    // both cases.
    if (parser.isSet(socketOption) == parser.isSet(configOption))
        return usage(QStringLiteral("give either --socket or --config"));

    // This and the signal setup come before a directory is made or the host started, so a failure
    // here ends the process with neither done.
    if (!orv::endWithParent())
        return kExitFailure;
    if (!orv::quitOnTerminationSignals(&app))
        return kExitFailure;

    orv::StandinOptions options;
    options.autonomous = parser.isSet(configOption);
    // The variable counts only when the option is absent: an option given with an empty value
    // still overrides it. An unset variable gives an empty string.
    options.scenarioFile = parser.isSet(scenarioOption) ? parser.value(scenarioOption)
                                                        : qEnvironmentVariable("ORV_STANDIN_SCENARIO");
    options.controlSocket = parser.isSet(controlOption) ? parser.value(controlOption)
                                                        : qEnvironmentVariable("ORV_STANDIN_CONTROL");
    QString error;
    if (options.autonomous) {
        orv::AutonomousConfig config;
        if (!orv::readAutonomousConfig(parser.value(configOption), &config, &error))
            return usage(error);
        // mkpath() creates missing parents and also succeeds when the directory exists, so a
        // second start with the same file works.
        for (const QString& dir : {config.runDir, config.varLibDir}) {
            if (!QDir().mkpath(dir))
                return usage(QStringLiteral("%1: cannot create the directory").arg(dir));
        }
        // The configuration daemon listens on the path exactly as the file gives it; the other
        // services take their file names from the catalogue and lie in the run directory.
        for (const orv::StandinServiceEntry& entry : orv::standinServiceCatalog()) {
            const QString name = QLatin1String(entry.name);
            options.sockets.insert(name, name == QLatin1String(orv::kConfigdServiceName)
                                             ? config.publicSocketPath
                                             : QDir(config.runDir).filePath(QLatin1String(entry.socketFileName)));
        }
        options.dataDir = config.varLibDir;
    } else {
        // Made absolute first, so that the default paths derived from it are absolute too. With
        // "--socket s/pub" started in /tmp, a service named x gets "/tmp/s/pub.x", while a path
        // given by the service's own option is used as it stands.
        const QString publicSocket = QFileInfo(parser.value(socketOption)).absoluteFilePath();
        for (const orv::StandinServiceEntry& entry : orv::standinServiceCatalog()) {
            const QString name = QLatin1String(entry.name);
            if (name == QLatin1String(orv::kConfigdServiceName))
                options.sockets.insert(name, publicSocket);
            else if (parser.isSet(serviceSocketOption(entry)))
                options.sockets.insert(name, parser.value(serviceSocketOption(entry)));
            else
                options.sockets.insert(name, publicSocket + QLatin1Char('.') + name);
        }
        // Empty when --data-dir is not given.
        options.dataDir = parser.value(dataDirOption);
    }
    // The password comes from a file because arguments can be read in the process list. A
    // --password-file without --user is ignored.
    if (parser.isSet(userOption)) {
        if (!parser.isSet(passwordFileOption))
            return usage(QStringLiteral("--user needs --password-file"));
        options.user = parser.value(userOption);
        options.password = readFirstLine(parser.value(passwordFileOption), &error);
        // The text decides, not the password, which may be empty without an error.
        if (!error.isEmpty())
            return usage(error);
    }

    if (parser.isSet(socketGroupOption)) {
        // A negative id means that no such group exists. Without the option the field keeps its
        // default.
        options.socketGroup = groupId(parser.value(socketGroupOption));
        if (options.socketGroup < 0)
            return usage(QStringLiteral("--socket-group %1: no such group").arg(parser.value(socketGroupOption)));
    }

    // Declared after the application and so destroyed before it; events delivered meanwhile still
    // pass through notify(), which then finds its context pointer cleared.
    orv::StandinHost host;
    QObject::connect(&host, &orv::StandinHost::quitRequested, &app, &QCoreApplication::quit);
    if (!host.start(options, &error)) {
        std::fprintf(stderr, "orvane-standin: %s\n", qPrintable(error));
        return kExitFailure;
    }
    // The moment the first socket listened, for those who time the
    // programs' reconnection by the services' clock: a try from then on
    // connects, and its request waits for the rest of the start, which
    // counts as one piece of work.
    orv::StandinContext* context = host.context();
    // Without a recorded moment the present time stands in, and the wait noted below comes out
    // close to zero.
    const qint64 listeningSince = context->listeningSince() > 0 ? context->listeningSince()
                                                                : QDateTime::currentMSecsSinceEpoch();
    // Set only after start(), so events delivered during the start are not timed one by one; the
    // timer below accounts for the start as a whole.
    app.setContext(context);
    // Fires once the event loop runs, which is when waiting requests can first be served. If
    // listening began at 1000 ms and the timer fires at 1250, 250 ms are noted. The plain pointer
    // stays valid because the host outlives exec().
    QTimer::singleShot(0, &app, [context, listeningSince] {
        context->noteHeldUp(QDateTime::currentMSecsSinceEpoch() - listeningSince);
    });
    // An info message, which the filter rules above leave on with or without --verbose, as they
    // concern debug messages only.
    qInfo("orvane-standin: ready (listening since %lld)", static_cast<long long>(listeningSince));
    return app.exec();
}
