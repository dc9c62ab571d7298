/*
 * Reads three paths from the [Root] section of a small ini-style file. The section's lines are
 * first gathered in a hash and the wanted keys looked up afterwards, so their order in the file
 * does not matter.
 */
#include "standin/host/autonomousconfig.h"

#include "standin/scenario.h"

#include <QDir>
#include <QHash>

namespace orv {

namespace {
constexpr qint64 kMaxConfigSize = 1024 * 1024;
}

bool readAutonomousConfig(const QString& path, AutonomousConfig* config, QString* error)
{
    QByteArray content;
    if (!readSmallFile(path, kMaxConfigSize, &content, error))
        return false;
    QHash<QString, QString> root;
    QString section;
    for (QByteArray line : content.split('\n')) {
        // A carriage return left in place would end up in the values and keep "[Root]" from being
        // recognised.
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
            section = text.mid(1, text.size() - 2);
            continue;
        }
        if (section != QLatin1String("Root"))
            continue;
        // The first equals sign splits the line, so "RunDir = /a=b" gives the value "/a=b".
        const int equals = text.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        QString value = text.mid(equals + 1);
        // The writer puts one blank on each side of the equals sign; the
        // value itself is taken as it stands.
        if (value.startsWith(QLatin1Char(' ')))
            value.remove(0, 1);
        // A key given twice keeps its last value.
        root.insert(text.left(equals).trimmed(), value);
    }

    const struct
    {
        const char* key;
        QString* target;
    } wanted[] = {{"PublicSocketPath", &config->publicSocketPath},
                  {"RunDir", &config->runDir},
                  {"VarLibDir", &config->varLibDir}};
    // Targets are filled one by one, so after a failure `config` may hold some of the values.
    for (const auto& item : wanted) {
        const QString value = root.value(QLatin1String(item.key));
        if (value.isEmpty() || !QDir::isAbsolutePath(value)) {
            *error = QStringLiteral("%1: [Root] %2 is missing or not an absolute path").arg(path, QLatin1String(item.key));
            return false;
        }
        *item.target = value;
    }
    return true;
}

} // namespace orv
