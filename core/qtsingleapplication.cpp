#include "core/qtsingleapplication.h"

#include "core/boundedwait.h"
#include "core/displaypeer.h"
#include "core/palettecontroller.h"

#include <QWidget>

QtSingleApplication::QtSingleApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    init(QString());
}

QtSingleApplication::QtSingleApplication(const QString& appId, int& argc, char** argv)
    : QApplication(argc, argv)
{
    init(appId);
}

QtSingleApplication::~QtSingleApplication() = default;

void QtSingleApplication::init(const QString& appId)
{
    // Qt has connected; nothing is drawn or made accessible yet.
    orv::endUnlessQtReachesJudgedServer();
    // Every end leaves the event loop: a signal's, a logout's, a quit's, a
    // restart's. The first connection of all, made before anyone can make
    // another: whatever else aboutToQuit runs (a wait for threads, a last
    // write) runs after the end's budget has begun, in whatever order it
    // was connected.
    connect(this, &QCoreApplication::aboutToQuit, this, &QtSingleApplication::endBegins);
    m_paletteController = new PaletteController(palette(), this);
    m_peer = new QtLocalPeer(this, appId);
    connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

QtLocalPeer::Start QtSingleApplication::startOrHandOff(const QString& message, int timeout)
{
    return m_peer->startOrHandOff(message, timeout);
}

void QtSingleApplication::endBegins()
{
    orv::EndBudget::begin();
    m_peer->endBegins();
}

QString QtSingleApplication::applicationId() const
{
    return m_peer->applicationId();
}

void QtSingleApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    m_activationWindow = window;
    if (activateOnMessage)
        connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow,
                Qt::UniqueConnection);
    else
        disconnect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow);
}

void QtSingleApplication::activateWindow()
{
    if (!m_activationWindow)
        return;
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->raise();
    m_activationWindow->activateWindow();
}

bool QtSingleApplication::isDarkTheme() const
{
    return m_paletteController->isDarkTheme();
}

bool QtSingleApplication::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
        emit fontChanged(font());
        break;
    case QEvent::ApplicationPaletteChange:
        m_paletteController->setPalette(palette());
        emit themeChanged(m_paletteController->palette(), m_paletteController->isDarkTheme());
        break;
    default:
        break;
    }
    return QApplication::event(event);
}
