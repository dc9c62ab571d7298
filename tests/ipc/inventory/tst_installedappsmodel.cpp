// The installed-components model: which signals a report gives, in which
// order, and what the queries say afterwards.
#include "ipc/inventory/installedappsmodel.h"
#include "tests/support/installedapps.h"

#include <QTest>

using AppList = QList<int>;

// The private slots run once per data row, and each row builds its own model, so no state passes
// from one row to the next.
class tst_InstalledAppsModel : public QObject
{
    Q_OBJECT

private slots:
    void signalSequences_data();
    void signalSequences();
};

void tst_InstalledAppsModel::signalSequences_data()
{
    // "before" and "after" are two successive reports. "expected" covers only the second one,
    // while "installed" is what the queries answer once both are in.
    QTest::addColumn<AppList>("before");
    QTest::addColumn<AppList>("after");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("installed");

    // Listed in the order the signals are expected: 41 and 203 both feed gated, then 4 is update,
    // 201 corvel, 7 httpd, 3 fcheck, 5 cxagent, 50 cloud, 42 maild and 44 antispam.
    const AppList all{41, 203, 4, 201, 7, 3, 5, 50, 42, 44};
    // These names follow the order of the queries in signalSequences(), not the order of the
    // signals.
    const QString allInstalled = QStringLiteral("corvel gated update fcheck cxagent httpd cloud maild antispam");

    // The set starts empty: the first report names each installed component.
    QTest::newRow("first report, fixed order, listed backwards")
        << AppList{} << AppList{44, 42, 50, 5, 3, 7, 201, 4, 203, 41}
        << QStringList{"gated(0)", "gated(1)", "update(1)", "corvel(1)", "httpd(1)", "fcheck(1)",
                       "cxagent(1)", "cloud(1)", "maild(1)", "antispam(1)"}
        << allInstalled;
    // gated needs both 41 and 203. A change of either part gives a signal carrying the combined
    // state, so 41 alone announces 0 although the answer was already 0.
    QTest::newRow("gated alone: web monitor still off")
        << AppList{} << AppList{41} << QStringList{"gated(0)"} << QString();
    QTest::newRow("firewall joins gated") << AppList{41} << AppList{41, 203} << QStringList{"gated(1)"}
                                          << QStringLiteral("gated");
    // Each part that goes gives its own signal: the first already makes the combined state 0, and
    // the second repeats it.
    QTest::newRow("both parts go") << AppList{41, 203} << AppList{} << QStringList{"gated(0)", "gated(0)"}
                                   << QString();
    QTest::newRow("one part goes") << AppList{41, 203} << AppList{203} << QStringList{"gated(0)"} << QString();
    // Only a difference from the previous report gives signals, but the queries must still hold.
    QTest::newRow("same report again") << all << all << QStringList{} << allInstalled;
    QTest::newRow("empty report clears everything")
        << all << AppList{}
        << QStringList{"gated(0)", "gated(0)", "update(0)", "corvel(0)", "httpd(0)", "fcheck(0)",
                       "cxagent(0)", "cloud(0)", "maild(0)", "antispam(0)"}
        << QString();
    // 3 is in both reports and so stays silent; the other four numbers give neither a signal nor
    // an answer.
    QTest::newRow("untracked components change nothing")
        << AppList{3} << AppList{3, 1, 52, 200, 2} << QStringList{} << QStringLiteral("fcheck");
    QTest::newRow("duplicates count once") << AppList{} << AppList{5, 5, 5} << QStringList{"cxagent(1)"}
                                           << QStringLiteral("cxagent");
    // A report replaces the previous set instead of adding to it: 4 is missing from the second, so
    // update falls as corvel rises.
    QTest::newRow("swap of two components") << AppList{4} << AppList{201} << QStringList{"update(0)", "corvel(1)"}
                                            << QStringLiteral("corvel");
}

void tst_InstalledAppsModel::signalSequences()
{
    QFETCH(AppList, before);
    QFETCH(AppList, after);
    QFETCH(QStringList, expected);
    QFETCH(QString, installed);

    InstalledAppsModel model;
    // Sent before any signal is connected, so that what this report sets off stays out of the
    // recorded events.
    model.setInstalledApps(orvtest::installedApps(before));

    QStringList events;
    const auto add = [&events](const char* name) {
        // The flag is written as a number, so gated turning true is recorded as "gated(1)". The
        // list is shared by reference, which keeps the order across different signals.
        return [&events, name](bool on) { events << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(int(on)); };
    };
    connect(&model, &InstalledAppsModel::corvelInstalledChanged, this, add("corvel"));
    connect(&model, &InstalledAppsModel::gatedInstalledChanged, this, add("gated"));
    connect(&model, &InstalledAppsModel::updateInstalledChanged, this, add("update"));
    connect(&model, &InstalledAppsModel::fcheckInstalledChanged, this, add("fcheck"));
    connect(&model, &InstalledAppsModel::cxagentInstalledChanged, this, add("cxagent"));
    connect(&model, &InstalledAppsModel::httpdInstalledChanged, this, add("httpd"));
    connect(&model, &InstalledAppsModel::cloudInstalledChanged, this, add("cloud"));
    connect(&model, &InstalledAppsModel::maildInstalledChanged, this, add("maild"));
    connect(&model, &InstalledAppsModel::antispamInstalledChanged, this, add("antispam"));

    model.setInstalledApps(orvtest::installedApps(after));
    // Compared without running an event loop: the signals have to arrive before setInstalledApps()
    // returns.
    QCOMPARE(events, expected);

    QStringList answers;
    if (model.isCorvelInstalled()) answers << "corvel";
    if (model.isGatedInstalled()) answers << "gated";
    if (model.isUpdateInstalled()) answers << "update";
    if (model.isFcheckInstalled()) answers << "fcheck";
    if (model.isCxagentInstalled()) answers << "cxagent";
    if (model.isHttpdInstalled()) answers << "httpd";
    if (model.isCloudInstalled()) answers << "cloud";
    if (model.isMaildInstalled()) answers << "maild";
    if (model.isAntispamInstalled()) answers << "antispam";
    // Comparing the whole string also catches a component wrongly reported as installed. With none
    // installed the join is empty, which equals the QString() of the rows.
    QCOMPARE(answers.join(' '), installed);
}

QTEST_GUILESS_MAIN(tst_InstalledAppsModel)
#include "tst_installedappsmodel.moc"
