/*
 * Sends the threat count and the scan progress to the launcher as property maps broadcast on the
 * session bus. A count goes out at once. Progress goes out when a scan is added and again at every
 * timeout of a single-shot timer, which is armed again only while an unfinished scan is shown, so
 * the repeats stop by themselves after a last update hides the bar.
 */
#include "desktop/unitydockmanager.h"

#include "core/sessionbus/sessionbus.h"

#include <QDBusMessage>
#include <QTimer>

const QString UnityDockManager::kInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");
const QString UnityDockManager::kApplicationUri = QStringLiteral("application://orvane-gui.desktop");

UnityDockManager::UnityDockManager(QObject* parent)
    : QObject(parent)
    , m_active(QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).toUpper() == QLatin1String("UNITY"))
{
    m_progressTimer = new QTimer(this);
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(kProgressInterval);
    connect(m_progressTimer, &QTimer::timeout, this, &UnityDockManager::showCurrentScanProgress);
}

void UnityDockManager::showThreatsNumber(int count)
{
    if (!m_active)
        return;
    QVariantMap properties;
    // For 3 the map holds count 3 and count-visible true; for 0 it holds only count-visible false.
    if (count != 0)
        properties.insert(QStringLiteral("count"), qint64(count));
    properties.insert(QStringLiteral("count-visible"), count != 0);
    sendUpdate(properties);
}

void UnityDockManager::addScanningModel(QSharedPointer<ScanProgress> model)
{
    if (!m_active || !model)
        return;
    if (m_currentScan)
        m_waitingScans.append(m_currentScan);
    m_currentScan = model;
    showCurrentScanProgress();
}

void UnityDockManager::showCurrentScanProgress()
{
    if (!m_active)
        return;
    // Has to come before the test below, since it may swap or clear m_currentScan.
    checkCurrentScan();
    QVariantMap properties;
    if (m_currentScan) {
        // A percentage becomes a fraction: 45 is sent as 0.45.
        properties.insert(QStringLiteral("progress"), m_currentScan->progress() / 100.0);
        properties.insert(QStringLiteral("progress-visible"), true);
        sendUpdate(properties);
        m_progressTimer->start();
    } else {
        properties.insert(QStringLiteral("progress-visible"), false);
        sendUpdate(properties);
        m_progressTimer->stop();
    }
}

void UnityDockManager::checkCurrentScan()
{
    if (!m_currentScan || !m_currentScan->isFinished())
        return;
    // Newest first: the scan that was shown before the finished one.
    while (m_currentScan->isFinished() && !m_waitingScans.isEmpty())
        m_currentScan = m_waitingScans.takeLast();
    // The loop also ends on an empty stack with a finished scan still in hand; dropping it makes
    // the caller hide the bar.
    if (m_currentScan->isFinished())
        m_currentScan.reset();
}

void UnityDockManager::sendUpdate(const QVariantMap& properties)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/"), kInterface, QStringLiteral("Update"));
    signal << kApplicationUri << properties;
    // A broadcast: on a desktop without a launcher (or a bus) nobody listens.
    orv::sessionBus().send(signal);
}
