#pragma once

#include "antispam_appinfo.pb.h"
#include "application.pb.h"
#include "se_appinfo.pb.h"

#include <QObject>
#include <QString>

// The latest status of the scanning engine and of the anti-spam component,
// from the application information the configuration daemon broadcasts.
// Keeps the values across a loss of the daemon.
class AppInfoModel : public QObject
{
    Q_OBJECT

public:
    explicit AppInfoModel(QObject* parent = nullptr);

    // Empty before the first status of the scanning engine.
    QString coreEngineVersion() const;
    QString antispamCoreVersion() const;

signals:
    void seInfoChanged();
    void antispamInfoChanged();

public slots:
    void onInfoReceived(const ov::AppInfo& info);

private:
    ov::AntispamAppInfo m_antispamInfo;
    ov::SEAppInfo m_seInfo;
};
