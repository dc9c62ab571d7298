#pragma once

#include "application.pb.h"
#include "root_appinfo.pb.h"

#include <QObject>
#include <QSet>

#include <google/protobuf/repeated_field.h>

// Which of the suite's components are installed, as the configuration daemon
// reports them in its own status. Every change is announced while a report is
// applied; the web monitor counts as installed only when both of its parts
// (GateD and the Linux firewall) are.
class InstalledAppsModel : public QObject
{
    Q_OBJECT
public:
    using InstalledAppList = google::protobuf::RepeatedPtrField<ov::InstalledApp>;

    explicit InstalledAppsModel(QObject* parent = nullptr);

    // Applies one report: a tracked component is installed when the list
    // names it at least once. Untracked components are ignored.
    void setInstalledApps(const InstalledAppList& apps);

    bool isCorvelInstalled() const;
    bool isGatedInstalled() const;
    bool isUpdateInstalled() const;
    bool isFcheckInstalled() const;
    bool isCxagentInstalled() const;
    bool isHttpdInstalled() const;
    bool isCloudInstalled() const;
    bool isMaildInstalled() const;
    bool isAntispamInstalled() const;

signals:
    void corvelInstalledChanged(bool installed);
    // Carries the combined state of both parts, also when only one changed.
    void gatedInstalledChanged(bool installed);
    void updateInstalledChanged(bool installed);
    void fcheckInstalledChanged(bool installed);
    void cxagentInstalledChanged(bool installed);
    void httpdInstalledChanged(bool installed);
    void cloudInstalledChanged(bool installed);
    void maildInstalledChanged(bool installed);
    void antispamInstalledChanged(bool installed);

private:
    bool has(ov::Application app) const { return m_installed.contains(app); }
    void setInstalled(ov::Application app, bool installed);
    void emitInstalledChanged(ov::Application app, bool installed);

    QSet<int> m_installed;
};
