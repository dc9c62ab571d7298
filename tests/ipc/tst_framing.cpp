// The framed connection: reassembly of frames from arbitrary pieces, the frame
// size limit, the reset on disconnection and the refusals of the send path.
#include "ipc/frame.h"
#include "ipc/ipclink.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/logcapture.h"
#include "tests/support/socketpair.h"

#include "error.pb.h"

#include <QBuffer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

using Chunks = QList<QByteArray>;

namespace {

// The length is copied as it lies in memory, so the prefix has the machine's own byte order.
// memcpy reads kFrameHeaderSize bytes out of a 4-byte quint32, so that constant must not grow past
// 4.
QByteArray header(quint32 length)
{
    QByteArray bytes(orv::kFrameHeaderSize, Qt::Uninitialized);
    std::memcpy(bytes.data(), &length, orv::kFrameHeaderSize);
    return bytes;
}

QByteArray frameOf(const QByteArray& body)
{
    return header(quint32(body.size())) + body;
}

// A link on one end of a socket pair, recording what it delivers.
class SocketPairFixture
{
public:
    // Both recorders are connected before the pair is attached, so a signal raised from the
    // attachment onwards is not missed.
    SocketPairFixture()
    {
        QObject::connect(&link, &orv::FramedSocket::frameReceived,
                         [this](const QByteArray& body) { bodies.append(body); });
        QObject::connect(&link, &IPCLink::ipcError, [this] { ++errors; });
        pair.attach(socket);
    }

    bool feed(const QByteArray& bytes) { return pair.feed(socket, bytes); }

    // Must stay above link, which is constructed with its address; members are destroyed in
    // reverse order, so the socket also outlives the link.
    QLocalSocket socket;
    orv::FramedSocket link{&socket, nullptr};
    orvtest::SocketPair pair;
    QList<QByteArray> bodies;
    int errors = 0;
};

} // namespace

class tst_Framing : public QObject
{
    Q_OBJECT
private slots:
    void reassembly_data();
    void reassembly();
    void bodyStaysInSocketUntilComplete();
    void pendingLengthDiscardedOnReconnection();
    void receiverDisconnectingStopsDelivery();
    void sendWritesOneNativeOrderFrame();
    void sendRefusesWhenNotConnected();
    void sendRefusesMessageMissingRequiredField();
    void sendRefusesBodyAboveLimit();
    void readerOnPlainDevice();
};

// Each row gives the pieces to feed in order, the bodies that must come out, the length still
// awaited at the end and the number of ipcError signals. The pending column is compared only in
// rows that expect no error.
void tst_Framing::reassembly_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<Chunks>("expected");
    QTest::addColumn<quint32>("pending");
    QTest::addColumn<int>("errors");

    const QByteArray a("first body"), b("second"), c(QByteArray(300, 'c'));
    const QByteArray fc = frameOf(c);
    QTest::newRow("header byte by byte")
        << Chunks{header(6).left(1), header(6).mid(1, 1), header(6).mid(2, 1), header(6).mid(3, 1), b}
        << Chunks{b} << 0u << 0;
    // The third frame is 4 + 300 = 304 bytes. The first chunk carries its header and 146 body
    // bytes, the second the remaining 154.
    QTest::newRow("two and a half frames in one read")
        << Chunks{frameOf(a) + frameOf(b) + fc.left(150), fc.mid(150)} << Chunks{a, b, c} << 0u << 0;
    // An empty frame is consumed without a delivery, so no empty body is expected ahead of the
    // first one.
    QTest::newRow("zero-length frame then a frame")
        << Chunks{header(0) + frameOf(a)} << Chunks{a} << 0u << 0;
    // The cuts at 2, 7 and 107 split the header in half, then join its second half to 3 body
    // bytes, followed by pieces of 100 and 197.
    QTest::newRow("body in many pieces")
        << Chunks{fc.left(2), fc.mid(2, 5), fc.mid(7, 100), fc.mid(107)} << Chunks{c} << 0u << 0;
    // Pending is the whole announced length, 40, not the 33 bytes still to come after "partial".
    QTest::newRow("incomplete body keeps its length")
        << Chunks{frameOf(a) + header(40) + "partial"} << Chunks{a} << 40u << 0;
    // The limit is inclusive: a header naming exactly that size is accepted and waits for its
    // body.
    QTest::newRow("length at the limit is awaited")
        << Chunks{header(orv::kMaxFrameBodySize) + "x"} << Chunks{} << orv::kMaxFrameBodySize << 0;
    // The frame ahead of the bad header is still delivered, while the valid one behind it is lost
    // with the stream.
    QTest::newRow("length above the limit")
        << Chunks{frameOf(a) + header(orv::kMaxFrameBodySize + 1) + frameOf(b)} << Chunks{a} << 0u << 1;
    // Read as a signed 32-bit value this length would be negative and pass a plain upper-limit
    // check, so it has to be compared unsigned.
    QTest::newRow("length with the top bit set")
        << Chunks{header(0x80000000u) + "abc"} << Chunks{} << 0u << 1;
}

