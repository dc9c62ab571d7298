// The administrator lock against a scripted configuration daemon and the
// stand-in authentication tool: unlocking through the tool, every lock
// following the one token, giving the token back, the warning while scans
// hold the token, and the lock's row in autonomous mode.
#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "pagekit/privilegeswidget.h"
#include "resources/resources.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/logcapture.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "ui/customhoverbutton.h"

#include "configd_public_ipc.pb.h"
#include "linux_gui_config.pb.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using orvtest::FramedTestPeer;
using Request = ov::Public2ConfigdMessage;
using Answer = ov::Configd2PublicMessage;

namespace {

// Both texts serve as the label's text and as the button's accessible name. isUnlocked() compares
// against the second one, so a changed caption has to be changed here too.
const QString kLocked = QStringLiteral("Click the lock to get administrative privileges");
const QString kUnlocked = QStringLiteral("Click the lock to cancel administrative privileges");

// The configuration daemon: the handshake, and the revocation answered
// with or without an error.
struct Configd
{
    FramedTestPeer peer;
    // The script reads this flag when it answers, so a test may still set it after the connection
    // is up.
    bool refuseRevoke = false;

    Configd()
    {
        peer.listen();
        // The variable has to name the peer's socket before connectDaemon() connects, which is why
        // init() creates this object first.
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(peer.path()));
        peer.setScript([this](const QByteArray& body) -> QList<FramedTestPeer::Answer> {
            Request request;
            // Partial parsing does not insist on required fields; the script needs only the tag
            // and the app.
            request.ParsePartialFromArray(body.constData(), body.size());
            Answer reply;
            if (request.tag() == Request::SUBSCRIBE_TO_CONFIG && request.app() == ov::APP_LINUX_GUI) {
                reply.set_tag(Answer::CONFIG_NOTIFICATION);
                reply.mutable_config()->set_app(ov::APP_LINUX_GUI);
                reply.mutable_config()->MutableExtension(ov::linux_gui_config)->set_check_archives(true);
                reply.set_config_revision(1);
            } else if (request.tag() == Request::REVOKE_TOKEN_REQUEST) {
                reply.set_tag(Answer::REVOKE_TOKEN_RESPONSE);
                if (refuseRevoke)
                    reply.mutable_error()->set_code(ov::EC_CANCELED);
            } else {
                // Any other request is left without an answer.
                return {};
            }
            return {{FramedTestPeer::frame(reply)}};
        });
    }

    // Filters the peer's recorded messages anew on each call, so a test can poll its size until a
    // request has arrived.
    QList<Request> revocations() const
    {
        QList<Request> out;
        for (const Request& r : peer.envelopes<Request>()) {
            if (r.tag() == Request::REVOKE_TOKEN_REQUEST)
                out << r;
        }
        return out;
    }
};

bool isUnlocked(const PrivilegesWidget& lock)
{
    // The state is read from the text the user sees, not from the privileges model, so these
    // checks also cover the path from the token to the label.
    return lock.label()->text() == kUnlocked;
}

// What a screen reader says of the lock button: its caption, in each state.
QString spokenName(const PrivilegesWidget& lock)
{
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(lock.lockButton());
    // Without an accessible interface the name is empty, which matches neither caption and fails
    // the comparison.
    return button ? button->text(QAccessible::Name) : QString();
}

// Closes the next message box and tells what it said.
struct MessageBoxCatcher
{
    QString title;
    QString text;
    // Call this before the action that opens the box. The box blocks its caller in an event loop
    // of its own, and the zero timer fires inside that loop. It catches one box per call, and the
    // catcher must outlive the timer, as the lambda uses its address. If no box is open by then,
    // title and text stay empty.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
    }
};

} // namespace

class tst_PrivilegesWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unlockThroughTheToolAndGiveBack();
    void cancelledToolKeepsTheLockClosed();
    void refusedRevocationKeepsTheToken();
    void lostDaemonClosesTheLock();
    void warningWhileTokenScansRun();
    void inactiveLockStillFollowsTheToken();

private:
    void connectDaemon();

    std::unique_ptr<orvtest::TempDir> m_dir;
    std::unique_ptr<Configd> m_configd;
    std::unique_ptr<ModelInventory> m_inventory;
    std::unique_ptr<QWidget> m_window;
};

