#include "core/commandline.h"

#include "core/appexeinfo.h"
#include "core/file.h"
#include "core/logging.h"
#include "core/rootdisplay.h"
#include "core/rootplaces.h"

#include "linux_gui_ipc.pb.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <boost/program_options.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace po = boost::program_options;

std::optional<int> parseProgramOptions(const AppIdentity& identity, int argc, char** argv,
                                       std::ostream& out)
{
    return parseProgramOptions(identity,
                               "Run Orvane GUI for Linux\n"
                               "Using: orvane-gui [path[ path ...] | options]\n"
                               "path - path for scan\n"
                               "Available options",
                               {{"Autonomous,a", "start autonomous component set"},
                                {"ExpressScan", "express scan at start"},
                                {"FullScan", "full scan at start"},
                                {"CustomScan", "custom scan at start"}},
                               argc, argv, out);
}

std::optional<int> parseProgramOptions(const AppIdentity& identity, const std::string& usage,
                                       const std::vector<VisibleOption>& extra, int argc, char** argv,
                                       std::ostream& out)
{
    po::options_description visible(usage, po::options_description::m_default_line_length,
                                     po::options_description::m_default_line_length / 2);
    visible.add_options()
        ("version,v", "print version and exit")
        ("help,h", "print help message and exit");
    for (const VisibleOption& option : extra)
        visible.add_options()(option.names, option.description);

    po::options_description hidden;
    hidden.add_options()("dump-app-info", po::bool_switch()->default_value(false), "dump exe file info");

    po::options_description all("Command line options");
    all.add(visible).add(hidden);

    po::variables_map vm;
    try {
        const int style = po::command_line_style::unix_style
                          | po::command_line_style::long_case_insensitive;
        po::store(po::command_line_parser(argc, argv).options(all).style(style).allow_unregistered().run(),
                  vm);
        po::notify(vm);
    } catch (const po::error&) {
        vm.clear();
    }

    if (vm.count("help")) {
        out << visible << '\n';
        out.flush();
        return 0;
    }
    if (vm.count("version")) {
        out << identity.name << ' ' << identity.version << '\n';
        out.flush();
        return 0;
    }
    if (vm.count("dump-app-info") && vm["dump-app-info"].as<bool>()) {
        ov::AppExeInfo info;
        try {
            info = makeAppExeInfo(identity.version.c_str(), argc, argv);
        } catch (const std::exception&) {
            info.Clear();
        }
        out << info << '\n';
        out.flush();
        return 0;
    }
    return std::nullopt;
}

std::vector<std::string> restartArguments(int argc, char** argv, int qtArgc, char** qtArgv)
{
    return restartArguments(argc, argv, qtArgc, qtArgv, {"--ExpressScan", "--FullScan", "--CustomScan"});
}

QtArguments::QtArguments(int argc, char** argv, Part part)
{
    const int given = part == Part::Whole ? qMax(argc, 0) : argumentsBeforeDoubleDash(argc, argv);
    // As root, Qt's options that would take the window to a display or a
    // platform other than the settled one, or load code from a folder that
    // the command line names, are taken out with the line. Which platform
    // may stay is the settling's allowlist.
    const bool root = ::geteuid() == 0;
    std::vector<PlaceChange> dropped;
    for (int i = 0; i < given; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        const std::string option = arg.compare(0, 2, "--") == 0 ? arg.substr(1) : arg;
        const std::string value = i + 1 < given && argv[i + 1] ? argv[i + 1] : "";
        if (root && i > 0 && i + 1 < given
            && (option == "-platformpluginpath" || option == "-display"
                || (option == "-platform" && platformsDrawingLocally(value) != value))) {
            dropped.push_back(PlaceChange{arg, true, value, false, {}, " dropped"});
            ++i;
            continue;
        }
        m_argv.push_back(argv[i]);
    }
    m_argc = int(m_argv.size());
    m_argv.push_back(nullptr);
    noteRootPlacesChanges(dropped);
}

std::vector<std::string> restartArguments(int argc, char** argv, int qtArgc, char** qtArgv,
                                          const std::vector<std::string>& dropped)
{
    std::vector<std::string> result;
    if (argc <= 0)
        return result;
    result.emplace_back(argv[0] ? argv[0] : "");
    // Qt keeps the order of what it leaves: one pass over both finds what it
    // took. Which options those are, and which of them take a value, is Qt's
    // and its platform plugin's business; a list of ours would fall behind.
    // After "--" every argument is a path, whatever it looks like: none of
    // it is passed on, nor the "--" itself.
    const int givenToQt = argumentsBeforeDoubleDash(argc, argv);
    int left = qtArgc > 0 ? 1 : 0;
    for (int i = 1; i < givenToQt; ++i) {
        const bool takenByQt = argv[i] && !(left < qtArgc && qtArgv[left] == argv[i]);
        if (!takenByQt)
            ++left;
        const std::string arg = argv[i] ? argv[i] : "";
        if (!takenByQt) {
            // A lone "-" is a path to the second pass, as any word without a dash.
            if (arg.size() < 2 || arg[0] != '-')
                continue;
            if (std::find(dropped.begin(), dropped.end(), arg) != dropped.end())
                continue;
        }
        result.push_back(arg);
    }
    return result;
}

