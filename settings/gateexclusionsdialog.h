#pragma once

#include <QDialog>
#include <QStringList>

class PathsListWidget;
class QLineEdit;
class QPushButton;

// The web monitor's white and black lists of websites. The user types an
// address and allows or blocks it; an address moves from one list to the
// other only after a question. Nothing is sent from here: the exclusions page
// sends both lists when the dialog is accepted and refills it otherwise.
class GateExclusionsDialog : public QDialog
{
    Q_OBJECT

public:
    // `questionTitle` titles the confirmation boxes (the product's name).
    GateExclusionsDialog(const QString& questionTitle, QWidget* parent);

    QStringList blackList() const;
    QStringList whiteList() const;

    QLineEdit* addressField() const { return m_address; }
    QPushButton* allowButton() const { return m_allow; }
    QPushButton* blockButton() const { return m_block; }
    PathsListWidget* whiteListWidget() const { return m_whiteList; }
    PathsListWidget* blackListWidget() const { return m_blackList; }
    QPushButton* acceptButton() const { return m_ok; }

public slots:
    // Both lists replaced, the address field cleared.
    void onListsChanged(const QStringList& blackList, const QStringList& whiteList);
    void onAllowButtonClicked();
    void onBlockButtonClicked();
    void onLineEditValueChanged();

private:
    // The typed address into `to`, out of `from` after `question` was
    // answered Yes when `from` holds it.
    void moveAddress(PathsListWidget* from, PathsListWidget* to, const QString& question);

    QString m_questionTitle;
    QLineEdit* m_address = nullptr;
    QPushButton* m_allow = nullptr;
    QPushButton* m_block = nullptr;
    PathsListWidget* m_whiteList = nullptr;
    PathsListWidget* m_blackList = nullptr;
    QPushButton* m_ok = nullptr;
};
