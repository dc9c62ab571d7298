#pragma once

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QWidget>

class PaletteController;
class QtLocalPeer;

// The application object of the Qt programs: knows whether another copy of
// the same program runs for this user and hands it a text; follows the
// desktop's palette and font.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    // The single-instance id is the canonical path of the executable.
    QtSingleApplication(int& argc, char** argv);
    QtSingleApplication(const QString& appId, int& argc, char** argv);
    ~QtSingleApplication() override;

    bool isRunning();
    QString applicationId() const;

    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_activationWindow; }

    bool isDarkTheme() const;
    PaletteController* paletteController() const { return m_paletteController; }
    QtLocalPeer* peer() const { return m_peer; }

public slots:
    bool sendMessage(const QString& message, int timeout);
    bool sendMessage(const QString& message) { return sendMessage(message, 5000); }
    void activateWindow();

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
