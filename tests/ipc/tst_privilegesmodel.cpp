// The administrator-token holder: what it reports and that it keeps any bytes.
#include "ipc/privilegesmodel.h"

#include <QSignalSpy>
#include <QTest>

class tst_PrivilegesModel : public QObject
{
    Q_OBJECT
private slots:
    void reports();
    void keepsOpaqueBytes();
};

void tst_PrivilegesModel::reports()
{
    PrivilegesModel model;
    QSignalSpy status(&model, &PrivilegesModel::statusChanged);
    QVERIFY(model.isEmpty());
    QVERIFY(!model.hasToken());

    model.clear(); // reported even when nothing was held
    model.setToken("abc");
    model.setToken("abc"); // reported every time
    QVERIFY(model.hasToken());
    model.setToken(std::string()); // empties silently
    QVERIFY(model.isEmpty());
    model.setToken("def");
    model.clear();

    QList<bool> seen;
    for (const QList<QVariant>& args : status)
        seen << args.first().toBool();
    QCOMPARE(seen, (QList<bool>{false, true, true, true, false}));
}

void tst_PrivilegesModel::keepsOpaqueBytes()
{
    const std::string token("\0\x01\xff token \0\x80", 12);
    PrivilegesModel model;
    model.setToken(token);
    QCOMPARE(model.token().size(), size_t(12));
    QVERIFY(model.token() == token);
}

QTEST_GUILESS_MAIN(tst_PrivilegesModel)
#include "tst_privilegesmodel.moc"
