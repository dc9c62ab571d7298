/*
 * Turns numeric codes into sentences for users. One switch holds the translated texts of the
 * suite's error codes, and the message and fallback forms are built on it. Where it yields
 * nothing, two of them fall back on the name that the protobuf schema gives the number, or on the
 * bare number. Connection errors go through a second switch that never consults the schema, so a
 * caller must know which kind of code it holds before choosing a method.
 */
#include "core/errortranslator.h"

#include "core/framework/cf_proto_enum_cast.h"

#include "cxagent_appinfo.pb.h"
#include "error.pb.h"

namespace {

// The schema's text of a number, without first making it an ov::ErrorCode:
// the daemons may send numbers that the enumeration cannot hold.
QString schemaText(int code)
{
    // The lookup gives null for a number that the schema lacks, so the pointer has to be tested
    // before its name is taken.
    if (const auto* value = ov::ErrorCode_descriptor()->FindValueByNumber(code))
        return QString::fromStdString(cf_proto_enum_cast(value));
    // Decimal digits keep the result from being empty, so the callers need no further fallback.
    return QString::number(code);
}

} // namespace

ErrorTranslator::ErrorTranslator(QObject* parent)
    : QObject(parent)
{
}

// The literals are also the lookup keys of the translations: editing one, even its spelling or
// full stop, leaves that text untranslated until the catalogues follow. The language is the one
// installed at the time of the call, so a stored result does not change with it.
QString ErrorTranslator::errorText(int code) const
{
    // The switch is on an int, so the compiler does not warn of an enumerator without a case: a
    // code added to the schema takes the default until it gets a text here.
    switch (code) {
    case ov::EC_MONITOR_IPC_ERROR:
        return tr("Error on monitor channel.");
    case ov::EC_ALREADY_IN_PROGRESS:
        return tr("Operation is already in progress.");
    case ov::EC_IN_PENDING_STATE:
        return tr("Operation is in pending state.");
    case ov::EC_INTERRUPTED_BY_USER:
        return tr("Interrupted by user.");
    case ov::EC_CANCELED:
        return tr("Operation canceled.");
    case ov::EC_LINK_DISCONNECTED:
        return tr("IPC link disconnected.");
    case ov::EC_BAD_MESSAGE_SIZE:
        return tr("Invalid IPC message size.");
    case ov::EC_BAD_MESSAGE_FORMAT:
        return tr("Invalid IPC message format.");
    case ov::EC_NOT_READY:
        return tr("Not ready.");
    case ov::EC_NOT_INSTALLED:
        return tr("Component is not installed.");
    case ov::EC_UNEXPECTED_MESSAGE:
        return tr("Unexpected IPC message.");
    case ov::EC_NOT_ABSOLUTE_PATH:
        return tr("Path must be absolute.");
    case ov::EC_NO_MEMORY:
        return tr("Not enough memory to compelete operation.");
    case ov::EC_IO_ERROR:
        return tr("IO error.");
    case ov::EC_NO_SUCH_ENTRY:
        return tr("No such file or directory.");
    case ov::EC_PERMISSION_DENIED:
        return tr("Permission denied.");
    case ov::EC_NOT_A_DIRECTORY:
        return tr("Not a directrory.");
    case ov::EC_DATA_CORRUPTED:
        return tr("Data file corrupted.");
    case ov::EC_FILE_EXISTS:
        return tr("File already exists.");
    case ov::EC_READ_ONLY_FS:
        return tr("Read-only file system.");
    case ov::EC_NETWORK_ERROR:
        return tr("Network error.");
    case ov::EC_NOT_A_DRIVE:
        return tr("Not a drive.");
    case ov::EC_UNEXPECTED_EOF:
        return tr("Unexpected EOF.");
    case ov::EC_FILE_WAS_CHANGED:
        return tr("File was changed.");
    case ov::EC_BASE_CORRUPTED:
        return tr("Virus base corrupted.");
    case ov::EC_OLD_BASE_VERSION:
        return tr("Non-supported virus database version.");
    case ov::EC_EMPTY_BASE:
        return tr("Empty virus database.");
    case ov::EC_CAN_NOT_BE_CURED:
        return tr("Object cannot be cured.");
    case ov::EC_INVALID_BASE_SET:
        return tr("Non-supported virus database combination.");
    case ov::EC_INVALID_ARGUMENT:
        return tr("Invalid argument.");
    case ov::EC_INVALID_OPERATION:
        return tr("Invalid operation.");
    case ov::EC_ROOT_ONLY:
        return tr("Superuser privileges required.");
    case ov::EC_STANDALONE_MODE_ONLY:
        return tr("Not allowed in central protection mode.");
    case ov::EC_NON_SUPPORTED_OS:
        return tr("Non-supported OS.");
    case ov::EC_NOT_IMPLEMENTED:
        return tr("Feature not implemented.");
    case ov::EC_UNKNOWN_OPTION:
        return tr("Unknown option.");
    case ov::EC_UNKNOWN_SECTION:
        return tr("Unknown section.");
    case ov::EC_INVALID_OPTION_VALUE:
        return tr("Invalid option value.");
    case ov::EC_INVALID_STATE:
        return tr("Invalid state.");
    case ov::EC_RECORD_NOT_FOUND:
        return tr("Record not found.");
    case ov::EC_RECORD_BUSY:
        return tr("Record is in process now.");
    case ov::EC_QUARANTINED_FILE:
        return tr("File has already been quarantined.");
    case ov::EC_BAD_ORL_FILE:
        return tr("Invalid ORL file.");
    case ov::EC_BAD_LST_FILE:
        return tr("Invalid LST file.");
    case ov::EC_BAD_LZMA_FILE:
        return tr("Invalid compressed file.");
    case ov::EC_PROXY_AUTH_ERROR:
        return tr("Proxy authentication error.");
    case ov::EC_NO_UPDATE_SERVERS:
        return tr("No update servers available.");
    case ov::EC_NETWORK_TIMEDOUT:
        return tr("Network operation timed out.");
    case ov::EC_BAD_CHECKSUM:
        return tr("Invalid checksum.");
    case ov::EC_BAD_CONFIG:
        return tr("Invalid configuration.");
    case ov::EC_BAD_EXECUTABLE:
        return tr("Invalid executable file.");
    case ov::EC_NO_CORE_ENGINE:
        return tr("Core engine is not available.");
    case ov::EC_NO_VIRUS_BASES:
        return tr("No virus databases.");
    case ov::EC_APP_TERMINATED:
        return tr("Process terminated by signal.");
    case ov::EC_APP_CRASHED:
        return tr("Unexpected process termination.");
    case ov::EC_INCOMPATIBLE:
        return tr("Incompatible software detected.");
    case ov::EC_NO_OVS_BASES:
        return tr("No web resource databases.");
    case ov::EC_NO_KERNEL_MODULE:
        return tr("Linux kernel module for Corvel Guard is not available.");
    case ov::EC_NO_GATED:
        return tr("GateD is not available.");
    case ov::EC_NO_SCAN_ENGINE:
        return tr("ScanEngine is not available.");
    case ov::EC_NO_FILE_CHECK:
        return tr("Scanner is not available.");
    case ov::EC_NO_FIREWALL:
        return tr("Firewall is not available.");
    case ov::EC_NO_NET_CHECK:
        return tr("NetCheck is not available.");
    case ov::EC_UNEXPECTED_ERROR:
        return tr("Unexpected error.");
    // Null rather than a general sentence: errorTextOrName and errorTextOrCode test for emptiness
    // to know when to fall back, and a text here would keep both from ever showing the schema's
    // name.
    default:
        return QString();
    }
}

