/*
 * Keeps a tab widget sorted by kind, with two lists, m_kinds and m_icons, that run parallel to the
 * tabs. Callers name a kind, which is looked up in m_kinds to get the tab's index; in the other
 * direction, currentChanged is translated back into a kind. Both lists therefore have to change
 * together, and before the tab itself does.
 */
#include "settings/toolstabwidget.h"

#include "resources/images.h"
#include "settings/toolstabbar.h"
#include "ui/custompalette.h"

#include <QIcon>

ToolsTabWidget::ToolsTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    m_tabBar = new ToolsTabBar(this);
    m_tabBar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_tabBar->setDocumentMode(true);
    setTabBar(m_tabBar);
    setContentsMargins(0, 0, 0, 0);
    m_kinds.reserve(ToolsTab::kCount);
    updateIcons();
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        emit tabChanged(index >= 0 && index < m_kinds.size() ? m_kinds.at(index) : ToolsTab::MAIN);
    });
}

void ToolsTabWidget::addPage(ToolsTab::Tab kind, QWidget* page, const QString& title)
{
    int position = 0;
    // Stops at the first larger kind: with kinds 0, 3 and 8 present, kind 4 goes to position 2.
    while (position < m_kinds.size() && m_kinds.at(position) < kind)
        ++position;
    // The lists first: the tab widget may report the new tab at once.
    m_kinds.insert(position, kind);
    m_icons.insert(position, ToolsTab::iconFile(kind));
    insertTab(position, page, title);
    updateIcons();
}

QWidget* ToolsTabWidget::page(ToolsTab::Tab kind) const
{
    const int index = m_kinds.indexOf(kind);
    return index < 0 ? nullptr : widget(index);
}

void ToolsTabWidget::removePage(ToolsTab::Tab kind)
{
    const int index = m_kinds.indexOf(kind);
    if (index < 0)
        return;
    // The lists first, so that the current-tab report of the removal names
    // the right kind.
    m_kinds.removeAt(index);
    m_icons.removeAt(index);
    removeTab(index);
}

void ToolsTabWidget::setCurrentTab(ToolsTab::Tab kind)
{
    const int index = m_kinds.indexOf(kind);
    if (index >= 0)
        setCurrentIndex(index);
}

ToolsTab::Tab ToolsTabWidget::currentTab() const
{
    const int index = m_tabBar->currentIndex();
    if (m_tabBar->count() == 0 || index < 0 || index >= m_kinds.size())
        return ToolsTab::MAIN;
    return m_kinds.at(index);
}

void ToolsTabWidget::updateIcons()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    for (int i = 0; i < m_icons.size(); ++i)
        setTabIcon(i, orv::loadIcon(record->imagePath().arg(m_icons.at(i))));
}

bool ToolsTabWidget::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateIcons();
    return QTabWidget::event(event);
}

namespace {

// What a page needs at least: its layout's minimum, or a minimum set on it.
QSize pageMinimum(const QWidget* page)
{
    // A plain widget without a layout reports (-1, -1) as its hint; the last step lifts that to 0.
    return page ? page->minimumSizeHint().expandedTo(page->minimumSize()).expandedTo(QSize(0, 0)) : QSize(0, 0);
}

} // namespace

// The width is that of the widest page, so it stays the same when tabs are switched; the height
// follows the current page alone. With pages of 400 x 300 and 500 x 200, the first one current,
// and a bar of 350 x 60, the result is 500 x 360.
QSize ToolsTabWidget::minimumSizeHint() const
{
    int width = m_tabBar->minimumSizeHint().width();
    for (int i = 0; i < count(); ++i)
        width = qMax(width, pageMinimum(widget(i)).width());
    return QSize(width, pageMinimum(currentWidget()).height() + m_tabBar->minimumSizeHint().height());
}

QSize ToolsTabWidget::sizeHint() const
{
    return minimumSizeHint();
}
