// The help pages: the local page in the user's language, in English or the
// online start page; the probe of the documentation server against a local
// one; and the topics and paths that are refused.
#include "desktop/helpmanager.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"
#include "tests/support/urlrecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using orvtest::TempDir;
using orvtest::UrlRecorder;

namespace {

// A documentation server that answers the probe with a scripted first line,
// or stays silent.
class ProbeServer : public QObject
{
public:
    // Port 0 is implied, so the system picks a free port and port() tells which one. Requests are
    // served from the test's own event loop, so nothing is answered while a test function runs
    // without waiting.
    explicit ProbeServer(const QByteArray& answer)
        : m_answer(answer)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                ++connections;
                // The socket is also the context object, so the handler goes away with it. The
                // socket itself belongs to m_server and is freed with it at the latest.
                connect(client, &QTcpSocket::readyRead, client, [this, client] {
                    request += client->readAll();
                    // A request may arrive in pieces, so they are gathered until the blank line
                    // that ends its headers. With an empty m_answer nothing is written and the
                    // connection stays open, which leaves the client to run into its
                    // answerTimeout.
                    if (request.endsWith("\r\n\r\n") && !m_answer.isEmpty())
                        client->write(m_answer);
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

    int connections = 0;
    // Gathered over all connections and never cleared, so comparing it with one request text also
    // shows that no second request came.
    QByteArray request;

private:
    QTcpServer m_server;
    QByteArray m_answer;
};

// A port on which nobody listens.
quint16 closedPort()
{
    // Listening makes the system choose a free port; the server closes it again on return, so a
    // connection to that port is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class tst_HelpManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void language_data();
    void language();
    void shortVersion_data();
    void shortVersion();
    void addressesAndLog();
    void localPageFallback_data();
    void localPageFallback();
    void refusedTopicsCountAsMissing_data();
    void refusedTopicsCountAsMissing();
    void linkOutOfTheHelpDirectoryCountsAsMissing();
    void probeDecidesTheOnlineLanguage_data();
    void probeDecidesTheOnlineLanguage();
    void probeRunsOncePerRun();

private:
    // Port 0 stands for a port that refuses connections, for tests in which the probe's result is
    // not the point.
    HelpManager::Setup setup(quint16 port = 0) const;
    void writePage(const QString& language, const QString& page) const;
    QUrl pageUrl(const QString& language, const QString& page, const QString& fragment = {}) const;

    // The share directory of the current data row. The HelpManager objects are locals of the test
    // functions, so they are gone before init() replaces it.
    std::unique_ptr<TempDir> m_share;
};

void tst_HelpManager::initTestCase()
{
    // Must be set before a HelpManager is made: the addresses expected below contain 11.1, the
    // first two parts of this version.
    QCoreApplication::setApplicationVersion(QStringLiteral("11.1.17.2602261603"));
}

// Runs before each data row too, so pages written for one row cannot satisfy the lookup of the
// next.
void tst_HelpManager::init()
{
    m_share = std::make_unique<TempDir>();
}

HelpManager::Setup tst_HelpManager::setup(quint16 port) const
{
    HelpManager::Setup s;
    s.shareDir = m_share->path();
    s.localeName = QStringLiteral("de_DE");
    s.host = QStringLiteral("127.0.0.1");
    // With a refused connection the probe ends quickly and settles on the user's language, as the
    // "no server" row below shows. Tests that expect onlineUrl() after a plain setup() rely on
    // this.
    s.port = port ? port : closedPort();
    s.connectTimeout = 2000ms;
    // Short, since most tests have no server to wait for; the probe test raises it to 3000 ms to
    // measure against it.
    s.answerTimeout = 300ms;
    return s;
}

void tst_HelpManager::writePage(const QString& language, const QString& page) const
{
    // The page may itself contain a slash: "ov_8_gui_scan.htm/x" makes a directory with the page's
    // name and a file x in it.
    m_share->write(QStringLiteral("orvane-gui/help/%1/%2").arg(language, page), "<html></html>");
}

QUrl tst_HelpManager::pageUrl(const QString& language, const QString& page, const QString& fragment) const
{
    QUrl url = QUrl::fromLocalFile(m_share->filePath(QStringLiteral("orvane-gui/help/%1/%2").arg(language, page)));
    // QUrl tells an empty fragment from none: setting an empty, non-null string would leave a bare
    // # at the end and the comparison would fail.
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

void tst_HelpManager::language_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("de_DE") << "de_DE" << "de";
    QTest::newRow("ru_RU") << "ru_RU" << "ru";
    // The part before the underscore counts when it is made of letters: de_DE gives de. The
    // language becomes a directory name in the help path and in the online address, so digits,
    // "./" and an empty name fall back to en.
    QTest::newRow("C stays C") << "C" << "C";
    QTest::newRow("two letters") << "ja" << "ja";
    QTest::newRow("digits") << "12_34" << "en";
    QTest::newRow("dot") << "./" << "en";
    QTest::newRow("empty") << "" << "en";
}

void tst_HelpManager::language()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(HelpManager::languageOf(locale), language);
}

void tst_HelpManager::shortVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");
    QTest::newRow("program version") << "11.1.17.2602261603" << "11.1";
    // Versions with fewer than three parts come back unchanged, the empty one included.
    QTest::newRow("two parts") << "11.1" << "11.1";
    QTest::newRow("one part") << "11" << "11";
    QTest::newRow("empty") << "" << "";
}

void tst_HelpManager::shortVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, expected);
    QCOMPARE(HelpManager::shortVersion(version), expected);
}

