/*
 * Finds test threats, the EICAR string and marker lines, in the first bytes of a file and reports
 * them as a scan result. scanTestThreats() opens and reads the file, examineContent() judges the
 * bytes, and markersIn() collects the markers through parseMarker(). Removing markers uses the
 * same parser, so a malformed line is neither reported nor removed. Calls share no changing state,
 * and a failed scan comes back as a verdict that carries an error.
 */
#include "standin/fcheck/testthreats.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

const char kMarker[] = "ORVANE-TEST-THREAT";
const char kIncurable[] = "incurable";

struct Marker
{
    QByteArray name;
    ov::VirusType type = ov::SE_KNOWN_VIRUS;
    bool incurable = false;
};

// Takes a number that the enum knows, or a name in upper or lower case with or without SE_:
// known_virus becomes KNOWN_VIRUS and then SE_KNOWN_VIRUS.
bool parseVirusType(const QByteArray& word, ov::VirusType* type)
{
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    if (isNumber) {
        if (!ov::VirusType_IsValid(number))
            return false;
        *type = ov::VirusType(number);
        return true;
    }
    QByteArray name = word.toUpper();
    if (!name.startsWith("SE_"))
        name.prepend("SE_");
    return ov::VirusType_Parse(name.toStdString(), type);
}

// A marker line, or nothing when the line is none or is malformed.
bool parseMarker(const QByteArray& line, Marker* marker)
{
    // simplified() folds runs of whitespace and drops a carriage return at the end, so files with
    // CRLF lines work too. A threat name cannot contain spaces, as each word has its fixed place.
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 3 || words.size() > 4 || words[0] != kMarker)
        return false;
    if (!parseVirusType(words[2], &marker->type))
        return false;
    if (words.size() == 4) {
        if (words[3] != kIncurable)
            return false;
        marker->incurable = true;
    }
    marker->name = words[1];
    return true;
}

QList<Marker> markersIn(const QByteArray& head)
{
    QList<Marker> markers;
    int start = 0;
    while (start < head.size()) {
        int end = head.indexOf('\n', start);
        if (end < 0)
            end = head.size();
        // Cheap test first: most lines of most files are no marker.
        if (std::strncmp(head.constData() + start, kMarker, sizeof(kMarker) - 1) == 0) {
            Marker marker;
            if (parseMarker(head.mid(start, end - start), &marker))
                markers.append(marker);
        }
        start = end + 1;
    }
    return markers;
}

// withSize tells a file known to be empty from one whose size was not learned; the size field
// stays unset for the latter.
TestThreatVerdict failure(const QByteArray& path, ov::ScanError error, quint64 size = 0, bool withSize = false)
{
    TestThreatVerdict verdict;
    verdict.report.set_object(path.constData(), size_t(path.size()));
    if (withSize)
        verdict.report.set_size(size);
    verdict.report.set_error(error);
    return verdict;
}

} // namespace

ov::ScanError scanErrorOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ov::SE_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ov::SE_NO_ACCESS;
    case ELOOP: // a link where none is followed
        return ov::SE_FILE_NOT_REGULAR;
    case ENAMETOOLONG:
        return ov::SE_NAME_TOO_LONG;
    default:
        return ov::SE_READ_ERROR;
    }
}