namespace {

bool scanPathExists(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0;
}

// An argument as the locale reads it, to name it in a message as the user
// typed it: a character of several bytes stays one. An argument the locale
// cannot read (and write back the same) keeps its bytes instead, each of
// 0x80 and above as the lone surrogate U+DC80..U+DCFF, which no text holds.
QString shownArgument(const QByteArray& argument)
{
    QTextCodec* const codec = QTextCodec::codecForLocale();
    const QString text = codec->toUnicode(argument);
    if (codec->fromUnicode(text) == argument)
        return text;
    QString kept;
    for (const char c : argument)
        kept += uchar(c) < 0x80 ? QChar(uchar(c)) : QChar(ushort(0xdc00 + uchar(c)));
    return kept;
}

// A message naming shown arguments, for the terminal: the locale's bytes, and
// a kept byte as itself. A kept byte is a lone surrogate: the same unit after
// a high surrogate is the second half of a character beyond U+FFFF.
QByteArray shownBytes(const QString& text)
{
    QTextCodec* const codec = QTextCodec::codecForLocale();
    QByteArray bytes;
    int from = 0;
    for (int i = 0; i <= text.size(); ++i) {
        const ushort unit = i < text.size() ? text.at(i).unicode() : 0;
        if (i < text.size() && (unit < 0xdc80 || unit > 0xdcff || (i > 0 && text.at(i - 1).isHighSurrogate())))
            continue;
        bytes += codec->fromUnicode(text.mid(from, i - from));
        if (i < text.size())
            bytes += char(unit - 0xdc00);
        from = i + 1;
    }
    return bytes;
}

} // namespace

int argumentsBeforeDoubleDash(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--") == 0)
            return i;
    }
    return qMax(argc, 0);
}

QByteArrayList argumentList(int argc, char** argv)
{
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i] ? argv[i] : "");
    return arguments;
}

std::optional<int> parseCommandLine(int argc, char** argv, GuiApplicationMessage& message, bool& autonomous,
                                    std::ostream& out, std::ostream& err)
{
    return parseCommandLine(argumentList(argc, argv), message, autonomous, out, err);
}

std::optional<int> parseCommandLine(const QByteArrayList& arguments, GuiApplicationMessage& message,
                                    bool& autonomous, std::ostream& out, std::ostream& err)
{
    const QCommandLineOption express(QStringLiteral("ExpressScan"));
    const QCommandLineOption full(QStringLiteral("FullScan"));
    const QCommandLineOption custom(QStringLiteral("CustomScan"));
    const QCommandLineOption autonomousOption(QStringList{QStringLiteral("a"), QStringLiteral("Autonomous")});
    const QList<QCommandLineOption> options{express, full, custom, autonomousOption};
    QCommandLineParser parser;
    parser.addOptions(options);
    // Each byte read as one Latin-1 character: the options, all ASCII, read as
    // they always did, and a path argument turns back into exactly the bytes
    // it came as, whatever the locale makes of them.
    QStringList latin1;
    for (const QByteArray& argument : arguments)
        latin1 << QString::fromLatin1(argument);
    if (!parser.parse(latin1)) {
        const QByteArray name = QCoreApplication::instance()
                                    ? QCoreApplication::applicationName().toLocal8Bit()
                                    : QFileInfo(QFile::decodeName(arguments.value(0))).fileName().toLocal8Bit();
        // The parser's text names the argument as the user typed it: read
        // again, for the message only, as the locale reads it (read as
        // Latin-1, a character of several bytes would be split into them).
        QCommandLineParser shown;
        shown.addOptions(options);
        QStringList shownArguments;
        for (const QByteArray& argument : arguments)
            shownArguments << shownArgument(argument);
        const QByteArray text = shown.parse(shownArguments) ? parser.errorText().toLatin1()
                                                            : shownBytes(shown.errorText());
        err << name.constData() << ": " << text.constData() << '\n';
        err.flush();
        return 1;
    }

    autonomous = parser.isSet(autonomousOption);
    message.Clear();
    if (parser.isSet(express))
        message.set_type(GuiApplicationMessage::EXPRESS);
    else if (parser.isSet(full))
        message.set_type(GuiApplicationMessage::FULL);
    else if (parser.isSet(custom))
        message.set_type(GuiApplicationMessage::CUSTOM);
    if (message.has_type()) {
        message.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
        return std::nullopt;
    }

    for (const QString& positional : parser.positionalArguments()) {
        const QByteArray argument = positional.toLatin1();
        // Absolute without resolving links or "..": the path as the user
        // meant it, checked as it is sent. None when the working folder has
        // been removed: "." there must not become "/.".
        const QByteArray absolute = argument.isEmpty() ? QByteArray() : absolutePathBytes(argument);
        if (absolute.isEmpty() || !scanPathExists(absolute)) {
            // Named as it was checked, in its bytes; as typed when the
            // working folder has no name to join it to. An empty argument is
            // no folder.
            const QByteArray named = argument.isEmpty() ? QByteArray("''") : absolute.isEmpty() ? argument : absolute;
            out << "Scan error: path " << named.constData() << " does not exist\n";
            out.flush();
            return 1;
        }
        message.add_path(absolute.constData(), std::size_t(absolute.size()));
    }
    if (message.path_size() > 0) {
        message.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
        message.set_type(GuiApplicationMessage::USER);
    } else {
        message.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
        message.set_msg("Orvane for Linux is already running");
    }
    return std::nullopt;
}

int restartProcess(const char* path, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The end is over here: the moment a restart is timed by.
    qCDebug(lcGui, "Restarting as %s", path);
    ::execv(path, argv.data());
    qCWarning(lcGui, "Cannot restart %s: %s", path, std::strerror(errno));
    return 1;
}

} // namespace orv
