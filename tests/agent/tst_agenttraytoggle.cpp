// orvane-gui-agent against the stand-in services on a private X server and
// session bus, its tray icon switched off and on again and again through the
// configuration ("show the icon in the tray"): on Qt's D-Bus tray (the
// desktop stand-in's watcher with a host) and on the X tray (no host, a tray
// of the test's own), the agent's session-bus connections and open files stay
// where they were after the icon was first shown, and the desktop ends up
// with one icon, with its menu.
#include "tests/agent/standinservices.h"
#include "tests/agent/tray/xtray.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/steadyvalue.h"
#include "tests/support/subprocess.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Generous for a sanitizer build on a loaded machine (the agent's host wait
// alone is 30 s when no host comes); the waits end as soon as they hold.
const int kSlowMs = orvtest::programStartMs();
constexpr int kToggles = 20;

// The files opened and closed since `before`, for a failure message.
QString filesChange(QStringList before, const QStringList& now)
{
    QStringList opened;
    for (const QString& file : now) {
        if (!before.removeOne(file))
            opened << file;
    }
    return QStringLiteral("%1 files open, %2 before; opened since: %3; closed since: %4")
        .arg(now.size())
        .arg(now.size() - opened.size() + before.size())
        .arg(opened.join(QLatin1String(", ")), before.join(QLatin1String(", ")));
}

} // namespace

class tst_AgentTrayToggle : public QObject
{
    Q_OBJECT
public:
    explicit tst_AgentTrayToggle(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void hideAndShowStayLevel_data();
    void hideAndShowStayLevel();
    void cleanupTestCase();

private:
    bool setShowIcon(bool show) const
    {
        const QString config = QStringLiteral("app: APP_LINUX_GUI [ov.linux_gui_config] { show_icon_in_tray: %1 }")
                                   .arg(show ? "true" : "false");
        return m_services.control({{"cmd", "configd.setConfig"}, {"config", config}})
            .value(QStringLiteral("ok"))
            .toBool();
    }
    QByteArray agentLog()
    {
        m_agentLog += m_agent->readAllStandardError();
        return m_agentLog;
    }
    QByteArray tail() { return "orvane-gui-agent:\n" + agentLog().right(4000); }

    const QString m_busAddress;
    orvtest::StandinServices m_services;
    std::unique_ptr<QProcess> m_agent;
    QByteArray m_agentLog;
};

void tst_AgentTrayToggle::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_services.start(kSlowMs));
}

void tst_AgentTrayToggle::hideAndShowStayLevel_data()
{
    QTest::addColumn<bool>("dbusTray");
    QTest::newRow("D-Bus tray") << true;
    QTest::newRow("X tray") << false;
}

