#pragma once

#include "action.pb.h"
#include "scan_report.pb.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaType>
#include <QString>

// The words of threat handling: the object categories of the threat-action
// settings and the texts of the two action enumerations, ov::ThreatOp (what
// is asked of the file-check daemon) and ov::FileAction (what configurations
// store and history records report), with the conversions between them.
// Texts are translated in the context "ThreatAction" once, at the first call
// of each table; lookups never change a table, so any thread may call them.
class ThreatAction
{
    Q_DECLARE_TR_FUNCTIONS(ThreatAction)

public:
    ThreatAction() = delete;

    // "Infected objects" … "Hacktools" for the categories 1 to 8 (the
    // on_known_virus … on_hacktools settings); empty for any other value.
    static QString categoryText(ov::VirusType category);
    // Settings form: "Cure; if incurable, quarantine", "Report", …
    static QString threatOpText(ov::ThreatOp op);
    // Short form: the three cures are "Cure", Report is "No action".
    static QString threatOpShortText(ov::ThreatOp op);
    // "Cure", "Quarantine", "Delete", "Report", "Ignore".
    static QString fileActionText(ov::FileAction action);
    // "Cured", "Quarantined", …
    static QString fileActionPastText(ov::FileAction action);
    // What a row shows while the action runs: "Curing…", "Moving…" (also for
    // Delete), "Reporting…", "Ignoring…".
    static QString fileActionProgressText(ov::FileAction action);
    // Every text operation gives an empty text for a value outside its table.

    // The operations the settings offer for a category, in display order:
    // the cures, Quarantine and Delete for 1 and 2; Quarantine, Delete and
    // Report for any other value.
    static const QList<ov::ThreatOp>& allowedThreatOps(ov::VirusType category);

    // Both cures with a fallback become plain Cure.
    static ov::FileAction toFileAction(ov::ThreatOp op);
    static ov::ThreatOp toThreatOp(ov::FileAction action);
    // One operation from an action and its fallback: Cure+Quarantine gives
    // Cure-or-quarantine, Cure+Delete Cure-or-delete, Delete gives Delete,
    // any other pair Quarantine.
    static ov::ThreatOp combinedThreatOp(ov::FileAction action, ov::FileAction fallback);

    // Registers ov::ThreatOp and ov::FileAction under those names, so that
    // they travel in QVariant item data and queued signals. Idempotent.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(ov::ThreatOp)
Q_DECLARE_METATYPE(ov::FileAction)