void tst_PrivilegesWidget::initTestCase()
{
    orv::initResources();
}

void tst_PrivilegesWidget::init()
{
    m_dir = std::make_unique<orvtest::TempDir>();
    orvtest::setEnv("FAKEAUTH_RECORD", QFile::encodeName(m_dir->filePath("record")));
    orvtest::unsetEnv("FAKEAUTH_TOKEN");
    m_configd = std::make_unique<Configd>();
    m_window = std::make_unique<QWidget>();
}

void tst_PrivilegesWidget::cleanup()
{
    // Users go before what they use: first the window, then the inventory with its connection,
    // then the daemon and last the directory holding the tool's record. The locks are locals of
    // the tests and are gone by now, having left their parent window on destruction.
    m_window.reset();
    m_inventory.reset();
    m_configd.reset();
    m_dir.reset();
}

void tst_PrivilegesWidget::connectDaemon()
{
    m_inventory = std::make_unique<ModelInventory>();
    // False selects the connector that depends on the daemon; warningWhileTokenScansRun() passes
    // true for the autonomous one.
    m_inventory->init(false);
    ConnectionManager* cm = m_inventory->connectionManager();
    cm->setElevationPeerCheck([](const QLocalSocket&) { return true; });
    cm->authProcessKeeper()->setProgram(orvtest::programPath("fakeauth"));
    // The spy exists before the connection is started, so the signal can't be missed.
    QSignalSpy connected(cm, &ConnectionManager::configDConnected);
    cm->connectToConfigd();
    QVERIFY(connected.wait(orvtest::scaledMs(5000)));
}

void tst_PrivilegesWidget::unlockThroughTheToolAndGiveBack()
{
    connectDaemon();
    ConnectionManager* cm = m_inventory->connectionManager();
    PrivilegesWidget lock(m_inventory.get(), m_window.get());
    // The window is never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the lock itself was hidden.
    QVERIFY(!lock.isHidden());
    QVERIFY(!isUnlocked(lock));
    QCOMPARE(spokenName(lock), kLocked);
    QCOMPARE(lock.label()->property("FontScale").toInt(), -1);

    // A click runs the tool with the prompt; its token opens the lock.
    const QByteArray token("\0adm\nin", 7);
    orvtest::setEnv("FAKEAUTH_TOKEN", token.toHex());
    QSignalSpy finished(cm->authProcessKeeper(), &AuthProcessKeeper::finished);
    lock.lockButton()->click();
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    // The exact comparison also shows that the tool ran just once.
    QCOMPARE(orvtest::readAll(m_dir->filePath("record")),
             QByteArray("run\nRootAthentification\n--text=Enter administrator login and password\n"));
    QVERIFY(cm->hasPrivileges());
    QVERIFY(isUnlocked(lock));
    QCOMPARE(spokenName(lock), kUnlocked);

    // A lock made while the token is held starts open.
    PrivilegesWidget second(m_inventory.get(), m_window.get());
    QVERIFY(isUnlocked(second));

    // A click on the open lock gives the token back; every lock closes once
    // the daemon has answered, not before.
    QSignalSpy status(cm, &ConnectionManager::rootConnectionChanged);
    lock.lockButton()->click();
    // No event loop has run since the click, so the daemon's answer can't have been handled yet
    // and the lock must still be open.
    QVERIFY(isUnlocked(lock));
    QVERIFY(status.wait(orvtest::scaledMs(5000)));
    QCOMPARE(m_configd->revocations().size(), 1);
    QCOMPARE(QByteArray::fromStdString(m_configd->revocations().first().token()), token);
    QVERIFY(!isUnlocked(lock));
    QVERIFY(!isUnlocked(second));
    QVERIFY(!cm->hasPrivileges());
}

void tst_PrivilegesWidget::cancelledToolKeepsTheLockClosed()
{
    connectDaemon();
    ConnectionManager* cm = m_inventory->connectionManager();
    PrivilegesWidget lock(m_inventory.get(), m_window.get());
    QSignalSpy finished(cm->authProcessKeeper(), &AuthProcessKeeper::finished);
    QSignalSpy status(cm, &ConnectionManager::rootConnectionChanged);
    lock.onLockClicked();
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    QVERIFY(!isUnlocked(lock));
    // A cancelled run must leave no trace: no status change is signalled, and nothing is sent to
    // the daemon, as there is no token to give back.
    QCOMPARE(status.count(), 0);
    QVERIFY(m_configd->revocations().isEmpty());
}

