#pragma once

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

class CustomLabel;
class DotAnimatedLabel;
class HeaderView;
class ModelInventory;
class PrivilegesWidget;
class QAction;
class QLabel;
class QMenu;
class QSortFilterProxyModel;
class QuarantineItem;
class QuarantineModel;
class ThreatDelegate;
class TreeView;

// The quarantine page: the entries of the quarantine model (infected archive
// members as child rows) through a sorting proxy, a context menu (also on
// the action cell's arrow) that restores the selected entries in place or
// into a chosen folder, deletes or rescans them or opens their report, and a
// header menu that chooses the shown columns. While an entry is rescanned,
// dots run in its Threat cell. While the list is empty an overlay says
// whether it is being read or the quarantine is empty. The page keeps no
// data: it shows the model and hands every action to it.
class QuarantineWidget : public QWidget
{
    Q_OBJECT

public:
    enum QuarantineAction {
        Delete = 0,
        Restore = 1,
        RestoreTo = 2,
        Rescan = 4,
        Details = 5,
    };
    Q_ENUM(QuarantineAction)

    QuarantineWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    // The list's parts, made now if the page was never shown.
    TreeView* view() const { return withList()->m_view; }
    QSortFilterProxyModel* proxy() const { return withList()->m_proxy; }
    QMenu* menu() const { return withList()->m_menu; }
    QMenu* columnMenu() const { return withList()->m_columnMenu; }
    ThreatDelegate* delegate() const { return withList()->m_delegate; }
    QWidget* loadingOverlay() const { return m_loadingOverlay; }
    QLabel* loadingText() const { return m_loadingText; }
    CustomLabel* loadingAnimation() const { return m_loadingAnimation; }
    // The menu entry that carries `action`.
    QAction* menuAction(QuarantineAction action) const;
    // The running dots of the row of a quarantine model index; null when
    // none runs.
    DotAnimatedLabel* animationAt(const QModelIndex& sourceIndex) const;
    int runningAnimations() const { return m_animations.size(); }

public slots:
    // Shows the overlay over an empty list, with the reading or empty text.
    void updateState();
    void setVisible(bool visible) override;

private slots:
    void onContextMenuRequested(QPoint pos);
    void onHeaderContextMenuRequested(QPoint pos);
    void onActionTrigerred(QAction* action);

private:
    // The list's model, header, columns and menus: what a page that is
    // never opened need not make.
    void ensureList();
    QuarantineWidget* withList() const;
    void createMenu();
    // The menu of the selected rows at `pos` (in the viewport); from the
    // keyboard it opens on its first entry.
    void openMenu(QPoint pos, bool fromKeyboard);
    void createHeaderMenu();
    void switchColumn(int column, bool shown);
    // Enables every entry, or none while a selected entry is busy.
    void updateMenuState();
    bool chooseRestoreDirectory(QString* directory);
    // Restores the entries of `keys` into the folder the dialog's `chosen`
    // names, or, when its bytes cannot be told, into none, saying why.
    void restoreInto(const QString& chosen, const QList<QByteArray>& keys);
    bool confirmDelete();
    void showDetails();
    // The items of the selected rows in the selection's order.
    QList<QuarantineItem*> selectedItems() const;

    void startAnimation(const QModelIndex& sourceIndex);
    void stopAnimation(const QModelIndex& sourceIndex);
    void dropAnimations(const QModelIndex& parent, int first, int last);
    void dropAllAnimations();

    ModelInventory* m_inventory = nullptr;
    QuarantineModel* m_model = nullptr;
    TreeView* m_view = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_columnMenu = nullptr;
    ThreatDelegate* m_delegate = nullptr;
    PrivilegesWidget* m_privilegesWidget = nullptr;
    QWidget* m_loadingOverlay = nullptr;
    QLabel* m_loadingText = nullptr;
    CustomLabel* m_loadingAnimation = nullptr;
    // Keyed by the row's persistent index, so a key follows its row when
    // rows before it go; the view may delete a label with its row.
    QHash<QPersistentModelIndex, QPointer<DotAnimatedLabel>> m_animations;
};
