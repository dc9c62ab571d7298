#pragma once

#include "error.pb.h"

#include <QLoggingCategory>
#include <QObject>

// What the file monitor's and the web monitor's models share: one state
// number, the error of the last start or stop request, the scan rate, and
// the user's start and stop wishes as request signals that the inventory
// connects to the configuration-daemon link. Each monitor works its state
// out from its own inputs (CorvelModel, GateDModel). Plain QObject on the
// GUI thread.
class MonitorModel : public QObject
{
    Q_OBJECT

public:
    // The state numbers both monitors share; the pages and the home tiles
    // compare state() with them.
    enum State {
        Running = 0,
        Stopped = 1,
        Error = 2,
        Starting = 3,
        Stopping = 4,
    };

    // The current state number (Stopped until the first input).
    int state() const { return m_state; }
    // The code of the last start or stop answer (EC_OK unless in Error).
    ov::ErrorCode lastRequestError() const { return m_requestError; }
    // Files scanned per second over the last minute; negative: no figure.
    double loadAverage() const { return m_loadAverage; }

    // Emits onRequest() (on) or offRequest() (off); the state is not touched.
    void requestSwitch(bool on);

signals:
    // The state number changed.
    void stateChanged();
    // A start or stop answer arrived, whether or not the state moved, so that
    // pages re-enable what a click disabled.
    void requestAnswered();
    // A scan rate arrived (also when unchanged).
    void loadAverageChanged(double speed);
    // The user asked to start the monitor.
    void onRequest();
    // The user asked to stop the monitor.
    void offRequest();

public slots:
    // The answer to a start request; a failure puts the model in state Error.
    void startResponse(ov::ErrorCode code);
    // The answer to a stop request; a failure gives Error, an ended monitor
    // then Stopped.
    void stopResponse(ov::ErrorCode code);
    // The monitor's scan rate; negative for no figure.
    void onLoadAverageReceived(double loadAverage);

protected:
    using Category = const QLoggingCategory& (*)();

    // `name` heads the state-change line in the monitor's log category.
    MonitorModel(Category category, const char* name, QObject* parent);

    // Whether the monitor's reports say that it has ended.
    virtual bool hasExited() const = 0;

    // A change of state, written to the log and announced; any state but
    // Error clears the request error. The same state again does nothing.
    void setState(int state);
    // For a lost daemon: no scan rate (silently), then state Stopped, then no
    // request error.
    void resetState();
    Category category() const { return m_category; }

private:
    Category m_category;
    const char* m_name;
    double m_loadAverage = -1.0;
    ov::ErrorCode m_requestError = ov::EC_OK;
    int m_state = Stopped;
};
