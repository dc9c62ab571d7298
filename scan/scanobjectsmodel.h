#pragma once

#include "core/file.h"
#include "core/scanoptions.h"
#include "ui/chooser/customchoosemodel.h"

#include <QAbstractListModel>
#include <QIcon>

// The checkable list of what a custom scan looks at: first the four standard
// options (boot records, system binaries, user directories, processes), always
// all four in that order, then the files and directories the user added. It
// keeps the number of checked rows, so that its owner can enable a Scan button
// without walking the lists. The scanner page and the scheduler's settings
// each keep one; the chosen-objects list shows and edits it.
class ScanObjectsModel : public QAbstractListModel, public CustomChooseModel
{
    Q_OBJECT
public:
    explicit ScanObjectsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Check marks only; true for a check-state change of a row, also when the
    // mark already was as asked.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Option rows are checkable but never selectable, so they cannot be removed.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QAbstractItemModel* model() override { return this; }
    bool canRemoveItems(const QModelIndexList& rows) override;

    // Replaces both lists in one reset. Options that are not exactly the four
    // standard ones (an older or damaged store) give the standard rows,
    // unchecked; the objects are taken as they are.
    void setItems(const ScanOptions& options, const ScanObjects& objects);
    const ScanOptions& scanOptions() const { return m_options; }
    const ScanObjects& scanObjects() const { return m_objects; }

    int checkedCount() const { return m_checkedCount; }
    bool hasCheckedItems() const { return m_checkedCount > 0; }
    // Exactly the four standard options in the standard order, marks aside.
    static bool hasStandardOptions(const ScanOptions& options);
    // The four standard options, unchecked; the count is the caller's to fix.
    void resetOptions();

public slots:
    // New paths are appended checked, each once; listed ones are re-checked
    // where they are.
    void addItems(const FileList& list) override;
    // Removes the object rows among `list`; option rows are ignored.
    void removeItems(const QModelIndexList& list) override;

signals:
    // The checked count went from 0 to more, or back to 0.
    void hasCheckedItemsChanged();

private:
    bool isOptionRow(int row) const { return row >= 0 && row < m_options.size(); }
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void announceCrossing(int countBefore);

    int m_checkedCount = 0;
    ScanOptions m_options;
    ScanObjects m_objects;
    // Made at first use: the icon provider needs the GUI application.
    mutable QIcon m_folderIcon;
    mutable QIcon m_fileIcon;
};
