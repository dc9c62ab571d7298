// The system lookups of core: the account database and the credentials of a
// socket's peer, checked against what the system's own tools say.
#include "core/peercredentials.h"
#include "core/useraccount.h"

#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QTest>

#include <unistd.h>

namespace {

// One line of a system tool's output, or an empty string when it fails.
QByteArray toolOutput(const QString& program, const QStringList& args)
{
    const orvtest::ProcessResult result = orvtest::runProgram(program, args);
    if (!result.finished || result.exitCode != 0)
        return {};
    return result.out.trimmed();
}

} // namespace

class tst_UserAccount : public QObject
{
    Q_OBJECT

private slots:
    void accountOfThisUser();
    void noSuchAccount();
    void groupMembers();
    void peerOfAConnectedSocket();
};

void tst_UserAccount::accountOfThisUser()
{
    const uid_t uid = ::getuid();
    const QList<QByteArray> entry =
        toolOutput(QStringLiteral("getent"), {QStringLiteral("passwd"), QString::number(uid)}).split(':');
    if (entry.size() < 7)
        QSKIP("this user has no entry in the account database");

    const std::optional<orv::UserAccount> account = orv::lookupUserAccount(uid);
    QVERIFY(account);
    QCOMPARE(account->uid, uid);
    QCOMPARE(account->name, entry.at(0));
    QCOMPARE(QByteArray::number(account->gid), entry.at(3));
    QCOMPARE(account->home, entry.at(5));

    // The same groups as id(1) lists for the account, the primary one included.
    const QByteArray listed =
        toolOutput(QStringLiteral("id"), {QStringLiteral("-G"), QString::fromLocal8Bit(account->name)});
    QSet<QByteArray> expected;
    for (const QByteArray& group : listed.split(' '))
        expected.insert(group);
    QSet<QByteArray> groups;
    for (gid_t group : account->groups())
        groups.insert(QByteArray::number(group));
    QVERIFY(groups.contains(QByteArray::number(account->gid)));
    QCOMPARE(groups, expected);
}

void tst_UserAccount::noSuchAccount()
{
    // Far above what account databases hand out.
    const uid_t unused = 3999999999u;
    if (!toolOutput(QStringLiteral("getent"), {QStringLiteral("passwd"), QString::number(unused)}).isEmpty())
        QSKIP("the test's unused user id is in use");
    QVERIFY(!orv::lookupUserAccount(unused));
}

void tst_UserAccount::groupMembers()
{
    // Every group of the database, against its getent(1) entry: the
    // explicit member list, in order.
    const QList<QByteArray> lines = toolOutput(QStringLiteral("getent"), {QStringLiteral("group")}).split('\n');
    if (lines.size() < 2)
        QSKIP("no group database to compare with");
    for (const QByteArray& line : lines) {
        const QList<QByteArray> entry = line.split(':');
        if (entry.size() < 4)
            continue;
        const auto members = orv::lookupGroupMembers(entry.at(0));
        QVERIFY2(members, entry.at(0).constData());
        const QList<QByteArray> expected = entry.at(3).isEmpty() ? QList<QByteArray>() : entry.at(3).split(',');
        QCOMPARE(*members, expected);
    }
    QVERIFY(!orv::lookupGroupMembers("no-such-group-of-orvane-tests"));
    QVERIFY(!orv::lookupGroupMembers(QByteArray()));
}

void tst_UserAccount::peerOfAConnectedSocket()
{
    QLocalSocket socket;
    QVERIFY(!orv::peerCredentials(socket)); // not connected

    orvtest::TempDir dir;
    QLocalServer server;
    QVERIFY(server.listen(dir.filePath(QStringLiteral("socket"))));
    socket.connectToServer(server.fullServerName());
    QVERIFY(socket.waitForConnected(5000));
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket* accepted = server.nextPendingConnection();
    QVERIFY(accepted);

    // Both ends are this process.
    for (QLocalSocket* end : {&socket, accepted}) {
        const std::optional<orv::PeerCredentials> peer = orv::peerCredentials(*end);
        QVERIFY(peer);
        QCOMPARE(peer->pid, ::getpid());
        QCOMPARE(peer->uid, ::getuid());
        QCOMPARE(peer->gid, ::getgid());
        uid_t uid = 12345;
        QVERIFY(orv::peerUid(*end, &uid));
        QCOMPARE(uid, ::getuid());
    }

    accepted->abort();
    socket.abort();
    QVERIFY(!orv::peerCredentials(socket)); // no peer any more
}

QTEST_GUILESS_MAIN(tst_UserAccount)
#include "tst_useraccount.moc"
