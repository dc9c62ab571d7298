/*
 * Runs one subscription as a state machine: link-up and alarm retries go through trySubscribe,
 * which emits the request, and onSubscribed settles it.
 */
#include "core/subscribemanager.h"

#include <QTimer>

SubscribeManager::SubscribeManager(QObject* parent, std::chrono::milliseconds retryInterval)
    : QObject(parent)
    , m_retryInterval(retryInterval)
{
}

void SubscribeManager::onSubscribed()
{
    setState(Subscribed);
}

void SubscribeManager::onAlarm()
{
    setState(NotSubscribed);
    // Each alarm has its own timer; none fires once the manager is gone.
    QTimer::singleShot(m_retryInterval, Qt::CoarseTimer, this, &SubscribeManager::trySubscribe);
}

void SubscribeManager::onLinkConnected()
{
    m_linkConnected = true;
    trySubscribe();
}

void SubscribeManager::onLinkDisconnected()
{
    m_linkConnected = false;
    setState(NotSubscribed);
}

void SubscribeManager::onModelError()
{
    setState(NotSubscribed);
    emit unsubscribeRequest();
}

void SubscribeManager::setState(State state)
{
    m_state = state;
}

void SubscribeManager::trySubscribe()
{
    // A retry timer can fire after the link dropped or a reconnect already asked; nothing is sent
    // then.
    if (!m_linkConnected || m_state != NotSubscribed)
        return;
    // Set before the emit, so that a directly connected slot calling onSubscribed is not
    // overwritten.
    setState(Requested);
    emit subscribeRequest();
}
