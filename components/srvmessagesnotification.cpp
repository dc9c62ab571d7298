/*
 * Finds the translated text of a server notification by its type number in one constant table,
 * which the lookup and the list of types both walk from top to bottom. The table holds the English
 * source strings, and translation happens at each call, so a result follows the translators
 * installed at that moment. No state is kept besides the table, so the calls need no order. The
 * context name in the table's macros and in the translate calls must stay the same, because Qt
 * looks a text up under its context.
 */
#include "components/srvmessagesnotification.h"

#include <QCoreApplication>

namespace {

// A plain aggregate of a number and a pointer, so that the table can be constexpr and needs no
// construction at program start.
struct CategoryEntry
{
    // A key to compare with, not a position: the numbers have gaps (10, 11, 18 and 20, for
    // example, have no row).
    int type;
    // Points to a string literal, which lives as long as the program. QT_TRANSLATE_NOOP only marks
    // it for extraction; the pointer still leads to the English text.
    const char* text;
};

// The texts equal the types' lex texts in the agent's schema.
constexpr CategoryEntry kCategories[] = {
    {0, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Unknown category")},
    {1, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Administrator authorization failed")},
    {2, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station approved by administrator")},
    {3, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station automatically approved")},
    {4, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station is waiting for approval")},
    {5, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Cannot create the station account")},
    {6, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Connection terminated abnormally")},
    {7, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Security threat detected")},
    {8, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Installation on station failed")},
    {9, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Installation on station successfully completed")},
    {12, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Not enough free space on disk")},
    {13, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Limitation on stations in the group is approaching")},
    {14, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station automatically rejected")},
    {15, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station has not connected to the Server for a long time")},
    {16, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Scan error")},
    {17, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station rejected by administrator")},
    {19, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Update of repository product is frozen")},
    {21, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Repository product is up-to-date")},
    {22, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Repository product is updated")},
    {23, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Repository product cannot be updated")},
    {24, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station already logged in")},
    {25, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station authorization failed")},
    {26, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Scan statistics")},
    {27, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Limitation on online stations is reached")},
    {28, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Unknown administrator")},
    {29, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Unknown station")},
    {30, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Critical error of station update")},
    {31, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station reboot required to apply updates")},
    {33, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Server log write error")},
    {34, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Server log rotation error")},
    {35, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Test message")},
    {36, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Statistic report")},
    {37, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Epidemic in the network")},
    {38, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Neighbor Server has not connected for a long time")},
    {41, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Update of repository product is started")},
    {43, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Station reboot required")},
    {47, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Device blocked")},
    {50, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Report of Preventive protection")},
    {51, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Summary report of Preventive protection")},
    {52, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Security threat detected by known hashes of threats")},
    {53, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Scan error at threat detection by known hashes of threats")},
    {54, QT_TRANSLATE_NOOP("SrvMessagesNotification",
                           "Report of Preventive protection on threats detection by known hashes of threats")},
    {55, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Connection terminated abnormally")},
    {56, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Large number of abnormally terminated connections detected")},
    {59, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Application Control blocked the process")},
    {60, QT_TRANSLATE_NOOP("SrvMessagesNotification",
                           "Application Control blocked the process from the known hashes of threats list")},
    {61, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Large number of blocks by the Application Control detected")},
    {62, QT_TRANSLATE_NOOP("SrvMessagesNotification", "Repository update already running")},
};

} // namespace

// A number without a row does not fall back to row 0: type 10 passes every entry and gives the
// empty string, while type 0 gives "Unknown category".
QString SrvMessagesNotification::categoryText(int type)
{
    // The first match ends the search, so a second row with the same number would never be
    // reached. The reverse does not hold: types 6 and 55 share one text, so a text cannot be
    // turned back into its type.
    for (const CategoryEntry& c : kCategories) {
        if (c.type == type)
            return QCoreApplication::translate("SrvMessagesNotification", c.text);
    }
    // A default QString is null and also empty, so isEmpty() is enough to recognize a type without
    // a text.
    return QString();
}

// Copies the numbers in table order without sorting them, so a new row has to go in at its numeric
// place to keep the result ordered.
QList<int> SrvMessagesNotification::categories()
{
    QList<int> types;
    // Reads the same table as categoryText(), so each number returned here has a text there, and a
    // new row reaches both without further changes.
    for (const CategoryEntry& c : kCategories)
        types.append(c.type);
    return types;
}

// The literal stands in the translate call itself, where Qt's extraction tool finds it.
// categoryText() passes a variable instead, which is why the table's texts need the macro.
QString SrvMessagesNotification::serverStatusText()
{
    return QCoreApplication::translate("SrvMessagesNotification", "Server status");
}
