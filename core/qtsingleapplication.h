#pragma once

#include "core/qtlocalpeer.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QWidget>

class PaletteController;

// The application object of the Qt programs: knows whether another copy of
// the same program runs for this user and hands it a text; follows the
// desktop's palette and font. Once its end has begun (endBegins(), or the
// event loop left), the first copy takes no more hand-offs: a start
// meanwhile waits for its end and runs as the first copy after it.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    // The single-instance id is the canonical path of the executable.
    QtSingleApplication(int& argc, char** argv);
    QtSingleApplication(const QString& appId, int& argc, char** argv);
    ~QtSingleApplication() override;

    QString applicationId() const;
    // A program's start, the one way to another copy: run as the first
    // copy, or hand `message` to the one that runs, waiting for one that is
    // ending (QtLocalPeer::startOrHandOff).
    QtLocalPeer::Start startOrHandOff(const QString& message, int timeout);

    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_activationWindow; }

    bool isDarkTheme() const;
    PaletteController* paletteController() const { return m_paletteController; }
    QtLocalPeer* peer() const { return m_peer; }

public slots:
    void activateWindow();
    // The program's end has begun (its window closed, or its event loop
    // left, whatever left it): the end's budget (orv::EndBudget) runs from
    // now, and no more hand-offs.
    void endBegins();

signals:
    void messageReceived(const QString& message);
    void themeChanged(const QPalette& pal, bool darkTheme);
    void fontChanged(const QFont& font);

protected:
    bool event(QEvent* event) override;

private:
    void init(const QString& appId);

    QtLocalPeer* m_peer = nullptr;
    QPointer<QWidget> m_activationWindow;
    PaletteController* m_paletteController = nullptr;
};
