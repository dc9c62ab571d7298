#pragma once

#include <QStyledItemDelegate>

// Paints the rows of the object chooser: the usual item, a no-entry badge in
// the corner of the icon of an entry that may not be opened, and the palette
// record's focus frame. Without a palette record it paints nothing.
class FileEntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FileEntryDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The badge for an icon rectangle `iconWidth` pixels wide.
    static QString badgeName(int iconWidth);
};
