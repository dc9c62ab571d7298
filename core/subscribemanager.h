#pragma once

#include <QObject>

#include <chrono>

// The state of one subscription that a model holds at a daemon. It asks for
// the subscription when the link comes up and again a while after the daemon
// drops it (an alarm); the inventory wires its requests to the link.
class SubscribeManager : public QObject
{
    Q_OBJECT

public:
    enum State {
        Subscribed = 0,
        Requested = 1,
        NotSubscribed = 2,
    };

    static constexpr std::chrono::milliseconds kRetryInterval{2000};

    explicit SubscribeManager(QObject* parent = nullptr,
                              std::chrono::milliseconds retryInterval = kRetryInterval);

    State state() const { return m_state; }
    // How long after an alarm the subscription is asked for again.
    void setRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }

signals:
    void unsubscribeRequest();
    void subscribeRequest();

public slots:
    void onSubscribed();
    void onAlarm();
    void onLinkConnected();
    void onLinkDisconnected();
    void onModelError();

private:
    void setState(State state);
    void trySubscribe();

    State m_state = NotSubscribed;
    bool m_linkConnected = false;
    std::chrono::milliseconds m_retryInterval;
};