void tst_HelpManager::addressesAndLog()
{
    // Started before the HelpManager, because the locale and the path are logged while it is
    // constructed.
    orvtest::LogCapture log;
    HelpManager help(setup(), nullptr);
    QCOMPARE(help.localHelpDir(), m_share->path() + "/orvane-gui/help/de/");
    QCOMPARE(help.englishHelpDir(), m_share->path() + "/orvane-gui/help/en/");
    // The port from setup() does not appear here: it serves the probe only, while the page's
    // address is https without a port.
    QCOMPARE(help.onlineUrl(), QUrl("https://127.0.0.1/pub/orvane/unix/workstation/11.1/documentation/html/de/"));
    QCOMPARE(help.englishOnlineUrl(),
             QUrl("https://127.0.0.1/pub/orvane/unix/workstation/11.1/documentation/html/en/"));
    QVERIFY(log.contains("HELP: Locale: de"));
    QVERIFY(log.contains("HELP: Help files path: " + help.localHelpDir()));

    // The installed program's defaults.
    HelpManager installed;
    QCOMPARE(installed.englishHelpDir(), QStringLiteral("/opt/orvanix/share/orvane-gui/help/en/"));
    QCOMPARE(installed.englishOnlineUrl().scheme(), QStringLiteral("https"));
}

void tst_HelpManager::localPageFallback_data()
{
    QTest::addColumn<QStringList>("installed"); // "<language>/<file>"
    QTest::addColumn<QString>("call");          // topic, "topic#anchor" or "error#anchor"
    QTest::addColumn<QString>("expected");      // "<language>/<file>#fragment", or "online"

    const QString scan = "ov_8_gui_scan.htm";
    QTest::newRow("user's language") << QStringList{"de/" + scan, "en/" + scan} << "ov_8_gui_scan"
                                     << "de/" + scan;
    QTest::newRow("English when missing in German") << QStringList{"en/" + scan} << "ov_8_gui_scan"
                                                    << "en/" + scan;
    QTest::newRow("online when missing in both") << QStringList{"fr/" + scan} << "ov_8_gui_scan" << "online";
    QTest::newRow("empty anchor: no fragment") << QStringList{"de/" + scan} << "ov_8_gui_scan#" << "de/" + scan;
    QTest::newRow("anchor top") << QStringList{"de/" + scan} << "ov_8_gui_scan#top" << "de/" + scan + "#top";
    QTest::newRow("error page") << QStringList{"en/ov_8_errors.htm"} << "error#unavail_configd"
                                << "en/ov_8_errors.htm#unavail_configd";
    QTest::newRow("error page missing") << QStringList{} << "error#unavail_configd" << "online";
    // Something exists at the page's path, but it is not a file, so it counts as missing. There is
    // no English page either, hence online.
    QTest::newRow("directory named like the page") << QStringList{"de/" + scan + "/x"} << "ov_8_gui_scan"
                                                   << "online";
}

