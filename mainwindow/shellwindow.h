#pragma once

#include <QWidget>

class GuiApplicationMessage;

// A stand-in main window until the real one exists: it shows the product name,
// carries out the start message (by showing itself) and takes the messages of
// later copies. Scans are not started from here yet.
class ShellWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ShellWindow(QWidget* parent = nullptr);

    void start(const GuiApplicationMessage& message);
    void handleMessage(const GuiApplicationMessage& message);

public slots:
    void onMessageReceived(const QString& text);

signals:
    void closeApplication();
};
