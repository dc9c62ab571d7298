// orv-scheduledgui: the main program's stand-in for the agent's scheduled
// scan. It does with the schedule what the main program does at its start:
// opens the settings store, checks the schedule and, finding a run due,
// records it first (ScheduleModel::setLastScan, as the schedule manager
// does) and tells the agent over the session bus (AgentNotifier, as the
// main program's inventory wires it); without a bus that call reaches
// nobody. It appends "started PID" to MARKER at its start and "recorded"
// once the run is in the store, and runs until a signal ends it, as a
// window left open would; then "ended".
//
// Usage: orv-scheduledgui ORGANISATION VERSION MARKER
//   ORGANISATION  the folder of the store's file in XDG_CONFIG_HOME
//   VERSION       the application version the store compares
// Exit code 0 after a signal, 2 for a wrong command line.
#include "core/programsetup.h"
#include "core/settings.h"
#include "desktop/agentnotifier.h"
#include "scan/schedulemodel.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

bool note(const QString& marker, const QByteArray& line)
{
    QFile file(marker);
    return file.open(QIODevice::Append) && file.write(line + '\n') == line.size() + 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: orv-scheduledgui ORGANISATION VERSION MARKER\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
    QCoreApplication::setApplicationVersion(QString::fromLocal8Bit(argv[2]));
    const QString marker = QString::fromLocal8Bit(argv[3]);
    orv::installSignalReactions(&app, QStringLiteral("scheduled main program"));
    if (!note(marker, "started " + QByteArray::number(qint64(::getpid()))))
        return 2;

    Settings store;
    ScheduleModel schedule(&store);
    AgentNotifier notifier;
    QObject::connect(&schedule, &ScheduleModel::agentSettingsChanged, &notifier, &AgentNotifier::onSettingsChanged);
    QObject::connect(&schedule, &ScheduleModel::curTimeInSchedule, &schedule, [&] {
        schedule.setLastScan(schedule.now());
        note(marker, store.isWritten() ? QByteArrayLiteral("recorded") : QByteArrayLiteral("not recorded"));
    });
    const int code = app.exec();
    note(marker, "ended");
    return code;
}
