#pragma once

#include "core/file.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>

class QDataStream;

// The standard scan objects that the scanner offers besides paths.
enum ScanOption {
    ScanBoot = 0,
    ScanSystemFiles = 1,
    ScanUserFiles = 2,
    ScanRunningProcesses = 3,
};

// Stored by name; an unknown name read back leaves the value unchanged.
QDataStream& operator<<(QDataStream& stream, ScanOption option);
QDataStream& operator>>(QDataStream& stream, ScanOption& option);

// The scanner's and the scheduler's choices, each with its checked flag.
using ScanOptions = QList<QPair<ScanOption, bool>>;
using ScanObjects = QList<QPair<File, bool>>;

// Standard list layout (32-bit count, then pairs). A read starts from an empty
// list and a stream error empties it; damaged counts allocate nothing up front.
QDataStream& operator<<(QDataStream& stream, const ScanOptions& options);
QDataStream& operator>>(QDataStream& stream, ScanOptions& options);
QDataStream& operator<<(QDataStream& stream, const ScanObjects& objects);
QDataStream& operator>>(QDataStream& stream, ScanObjects& objects);

// Forms of the scan choices written by version 10; read only to convert them.
// Item name ("MBR", "System", "User", "RunningProcesses") to checked flag.
class PersistentMap : public QMap<QString, bool>
{
public:
    using QMap<QString, bool>::QMap;
};
// File to checked flag in display order. Several Files may be equivalent in
// that order (one name in different folders), so it keeps one entry per path.
using CustomMap = QMultiMap<File, bool>;

namespace orv {
// Registers File, FileList, ScanOptions, ScanObjects, PersistentMap and
// CustomMap with the meta-type system under those names, with their stream
// operators. The names are part of the settings file's format.
void registerStoredValueTypes();
} // namespace orv

Q_DECLARE_METATYPE(ScanOptions)
Q_DECLARE_METATYPE(ScanObjects)
Q_DECLARE_METATYPE(PersistentMap)
Q_DECLARE_METATYPE(CustomMap)
