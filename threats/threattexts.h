#pragma once

#include "action.pb.h"
#include "quarantine.pb.h"
#include "scan_report.pb.h"

#include <QString>

// The words of the text reports (threat, quarantine entry, scan task). Their
// own texts, not the schemas' lex texts; translated in the context "QObject"
// at every call, so a report follows a change of language.

// "infected with", "probably infected with", …; "?" outside 1 to 8. A report
// puts a blank and the threat's name behind it.
QString virusTypeText(ov::VirusType type);
// "File not found.", "Bad archive header.", …; "Error <n>" for a value
// without a sentence of its own.
QString scanErrorText(ov::ScanError error);
// "Cure", "Quarantine", "Delete", "Report"; "Ignore" for Ignore and anything
// else.
QString reportActionText(ov::FileAction action);
// "Delete", "Restore", "Rescan", and "Scan" for QENTRY_ACTION_CURE (the
// quarantine's rescan); empty for other values.
QString quarantineActionText(ov::QEntryAction action);
// "-" for 0, "<n> B" below 1023 bytes, then KB, MB, GB with two decimals
// (each unit from 1023 of the one below; nothing above GB).
QString sizeText(quint64 bytes);
