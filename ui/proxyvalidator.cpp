#include "ui/proxyvalidator.h"

ProxyValidator::ProxyValidator(QObject* parent)
    : QValidator(parent)
    , m_host(QStringLiteral("^[\\p{L}\\d](([\\p{L}\\d]|-)*[\\p{L}\\d])?"
                            "(\\.[\\p{L}\\d](([\\p{L}\\d]|-)*[\\p{L}\\d])?)*(\\.)?$"))
{
}

QValidator::State ProxyValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    QString host = input;
    bool unfinished = false;
    const QString schemes[] = {QStringLiteral("http://"), QStringLiteral("http:/"), QStringLiteral("http:")};
    for (const QString& scheme : schemes) {
        if (host.startsWith(scheme)) {
            host.remove(scheme);
            unfinished = scheme != schemes[0];
            break;
        }
    }
    if (host.isEmpty() || host.endsWith(QLatin1Char('-')))
        unfinished = true;
    // A letter appended lets a text that is still being typed (empty, or
    // ending in a dot or a hyphen) match.
    host.append(QLatin1Char('a'));
    if (!m_host.match(host).hasMatch())
        return Invalid;
    return unfinished ? Intermediate : Acceptable;
}
