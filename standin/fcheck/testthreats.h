#pragma once

#include "scan_report.pb.h"
#include "standin/fcheck/accessidentity.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace orv {

// The stand-in recognises two kinds of test threat and nothing else:
// - the standard anti-virus test string anywhere in the scanned head of a file
//   (a known virus that cannot be cured);
// - marker lines "ORVANE-TEST-THREAT <name> <virus type> [incurable]", each one
//   detection named and typed as it says. The type is a `VirusType` name with
//   or without its "SE_" prefix, or its number. Curing removes the marker lines.

// The standard test string. Kept scrambled in the binary so that the stand-in
// itself is never taken for a test file; tests write it at run time.
QByteArray eicarTestString();

// The name under which the test string is reported.
QString eicarThreatName();

// One marker line, line break included.
QByteArray testThreatMarker(const QByteArray& name, ov::VirusType type, bool incurable = false);

// How much of a file is read when it is scanned.
constexpr qint64 kScannedHeadSize = 64 * 1024;

struct TestThreatVerdict
{
    ov::ScanReport report; // object and size always; viruses or error
    bool infected = false;
    bool incurable = false;
    bool failed() const { return report.has_error(); }
};

// Verdict on bytes already read (`head` is the scanned part of the file).
TestThreatVerdict examineContent(const QByteArray& object, const QByteArray& head, quint64 size);

// Opens `path` without following a final symbolic link (unless told to) and
// without blocking on special files, and examines its head. A file that `who`
// may not read gives the scan error SE_NO_ACCESS, a vanished one
// SE_FILE_NOT_FOUND, anything but a regular file SE_FILE_NOT_REGULAR. `st`,
// when given, receives the file's status (zeroed when it could not be taken).
TestThreatVerdict scanTestThreats(const QByteArray& path, const AccessIdentity& who, struct stat* st = nullptr,
                                  bool followLink = false);

// The scan error of a failed system call on the scanned object.
ov::ScanError scanErrorOfErrno(int error);

// Whether `head` holds at least one marker line.
bool hasTestThreatMarker(const QByteArray& head);

// `content` without its marker lines.
QByteArray withoutTestThreatMarkers(const QByteArray& content);

} // namespace orv