void tst_AgentTrayToggle::hideAndShowStayLevel()
{
    QFETCH(bool, dbusTray);
    QVERIFY(setShowIcon(true));
    orvtest::DesktopStandin desktop;
    // Without a host the agent's wait runs out and Qt takes the X tray.
    QVERIFY2(desktop.start({"--host-after", dbusTray ? "0" : "-1"}), desktop.errorOutput().constData());
    orvtest::XTray xtray;
    if (!dbusTray)
        QVERIFY(xtray.start());

    m_agentLog.clear();
    m_agent = std::make_unique<QProcess>();
    m_agent->setProcessEnvironment(
        m_services.agentEnvironment(QStringLiteral("GUI.debug=true\nCONNECTION.debug=true")));
    m_agent->start(orvtest::programPath(QStringLiteral("orvane-gui-agent")), QStringList());
    QVERIFY(m_agent->waitForStarted(orvtest::programStartMs()));
    const qint64 pid = m_agent->processId();

    // Shown once connected, in the tray Qt chose: one item, with the menu of
    // a connected agent.
    const auto items = [&desktop] { return desktop.items(); };
    const QStringList menu{"Update", "Open Orvane for Linux", "--", "Disable Corvel Guard", "Disable Corvel Gate"};
    const auto shownWithMenu = [&] {
        if (!dbusTray)
            return xtray.shownIcons() == 1;
        const QJsonArray list = items();
        return list.size() == 1 && orvtest::itemMenuEntries(list.at(0)) == menu;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(agentLog().contains("FileCheck socket connected"), tail().constData(), kSlowMs);
    QTRY_VERIFY2_WITH_TIMEOUT(shownWithMenu(),
                              qPrintable(QString::fromUtf8(tail()) + QStringLiteral("\nmenu: ")
                                         + orvtest::itemMenuEntries(items().at(0)).join(QLatin1Char('|'))),
                              kSlowMs);
    // Said before the icon is made, but its bytes may reach this process
    // after the tray has shown the icon.
    QTRY_VERIFY2_WITH_TIMEOUT(
        agentLog().contains(dbusTray ? "Tray host waiting is over, ok: true" : "Tray host waiting is over, ok: false"),
        tail().constData(), kSlowMs);
    const auto hideAndShow = [&] {
        QVERIFY(setShowIcon(false));
        QTRY_VERIFY2_WITH_TIMEOUT(dbusTray ? items().isEmpty() : xtray.shownIcons() == 0, tail().constData(), kSlowMs);
        QVERIFY(setShowIcon(true));
        QTRY_VERIFY2_WITH_TIMEOUT(shownWithMenu(), tail().constData(), kSlowMs);
    };

    // The measure is taken once the agent has settled, not while it is still
    // opening what it keeps from its start: the threat database, the last
    // of those (opened once the file-check service has named it), is open,
    // and one hide and show has made what the first one makes for good.
    const auto holdsThreatDatabase = [pid] {
        const QStringList files = orvtest::openFilesOf(pid);
        return std::any_of(files.cbegin(), files.cend(),
                           [](const QString& file) { return file.endsWith(QLatin1String("/threats.db")); });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(holdsThreatDatabase(), qPrintable(orvtest::openFilesOf(pid).join(QLatin1Char('\n'))),
                              kSlowMs);
    hideAndShow();
    if (QTest::currentTestFailed())
        return;
    // Counted once they hold still: a link still closing from the show is
    // not part of what the agent keeps.
    const std::optional<int> connections = orvtest::steadyValue([pid] { return orvtest::busConnectionsOf(pid); });
    QVERIFY2(connections, "the agent's bus connections did not hold still");
    const std::optional<QStringList> files = orvtest::steadyValue([pid] { return orvtest::openFilesOf(pid); });
    QVERIFY2(files, qPrintable(orvtest::openFilesOf(pid).join(QLatin1Char('\n'))));
    QVERIFY(*connections >= 1);

    for (int i = 0; i < kToggles; ++i) {
        hideAndShow();
        if (QTest::currentTestFailed())
            return;
    }
    // Each show docked one icon, and only the last one is left.
    if (!dbusTray)
        QCOMPARE(xtray.docked(), kToggles + 2);

    // What the agent holds settles where it was (a link may be between a
    // close and an open while they are counted).
    QTRY_COMPARE_WITH_TIMEOUT(orvtest::busConnectionsOf(pid), *connections, orvtest::scaledMs(10000));
    QTRY_VERIFY2_WITH_TIMEOUT(orvtest::openFilesOf(pid).size() == files->size(),
                              qPrintable(filesChange(*files, orvtest::openFilesOf(pid))), orvtest::scaledMs(10000));

    QString error;
    QVERIFY2(orvtest::endWithSignal(*m_agent, &error), qPrintable(error));
    m_agent.reset();
}

void tst_AgentTrayToggle::cleanupTestCase()
{
    if (m_agent)
        orvtest::endProcess(*m_agent);
    orvtest::endProcess(m_services.process());
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_AgentTrayToggle)

#include "tst_agenttraytoggle.moc"
