#pragma once

#include <QObject>

#include <chrono>

// Tells the tray agent to re-read the settings store that both programs
// share, after the program has stored a setting the agent uses. The call
// goes out on the session bus and the program does not wait for it: a
// missing agent answers at once with an error, a hung one is given up after
// a short time; neither is shown to the user.
class AgentNotifier : public QObject
{
    Q_OBJECT
public:
    static const QString kService;
    static const QString kPath;
    static const QString kInterface;
    static constexpr std::chrono::milliseconds kReplyTimeout{2000};

    explicit AgentNotifier(QObject* parent = nullptr);

public slots:
    void onSettingsChanged();
};
