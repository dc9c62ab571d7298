#include "core/startmessage.h"

#include "linux_gui_ipc.pb.h"

#include <QByteArray>

namespace orv {

QString encodeStartMessage(const GuiApplicationMessage& message)
{
    const std::string bytes = message.SerializeAsString();
    return QString::fromLatin1(QByteArray::fromRawData(bytes.data(), int(bytes.size())).toBase64());
}

bool decodeStartMessage(const QString& text, GuiApplicationMessage& message)
{
    message.Clear();
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    // The partial parse and our own check keep the library from logging on its own.
    if (!message.ParsePartialFromArray(decoded.decoded.constData(), decoded.decoded.size())
        || !message.IsInitialized()) {
        message.Clear();
        return false;
    }
    return true;
}

} // namespace orv
