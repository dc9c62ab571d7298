#include "core/errortranslator.h"
#include "standin/configd/configdstandin.h"
#include "standin/fcheck/fcheckstandin.h"
#include "standin/standincontext.h"

#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include "resources/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

const char* const kPrefixes[] = {"orvane-unix-gui_", "orvane-unix-gui-agent_", "orvane-unix-auth_"};
// The languages whose catalogues are complete; English shows the source
// texts, Italian and Polish are present and empty.
const char* const kTranslated[] = {"de", "fr", "ja", "ru", "uk"};
const char* const kEmpty[] = {"it", "pl"};

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString type; // "", "unfinished", "vanished", "obsolete"
    bool numerus = false;
    QStringList translations; // one, or one per plural form
};

QVector<Message> readCatalogue(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QVector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages << message;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{context, {}, {}, {}, xml.attributes().value("numerus") == QLatin1String("yes"), {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value("type").toString();
            if (!message.numerus)
                message.translations << xml.readElementText();
        } else if (name == QLatin1String("numerusform")) {
            message.translations << xml.readElementText();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// What a translation must carry over from its source text: the numbered
// and plural placeholders and the HTML tags, each as often as the source
// has it (order is free: languages put words in other orders).
QStringList keptParts(const QString& text)
{
    static const QRegularExpression parts(QStringLiteral("%L?(?:\\d{1,2}|n)|<[^<>]+>"));
    QStringList found;
    QRegularExpressionMatchIterator it = parts.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

QString describe(const Message& m)
{
    return QStringLiteral("%1: \"%2\"").arg(m.context, m.source);
}

QString committed(const QString& prefix, const QString& language)
{
    return QStringLiteral(ORV_SOURCE_DIR "/resources/translations/%1%2.ts").arg(prefix, language);
}

// What a running program shows, through its test-only remote control:
// "texts" the titles and texts of its open windows, "menus" the entries of
// its menus.
QStringList shownTexts(const QString& control, const QString& command)
{
    const QJsonObject reply = orvtest::standinControl(control, {{"cmd", command}}, 2000);
    QStringList shown;
    if (command == QLatin1String("menus")) {
        for (const QJsonValue& entry : reply.value("entries").toArray())
            shown << entry.toString();
        return shown;
    }
    for (const QJsonValue& window : reply.value("windows").toArray()) {
        shown << window.toObject().value("title").toString();
        for (const QJsonValue& text : window.toObject().value("texts").toArray())
            shown << text.toString();
    }
    return shown;
}

// A program's environment in a session of `locale` (LANG as a desktop sets
// it, nothing overriding it), against the daemon at `publicSocket`, its
// remote control listening at `control`. The display is the test's own (the
// screenshots run under Xvfb), or a name for the offscreen platform.
QProcessEnvironment programEnvironment(const QString& locale, const QString& publicSocket,
                                       const QString& controlVariable, const QString& control)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), locale);
    if (!env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), publicSocket);
    env.insert(controlVariable, control);
    return env;
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

    orvtest::TempDir m_refreshed;

private slots:
    // The committed catalogues, refreshed from today's sources the way the
    // build's `translations` target does, but keeping the texts that are
    // gone so that they can be named.
    void initTestCase()
    {
        QVERIFY(m_refreshed.isValid());
        for (const char* prefix : kPrefixes) {
            for (const char* language : kTranslated) {
                const QString name = QLatin1String(prefix) + QLatin1String(language) + QLatin1String(".ts");
                QVERIFY2(QFile::copy(committed(QLatin1String(prefix), QLatin1String(language)),
                                     m_refreshed.filePath(name)),
                         qPrintable(name));
            }
        }
        // The refresh's work takes as long as the machine's load makes it:
        // judged by its progress, not by the clock.
        const orvtest::ProcessResult run = orvtest::runWorkingProgram(
            QStringLiteral(ORV_CMAKE_COMMAND),
            {QStringLiteral("-DTS_DIR=") + m_refreshed.path(), QStringLiteral("-DKEEP_VANISHED=ON"),
             QStringLiteral("-P"), QStringLiteral(ORV_TRANSLATION_SCRIPT)},
            QProcessEnvironment::systemEnvironment());
        QVERIFY2(run.problem().isEmpty(), qPrintable(run.problem() + QLatin1Char('\n') + QString::fromLocal8Bit(run.err)));
    }

    void catalogue_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("language");
        for (const char* prefix : kPrefixes) {
            for (const char* language : kTranslated)
                QTest::newRow(qPrintable(QLatin1String(prefix) + QLatin1String(language)))
                    << QString::fromLatin1(prefix) << QString::fromLatin1(language);
        }
    }

    // Every text of the program's sources has a translation, and the
    // catalogue holds none for a text that is gone. A new tr() text fails
    // here until it is translated (the `translations` target adds it).
    void complete_data() { catalogue_data(); }
    void complete()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, language);
        QString error;
        const QVector<Message> messages =
            readCatalogue(m_refreshed.filePath(prefix + language + QLatin1String(".ts")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(messages.size() > 100);
        QStringList unfinished;
        QStringList vanished;
        for (const Message& m : messages) {
            if (m.type == QLatin1String("unfinished"))
                unfinished << describe(m);
            else if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                vanished << describe(m);
            else if (m.translations.isEmpty() || m.translations.contains(QString()))
                unfinished << describe(m);
        }
        QVERIFY2(unfinished.isEmpty(),
                 qPrintable(QStringLiteral("not translated (build the target `translations`, then translate):\n")
                            + unfinished.join(QLatin1Char('\n'))));
        QVERIFY2(vanished.isEmpty(),
                 qPrintable(QStringLiteral("texts no longer in the sources (build the target `translations`):\n")
                            + vanished.join(QLatin1Char('\n'))));
    }

    // A translation keeps its source's placeholders and HTML tags: a dropped
    // %1 loses a file name, a changed one shows the wrong value, a broken
    // tag breaks the label.
    void placeholdersKept_data()
    {
        catalogue_data();
        for (const char* prefix : kPrefixes)
            QTest::newRow(qPrintable(QLatin1String(prefix) + QLatin1String("en")))
                << QString::fromLatin1(prefix) << QStringLiteral("en");
    }
    void placeholdersKept()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, language);
        QString error;
        const QVector<Message> messages = readCatalogue(committed(prefix, language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList wrong;
        for (const Message& m : messages) {
            const QStringList expected = keptParts(m.source);
            for (const QString& translation : m.translations) {
                if (translation.isEmpty())
                    continue;
                if (keptParts(translation) != expected)
                    wrong << describe(m) + QStringLiteral(" -> \"") + translation + QLatin1Char('"');
            }
            if (m.numerus && !m.source.contains(QLatin1String("%n")))
                wrong << describe(m) + QStringLiteral(": a plural text without %n");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A text shared by the programs (a library's) reads the same in each.
    void sameTextInEveryProgram_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : kTranslated)
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void sameTextInEveryProgram()
    {
        QFETCH(QString, language);
        QHash<QString, QPair<QString, QStringList>> seen; // key -> (catalogue, translation)
        QStringList differing;
        for (const char* prefix : kPrefixes) {
            QString error;
            const QVector<Message> messages = readCatalogue(committed(QLatin1String(prefix), language), &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            for (const Message& m : messages) {
                const QString key = m.context + QLatin1Char('\n') + m.source + QLatin1Char('\n') + m.comment;
                const auto it = seen.constFind(key);
                if (it == seen.constEnd())
                    seen.insert(key, {QLatin1String(prefix), m.translations});
                else if (it->second != m.translations)
                    differing << describe(m) + QStringLiteral(" differs between ") + it->first
                                     + QStringLiteral(" and ") + QLatin1String(prefix);
            }
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    }

    // Italian and Polish: present in every program, with no text yet, so
    // those users see English rather than a half-translated window.
    void emptyLanguages_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("language");
        for (const char* prefix : kPrefixes) {
            for (const char* language : kEmpty)
                QTest::newRow(qPrintable(QLatin1String(prefix) + QLatin1String(language)))
                    << QString::fromLatin1(prefix) << QString::fromLatin1(language);
        }
    }
    void emptyLanguages()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, language);
        QString error;
        const QVector<Message> messages = readCatalogue(committed(prefix, language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!messages.isEmpty());
        for (const Message& m : messages)
            QVERIFY2(m.type == QLatin1String("unfinished"), qPrintable(describe(m)));
        QVERIFY(QFile::exists(QStringLiteral(":/%1%2.qm").arg(prefix, language)));
    }

    // The compiled catalogues in the programs' resources translate the
    // error texts in every program: a German user reads German errors,
    // placeholders filled.
    // Each program started in a German or Japanese session loads its own
    // catalogue for the locale and shows its window (the tray agent: its
    // menu) in that language, against the configuration stand-in.
    void programsShowTheLocalesLanguage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("controlVariable");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");
        const QString gui = QStringLiteral("orvane-gui");
        const QString agent = QStringLiteral("orvane-gui-agent");
        const QString auth = QStringLiteral("orvane-auth");
        const QStringList authArguments{QStringLiteral("RootAthentification"), QStringLiteral("--text=Prompt")};
        QTest::newRow("gui de") << gui << QStringList() << "ORV_GUI_TEST_CONTROL" << "texts" << "de_DE.UTF-8"
                                << QStringList{u8"Aktiv", u8"Letzte Aktualisierung"};
        QTest::newRow("gui ja") << gui << QStringList() << "ORV_GUI_TEST_CONTROL" << "texts" << "ja_JP.UTF-8"
                                << QStringList{u8"実行中", u8"最終更新", u8"スキャナー"};
        QTest::newRow("agent de") << agent << QStringList() << "ORV_AGENT_TEST_CONTROL" << "menus" << "de_DE.UTF-8"
                                  << QStringList{u8"Aktualisieren", u8"Orvane for Linux öffnen"};
        QTest::newRow("agent ja") << agent << QStringList() << "ORV_AGENT_TEST_CONTROL" << "menus" << "ja_JP.UTF-8"
                                  << QStringList{u8"更新", u8"Orvane for Linux を開く"};
        QTest::newRow("auth de") << auth << authArguments << "ORV_AUTH_TEST_CONTROL" << "texts" << "de_DE.UTF-8"
                                 << QStringList{u8"Anmeldung", u8"Benutzername", u8"Kennwort"};
        QTest::newRow("auth ja") << auth << authArguments << "ORV_AUTH_TEST_CONTROL" << "texts" << "ja_JP.UTF-8"
                                 << QStringList{u8"認証", u8"ログイン名", u8"パスワード"};
    }
    void programsShowTheLocalesLanguage()
    {
#ifndef ORV_PROGRAMS_HAVE_TEST_CONTROL
        QSKIP("the programs of this build carry no test control (ORV_TEST_HOOKS)");
#else
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, controlVariable);
        QFETCH(QString, command);
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);

        orvtest::TempDir dir;
        orv::StandinContext context;
        orv::ConfigdStandin configd{&context};
        const QString publicSocket = dir.filePath(QStringLiteral(".public"));
        QVERIFY(configd.listen(publicSocket));

        const QString control = dir.filePath(QStringLiteral("control"));
        const QProcessEnvironment env = programEnvironment(locale, publicSocket, controlVariable, control);

        QProcess process;
        process.setProcessEnvironment(env);
        process.start(orvtest::programPath(program), arguments);
        QVERIFY(process.waitForStarted(orvtest::programStartMs()));
        QStringList shown;
        const bool found = QTest::qWaitFor(
            [&] {
                shown = shownTexts(control, command);
                return std::all_of(expected.cbegin(), expected.cend(),
                                   [&](const QString& text) { return shown.contains(text); });
            },
            orvtest::scaledMs(30000));
        orvtest::endProcess(process);
        QVERIFY2(found, qPrintable(QStringLiteral("shown:\n") + shown.join(QLatin1Char('\n'))));
#endif
    }

    // With ORV_SCREENSHOT_DIR: a tour of the main program in German and in
    // Japanese, to look at for clipped or overflowing text (the longest and
    // the widest script): the home page, then, after a scan of a sandbox
    // with test threats, every page of the bar (the threat list, the scan
    // cards, ...) and every page of the settings window. Under Xvfb with
    // QT_QPA_PLATFORM=xcb, or offscreen.
    void screenshotTour_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("de") << QStringLiteral("de_DE.UTF-8");
        QTest::newRow("ja") << QStringLiteral("ja_JP.UTF-8");
    }
    void screenshotTour()
    {
        const QString out = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
        if (out.isEmpty())
            QSKIP("ORV_SCREENSHOT_DIR names no directory");
#ifndef ORV_PROGRAMS_HAVE_TEST_CONTROL
        QSKIP("the programs of this build carry no test control (ORV_TEST_HOOKS)");
#else
        QFETCH(QString, locale);
        const QString language = locale.left(2);

        orvtest::TempDir dir;
        orv::StandinContext context;
        context.setDataDir(dir.filePath(QStringLiteral("lib")));
        orv::ConfigdStandin configd{&context};
        orv::FcheckStandin fcheck{&context};
        const QString sandbox = dir.mkdir(QStringLiteral("sandbox"));
        dir.write(QStringLiteral("sandbox/Downloads/toolbar-setup.bin"),
                  "ORVANE-TEST-THREAT Orvane.Test.Adware SE_ADWARE\n");
        dir.write(QStringLiteral("sandbox/invoice.pdf.exe"),
                  "ORVANE-TEST-THREAT Orvane.Test.Worm SE_KNOWN_VIRUS incurable\n");
        fcheck.setSandboxRoot(sandbox);
        fcheck.setQuarantineDir(dir.mkdir(QStringLiteral("quarantine")));
        const QString fcheckSocket = dir.filePath(QStringLiteral("fcheck.sock"));
        QVERIFY(fcheck.listen(fcheckSocket));
        context.setPeerSocketPath(QStringLiteral("fcheck"), fcheckSocket);
        const QString publicSocket = dir.filePath(QStringLiteral(".public"));
        QVERIFY(configd.listen(publicSocket));

        const QString control = dir.filePath(QStringLiteral("control"));
        const QProcessEnvironment env =
            programEnvironment(locale, publicSocket, QStringLiteral("ORV_GUI_TEST_CONTROL"), control);
        const auto send = [&](const QJsonObject& command) { return orvtest::standinControl(control, command, 5000); };
        const auto grab = [&](const QString& className, const QString& name) {
            const QString path = QDir(out).filePath(QStringLiteral("%1-%2.png").arg(language, name));
            const QJsonObject reply = send({{"cmd", "grab"}, {"class", className}, {"path", path}});
            QVERIFY2(reply.value("ok").toBool(), qPrintable(reply.value("error").toString()));
            qInfo("%s", qPrintable(path));
        };
        // Whatever the window shows, to wait on a page change.
        const auto shown = [&] { return shownTexts(control, QStringLiteral("texts")); };

        QProcess gui;
        const auto stop = qScopeGuard([&] { orvtest::endProcess(gui); });
        gui.setProcessEnvironment(env);
        gui.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
        QVERIFY(gui.waitForStarted(orvtest::programStartMs()));
        QTRY_VERIFY_WITH_TIMEOUT(shown().size() > 3, orvtest::scaledMs(30000));
        grab(QStringLiteral("MainWindow"), QStringLiteral("1-home"));

        // A second copy hands the sandbox over: the scan finds the threats,
        // which open the threat list.
        const orvtest::ProcessResult handOff =
            orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-gui")), {sandbox}, env);
        QCOMPARE(handOff.exitCode, 0);
        // Its button that neutralises them all.
        const QString neutralize = language == QLatin1String("de") ? QStringLiteral("Neutralisieren")
                                                                   : QStringLiteral("無害化");
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(neutralize), qPrintable(shown().join(QLatin1Char('\n'))), orvtest::scaledMs(30000));
        grab(QStringLiteral("MainWindow"), QStringLiteral("2-threats"));

        // Every page of the bar; the last two buttons are the settings and
        // the help menu.
        const int count = send({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", 1000}})
                              .value("count")
                              .toInt();
        QVERIFY(count > 4);
        for (int i = 0; i < count - 2; ++i) {
            const QStringList before = shown();
            QVERIFY(send({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", i}}).value("ok").toBool());
            QTest::qWaitFor([&] { return shown() != before; }, orvtest::scaledMs(3000));
            grab(QStringLiteral("MainWindow"), QStringLiteral("3-page%1").arg(i));
        }
        QVERIFY(send({{"cmd", "clickClass"}, {"class", "MainWindowToolButton"}, {"index", count - 2}})
                    .value("ok")
                    .toBool());
        // Each page of the settings window.
        QTRY_VERIFY_WITH_TIMEOUT(send({{"cmd", "setTab"}, {"index", 0}}).value("ok").toBool(), orvtest::scaledMs(10000));
        const int pages = send({{"cmd", "setTab"}, {"index", 0}}).value("count").toInt();
        for (int i = 0; i < pages; ++i) {
            QVERIFY(send({{"cmd", "setTab"}, {"index", i}}).value("ok").toBool());
            grab(QStringLiteral("ToolsWidget"), QStringLiteral("4-settings%1").arg(i));
        }
#endif
    }

    void errorTextsTranslated_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        const QPair<const char*, const char*> texts[] = {
            {"de", "Fehler x107. Prozess durch ein Signal beendet."},
            {"fr", "Erreur x107. Processus arrêté par un signal."},
            {"ja", "エラー x107。プロセスはシグナルによって終了しました。"},
            {"ru", "Ошибка x107. Процесс завершён сигналом."},
            {"uk", "Помилка x107. Процес завершено сигналом."},
            {"en", "Error x107. Process terminated by signal."},
            {"it", "Error x107. Process terminated by signal."},
        };
        for (const char* prefix : kPrefixes) {
            for (const auto& text : texts)
                QTest::newRow(qPrintable(QLatin1String(prefix) + QLatin1String(text.first)))
                    << QString::fromLatin1(prefix) << QString::fromLatin1(text.first) << QString::fromUtf8(text.second);
        }
    }
    void errorTextsTranslated()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        orv::initResources();
        QTranslator translator;
        // As the programs load it: the locale's full name, falling back to
        // the language.
        QVERIFY(translator.load(prefix + language + QStringLiteral("_XX"), QStringLiteral(":/")));
        // An empty catalogue (Italian) loads, and installs as nothing.
        QCoreApplication::installTranslator(&translator);
        const ErrorTranslator errors;
        QCOMPARE(errors.errorMessage(107), expected);
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