void tst_HelpManager::localPageFallback()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, call);
    QFETCH(QString, expected);
    for (const QString& file : installed)
        writePage(file.section('/', 0, 0), file.section('/', 1));

    UrlRecorder opened;
    HelpManager help(setup(), nullptr);
    // Started after the constructor, so only lines written by the calls below are captured.
    orvtest::LogCapture log;
    const QString topic = call.section('#', 0, 0);
    // The row's text picks the method: "error#unavail_configd" calls
    // openErrorHelp("unavail_configd"), "ov_8_gui_scan#" calls openHelp with an empty anchor, and
    // a text without # uses the form with the topic alone.
    if (topic == QLatin1String("error"))
        help.openErrorHelp(call.section('#', 1));
    else if (call.contains('#'))
        help.openHelp(topic, call.section('#', 1));
    else
        help.openHelp(topic);

    if (expected == QLatin1String("online")) {
        // The online page opens only after the probe has ended, so this waits. A local page is
        // opened within the call itself and is compared without waiting.
        QTRY_COMPARE(opened.urls.size(), 1);
        QCOMPARE(opened.urls.first(), help.onlineUrl());
    } else {
        QCOMPARE(opened.urls.size(), 1);
        const QString file = expected.section('#', 0, 0);
        QCOMPARE(opened.urls.first(),
                 pageUrl(file.section('/', 0, 0), file.section('/', 1), expected.section('#', 1)));
        QCOMPARE(opened.urls.first().hasFragment(), expected.contains('#'));
    }
    // Error help writes no "Open" line. A given anchor, even an empty one, gives the extended
    // wording with the # kept in the text.
    if (topic == QLatin1String("error"))
        QVERIFY(!log.contains("Open"));
    else if (call.contains('#'))
        QVERIFY(log.contains("HELP: Open extended help: " + call));
    else
        QVERIFY(log.contains("HELP: Open help: " + call));
}

void tst_HelpManager::refusedTopicsCountAsMissing_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("parent directory") << "../de/ov_8_gui_scan" << "";
    QTest::newRow("slash") << "de/ov_8_gui_scan" << "";
    QTest::newRow("ending given") << "ov_8_gui_scan.htm" << "";
    QTest::newRow("space") << "ov_8 gui_scan" << "";
    QTest::newRow("empty topic") << "" << "";
    // The topic of the anchor rows is valid and its page exists in both languages. A bad anchor
    // therefore refuses the whole call; the page is not opened without its fragment.
    QTest::newRow("anchor with #") << "ov_8_gui_scan" << "a#b";
    QTest::newRow("anchor with markup") << "ov_8_gui_scan" << "<b>";
    QTest::newRow("anchor with query") << "ov_8_gui_scan" << "x?y=1";
}

void tst_HelpManager::refusedTopicsCountAsMissing()
{
    QFETCH(QString, topic);
    QFETCH(QString, anchor);
    // These pages make the refusal visible: "../de/ov_8_gui_scan" followed from help/de would
    // reach a real file, so going online shows that the topic was turned down before any lookup.
    writePage("de", "ov_8_gui_scan.htm");
    writePage("en", "ov_8_gui_scan.htm");
    m_share->write("orvane-gui/help/ov_8_gui_scan.htm", "<html></html>");

    UrlRecorder opened;
    HelpManager help(setup(), nullptr);
    help.openHelp(topic, anchor);
    QTRY_COMPARE(opened.urls.size(), 1);
    // The plain start page, with nothing of the refused topic or anchor in the address.
    QCOMPARE(opened.urls.first(), help.onlineUrl());
}

