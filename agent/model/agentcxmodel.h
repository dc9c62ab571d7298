#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CXModel;
class Settings;

// Turns the central-protection model's state into three one-off events: the
// computer was accepted by a server not on record, the connection to the
// server on record failed, the computer left central protection. The server
// on record is Agent/LastAcceptedCxServer, so an acceptance is announced
// once across restarts and a departure while the agent was not running is
// still announced. A state is judged only while the configuration daemon is
// connected: the empty state of a lost or not yet answering daemon is no
// departure. Lives on the GUI thread.
class AgentCxModel : public QObject
{
    Q_OBJECT

public:
    // `isConfigdConnected` is asked at each state change.
    AgentCxModel(CXModel* cxModel, Settings* settings, std::function<bool()> isConfigdConnected,
                 QObject* parent = nullptr);

    // A server text as recorded: everything after the first "://", or the
    // whole text without one.
    static QString serverAddress(const QString& server);

signals:
    void cxConnected(const QString& server);
    void cxDisconnected(const QString& server);
    void cxConnectionError(const QString& server);

private:
    void onCxStateChanged();

    CXModel* const m_cxModel;
    Settings* const m_settings;
    const std::function<bool()> m_isConfigdConnected;
};
