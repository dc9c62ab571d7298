#pragma once

#include <QString>
#include <QWidget>

class CustomHoverButton;
class ModelInventory;
class QLabel;

// The administrator lock: a lock button with a line of explanation. Closed,
// the program holds no administrator token and a click runs the
// authentication tool; open, a token is held and a click gives it back,
// unless a scan started with it still runs. Every lock follows the one token
// of the connection manager; a click never changes the picture by itself.
class PrivilegesWidget : public QWidget
{
    Q_OBJECT
public:
    PrivilegesWidget(ModelInventory* inventory, QWidget* parent);

    // Shown only where the user may ask for administrator rights (not in
    // autonomous mode).
    void updateVisibility();

    CustomHoverButton* lockButton() const { return m_lockButton; }
    QLabel* label() const { return m_label; }

public slots:
    void changeState(bool isUnlocked);
    void onLockClicked();
    // Disables the lock button alone; picture and text keep following the
    // token.
    void setInactive(bool isDisabled);

private:
    ModelInventory* m_inventory = nullptr;
    CustomHoverButton* m_lockButton = nullptr;
    QLabel* m_label = nullptr;
    QString m_lockedText;
    QString m_unlockedText;
};