QByteArray eicarTestString()
{
    // The array has no terminator, so its size is the length of the text. Each byte is stored
    // XORed with 0x5a, which keeps the plain string, a pattern that virus scanners match, out of
    // this source.
    static const unsigned char scrambled[] = {
        0x02, 0x6f, 0x15, 0x7b, 0x0a, 0x7f, 0x1a, 0x1b, 0x0a, 0x01, 0x6e, 0x06, 0x0a, 0x00, 0x02, 0x6f, 0x6e,
        0x72, 0x0a, 0x04, 0x73, 0x6d, 0x19, 0x19, 0x73, 0x6d, 0x27, 0x7e, 0x1f, 0x13, 0x19, 0x1b, 0x08, 0x77,
        0x09, 0x0e, 0x1b, 0x14, 0x1e, 0x1b, 0x08, 0x1e, 0x77, 0x1b, 0x14, 0x0e, 0x13, 0x0c, 0x13, 0x08, 0x0f,
        0x09, 0x77, 0x0e, 0x1f, 0x09, 0x0e, 0x77, 0x1c, 0x13, 0x16, 0x1f, 0x7b, 0x7e, 0x12, 0x71, 0x12, 0x70,
    };
    QByteArray text(int(sizeof(scrambled)), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = char(scrambled[i] ^ 0x5a);
    return text;
}

QString eicarThreatName()
{
    return QStringLiteral("EICAR Test File (NOT a Virus!)");
}

// The name must be one non-empty word, or parseMarker() will not read the line back as it was
// written.
QByteArray testThreatMarker(const QByteArray& name, ov::VirusType type, bool incurable)
{
    QByteArray line = QByteArray(kMarker) + ' ' + name + ' ' + QByteArray::fromStdString(ov::VirusType_Name(type));
    if (incurable)
        line += QByteArray(" ") + kIncurable;
    return line + '\n';
}

bool hasTestThreatMarker(const QByteArray& head)
{
    return !markersIn(head).isEmpty();
}

// Copies up to `next`, behind the newline, so kept lines stay byte for byte and a removed one
// leaves no blank line: the lines a, marker, b become a, b.
QByteArray withoutTestThreatMarkers(const QByteArray& content)
{
    QByteArray out;
    out.reserve(content.size());
    int start = 0;
    while (start < content.size()) {
        int end = content.indexOf('\n', start);
        const int next = end < 0 ? content.size() : end + 1;
        if (end < 0)
            end = content.size();
        Marker marker;
        if (!parseMarker(content.mid(start, end - start), &marker))
            out += content.mid(start, next - start);
        start = next;
    }
    return out;
}

TestThreatVerdict examineContent(const QByteArray& object, const QByteArray& head, quint64 size)
{
    TestThreatVerdict verdict;
    verdict.report.set_object(object.constData(), size_t(object.size()));
    verdict.report.set_size(size);
    // The string counts anywhere in the head, not just at the start of a line. It is incurable
    // because withoutTestThreatMarkers() removes marker lines only.
    if (head.contains(eicarTestString())) {
        ov::Virus* virus = verdict.report.add_virus();
        virus->set_type(ov::SE_KNOWN_VIRUS);
        virus->set_name(eicarThreatName().toStdString());
        verdict.incurable = true;
    }
    for (const Marker& marker : markersIn(head)) {
        ov::Virus* virus = verdict.report.add_virus();
        virus->set_type(marker.type);
        virus->set_name(marker.name.toStdString());
        // One incurable threat makes the whole verdict incurable, whatever the markers after it
        // say.
        verdict.incurable = verdict.incurable || marker.incurable;
    }
    verdict.infected = verdict.report.virus_size() > 0;
    return verdict;
}

TestThreatVerdict scanTestThreats(const QByteArray& path, const AccessIdentity& who, struct stat* stOut,
                                  bool followLink)
{
    struct stat st;
    // Zeroed first, so that a caller reads zeros and not leftover bytes after an early error.
    std::memset(&st, 0, sizeof st);
    if (stOut)
        *stOut = st;
    if (!path.startsWith('/'))
        return failure(path, ov::SE_PATH_NOT_ABSOLUTE);
    // O_NONBLOCK: a FIFO that slipped in between the walk and here must not hang the scan.
    const int fd = ::open(path.constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int error = errno;
        // Report a refused file with its size when the name still gives one.
        if ((error == EACCES || error == EPERM)
            && (followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st)) == 0) {
            if (stOut)
                *stOut = st;
            return failure(path, ov::SE_NO_ACCESS, quint64(st.st_size), true);
        }
        return failure(path, scanErrorOfErrno(error));
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asked of the descriptor, so type, rights and size belong to the file that was opened, even
    // if the name now leads elsewhere.
    if (::fstat(fd, &st) != 0)
        return failure(path, ov::SE_READ_ERROR);
    if (stOut)
        *stOut = st;
    if (!S_ISREG(st.st_mode))
        return failure(path, ov::SE_FILE_NOT_REGULAR);
    // open() ran with this process's rights; whether `who` may read the file is a separate
    // question.
    if (!who.mayRead(st))
        return failure(path, ov::SE_NO_ACCESS, quint64(st.st_size), true);

    const qint64 wanted = qMin<qint64>(st.st_size, kScannedHeadSize);
    QByteArray head(int(wanted), Qt::Uninitialized);
    qint64 got = 0;
    // read() may return less than asked, so it repeats until the head is full. An empty file has
    // wanted = 0 and is not read at all.
    while (got < wanted) {
        const ssize_t n = ::read(fd, head.data() + got, size_t(wanted - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure(path, ov::SE_READ_ERROR, quint64(st.st_size), true);
        }
        if (n == 0)
            break; // shrank while we read
        got += n;
    }
    // The buffer was not initialised, so the part that a shrunken file did not fill must be cut
    // off before the search.
    head.truncate(int(got));
    return examineContent(path, head, quint64(st.st_size));
}

} // namespace orv
