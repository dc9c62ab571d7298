#include "ui/testcontrol.h"

#include "core/savefile.h"
#include "core/settingsplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace orv {

namespace {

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

// What a user reads: each shown window's title and the texts of its shown
// widgets (labels, buttons, line edits, group boxes and the custom widgets
// that have a text, title or statusText property), in the order of the
// widget tree.
QJsonObject texts()
{
    QJsonArray windows;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* window : tops) {
        if (!window->isVisible())
            continue;
        QJsonArray shown;
        const QList<QWidget*> children = window->findChildren<QWidget*>();
        for (QWidget* child : children) {
            if (!child->isVisibleTo(window))
                continue;
            const QString text = child->property("text").toString();
            if (!text.isEmpty())
                shown.append(text);
            // Group boxes' titles and painted widgets' texts.
            for (const char* property : {"title", "statusText"}) {
                const QString painted = child->property(property).toString();
                if (!painted.isEmpty())
                    shown.append(painted);
            }
        }
        windows.append(QJsonObject{{"class", window->metaObject()->className()},
                                   {"title", window->windowTitle()},
                                   {"texts", shown}});
    }
    return QJsonObject{{"ok", true}, {"windows", windows}};
}

// The entries of every menu, shown or not (a tray menu opens on a click).
QJsonObject menus()
{
    QJsonArray entries;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* window : tops) {
        auto* menu = qobject_cast<QMenu*>(window);
        if (!menu)
            continue;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (!action->isSeparator())
                entries.append(action->text());
        }
    }
    return QJsonObject{{"ok", true}, {"entries", entries}};
}

// The first shown window of the class (any shown window when none is
// named), as it looks now, saved as a PNG file.
QJsonObject grab(const QString& className, const QString& path)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* window : tops) {
        if (!window->isVisible() || qobject_cast<QMenu*>(window))
            continue;
        if (!className.isEmpty() && className != QLatin1String(window->metaObject()->className()))
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        QString error;
        if (!buffer.open(QIODevice::WriteOnly) || !window->grab().save(&buffer, "PNG")
            || !orv::saveFileWhole(path, png, &error))
            return {{"ok", false}, {"error", "cannot write " + path + ": " + error}};
        return {{"ok", true}, {"width", window->width()}, {"height", window->height()}};
    }
    return {{"ok", false}, {"error", "no window " + className}};
}

// Clicks the index-th shown button of a class in reading order (counted
// from the end when negative), for buttons that show an image and no text (a navigation
// bar's). Answers how many there are.
QJsonObject clickClass(const QString& className, int index)
{
    QList<QAbstractButton*> shown;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* window : tops) {
        if (!window->isVisible())
            continue;
        const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (button->isVisible() && className == QLatin1String(button->metaObject()->className()))
                shown << button;
        }
    }
    // In the order the user sees them: top to bottom, left to right.
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapToGlobal(QPoint(0, 0));
        const QPoint pb = b->mapToGlobal(QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    const int at = index < 0 ? shown.size() + index : index;
    if (at < 0 || at >= shown.size())
        return {{"ok", false}, {"count", shown.size()}, {"error", "no such button of " + className}};
    QTimer::singleShot(0, shown.at(at), &QAbstractButton::click);
    return {{"ok", true}, {"count", shown.size()}};
}

// Shows the index-th page of the first shown tab widget; answers how many
// pages it has.
QJsonObject setTab(int index)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* window : tops) {
        if (!window->isVisible())
            continue;
        const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
        for (QTabWidget* tab : tabs) {
            if (!tab->isVisible())
                continue;
            if (index < 0 || index >= tab->count())
                return {{"ok", false}, {"count", tab->count()}, {"error", "no such page"}};
            tab->setCurrentIndex(index);
            return {{"ok", true}, {"count", tab->count()}};
        }
    }
    return {{"ok", false}, {"count", 0}, {"error", "no tab widget"}};
}

// The shown windows, the modal one first: where a user's next click goes.
QWidgetList shownWindows()
{
    QWidgetList out;
    if (QWidget* modal = QApplication::activeModalWidget())
        out << modal;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* window : tops) {
        if (window->isVisible() && !out.contains(window))
            out << window;
    }
    return out;
}