QString ErrorTranslator::errorMessage(int code) const
{
    // The number after the "x" is decimal: code 12 begins "Error x12. ". There is no fallback
    // here, so for a code without a text the message ends after that prefix.
    return tr("Error x%1. %2").arg(QString::number(code), errorText(code));
}

QString ErrorTranslator::cxErrorText(int code) const
{
    switch (code) {
    case ov::CX_NETWORK_ERROR:
        return tr("Network error.");
    case ov::CX_BAD_CERTIFICATE:
        return tr("Invalid certificate.");
    case ov::CX_BAD_CREDENTIALS:
        return tr("Access denied.");
    case ov::CX_REJECTED_NEWBIE:
        return tr("Rejected by server.");
    case ov::CX_ACCOUNT_EXPIRED:
        return tr("Account expired.");
    case ov::CX_STATION_BLOCKED:
        return tr("Workstation is blocked.");
    case ov::CX_ALREADY_LOGGED_IN:
        return tr("Workstation has already been logged in.");
    // Unlike errorText, this gives a sentence for every number, so a caller cannot tell an unknown
    // code by an empty result.
    default:
        return tr("Unknown error occurred.");
    }
}

QString ErrorTranslator::errorTextOrName(int code) const
{
    const QString text = errorText(code);
    if (!text.isEmpty())
        return text;
    // The prefix and the schema's name are not translated. A number that is in neither the switch
    // nor the schema, say 99999, gives "Error: 99999".
    return QStringLiteral("Error: ") + schemaText(code);
}

QString ErrorTranslator::errorTextOrCode(int code) const
{
    const QString text = errorText(code);
    if (!text.isEmpty())
        return text;
    // Both values go into one arg call, which fills the two places in a single pass, so nothing in
    // the name can be taken for a place marker. With 99999 in neither the switch nor the schema,
    // the result is "error x99999 (99999)".
    return QStringLiteral("error x%1 (%2)").arg(QString::number(code), schemaText(code));
}
