#pragma once

#include "core/auth.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

class PrivilegesModel;
class QWidget;
class QWindow;

// Runs the authentication tool as a child process for the program, one run
// at a time. The administrator run hands the token that the tool prints to
// the token holder; the central-protection run gives the tool the current
// token on its standard input. While the tool runs, the program's windows
// are disabled and drop key presses and close requests, so that the tool's
// dialog is the only thing to work with.
class AuthProcessKeeper : public QObject
{
    Q_OBJECT
public:
    // The tool where the build installs it (ORV_INSTALLED_AUTH_PATH); the
    // agent starts the same.
    static const QString kProgram;
    static const QString kTextOption;
    AuthProcessKeeper(PrivilegesModel* model, QObject* parent);
    // Ends a running tool (orv::endChild: asked, waited for within the
    // end's budget, killed only after) and gives the windows back.
    ~AuthProcessKeeper() override;

    // The tool asks for an administrator's credentials and prints a token;
    // `text` is the prompt of its dialog.
    void startRootAuthentication(const QString& text);
    // The tool connects the computer to central protection with the token.
    void startCxAuthentication();

    // The tool's arguments: the type's key text, then "--text=<text>" when
    // there is a text.
    static QStringList arguments(Auth::AuthType type, const QString& text);

    // Disables the shown windows of the program and filters their keys and
    // close requests, or undoes exactly that: a window that was disabled
    // before stays disabled.
    void setWindowsBlocked(bool blocked);

    bool isRunning() const { return m_process != nullptr; }
    // The type of the current or the last run; Undefined before the first.
    Auth::AuthType type() const { return m_type; }

    // Tests run a stand-in for the installed tool.
    void setProgram(const QString& program) { m_program = program; }
    QString program() const { return m_program; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The end of every run, however it ended.
    void finished();

private slots:
    void onErrorOcured(QProcess::ProcessError error);
    void onProcessFinished(int exitCode);

private:
    void start(Auth::AuthType type, const QStringList& arguments);
    void writeToken();
    void endRun();

    QProcess* m_process = nullptr;
    PrivilegesModel* m_privilegesModel = nullptr;
    Auth::AuthType m_type = Auth::Undefined;
    QString m_program = kProgram;
    // What setWindowsBlocked(true) did, so that unblocking undoes only that.
    QList<QPointer<QWidget>> m_disabledWindows;
    QList<QPointer<QWindow>> m_filteredWindows;
};