// Clicks the shown, enabled button whose text (without its mnemonic) is
// `text`, or follows the link of a shown label that shows `text`.
QJsonObject activate(const QString& text)
{
    for (QWidget* window : shownWindows()) {
        const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')) == text) {
                QTimer::singleShot(0, button, &QAbstractButton::click);
                return {{"ok", true}};
            }
        }
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            const QString shown = label->text();
            const int end = shown.indexOf(QStringLiteral(">") + text + QStringLiteral("</a>"));
            const int start = shown.lastIndexOf(QStringLiteral("href=\""), end);
            if (!label->isVisible() || end < 0 || start < 0)
                continue;
            const QString link = shown.mid(start + 6, shown.indexOf(QLatin1Char('"'), start + 6) - start - 6);
            // A link's handler may open a window with a loop of its own.
            QTimer::singleShot(0, label, [label, link] { emit label->linkActivated(link); });
            return {{"ok", true}};
        }
    }
    return {{"ok", false}, {"error", "nothing shown to click named " + text}};
}

// The open file dialog: cancelled, or `path` chosen in it.
QJsonObject fileDialog(const QJsonObject& command)
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return {{"ok", false}, {"error", "no file dialog"}};
    const QJsonObject answer{{"ok", true}, {"title", dialog->windowTitle()}};
    if (!command.contains("path")) {
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return answer;
    }
    // As a user types the name: the name field without the focus, so that
    // its completer does not take the choice back.
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(command.value("path").toString());
    QTimer::singleShot(0, dialog, &QDialog::accept);
    return answer;
}

QJsonObject run(const QJsonObject& command)
{
    const QString cmd = command.value("cmd").toString();
    if (cmd == QLatin1String("state"))
        return state();
    if (cmd == QLatin1String("texts"))
        return texts();
    if (cmd == QLatin1String("menus"))
        return menus();
    if (cmd == QLatin1String("grab"))
        return grab(command.value("class").toString(), command.value("path").toString());
    if (cmd == QLatin1String("setTab"))
        return setTab(command.value("index").toInt());
    if (cmd == QLatin1String("clickClass"))
        return clickClass(command.value("class").toString(), command.value("index").toInt());
    if (cmd == QLatin1String("activate"))
        return activate(command.value("text").toString());
    if (cmd == QLatin1String("fileDialog"))
        return fileDialog(command);
    if (cmd == QLatin1String("messageBox")) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return {{"ok", false}, {"error", "no message box"}};
        QTimer::singleShot(0, box, &QDialog::accept);
        return {{"ok", true}, {"title", box->windowTitle()}, {"text", box->text()}};
    }
    if (cmd == QLatin1String("close")) {
        const QString className = command.value("class").toString();
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* window : tops) {
            const bool chosen = className.isEmpty() ? qobject_cast<QDialog*>(window) != nullptr
                                                    : className == QLatin1String(window->metaObject()->className());
            if (chosen && window->isVisible()) {
                QTimer::singleShot(0, window, &QWidget::close);
                return {{"ok", true}};
            }
        }
        return {{"ok", false}, {"error", className.isEmpty() ? QStringLiteral("no dialog") : "no window " + className}};
    }
    const QString name = command.value("object").toString();
    QWidget* widget = findNamed(name);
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

void startTestControl(QObject* parent, const char* environmentVariable, LogCategory category)
{
    const QString path = qEnvironmentVariable(environmentVariable);
    if (path.isEmpty())
        return;
    auto* server = new QLocalServer(parent);
    // A socket left by an earlier run at the path the tests name.
    orv::removeOwnFile(QFile::encodeName(path));
    if (!server->listen(path)) {
        qCWarning(category) << "Test control: cannot listen on" << path << server->errorString();
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                while (socket->canReadLine()) {
                    const QJsonObject reply = run(QJsonDocument::fromJson(socket->readLine()).object());
                    socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
                }
            });
        }
    });
}

} // namespace orv
