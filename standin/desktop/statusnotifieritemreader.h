#pragma once

#include <QDBusConnection>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

namespace orv {

// What the watcher's host knows of one registered status-notifier item: its
// properties (org.kde.StatusNotifierItem) and the menu its Menu property
// names (com.canonical.dbusmenu), read without blocking and read again when
// the item or its menu announces a change, or when a read got no answer in
// time.
class StatusNotifierItemReader : public QObject
{
    Q_OBJECT
public:
    StatusNotifierItemReader(const QDBusConnection& connection, const QString& service, const QString& path,
                             QObject* parent = nullptr);

    QString service() const { return m_service; }
    QString path() const { return m_path; }
    // The name the watcher lists it under.
    QString id() const { return m_service + m_path; }

    // {id, service, path, properties, menu: {revision, layout} | null, reads,
    // lastError (of the last read; empty when it succeeded)}.
    // A layout entry is {id, <its properties>, children: [...]}.
    QJsonObject toJson() const;

    // The id of the menu entry with this label (mnemonic marks ignored), or -1.
    int findEntry(const QString& label) const;
    // Sends the entry the event "clicked", as a host does when it is chosen.
    bool click(int entryId, QString* error);

public slots:
    // Slots, not functions: QtDBus connects signals by slot name.
    void readProperties();
    void readMenu();

private:
    void watchMenu(const QString& menuPath);

    QDBusConnection m_connection;
    const QString m_service;
    const QString m_path;
    QJsonObject m_properties;
    QString m_menuPath;
    QJsonValue m_menu;
    int m_reads = 0;
    QString m_lastError;
};

} // namespace orv
