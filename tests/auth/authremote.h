#pragma once

// The suites' hold on a running orvane-auth: its test-only remote control
// (ORV_AUTH_TEST_CONTROL, compiled into test builds only), through which
// they read its windows and work its dialogs as a user would.

#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

namespace authtest {

class Remote
{
public:
    explicit Remote(const QString& socketPath = {})
        : m_path(socketPath)
    {
    }
    void setPath(const QString& path) { m_path = path; }
    QString path() const { return m_path; }

    QJsonObject command(const QJsonObject& command) const { return orvtest::standinControl(m_path, command, 5000); }

    // The shown windows, by class name.
    QJsonObject window(const QString& className) const
    {
        const QJsonArray windows = command({{"cmd", "state"}}).value("windows").toArray();
        for (const QJsonValue& window : windows) {
            if (window.toObject().value("class").toString() == className)
                return window.toObject();
        }
        return {};
    }
    bool waitForWindow(const QString& className, int timeoutMs = orvtest::programStartMs()) const
    {
        return QTest::qWaitFor([&] { return !window(className).isEmpty(); }, timeoutMs);
    }
    QJsonObject widget(const QString& className, const QString& name) const
    {
        return window(className).value("widgets").toObject().value(name).toObject();
    }
    bool setText(const QString& object, const QString& text) const
    {
        return command({{"cmd", "setText"}, {"object", object}, {"text", text}}).value("ok").toBool();
    }
    bool click(const QString& object) const
    {
        return command({{"cmd", "click"}, {"object", object}}).value("ok").toBool();
    }
    bool setIndex(const QString& object, int index) const
    {
        return command({{"cmd", "setIndex"}, {"object", object}, {"index", index}}).value("ok").toBool();
    }
    // Types the credentials into the administrator dialog and presses OK.
    bool logIn(const QString& login, const QString& password) const
    {
        return setText("loginEdit", login) && setText("passwordEdit", password) && click("okButton");
    }

private:
    QString m_path;
};

// The environment in which the tool runs here: the test's own, an X display
// named (the offscreen platform draws nowhere), the daemon's socket and the
// remote control's.
inline QProcessEnvironment toolEnvironment(const QString& publicSocket, const QString& controlSocket)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("DISPLAY"))
        env.insert("DISPLAY", ":0");
    env.insert("ORV_PUBLIC_SOCKET", publicSocket);
    env.insert("ORV_AUTH_TEST_CONTROL", controlSocket);
    return env;
}

} // namespace authtest
