#pragma once

#include <QString>

class GuiApplicationMessage;

namespace orv {

// The single-instance channel carries text; a start message travels as the
// base64 of its wire bytes, so that every byte of every path survives.
QString encodeStartMessage(const GuiApplicationMessage& message);

// Parses a text made by encodeStartMessage. False (and `message` cleared) when
// the text is not base64 or its bytes are not a whole GuiApplicationMessage.
bool decodeStartMessage(const QString& text, GuiApplicationMessage& message);

} // namespace orv
