#pragma once

#include <QString>
#include <QWidget>

class Button;
class ComponentBadge;
class CustomLabel;
class ModelInventory;
class MonitorModel;
class PrivilegesWidget;
class QLabel;

// The page of a monitor (file monitor, web monitor): badge, name and
// description, three figures, a notice that explains the state, one Enable
// or Disable button and the administrator lock. It keeps no state: it is
// redrawn from the monitor's model on its state changes and answers and on
// every change of the administrator token, and its figures on every new
// figure. A clicked button stays disabled until the next redraw. Safe to
// destroy and make again at any time.
class MonitorPage : public QWidget
{
    Q_OBJECT

public:
    ComponentBadge* badge() const { return m_badge; }
    QLabel* titleLabel() const { return m_title; }
    Button* enableButton() const { return m_enableButton; }
    Button* disableButton() const { return m_disableButton; }
    CustomLabel* notice() const { return m_notice; }
    PrivilegesWidget* privilegesWidget() const { return m_privileges; }
    // The figure under caption `column` (0 scan rate, 1 and 2 the counters).
    QLabel* figure(int column) const { return m_figures[column]; }

    // A scan rate as the pages show it: "-" for none (negative), else two
    // decimals.
    static QString rateText(double filesPerSecond);

    // Redraws badge, buttons, notice and lock from the model's state.
    virtual void updateState();
    // Redraws the three figures from the model.
    virtual void updateCounters() = 0;

protected:
    // The monitor's own texts, translated by its page in its own context.
    struct Texts
    {
        QString title;
        QString description;
        QString captions[3];
    };

    // One row of a monitor's state table.
    enum class Shown { Enable, Disable, Neither };
    enum class Notice { Hidden, NotProtected, Error, Text };
    struct Look
    {
        bool alert = true;
        Shown button = Shown::Neither;
        QString buttonText;
        bool buttonEnabled = false;
        Notice notice = Notice::Hidden;
        QString noticeText; // Notice::Text
        bool activateLock = false;
    };

    MonitorPage(ModelInventory* inventory, MonitorModel* model, const QString& image, const QString& alertImage,
                const Texts& texts, const QString& helpAnchorPrefix, QWidget* parent);

    // Whether a Disable button may be offered now.
    bool mayStop() const;
    // The look of the states both monitors share (0 running, 1 stopped,
    // 2 error, 3 starting, 4 stopping); false for any other state.
    bool standardLook(int state, Look* look) const;
    void showLook(const Look& look);
    void showFigures(quint64 first, quint64 second);
    // The error that the notice of state Error shows.
    virtual int errorCode() const = 0;

private:
    ModelInventory* m_inventory;
    MonitorModel* m_model;
    QString m_enableText;
    QString m_disableText;
    QString m_startingText;
    QString m_stoppingText;
    QString m_notProtectedText;
    QString m_detailsText;
    QString m_helpAnchorPrefix;
    ComponentBadge* m_badge = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_figures[3] = {};
    CustomLabel* m_notice = nullptr;
    Button* m_enableButton = nullptr;
    Button* m_disableButton = nullptr;
    PrivilegesWidget* m_privileges = nullptr;
};
