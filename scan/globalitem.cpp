/*
 * Turns a scan report into the texts and flags shown for one object. The constructor builds path
 * and name from the decoded object text, copies the viruses, and then picks the threat name: a
 * fixed text for an archive, otherwise the name of the virus that virusPriority() ranks highest.
 */
#include "scan/globalitem.h"

#include <QCoreApplication>

#include <cstring>

QString scanReportObjectText(const ov::ScanReport& report)
{
    const std::string& object = report.object();
    const void* zero = std::memchr(object.data(), 0, object.size());
    const size_t length = zero ? size_t(static_cast<const char*>(zero) - object.data()) : object.size();
    return QString::fromUtf8(object.data(), int(length));
}

GlobalItem::GlobalItem() = default;

GlobalItem::GlobalItem(const ov::ScanReport& report, const QString& parentPath)
{
    if (report.has_boot())
        m_isBoot = report.boot();
    const QString object = scanReportObjectText(report);
    m_path = parentPath.isEmpty() ? object : parentPath + QLatin1Char('/') + object;
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole path; "a/b.zip" gives
    // "b.zip".
    m_name = m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
    // Filled before the threat name is chosen, because mostSevereVirus() reads this list.
    m_viruses.reserve(report.virus_size());
    for (const ov::Virus& virus : report.virus())
        m_viruses.append(virus);
    if (report.has_archive()) {
        // The container stands for whatever its members carry.
        m_isArchive = true;
        m_threatName = QCoreApplication::translate("QObject", "Infected archive");
    } else if (!m_viruses.isEmpty()) {
        const ov::Virus worst = mostSevereVirus();
        m_threatName = QString::fromStdString(worst.name());
        m_virusType = worst.type();
    }
}

GlobalItem::~GlobalItem() = default;

int GlobalItem::virusPriority(int virusType)
{
    // Only the order of these numbers matters.
    switch (virusType) {
    case ov::SE_KNOWN_VIRUS:
        return 1000;
    case ov::SE_VIRUS_MODIFICATION:
        return 900;
    case ov::SE_UNKNOWN_VIRUS:
        return 10; // below every named category
    case ov::SE_ADWARE:
        return 500;
    case ov::SE_DIALER:
        return 400;
    case ov::SE_JOKE:
        return 300;
    case ov::SE_RISKWARE:
        return 200;
    case ov::SE_HACKTOOL:
        return 100;
    default:
        return 0;
    }
}

ov::Virus GlobalItem::mostSevereVirus() const
{
    Q_ASSERT(!m_viruses.isEmpty());
    // Release builds drop the assertion, so an empty list gives a default virus there.
    if (m_viruses.isEmpty())
        return ov::Virus();
    // The first entry wins unless beaten: adware, joke, adware compares 300 and then 500 with 500
    // and keeps index 0.
    int worst = 0;
    for (int i = 1; i < m_viruses.size(); ++i) {
        // A type outside the table never wins, and ties keep the earlier one.
        const int priority = virusPriority(m_viruses.at(i).type());
        if (priority > 0 && priority > virusPriority(m_viruses.at(worst).type()))
            worst = i;
    }
    return m_viruses.at(worst);
}
