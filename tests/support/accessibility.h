#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace orvtest {

// One object of another program's accessibility tree, as read at one moment.
struct AccessibleNode
{
    QString service; // the program's name on the accessibility bus
    QString path;
    QString role; // the role's name: "push button", "label", "check box", "table cell", ...
    QString name; // a label's or button's text, a cell's display text
    QString description; // a widget's tool tip
    bool enabled = false;
    bool checked = false;
    int parent = -1; // index in the snapshot; -1 for the application
    int depth = 0;
};

using AccessibleTree = QVector<AccessibleNode>;

class AccessibilityFocusWatcher;

// Reads and drives the windows of other Qt programs the way assistive
// technology does: over the session's accessibility bus (AT-SPI), which the
// session bus starts on demand. A program takes part when its environment
// has QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Every call has a time-out, so a
// hung program fails the test instead of stopping it.
class AccessibilityBus
{
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Asks the session bus (the process's, or the one at `sessionAddress`)
    // for the accessibility bus and connects to it; false with the reason
    // when that fails.
    bool connect(QString* error = nullptr, const QString& sessionAddress = {});

    // The accessibility-bus name of the program with that process id; empty
    // while it has not registered.
    QString application(qint64 pid) const;

    // The program's objects that are visible, depth first; the subtree of a
    // hidden object is left out.
    AccessibleTree snapshot(const QString& service) const;

    // The accessibility-bus name of the running program of that name
    // (QCoreApplication::applicationName); empty while there is none.
    QString applicationNamed(const QString& name) const;

    // Carries out the object's action of that name ("Press", "Toggle", ...),
    // its first one when `action` is empty. Qt's "Toggle" does not emit
    // clicked(): click() a check box that should act as the user's.
    bool doAction(const AccessibleNode& node, const QString& action = {}) const;
    // Clicks the middle of the object with the mouse, as a user does (the
    // accessibility registry sends the event to the X server).
    bool click(const AccessibleNode& node) const;
    // Presses and releases the key of that X key symbol (0xff1b: Escape) in
    // the window that has the keyboard focus.
    bool pressKey(int keysym) const;
    // Replaces an editable text's contents, as typing them would.
    bool setText(const AccessibleNode& node, const QString& text) const;

    // Follows the keyboard focus as a screen reader does, by the programs'
    // focus events: the way to a popup menu, which is no child of its
    // program's tree. False with the reason when the registry refuses.
    bool followFocus(QString* error = nullptr);
    // The object that took the focus last since followFocus(), its role and
    // name as they are now; an empty service when none has.
    AccessibleNode focused() const;

private:
    QString m_connectionName;
    std::unique_ptr<AccessibilityFocusWatcher> m_focus;
};

// The first node of that role whose name is `name` (or contains it, with
// `contains`), nullptr when there is none.
const AccessibleNode* findNode(const AccessibleTree& tree, const QString& role, const QString& name,
                               bool contains = false);
// The first node of that role whose description (tool tip) is `description`.
const AccessibleNode* findDescribed(const AccessibleTree& tree, const QString& role, const QString& description);
// The names of the nodes of that role, in tree order.
QStringList nodeNames(const AccessibleTree& tree, const QString& role);
// The tree as indented "role: name [description]" lines, for failure messages.
QString describeTree(const AccessibleTree& tree);

} // namespace orvtest
