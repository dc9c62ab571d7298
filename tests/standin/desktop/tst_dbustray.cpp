// Qt's own D-Bus tray against the status-notifier watcher stand-in, on a
// private X server and a private session bus: the tray icon registers as an
// item, its menu can be read over com.canonical.dbusmenu, a click on an entry
// reaches its action, and the item goes when the icon is hidden.
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

#include <memory>

namespace {

// Upper bound for a sanitizer build on a loaded machine.
const int kSlowMs = orvtest::scaledMs(30000);

} // namespace

class tst_DBusTray : public QObject
{
    Q_OBJECT
public:
    explicit tst_DBusTray(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void itemAndMenuReachTheWatcher();
    void reportWhenEnding();

private:
    // Calls items() anew each time, so it can be used inside the QTRY macros, which evaluate their
    // expression again until it holds. With no item registered, at(0) gives an undefined value and
    // toObject() an empty object, so a caller sees missing keys.
    QJsonObject firstItem() const { return m_standin.items().at(0).toObject(); }

    const QString m_busAddress;
    orvtest::TempDir m_dir;
    orvtest::DesktopStandin m_standin;
};

void tst_DBusTray::initTestCase()
{
    // A failed check in initTestCase makes QtTest skip the tests, so a missing bus shows as one
    // failure and not as a row of time-outs.
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The host must be there before the first tray icon: Qt decides once per
    // process whether its tray goes over D-Bus.
    QVERIFY2(m_standin.start({"--report", m_dir.filePath(QStringLiteral("report"))}),
             m_standin.errorOutput().constData());
}

void tst_DBusTray::itemAndMenuReachTheWatcher()
{
    QMenu menu;
    QAction* update = menu.addAction(QStringLiteral("Update"));
    menu.addAction(QStringLiteral("Open Orvane"));
    menu.addSeparator();
    QAction* guard = menu.addAction(QStringLiteral("Corvel Guard"));
    guard->setEnabled(false);
    QSignalSpy updateTriggered(update, &QAction::triggered);

    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkGreen);
    // setContextMenu() does not take ownership of the menu. Declared after it, the icon is
    // destroyed first.
    auto tray = std::make_unique<QSystemTrayIcon>(QIcon(pixmap));
    tray->setContextMenu(&menu);
    tray->setToolTip(QStringLiteral("Orvane"));
    tray->show();

    // Registration and the reading of the menu run over D-Bus, so the item may be missing or
    // incomplete at first. The checks on service and properties use one copy, taken once the menu
    // is there.
    QTRY_VERIFY_WITH_TIMEOUT(!firstItem().value(QStringLiteral("menu")).toObject().isEmpty(), kSlowMs);
    QJsonObject item = firstItem();
    QVERIFY2(item.value(QStringLiteral("service")).toString().startsWith(QLatin1String("org.kde.StatusNotifierItem-")),
             qPrintable(item.value(QStringLiteral("service")).toString()));
    const QJsonObject properties = item.value(QStringLiteral("properties")).toObject();
    QCOMPARE(properties.value(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    QVERIFY(!properties.value(QStringLiteral("Menu")).toString().isEmpty());
    // A separator is listed as "--", and a disabled entry gets " (off)" after its text.
    QTRY_COMPARE_WITH_TIMEOUT(orvtest::itemMenuEntries(firstItem()),
                              (QStringList{"Update", "Open Orvane", "--", "Corvel Guard (off)"}), kSlowMs);

    // A change of the menu reaches the host.
    update->setText(QStringLiteral("Updating… 35%"));
    QTRY_COMPARE_WITH_TIMEOUT(orvtest::itemMenuEntries(firstItem()).value(0), QStringLiteral("Updating… 35%"), kSlowMs);

    // Chosen in the host's menu, the entry triggers its action.
    const QJsonObject clicked = m_standin.control(QStringLiteral("watcher.click"), {{"label", "Updating… 35%"}});
    QVERIFY2(clicked.value(QStringLiteral("ok")).toBool(), qPrintable(clicked.value(QStringLiteral("error")).toString()));
    QTRY_COMPARE_WITH_TIMEOUT(updateTriggered.count(), 1, kSlowMs);

    // Hidden, the icon leaves the watcher.
    tray->hide();
    QTRY_VERIFY_WITH_TIMEOUT(m_standin.items().isEmpty(), kSlowMs);
    // One call in all: the changed menu text did not make the icon register again.
    const QJsonArray registrations = m_standin.calls(QStringLiteral("watcher"), QStringLiteral("RegisterStatusNotifierItem"));
    QCOMPARE(registrations.size(), 1);
}

void tst_DBusTray::reportWhenEnding()
{
    QMenu menu;
    menu.addAction(QStringLiteral("Open Orvane"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Update"))->setEnabled(false);
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkGreen);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.setContextMenu(&menu);
    tray.show();
    QTRY_COMPARE_WITH_TIMEOUT(orvtest::itemMenuEntries(firstItem()), (QStringList{"Open Orvane", "--", "Update (off)"}),
                              kSlowMs);
    const QString item = firstItem().value(QStringLiteral("id")).toString();
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The first pass asks for a new notice, which gets id 1, and the second replaces that one.
    // Their time-outs of 0 and 5000 come out in the report as "[stays]" and "[5000 ms]", the line
    // break in the body as " / ".
    for (const uint replaces : {0u, 1u}) {
        notify.setArguments({QStringLiteral("orvane"), replaces, QString(), QStringLiteral("Threat detected"),
                             QStringLiteral("Object: /tmp/a\nand more"), QStringList(), QVariantMap(),
                             replaces ? 5000 : 0});
        QCOMPARE(QDBusConnection::sessionBus().call(notify, QDBus::Block, kSlowMs).type(), QDBusMessage::ReplyMessage);
    }

    // The process has to end before its exit code and its report are read.
    m_standin.stop();
    QCOMPARE(m_standin.process().exitCode(), 0);
    // Blank lines are dropped, so they do not count in the indices below.
    const QStringList report = QString::fromUtf8(orvtest::readAll(m_dir.filePath(QStringLiteral("report"))))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(report.mid(0, 3),
             (QStringList{"Notices shown (2):", "  #1 \"Threat detected\": Object: /tmp/a / and more  [stays]",
                          "  #1 (replaces #1) \"Threat detected\": Object: /tmp/a / and more  [5000 ms]"}));
    QCOMPARE(report.value(3), QStringLiteral("Tray items (1):"));
    QVERIFY2(report.value(4).startsWith(QStringLiteral("  ") + item + QLatin1Char(' ')), qPrintable(report.join('\n')));
    QCOMPARE(report.value(5), QStringLiteral("    menu: Open Orvane | -- | Update (off)"));
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_DBusTray)

#include "tst_dbustray.moc"
