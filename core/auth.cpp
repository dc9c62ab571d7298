/*
 * Turns an authentication job into its key text through Qt's meta-enum.
 */
#include "core/auth.h"

#include <QMetaEnum>

QString Auth::keyText(AuthType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<AuthType>().valueToKey(type));
}
