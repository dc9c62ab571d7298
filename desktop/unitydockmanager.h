#pragma once

#include "core/scanprogress.h"

#include <QObject>
#include <QSharedPointer>
#include <QVariantMap>
#include <QVector>

#include <chrono>

class QTimer;

// On the Unity desktop, shows on the launcher's icon the number of threats
// not yet neutralised and the progress of the running scan, through the
// launcher's "Update" signal on the session bus. On every other desktop it
// does nothing at all.
//
// The progress follows the newest scan; scans it displaced wait on a stack
// and take over, newest first, when the shown one has finished.
class UnityDockManager : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kProgressInterval{3000};
    static const QString kInterface;
    static const QString kApplicationUri;

    explicit UnityDockManager(QObject* parent = nullptr);

    // XDG_CURRENT_DESKTOP is Unity (in any case) at construction.
    bool isActive() const { return m_active; }
    QSharedPointer<ScanProgress> currentScan() const { return m_currentScan; }
    int waitingScans() const { return m_waitingScans.size(); }

public slots:
    void showThreatsNumber(int count);
    void addScanningModel(QSharedPointer<ScanProgress> model);

private slots:
    void showCurrentScanProgress();
    void checkCurrentScan();

private:
    void sendUpdate(const QVariantMap& properties);

    bool m_active = false;
    QTimer* m_progressTimer = nullptr;
    QVector<QSharedPointer<ScanProgress>> m_waitingScans;
    QSharedPointer<ScanProgress> m_currentScan;
};
