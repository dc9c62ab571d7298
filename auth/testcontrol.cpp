/*
 * Lets a test suite work the tool's dialogs through a local socket, one JSON object per line in
 * each direction. startAuthTestControl opens the server and hands each complete line to run, which
 * reports the windows through state and describe or looks up a widget with findNamed and acts on
 * it. Nothing is remembered between commands; each sees the widgets as they are at that moment.
 * Clicks, closing and accepting a message box wait for the event loop, while setText and setIndex
 * take effect before their answer is written.
 */
#include "auth/testcontrol.h"

#include "core/logging.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTimer>

namespace orv {

namespace {

// Only visible top-level windows are searched, so a widget of a hidden dialog is not found, but a
// hidden child of a visible window is. With duplicate names the first match wins.
QWidget* findNamed(const QString& name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        if (window->objectName() == name)
            return window;
        if (auto* child = window->findChild<QWidget*>(name))
            return child;
    }
    return nullptr;
}

QJsonObject describe(QWidget* widget)
{
    // Widgets of a type outside the chain below get these two values alone. A combo box reports
    // its index, the same number that setIndex takes, and not its text.
    QJsonObject out{{"visible", widget->isVisible()}, {"enabled", widget->isEnabled()}};
    if (auto* label = qobject_cast<QLabel*>(widget))
        out.insert("text", label->text());
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        out.insert("text", edit->text());
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        out.insert("text", button->text());
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        out.insert("index", combo->currentIndex());
    return out;
}

QJsonObject state()
{
    QJsonArray windows;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* window : tops) {
        if (!window->isVisible())
            continue;
        QJsonObject widgets;
        const QList<QWidget*> children = window->findChildren<QWidget*>();
        for (QWidget* child : children) {
            // The name becomes the JSON key, so unnamed widgets cannot be listed, and of two with
            // the same name the later replaces the earlier. The prefix "qt_" marks children that
            // Qt makes for itself.
            if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
                widgets.insert(child->objectName(), describe(child));
        }
        windows.append(QJsonObject{{"class", window->metaObject()->className()},
                                   {"title", window->windowTitle()},
                                   {"enabled", window->isEnabled()},
                                   {"widgets", widgets}});
    }
    return QJsonObject{{"ok", true}, {"windows", windows}};
}

QJsonObject run(const QJsonObject& command)
{
    const QString cmd = command.value("cmd").toString();
    if (cmd == QLatin1String("state"))
        return state();
    if (cmd == QLatin1String("messageBox")) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return {{"ok", false}, {"error", "no message box"}};
        // Queued, so the box is still open when the next line reads its title and text. With the
        // box as context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, &QDialog::accept);
        return {{"ok", true}, {"title", box->windowTitle()}, {"text", box->text()}};
    }
    if (cmd == QLatin1String("close")) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* window : tops) {
            if (qobject_cast<QDialog*>(window) && window->isVisible()) {
                QTimer::singleShot(0, window, &QWidget::close);
                return {{"ok", true}};
            }
        }
        return {{"ok", false}, {"error", "no dialog"}};
    }
    const QString name = command.value("object").toString();
    QWidget* widget = findNamed(name);
    // Checked before the command's name: an unknown command whose object is not found is answered
    // with "no widget".
    if (!widget)
        return {{"ok", false}, {"error", "no widget " + name}};
    if (cmd == QLatin1String("setText")) {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit)
            return {{"ok", false}, {"error", name + " is no line edit"}};
        edit->setText(command.value("text").toString());
        return {{"ok", true}};
    }
    if (cmd == QLatin1String("setIndex")) {
        auto* combo = qobject_cast<QComboBox*>(widget);
        if (!combo)
            return {{"ok", false}, {"error", name + " is no combo box"}};
        combo->setCurrentIndex(command.value("index").toInt());
        return {{"ok", true}};
    }
    if (cmd == QLatin1String("click")) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button)
            return {{"ok", false}, {"error", name + " is no button"}};
        // After the answer: a click may open a message box's own loop.
        QTimer::singleShot(0, button, &QAbstractButton::click);
        return {{"ok", true}};
    }
    return {{"ok", false}, {"error", "unknown command " + cmd}};
}

} // namespace

void startAuthTestControl(QObject* parent)
{
    const QString path = qEnvironmentVariable("ORV_AUTH_TEST_CONTROL");
    if (path.isEmpty())
        return;
    auto* server = new QLocalServer(parent);
    // A socket file left by a run that crashed would make listen fail on Unix.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        qCWarning(lcAuth) << "Test control: cannot listen on" << path << server->errorString();
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                // Data may arrive in pieces or several lines at once; an unfinished line stays in
                // the socket's buffer until its newline comes.
                while (socket->canReadLine()) {
                    // A line that is no JSON object becomes an empty command, which still gets an
                    // answer with "ok" false.
                    const QJsonObject reply = run(QJsonDocument::fromJson(socket->readLine()).object());
                    socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
                }
            });
        }
    });
}

} // namespace orv
