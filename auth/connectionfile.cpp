/*
 * Turns a connection file into a CXConnection message in two steps: readConnectionFile() checks
 * and reads the file, then parseConnectionFile() sorts its lines into fields. The parser also
 * works alone on bytes already in memory. After a failed parse the message can still hold other
 * fields, such as a password, so callers must go by the result.
 */
#include "auth/connectionfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

// A value without a zero byte is kept whole.
std::string upToZero(const QByteArray& value)
{
    const int end = value.indexOf('\0');
    return (end < 0 ? value : value.left(end)).toStdString();
}

} // namespace

bool parseConnectionFile(const QByteArray& data, ov::CXConnection* connection)
{
    connection->Clear();
    for (const QByteArray& line : data.split('\n')) {
        // Only the first "=" separates: "password=a=b" gives the value "a=b", and base64 padding
        // at the end of a certificate survives.
        const int equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "server")
            connection->set_server(upToZero(value));
        else if (key == "certificate")
            connection->set_certificate(upToZero(QByteArray::fromBase64(value)));
        else if (key == "id")
            connection->set_login(upToZero(value));
        else if (key == "password")
            connection->set_password(upToZero(value));
        else if (key == "gid")
            connection->set_group_id(upToZero(value));
        else if (key == "rateid")
            connection->set_rate_id(upToZero(value));
    }
    // Presence counts, not content: a line "server=" with nothing after it is enough.
    return connection->has_server() || connection->has_certificate();
}

bool readConnectionFile(const QString& path, ov::CXConnection* connection, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString invalid = QCoreApplication::translate(
        "CXConnectDialog",
        "Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.");
    // A fifo or a device would block the reader or never end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(invalid);
    // Asks for one byte over the limit: 1048576 bytes pass, while 1048577 prove the file too large
    // without reading the rest.
    const QByteArray data = file.read(kMaxConnectionFileSize + 1);
    if (data.size() > kMaxConnectionFileSize) {
        return fail(QCoreApplication::translate("CXConnectDialog",
                                                "The configuration file is larger than 1 MiB. Please contact "
                                                "administrator of your anti-virus network to get a valid file."));
    }
    if (!parseConnectionFile(data, connection))
        return fail(invalid);
    return true;
}

} // namespace orv
