#pragma once

#include "core/file.h"
#include "ui/chooser/customchoosemodel.h"

#include <QAbstractListModel>

// The programs whose network connections the web monitor leaves unchecked
// (the firewall configuration's excluded_proc), as a one-column list that
// the applications dialog edits. It never talks to the daemon.
class GateProcExclusionsModel : public QAbstractListModel, public CustomChooseModel
{
    Q_OBJECT

public:
    explicit GateProcExclusionsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The edit role replaces a row's file (a value that is no File gives an
    // empty one); anything else is refused. The views never edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QAbstractItemModel* model() override { return this; }
    bool canRemoveItems(const QModelIndexList& rows) override { return !rows.isEmpty(); }

    const FileList& files() const { return m_files; }
    // Removes every row.
    void clear();

public slots:
    // Appends, in one insertion, the entries whose path no row had before
    // the call; equal paths inside `list` are all kept (a configuration may
    // list one program twice).
    void addItems(const FileList& list) override;
    // Removes exactly the programs of the listed rows.
    void removeItems(const QModelIndexList& list) override;

private:
    FileList m_files;
};
