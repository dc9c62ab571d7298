#pragma once

#include <QObject>
#include <QString>

// The translation context of the server notifications' category texts and of
// "Server status", the station text of a notification about the server
// itself. Never instantiated.
class SrvMessagesNotification : public QObject
{
    Q_OBJECT

public:
    SrvMessagesNotification() = delete;

    // The translated category text of a notification type; empty for a type
    // that has none.
    static QString categoryText(int type);
    // The types that have a category text, in number order ("Unknown
    // category", 0, among them).
    static QList<int> categories();
    static QString serverStatusText();
};