void tst_PrivilegesWidget::refusedRevocationKeepsTheToken()
{
    connectDaemon();
    m_configd->refuseRevoke = true;
    ConnectionManager* cm = m_inventory->connectionManager();
    // The token is put straight into the model, which opens the lock without running the tool.
    cm->privilegesModel()->setToken("token");
    PrivilegesWidget lock(m_inventory.get(), m_window.get());
    QVERIFY(isUnlocked(lock));
    orvtest::LogCapture log;
    lock.onLockClicked();
    QTRY_COMPARE(m_configd->revocations().size(), 1);
    // The log line shows that the refusal was received and handled. Only after that does it mean
    // something to watch that the lock stays open; earlier it would be open simply because no
    // answer had come.
    QTRY_VERIFY(log.contains("ConfigD: Revoke auth error:"));
    QVERIFY(orvtest::expectNothingFor(100, [&] { return !isUnlocked(lock) || !cm->hasPrivileges(); }));
}

void tst_PrivilegesWidget::lostDaemonClosesTheLock()
{
    connectDaemon();
    ConnectionManager* cm = m_inventory->connectionManager();
    cm->privilegesModel()->setToken("token");
    PrivilegesWidget lock(m_inventory.get(), m_window.get());
    QVERIFY(isUnlocked(lock));
    QSignalSpy lost(cm, &ConnectionManager::configDDisconnected);
    m_configd->peer.abortClient();
    // The token does not outlive the connection: losing the daemon closes the lock without any
    // revocation.
    QVERIFY(lost.wait(orvtest::scaledMs(5000)));
    QVERIFY(!isUnlocked(lock));
}

void tst_PrivilegesWidget::warningWhileTokenScansRun()
{
    // The autonomous connector never lets the token go: the same answer as
    // the dependent one gives while scans started with the token run.
    m_inventory = std::make_unique<ModelInventory>();
    m_inventory->init(true);
    ConnectionManager* cm = m_inventory->connectionManager();
    QVERIFY(!cm->canLowerPrivileges());
    PrivilegesWidget lock(m_inventory.get(), m_window.get());
    // The row is never shown where rights cannot be asked for.
    QVERIFY(lock.isHidden());
    // Asking for the visibility again must not bring the row back.
    lock.updateVisibility();
    QVERIFY(lock.isHidden());

    cm->privilegesModel()->setToken("token");
    QVERIFY(isUnlocked(lock));
    MessageBoxCatcher box;
    box.arm();
    lock.onLockClicked();
    // onLockClicked() returns only after the box was closed, so its texts can be read at once,
    // without waiting.
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("There are active scan tasks that require administrative privileges. "
                                      "Stop the tasks or wait for them to be completed."));
    QVERIFY(cm->hasPrivileges());
    QVERIFY(isUnlocked(lock));
    QCOMPARE(spokenName(lock), kUnlocked);
    // The click on an open lock must end in the warning and not start the tool for a new token.
    QVERIFY(!cm->authProcessKeeper()->isRunning());
}

void tst_PrivilegesWidget::inactiveLockStillFollowsTheToken()
{
    connectDaemon();
    ConnectionManager* cm = m_inventory->connectionManager();
    PrivilegesWidget lock(m_inventory.get(), m_window.get());
    lock.setInactive(true);
    // Only the button is disabled. The label stays enabled and goes on following the token, so the
    // lock shows the right state when it becomes active again.
    QVERIFY(!lock.lockButton()->isEnabled());
    QVERIFY(lock.label()->isEnabled());
    cm->privilegesModel()->setToken("token");
    QVERIFY(isUnlocked(lock));
    lock.setInactive(false);
    QVERIFY(lock.lockButton()->isEnabled());
    QVERIFY(isUnlocked(lock));
}

QTEST_MAIN(tst_PrivilegesWidget)
#include "tst_privilegeswidget.moc"
