/*
 * Renders recorded desktop notification calls and tray items as plain text for people to read.
 * desktopReport() prints one line per Notify call through noticeLine() and two per tray item, the
 * second listing the menu through menuEntries(). Recorded values may be wrapped with their D-Bus
 * type, so plainValue() unwraps them before use. Absent JSON members fall back to empty or zero
 * values instead of stopping the report.
 */
#include "standin/desktop/desktopreport.h"

namespace orv {

namespace {

// The value of a recorded D-Bus argument (dbusjson.h keeps variants as
// {type, value} objects).
QJsonValue plainValue(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    return value.isObject() && object.contains(QStringLiteral("value")) ? object.value(QStringLiteral("value")) : value;
}

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return text;
}

// Arguments are taken by their position in the Notify call: 1 is the replaced id, 3 the summary, 4
// the body and 7 the time-out. A reply of 3 to a call replacing 2 starts the line with "#3
// (replaces #2)".
QString noticeLine(const QJsonObject& call)
{
    const QJsonArray args = call.value(QStringLiteral("args")).toArray();
    const QJsonArray reply = call.value(QStringLiteral("reply")).toArray();
    QString line = reply.isEmpty() ? QStringLiteral("  (refused)")
                                   : QStringLiteral("  #%1").arg(plainValue(reply.at(0)).toVariant().toString());
    // Goes through QVariant because QJsonValue::toString() yields an empty string for a number. An
    // id of 0 means a new notice, and a missing one comes out empty.
    const QString replaces = plainValue(args.at(1)).toVariant().toString();
    if (!replaces.isEmpty() && replaces != QLatin1String("0"))
        line += QStringLiteral(" (replaces #%1)").arg(replaces);
    // The two-argument arg() substitutes in one pass, so a "%2" inside the summary is left as it
    // is.
    line += QStringLiteral(" \"%1\": %2").arg(plainValue(args.at(3)).toString(),
                                              oneLine(plainValue(args.at(4)).toString()));
    // 0 prints as [stays], -1 as the server's time-out and 5000 as [5000 ms].
    const int expires = plainValue(args.at(7)).toInt();
    line += expires == 0 ? QStringLiteral("  [stays]")
                         : expires < 0 ? QStringLiteral("  [server's time-out]")
                                       : QStringLiteral("  [%1 ms]").arg(expires);
    return line;
}

} // namespace

// Lists the direct children of the layout, without descending into submenus.
QStringList menuEntries(const QJsonObject& layout)
{
    QStringList list;
    for (const QJsonValue& child : layout.value(QStringLiteral("children")).toArray()) {
        const QJsonObject entry = child.toObject();
        // An absent property is undefined, which differs from false, so an entry counts as
        // visible, and below as enabled, unless it says otherwise.
        if (entry.value(QStringLiteral("visible")) == QJsonValue(false))
            continue;
        QString text = entry.value(QStringLiteral("type")).toString() == QLatin1String("separator")
            ? QStringLiteral("--")
            : entry.value(QStringLiteral("label")).toString();
        if (entry.value(QStringLiteral("enabled")) == QJsonValue(false))
            text += QStringLiteral(" (off)");
        list << text;
    }
    return list;
}

QString desktopReport(const QJsonArray& notifyCalls, const QJsonArray& items)
{
    QString text = QStringLiteral("Notices shown (%1):\n").arg(notifyCalls.size());
    for (const QJsonValue& call : notifyCalls)
        text += noticeLine(call.toObject()) + QLatin1Char('\n');
    text += QStringLiteral("Tray items (%1):\n").arg(items.size());
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QJsonObject properties = item.value(QStringLiteral("properties")).toObject();
        text += QStringLiteral("  %1 \"%2\" %3\n")
                    .arg(item.value(QStringLiteral("id")).toString(),
                         plainValue(properties.value(QStringLiteral("Title"))).toString(),
                         plainValue(properties.value(QStringLiteral("Status"))).toString());
        // Each missing level yields an empty object, so an item without a menu gets an empty menu
        // line.
        const QJsonObject layout =
            item.value(QStringLiteral("menu")).toObject().value(QStringLiteral("layout")).toObject();
        text += QStringLiteral("    menu: %1\n").arg(menuEntries(layout).join(QStringLiteral(" | ")));
    }
    return text;
}

} // namespace orv
