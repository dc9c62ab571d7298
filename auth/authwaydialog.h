#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AuthInventory;
class CustomLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// The administrator credentials dialog of the authentication tool: the
// caller's prompt, a login and a password that the configuration daemon
// turns into a token. It closes itself once the token is granted (and
// printed for the parent); a refusal shows the error line and leaves both
// fields for another try. The login is filled in for a member of the
// administrator group that the GUI configuration names.
class AuthWayDialog : public QDialog
{
    Q_OBJECT
public:
    AuthWayDialog(AuthInventory* inventory, const QString& prompt, QWidget* parent = nullptr);

    QLabel* promptLabel() const { return m_promptLabel; }
    QLineEdit* loginEdit() const { return m_loginEdit; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    CustomLabel* errorLabel() const { return m_errorLabel; }
    CustomLabel* helpLabel() const { return m_helpLabel; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* helpButton() const { return m_helpButton; }
    // "arrow_down.png" while the help line is hidden, else "arrow_up.png".
    QString arrowImage() const { return m_arrowImage; }

    void updateStyle();

    // The explicit members of a group; the system's group database unless
    // told (tests give a database of their own).
    using GroupLookup = std::function<std::optional<QList<QByteArray>>(const QByteArray& name)>;
    void setGroupLookup(GroupLookup lookup) { m_groupLookup = std::move(lookup); }

signals:
    void authRequest(const QString& login, const QString& password);

public slots:
    void onAuthRequest();
    void onError();
    void onRootIsNotOwner();

protected:
    bool event(QEvent* event) override;

private slots:
    void getHelp();

private:
    void updateOkButton();
    void prefillLogin();
    void warnRootIsNotOwner();

    AuthInventory* m_inventory;
    CustomLabel* m_errorLabel = nullptr;
    QLabel* m_promptLabel = nullptr;
    QLineEdit* m_loginEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    CustomLabel* m_helpLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QString m_arrowImage = QStringLiteral("arrow_down.png");
    GroupLookup m_groupLookup;
};
