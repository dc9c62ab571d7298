#pragma once

#include "scan_report.pb.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace orvtest {

// Scan reports in one expression:
//   Report("a.zip").archive().item(Report("x").virus(ov::SE_ADWARE, "Ad.X"))
class Report
{
public:
    explicit Report(const std::string& object) { m_report.set_object(object); }

    Report& virus(ov::VirusType type, const std::string& name)
    {
        ov::Virus* v = m_report.add_virus();
        v->set_type(type);
        v->set_name(name);
        return *this;
    }
    // A virus entry whose type number the schema does not list, as it
    // arrives on the wire: the number stays an unknown field and the entry's
    // type reads as unset.
    Report& unlistedVirus(int type, const std::string& name)
    {
        std::string entry;
        entry += char(0x08);
        entry += char(type);
        entry += char(0x12);
        entry += char(name.size());
        entry += name;
        const std::string field = std::string(1, char(0x32)) + char(entry.size()) + entry;
        m_report.ParsePartialFromString(m_report.SerializePartialAsString() + field);
        return *this;
    }
    Report& archive()
    {
        ov::Archive* a = m_report.mutable_archive();
        a->set_type(ov::SE_ARCHIVE);
        a->set_name(m_report.object());
        return *this;
    }
    Report& error(ov::ScanError error)
    {
        m_report.set_error(error);
        return *this;
    }
    Report& boot(bool boot = true)
    {
        m_report.set_boot(boot);
        return *this;
    }
    Report& size(quint64 bytes)
    {
        m_report.set_size(bytes);
        return *this;
    }
    Report& item(const Report& member)
    {
        *m_report.add_item() = member.m_report;
        return *this;
    }

    const ov::ScanReport& get() const { return m_report; }
    operator const ov::ScanReport&() const { return m_report; }

private:
    ov::ScanReport m_report;
};

} // namespace orvtest
