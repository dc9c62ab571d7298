#pragma once

#include "core/file.h"
#include "ui/chooser/customchoosemodel.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QPointer>
#include <QSet>

class Settings;

// The paths that the scanner and the file monitor skip, merged into one
// table: a row per path, a tick column per component. Rows outlive both
// configuration lists: they are remembered in the settings store
// (Scan/ExcludedPaths), so that an exclusion switched off in both columns can
// be switched on again later without typing it.
//
// The model never talks to the daemon: whoever shows it reads the two ticked
// lists out when the user accepts and sends them. Paths are compared, and
// ticks kept, by their bytes: two paths never share a tick.
//
// The rows are written to the store whenever the user changes the list
// (a row added or removed, a tick), so that a model made later always
// starts from the rows in force. Paths that only the daemon's lists bring
// are no change of the user's: they are shown, and written with the user's
// next change.
// Only the newest model on a store writes: a model that a newer one has
// replaced (its page removed and made again) never overwrites the rows.
class ExclusionModel : public QAbstractTableModel, public CustomChooseModel
{
    Q_OBJECT

public:
    enum Column { PathColumn = 0, CorvelColumn = 1, ScannerColumn = 2, ColumnCount = 3 };

    // Reads the remembered rows; `settings` is not owned.
    explicit ExclusionModel(Settings* settings, QObject* parent = nullptr);
    ~ExclusionModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Check-state changes of the two tick columns; other roles are accepted
    // and ignored, an index outside the table is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QAbstractItemModel* model() override { return this; }
    bool canRemoveItems(const QModelIndexList& rows) override { return !rows.isEmpty(); }

    // Whether this model is the one that writes the rows.
    bool isWriter() const;

    // Every row, ticked or not, in display order.
    const FileList& rows() const { return m_rows; }
    // The rows ticked in the file monitor's column, in row order.
    FileList corvelExclusions() const;
    // The rows ticked in the scanner's column, in row order.
    FileList scannerExclusions() const;

public slots:
    // Replace one column's ticks with a configuration list; paths that are
    // no row yet are appended. Rows are never removed here.
    void setCorvelExclusions(const FileList& exclusions);
    void setScannerExclusions(const FileList& exclusions);
    // New paths are appended; every given path ends up ticked in both columns.
    void addItems(const FileList& list) override;
    // Removes exactly the listed rows, in any order of the list.
    void removeItems(const QModelIndexList& list) override;

private:
    using Ticks = QSet<QByteArray>;

    static QByteArray keyOf(const File& file) { return QByteArray::fromStdString(file.path); }
    void setTicks(Ticks& ticks, const FileList& exclusions);
    // Appends `file` unless a row has its path; true when it did.
    bool appendRow(const File& file);
    FileList ticked(const Ticks& ticks) const;
    void announceAllChanged();
    void save();

    // The store may end first (a page outliving its inventory).
    const QPointer<Settings> m_settings;
    // The store's address, the key of the writer (also after it ended).
    const Settings* const m_store;
    FileList m_rows;
    // The paths of m_rows, for the duplicate check.
    QSet<QByteArray> m_rowKeys;
    Ticks m_corvelTicks;
    Ticks m_scannerTicks;
    // Rows the daemon's lists added that the store does not hold yet.
    bool m_unwritten = false;
};