void tst_Framing::reassembly()
{
    QFETCH(Chunks, chunks);
    QFETCH(Chunks, expected);
    QFETCH(quint32, pending);
    QFETCH(int, errors);

    SocketPairFixture f;
    for (const QByteArray& chunk : chunks)
        QVERIFY(f.feed(chunk));
    QCOMPARE(f.bodies, expected);
    QCOMPARE(f.errors, errors);
    if (errors) {
        // A stream with a bad header is dropped, not resynchronised.
        QTRY_VERIFY(f.socket.state() != QLocalSocket::ConnectedState);
    } else {
        QCOMPARE(f.link.pendingLength(), pending);
        QCOMPARE(f.socket.state(), QLocalSocket::ConnectedState);
    }
}

void tst_Framing::bodyStaysInSocketUntilComplete()
{
    SocketPairFixture f;
    // Three of the four header bytes are left unread in the socket, and no length is known yet.
    QVERIFY(f.feed(header(3).left(3)));
    QCOMPARE(f.link.pendingLength(), 0u);
    QCOMPARE(f.socket.bytesAvailable(), 3);
    // The fourth byte completes the header, which is then consumed: 3 + 1 + 2 bytes arrived, 4
    // were taken, and the 2 body bytes stay in the socket.
    QVERIFY(f.feed(header(3).right(1) + "ab"));
    QCOMPARE(f.link.pendingLength(), 3u);
    QCOMPARE(f.socket.bytesAvailable(), 2);
    QVERIFY(f.bodies.isEmpty());
    QVERIFY(f.feed("c"));
    QCOMPARE(f.bodies, Chunks{"abc"});
}

void tst_Framing::pendingLengthDiscardedOnReconnection()
{
    SocketPairFixture f;
    QVERIFY(f.feed(header(10) + "abc"));
    QCOMPARE(f.link.pendingLength(), 10u);
    f.pair.close();
    // The state is awaited first because the length is dropped on disconnection. A stale 10 would
    // swallow the 9 bytes of the "hello" frame and the first byte of the next as one body.
    QTRY_COMPARE(f.socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(f.link.pendingLength(), 0u);

    // The same link on a new connection reads the new stream from its start.
    QVERIFY(f.pair.attach(f.socket));
    QVERIFY(f.feed(frameOf("hello") + frameOf("world")));
    QCOMPARE(f.bodies, (Chunks{"hello", "world"}));
}

void tst_Framing::receiverDisconnectingStopsDelivery()
{
    SocketPairFixture f;
    // Connected after the fixture's recorder, and Qt calls slots in connection order, so "stop" is
    // recorded before the socket is aborted. The third frame was fed in the same piece and must
    // still not be delivered.
    QObject::connect(&f.link, &orv::FramedSocket::frameReceived, &f.link,
                     [&f](const QByteArray& body) {
                         if (body == "stop")
                             f.socket.abort();
                     });
    QVERIFY(f.feed(frameOf("one") + frameOf("stop") + frameOf("never")));
    QCOMPARE(f.bodies, (Chunks{"one", "stop"}));
    QCOMPARE(f.link.pendingLength(), 0u);
}

void tst_Framing::sendWritesOneNativeOrderFrame()
{
    orvtest::FramedTestPeer peer;
    QVERIFY(peer.listen());
    QLocalSocket socket;
    orv::FramedSocket link(&socket, nullptr);
    socket.connectToServer(peer.path());
    QVERIFY(socket.waitForConnected(5000));
    QVERIFY(peer.waitForClient());

    ov::Error message;
    message.set_code(ov::EC_LINK_DISCONNECTED);
    // The explicit length of 14 keeps the text after the NUL; without it the string would end
    // after "bytes".
    message.set_what(std::string("bytes\0with NUL", 14));
    QVERIFY(link.sendMessage(message));
    QVERIFY(peer.waitForReceived(1));
    QCOMPARE(peer.received().first(), QByteArray::fromStdString(message.SerializeAsString()));

    // The peer answers through the same framing; the link reads it back whole.
    QSignalSpy frames(&link, &orv::FramedSocket::frameReceived);
    QVERIFY(peer.send(message));
    QVERIFY(frames.wait(5000));
    QCOMPARE(frames.first().first().toByteArray(), QByteArray::fromStdString(message.SerializeAsString()));
}

void tst_Framing::sendRefusesWhenNotConnected()
{
    QLocalSocket socket;
    orv::FramedSocket link(&socket, nullptr);
    ov::Error message;
    message.set_code(ov::EC_OK);
    orvtest::LogCapture log;
    QVERIFY(!link.sendMessage(message));
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries().first().type, QtWarningMsg);
    QCOMPARE(log.entries().first().category, QStringLiteral("default"));
    // The comparison is exact, including the quotes and the double space.
    QCOMPARE(log.entries().first().text, QStringLiteral("Connection problem: \"ov.Error\"  was not sent"));
}

