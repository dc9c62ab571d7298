/*
 * Turns enumeration values and byte counts into the wording of the text reports. Each enumeration
 * has a switch whose literals are marked for extraction by QT_TRANSLATE_NOOP and looked up by
 * translated() when the function is called. The context in the marker must match the one in
 * translated(), or the lookup misses and the English source text comes out. Values without a case
 * get a fallback that differs by function: a question mark, a number, "Ignore" or an empty text.
 */
#include "threats/threattexts.h"

#include <QCoreApplication>

namespace {

// The extraction tool cannot see a text passed through a variable, so every caller wraps its
// literal in QT_TRANSLATE_NOOP; a literal without it would never reach the translation files.
QString translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

QString virusTypeText(ov::VirusType type)
{
    switch (type) {
    case ov::SE_KNOWN_VIRUS:
        return translated(QT_TRANSLATE_NOOP("QObject", "infected with"));
    case ov::SE_VIRUS_MODIFICATION:
        return translated(QT_TRANSLATE_NOOP("QObject", "infected with modification of"));
    case ov::SE_UNKNOWN_VIRUS:
        return translated(QT_TRANSLATE_NOOP("QObject", "probably infected with"));
    case ov::SE_ADWARE:
        return translated(QT_TRANSLATE_NOOP("QObject", "contains an advertising software"));
    case ov::SE_DIALER:
        return translated(QT_TRANSLATE_NOOP("QObject", "contains a dialer program"));
    case ov::SE_JOKE:
        return translated(QT_TRANSLATE_NOOP("QObject", "contains a joke (hoax) program"));
    case ov::SE_RISKWARE:
        return translated(QT_TRANSLATE_NOOP("QObject", "contains a potentially dangerous software"));
    case ov::SE_HACKTOOL:
        return translated(QT_TRANSLATE_NOOP("QObject", "contains an intrusion tool"));
    }
    // Reached by numbers outside the enumeration. Keeping this after the switch, with no default
    // label, lets the compiler warn when a new type has no case.
    return QStringLiteral("?");
}

QString scanErrorText(ov::ScanError error)
{
    // The cast to int stops the compiler from asking for a case for each enumerator; those without
    // a sentence go to default.
    switch (int(error)) {
    case ov::SE_PATH_NOT_ABSOLUTE:
        return translated(QT_TRANSLATE_NOOP("QObject", "Path is not absolute."));
    case ov::SE_FILE_NOT_FOUND:
        return translated(QT_TRANSLATE_NOOP("QObject", "File not found."));
    case ov::SE_FILE_NOT_REGULAR:
        return translated(QT_TRANSLATE_NOOP("QObject", "Not a regular file."));
    case ov::SE_FILE_NOT_BLOCK_DEVICE:
        return translated(QT_TRANSLATE_NOOP("QObject", "File is not block device."));
    case ov::SE_NAME_TOO_LONG:
        return translated(QT_TRANSLATE_NOOP("QObject", "Path too long."));
    case ov::SE_NO_ACCESS:
        return translated(QT_TRANSLATE_NOOP("QObject", "Permission denied."));
    case ov::SE_READ_ERROR:
        return translated(QT_TRANSLATE_NOOP("QObject", "Read error."));
    case ov::SE_WRITE_ERROR:
        return translated(QT_TRANSLATE_NOOP("QObject", "Write error."));
    case ov::SE_FILE_TOO_LARGE:
        return translated(QT_TRANSLATE_NOOP("QObject", "File size too big."));
    case ov::SE_UNPACKING_ERROR:
        return translated(QT_TRANSLATE_NOOP("QObject", "Unpacking error."));
    case ov::SE_PASSWORD_PROTECTED:
        return translated(QT_TRANSLATE_NOOP("QObject", "Password protected."));
    case ov::SE_ARCH_CRC_ERROR:
        return translated(QT_TRANSLATE_NOOP("QObject", "Archive CRC error."));
    case ov::SE_ARCH_INVALID_HEADER:
        return translated(QT_TRANSLATE_NOOP("QObject", "Bad archive header."));
    case ov::SE_ARCH_NO_MEMORY:
        return translated(QT_TRANSLATE_NOOP("QObject", "Not enough memory to process archive."));
    case ov::SE_ARCH_INCOMPLETE:
        return translated(QT_TRANSLATE_NOOP("QObject", "Incomplete archive."));
    case ov::SE_CAN_NOT_BE_CURED:
        return translated(QT_TRANSLATE_NOOP("QObject", "Cannot be cured."));
    case ov::SE_PACKER_LEVEL_LIMIT:
        return translated(QT_TRANSLATE_NOOP("QObject", "Packer nesting limit reached."));
    case ov::SE_ARCHIVE_LEVEL_LIMIT:
        return translated(QT_TRANSLATE_NOOP("QObject", "Archive nesting limit reached."));
    case ov::SE_MAIL_LEVEL_LIMIT:
        return translated(QT_TRANSLATE_NOOP("QObject", "Mail nesting limit reached."));
    case ov::SE_CONTAINER_LEVEL_LIMIT:
        return translated(QT_TRANSLATE_NOOP("QObject", "Container nesting limit reached."));
    case ov::SE_COMPRESSION_LIMIT:
        return translated(QT_TRANSLATE_NOOP("QObject", "Compression rate limit reached."));
    case ov::SE_SCAN_TIMEOUT:
        return translated(QT_TRANSLATE_NOOP("QObject", "Scan timeout."));
    case ov::SE_ENGINE_CRASH:
        return translated(QT_TRANSLATE_NOOP("QObject", "Engine crash detected."));
    case ov::SE_ENGINE_HANGUP:
        return translated(QT_TRANSLATE_NOOP("QObject", "Engine hang-up detected."));
    case ov::SE_ENGINE_ERROR:
        return translated(QT_TRANSLATE_NOOP("QObject", "Engine internal error."));
    case ov::SE_NON_SUPPORTED_DISK:
        return translated(QT_TRANSLATE_NOOP("QObject", "Non-supported disk."));
    case ov::SE_UNEXPECTED_ERROR:
        return translated(QT_TRANSLATE_NOOP("QObject", "Unexpected error."));
    default:
        // The number keeps an unlisted error identifiable: 999 reads "Error 999". The word is not
        // translated.
        return QStringLiteral("Error ") + QString::number(int(error));
    }
}

QString reportActionText(ov::FileAction action)
{
    switch (action) {
    case ov::FILE_ACTION_CURE:
        return translated(QT_TRANSLATE_NOOP("QObject", "Cure"));
    case ov::FILE_ACTION_QUARANTINE:
        return translated(QT_TRANSLATE_NOOP("QObject", "Quarantine"));
    case ov::FILE_ACTION_DELETE:
        return translated(QT_TRANSLATE_NOOP("QObject", "Delete"));
    case ov::FILE_ACTION_REPORT:
        return translated(QT_TRANSLATE_NOOP("QObject", "Report"));
    case ov::FILE_ACTION_IGNORE:
        // Ignore leaves the switch to share the final return with unknown values, the same
        // fallback as ThreatHistoryRecord::eventOfAction. ThreatAction::fileActionText differs: it
        // gives an empty text for a value outside its table.
        break;
    }
    return translated(QT_TRANSLATE_NOOP("QObject", "Ignore"));
}

QString quarantineActionText(ov::QEntryAction action)
{
    switch (action) {
    case ov::QENTRY_ACTION_DELETE:
        return translated(QT_TRANSLATE_NOOP("QObject", "Delete"));
    case ov::QENTRY_ACTION_RESTORE:
        return translated(QT_TRANSLATE_NOOP("QObject", "Restore"));
    case ov::QENTRY_ACTION_RESCAN:
        return translated(QT_TRANSLATE_NOOP("QObject", "Rescan"));
    case ov::QENTRY_ACTION_CURE:
        // The quarantine's rescan travels as a cure request.
        return translated(QT_TRANSLATE_NOOP("QObject", "Scan"));
    }
    // Only a value outside the four cases gets here.
    return QString();
}

// Picks the first unit in which the value stays below 1023 and passes the scaled value on to the
// next test. Dividing by 1024 is exact in binary floating point, so only the first conversion to
// float can round. The plain %1 markers write a decimal point in every locale.
QString sizeText(quint64 bytes)
{
    // Zero also stands for an unknown size, as in ThreatItem::objectSize, hence a dash and not "0
    // B".
    if (bytes == 0)
        return QStringLiteral("-");
    // Single precision and the 1023 thresholds are what the reports have
    // always shown: 1023 bytes already read as 1.00 KB.
    const float size = float(bytes);
    // 1022 gives "1022 B"; 1023 goes on and becomes 0.999 KB, rounded to "1.00 KB".
    if (size < 1023.0f)
        return translated(QT_TRANSLATE_NOOP("QObject", "%1 B")).arg(bytes);
    const float kilo = size * (1.0f / 1024.0f);
    // 500000 bytes are 488.28 KB and stop here; 1047552 bytes are exactly 1023 KB and go on to
    // read "1.00 MB".
    if (kilo < 1023.0f)
        return translated(QT_TRANSLATE_NOOP("QObject", "%1 KB")).arg(double(kilo), 0, 'f', 2);
    const float mega = kilo * (1.0f / 1024.0f);
    if (mega < 1023.0f)
        return translated(QT_TRANSLATE_NOOP("QObject", "%1 MB")).arg(double(mega), 0, 'f', 2);
    const float giga = mega * (1.0f / 1024.0f);
    // The last unit has no upper limit: 5497558138880 bytes read "5120.00 GB".
    return translated(QT_TRANSLATE_NOOP("QObject", "%1 GB")).arg(double(giga), 0, 'f', 2);
}
