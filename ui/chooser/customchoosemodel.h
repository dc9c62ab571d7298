#pragma once

#include "core/file.h"

#include <QModelIndexList>

class QAbstractItemModel;

// What a list of chosen files and directories (the scan objects, the scan
// exclusions, the excluded applications) offers the chosen-objects list: an
// item model implements it beside its Qt model class, and the list shows it
// and changes it only through these operations.
class CustomChooseModel
{
public:
    virtual ~CustomChooseModel() = default;

    // The implementing item model itself, shown in the list's table.
    virtual QAbstractItemModel* model() = 0;
    // Whether these rows of model() may be removed; false for no rows.
    virtual bool canRemoveItems(const QModelIndexList& rows) = 0;
    // Adds rows for the entries; the model decides about duplicates and order.
    virtual void addItems(const FileList& list) = 0;
    virtual void removeItems(const QModelIndexList& list) = 0;
};