void tst_HelpManager::linkOutOfTheHelpDirectoryCountsAsMissing()
{
    const QString outside = m_share->write("outside.htm", "<html></html>");
    // The link needs its directory to exist; QFile::link does not create it.
    m_share->mkdir("orvane-gui/help/de");
    QVERIFY(QFile::link(outside, m_share->filePath("orvane-gui/help/de/ov_8_gui_scan.htm")));
    // A link that stays inside is fine.
    writePage("en", "ov_8_gui_cloud.htm");
    QVERIFY(QFile::link(m_share->filePath("orvane-gui/help/en/ov_8_gui_cloud.htm"),
                        m_share->filePath("orvane-gui/help/de/ov_8_gui_cloud.htm")));

    UrlRecorder opened;
    HelpManager help(setup(), nullptr);
    help.openHelp("ov_8_gui_scan");
    QTRY_COMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls.first(), help.onlineUrl());
    help.openHelp("ov_8_gui_cloud");
    QCOMPARE(opened.urls.size(), 2);
    // The address opened is that of the link under de, not of the file under en that it points to.
    QCOMPARE(opened.urls.last(), pageUrl("de", "ov_8_gui_cloud.htm"));
}

void tst_HelpManager::probeDecidesTheOnlineLanguage_data()
{
    QTest::addColumn<QByteArray>("answer"); // empty: the server stays silent
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("inLanguage");
    // Only an answer other than 200 leads to the English page. Silence or a refused connection
    // says nothing about the page, so the user's language stays.
    QTest::newRow("200 OK") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << true << true;
    QTest::newRow("redirect") << QByteArray("HTTP/1.1 301 Moved Permanently\r\n\r\n") << true << false;
    QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n") << true << false;
    QTest::newRow("silent server") << QByteArray() << true << true;
    QTest::newRow("no server") << QByteArray() << false << true;
}

void tst_HelpManager::probeDecidesTheOnlineLanguage()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, listening);
    QFETCH(bool, inLanguage);
    ProbeServer server(answer);
    UrlRecorder opened;
    // A silent server is waited for this long: a probe that held the caller
    // would take it, far more than the bound below.
    HelpManager::Setup s = setup(listening ? server.port() : closedPort());
    s.answerTimeout = 3000ms;
    HelpManager help(s, nullptr);

    QElapsedTimer clock;
    clock.start();
    help.openOnline();
    // Nothing waits for the server: the page opens when the answer is in.
    QVERIFY2(clock.elapsed() < s.answerTimeout.count() / 2, qPrintable(QString::number(clock.elapsed())));
    // The result comes in through the event loop, which has not run since openOnline(), so even a
    // refused connection is not known yet.
    QVERIFY(!help.isProbed());
    // The silent server may take the connect and answer time-outs together, 2000 + 3000 ms, which
    // is as long as the default wait of QTRY_VERIFY.
    QTRY_VERIFY_WITH_TIMEOUT(help.isProbed(), 20000);
    QTRY_COMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls.first(), inLanguage ? help.onlineUrl() : help.englishOnlineUrl());
    if (listening)
        QCOMPARE(server.request, QByteArray("HEAD /pub/orvane/unix/workstation/11.1/documentation/html/de/ "
                                            "HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
}

void tst_HelpManager::probeRunsOncePerRun()
{
    // A redirect chooses the English page, so the last check can tell the remembered result from
    // the default language.
    ProbeServer server("HTTP/1.1 302 Found\r\n\r\n");
    UrlRecorder opened;
    HelpManager help(setup(server.port()), nullptr);

    // Asked three times while the probe runs: one probe, one page.
    help.openOnline();
    // The share directory is empty, so both this topic and the error page end at the online page
    // and join the probe already running.
    help.openHelp("missing_topic");
    help.openErrorHelp("unavail_configd");
    QTRY_COMPARE(opened.urls.size(), 1);
    // The condition describes what must not happen: a second page or a second connection arriving
    // late.
    QVERIFY(orvtest::expectNothingFor(100, [&] { return opened.urls.size() != 1 || server.connections != 1; }));

    // Later calls open the chosen page at once, without a new probe.
    help.openOnline();
    // Compared without waiting, since the result is kept in this HelpManager. Another object
    // probes anew, as the rows of the previous test do within one process.
    QCOMPARE(opened.urls.size(), 2);
    QCOMPARE(opened.urls.last(), help.englishOnlineUrl());
    QCOMPARE(server.connections, 1);
}

// The test class is declared in this source file with Q_OBJECT, so its moc output has to be
// included after it.
QTEST_MAIN(tst_HelpManager)
#include "tst_helpmanager.moc"