void tst_Framing::sendRefusesMessageMissingRequiredField()
{
    SocketPairFixture f;
    ov::Error message; // `code` is required
    message.set_what("no code");
    orvtest::LogCapture log;
    // The socket is connected here, so the refusal comes from the message itself and not from the
    // link state.
    QVERIFY(!f.link.sendMessage(message));
    QVERIFY2(log.contains(QStringLiteral("code")), qPrintable(log.joined()));
    QCOMPARE(f.socket.bytesToWrite(), 0);
}

void tst_Framing::sendRefusesBodyAboveLimit()
{
    SocketPairFixture f;
    ov::Error message;
    message.set_code(ov::EC_OK);
    // The text alone fills the limit, so the field's own tag and length, plus the code, push the
    // serialized body just above it.
    message.set_what(std::string(orv::kMaxFrameBodySize, 'x'));
    orvtest::LogCapture log;
    QVERIFY(!f.link.sendMessage(message));
    QVERIFY(log.contains(QStringLiteral("exceeds the limit")));
    QCOMPARE(f.socket.bytesToWrite(), 0);
}

void tst_Framing::readerOnPlainDevice()
{
    // The codec needs no socket: a buffer holding several frames.
    QByteArray data = frameOf("a") + header(0) + frameOf("bc") + header(5) + "de";
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    orv::FrameReader reader;
    QByteArray body;
    QCOMPARE(reader.next(buffer, body), orv::FrameReader::Status::Frame);
    QCOMPARE(body, QByteArray("a"));
    // A single call steps over the empty frame and returns the one behind it.
    QCOMPARE(reader.next(buffer, body), orv::FrameReader::Status::Frame);
    QCOMPARE(body, QByteArray("bc"));
    // The header is consumed but only 2 of its 5 body bytes exist, so the reader remembers the
    // length until reset.
    QCOMPARE(reader.next(buffer, body), orv::FrameReader::Status::NeedMore);
    QCOMPARE(reader.pendingLength(), 5u);
    reader.reset();
    QCOMPARE(reader.pendingLength(), 0u);

    QByteArray encoded;
    ov::Error message;
    QString why;
    QVERIFY(!orv::encodeFrame(message, encoded, &why));
    QVERIFY(why.contains(QLatin1String("code")));
    message.set_code(ov::EC_CANCELED);
    QVERIFY(orv::encodeFrame(message, encoded, &why));
    // Exact equality also shows that the refused attempt above left nothing behind in the output
    // buffer.
    QCOMPARE(encoded, frameOf(QByteArray::fromStdString(message.SerializeAsString())));
}

// Provides a main with a QCoreApplication, which gives the sockets an event loop without needing a
// display.
QTEST_GUILESS_MAIN(tst_Framing)
#include "tst_framing.moc"
