/*
 * Turns the scan choices into bytes and back for QDataStream, and makes the stored types known to
 * Qt by name. Options travel as names from one table, so renumbering the enum leaves stored data
 * readable. Both kinds of pair list go through one writer and one reader template, whose layouts
 * must stay in step.
 */
#include "core/scanoptions.h"

#include <QDataStream>

namespace {

struct OptionName
{
    ScanOption option;
    const char* name;
};

// Writing and reading both search this table: an option missing here would be written as an empty
// name.
constexpr OptionName kOptionNames[] = {
    {ScanBoot, "ScanBoot"},
    {ScanSystemFiles, "ScanSystemFiles"},
    {ScanUserFiles, "ScanUserFiles"},
    {ScanRunningProcesses, "ScanRunningProcesses"},
};

// The standard list layout without trusting the stored count for an allocation.
template <typename First>
QDataStream& readPairList(QDataStream& stream, QList<QPair<First, bool>>& list, const First& initial)
{
    list.clear();
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count; ++i) {
        // The element's reader may leave its target alone, so it starts from `initial`: in an
        // option list an unknown name gives ScanBoot with the stored flag.
        QPair<First, bool> item(initial, false);
        stream >> item.first >> item.second;
        // Checked after both halves, so that a pair cut off before its flag is never appended.
        if (stream.status() != QDataStream::Ok) {
            list.clear();
            break;
        }
        list.append(item);
    }
    return stream;
}

template <typename First>
QDataStream& writePairList(QDataStream& stream, const QList<QPair<First, bool>>& list)
{
    stream << quint32(list.size());
    for (const auto& item : list)
        stream << item.first << item.second;
    return stream;
}

template <typename T>
void registerStored(const char* name)
{
    // Both calls need the same name, since a stored QVariant of a custom type carries it and is
    // read back by it.
    qRegisterMetaType<T>(name);
    qRegisterMetaTypeStreamOperators<T>(name);
}

} // namespace

QDataStream& operator<<(QDataStream& stream, ScanOption option)
{
    for (const OptionName& entry : kOptionNames) {
        if (entry.option == option)
            return stream << QString::fromLatin1(entry.name);
    }
    // Not one of the four: an empty name, which reads back as no change.
    return stream << QString();
}

QDataStream& operator>>(QDataStream& stream, ScanOption& option)
{
    QString name;
    stream >> name;
    for (const OptionName& entry : kOptionNames) {
        if (name == QLatin1String(entry.name)) {
            option = entry.option;
            break;
        }
    }
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const ScanOptions& options)
{
    return writePairList(stream, options);
}

QDataStream& operator>>(QDataStream& stream, ScanOptions& options)
{
    return readPairList(stream, options, ScanBoot);
}

QDataStream& operator<<(QDataStream& stream, const ScanObjects& objects)
{
    return writePairList(stream, objects);
}

QDataStream& operator>>(QDataStream& stream, ScanObjects& objects)
{
    return readPairList(stream, objects, File());
}

void orv::registerStoredValueTypes()
{
    registerStored<File>("File");
    registerStored<FileList>("FileList");
    registerStored<ScanOptions>("ScanOptions");
    registerStored<ScanObjects>("ScanObjects");
    registerStored<PersistentMap>("PersistentMap");
    registerStored<CustomMap>("CustomMap");
}
