// The socket handler's connect and disconnect behaviour by socket state, and a
// link that outlives several connections of its handler.
#include "ipc/ipclink.h"
#include "ipc/sockethandler.h"
#include "tests/support/expectnothing.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/logcapture.h"

#include <QDir>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>

// Drives a SocketHandler against a local server in the same process, either the framed test peer
// or a bare QLocalServer, and checks its signals and socket state. Each test builds its own
// handler, so no connection carries over. Spies are attached before the call under test, since
// some signals are expected before that call returns. QTRY macros wait for what should happen;
// expectNothingFor watches a short span for what should not, with a predicate that is true on the
// unwanted event.
class tst_SocketHandler : public QObject
{
    Q_OBJECT
private slots:
    void connectsAndIgnoresRepeatedConnect();
    void failedAttemptReportsDisconnection();
    void disconnectWhileUnconnectedEmits();
    void disconnectWhileConnectedEmitsOnce();
    void closingSocketIsRetried();
    void cutFrameDoesNotLeakIntoNextConnection();
};

void tst_SocketHandler::connectsAndIgnoresRepeatedConnect()
{
    orvtest::FramedTestPeer peer;
    QVERIFY(peer.listen());
    SocketHandler handler;
    QSignalSpy connected(&handler, &SocketHandler::connectedToServer);
    handler.connectToServer(peer.path());
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(handler.serverName(), peer.path());
    QTRY_COMPARE(peer.connectionCount(), 1);
    handler.connectToServer(peer.path());
    // Both ends are counted: a second signal without a new connection, or a new connection without
    // a signal, would each fail.
    QVERIFY(orvtest::expectNothingFor(50, [&] { return connected.count() != 1 || peer.connectionCount() != 1; }));
}

void tst_SocketHandler::failedAttemptReportsDisconnection()
{
    SocketHandler handler;
    QSignalSpy disconnected(&handler, &SocketHandler::disconnectedFromServer);
    orvtest::LogCapture log;
    // Nothing may listen at this path, since the test needs the attempt to fail with
    // ServerNotFoundError.
    handler.connectToServer(QDir::temp().filePath(QStringLiteral("nobody-listens.sock")));
    QTRY_COMPARE(disconnected.count(), 1);
    QVERIFY(log.contains(QStringLiteral("CONNECTION: Local socket error: QLocalSocket::ServerNotFoundError")));
}

void tst_SocketHandler::disconnectWhileUnconnectedEmits()
{
    SocketHandler handler;
    QSignalSpy disconnected(&handler, &SocketHandler::disconnectedFromServer);
    handler.disconnectFromServer();
    // A plain compare without an event loop: the signal has to come before disconnectFromServer
    // returns.
    QCOMPARE(disconnected.count(), 1);
}

void tst_SocketHandler::disconnectWhileConnectedEmitsOnce()
{
    orvtest::FramedTestPeer peer;
    QVERIFY(peer.listen());
    SocketHandler handler;
    QSignalSpy disconnected(&handler, &SocketHandler::disconnectedFromServer);
    handler.connectToServer(peer.path());
    // Waiting for the connected state matters; an earlier disconnect would not test the connected
    // case.
    QTRY_COMPARE(handler.socket()->state(), QLocalSocket::ConnectedState);
    handler.disconnectFromServer();
    QTRY_COMPARE(disconnected.count(), 1);
    QVERIFY(peer.waitForDisconnect());
    QVERIFY(orvtest::expectNothingFor(50, [&] { return disconnected.count() != 1; }));
}

void tst_SocketHandler::closingSocketIsRetried()
{
    // A peer that accepts and reads nothing keeps our unsent bytes queued, so
    // a disconnection leaves the socket closing until the peer goes away.
    QLocalServer server;
    QVERIFY(server.listen(QDir::temp().filePath(QStringLiteral("silent.sock"))));
    SocketHandler handler;
    QSignalSpy connected(&handler, &SocketHandler::connectedToServer);
    handler.connectToServer(server.fullServerName());
    QTRY_COMPARE(connected.count(), 1);
    // The client can count as connected before the server's event loop has taken the connection
    // in.
    QTRY_VERIFY(server.hasPendingConnections());
    QLocalSocket* accepted = server.nextPendingConnection();
    // With a one-byte limit Qt stops draining the accepted socket, so the sender's data backs up.
    accepted->setReadBufferSize(1);
    // 8 << 20 is 8388608 bytes, meant to exceed what the system's socket buffers take, so that
    // part stays queued in the client.
    handler.socket()->write(QByteArray(8 << 20, 'x'));
    handler.disconnectFromServer();
    QCOMPARE(handler.socket()->state(), QLocalSocket::ClosingState);

    handler.connectToServer(server.fullServerName());
    QVERIFY(orvtest::expectNothingFor(1100, [&] {
        return handler.socket()->state() != QLocalSocket::ClosingState || connected.count() != 1;
    }));

    delete accepted; // the queued bytes fail, the socket becomes unconnected
    // No third connectToServer is made: the second connection must come from the request given
    // while the socket was closing.
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 5000);
    QTRY_VERIFY(server.hasPendingConnections());
}

void tst_SocketHandler::cutFrameDoesNotLeakIntoNextConnection()
{
    orvtest::FramedTestPeer peer;
    QVERIFY(peer.listen());
    SocketHandler handler;
    // The link is built once on the handler's socket and serves both connections, so the handler
    // has to keep the same socket object.
    orv::FramedSocket link(handler.socket(), nullptr);
    QList<QByteArray> bodies;
    connect(&link, &orv::FramedSocket::frameReceived, this, [&](const QByteArray& b) { bodies << b; });

    handler.connectToServer(peer.path());
    QVERIFY(peer.waitForClient());
    const QByteArray cut = orvtest::FramedTestPeer::frameBody(QByteArray(100, 'a')).left(30);
    QVERIFY(peer.sendRaw(cut));
    // A pending length of 100 proves that the link has read the length and waits for the rest of
    // the frame when the peer closes.
    QTRY_COMPARE(link.pendingLength(), 100u);
    peer.closeClient();
    QTRY_COMPARE(handler.socket()->state(), QLocalSocket::UnconnectedState);

    handler.connectToServer(peer.path());
    QTRY_COMPARE(peer.connectionCount(), 2);
    QVERIFY(peer.waitForClient());
    QVERIFY(peer.sendRaw(orvtest::FramedTestPeer::frameBody("fresh")));
    // Had the old length survived, the new bytes would count towards the missing part of the 100
    // and "fresh" would not arrive alone.
    QTRY_COMPARE(bodies, QList<QByteArray>{"fresh"});
}

QTEST_GUILESS_MAIN(tst_SocketHandler)
#include "tst_sockethandler.moc"
