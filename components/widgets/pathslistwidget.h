#pragma once

#include <QFrame>
#include <QStringList>

class QListView;
class QPushButton;
class QStringListModel;

// A framed, titled list of strings with a "Delete" button, in the colours
// of the plain framed list of the palette or of its variant. The settings
// pages edit the web monitor's white and black lists of websites with two
// of them. Strings are kept in insertion order; the widget never sorts.
class PathsListWidget : public QFrame
{
    Q_OBJECT

public:
    PathsListWidget(const QString& title, bool variant, QWidget* parent = nullptr);

    // The strings, in order.
    QStringList list() const;
    // Appends `path` unless an equal string (case-sensitive) is there.
    void addPath(const QString& path);
    // Removes the first string equal to `path` (case-sensitive), if any.
    void removePath(const QString& path);

    QListView* view() const { return m_view; }
    QPushButton* deleteButton() const { return m_deleteButton; }

public slots:
    // Replaces every row by `list`, duplicates included.
    void onListChanged(const QStringList& list);
    // Removes the row of the first selected index.
    void onDelButtonClicked();
    // "Delete" is enabled exactly while a row is selected.
    void onSelectionChanged();

protected:
    bool event(QEvent* event) override;

private:
    void append(const QString& path);
    void applyColors();

    bool m_variant;
    QStringListModel* m_model = nullptr;
    QListView* m_view = nullptr;
    QPushButton* m_deleteButton = nullptr;
};
