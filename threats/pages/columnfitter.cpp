#include "threats/pages/columnfitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QTreeView>

ColumnFitter::ColumnFitter(QTreeView* view)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
{
    m_viewport->installEventFilter(this);
    QHeaderView* header = view->header();
    for (int column = 0; column < header->count(); ++column)
        m_wanted.insert(column, header->sectionSize(column));
    // A width given by the page or the user is what the column wants.
    connect(view->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_fitting)
            m_wanted.insert(column, size);
    });
}

void ColumnFitter::fit()
{
    QHeaderView* header = m_view->header();
    QList<int> shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            shown << column;
    }
    const int available = m_view->viewport()->width();
    if (shown.size() < 2 || available <= 0)
        return;
    // The last column stretches over whatever the others leave, down to the
    // size it is given here (the header keeps a stretched section no
    // narrower than its size before the stretch): room for its label and
    // sort indicator, while the others can give up enough for it.
    const int last = shown.takeLast();
    const int minimum = header->minimumSectionSize();
    const int othersLeast = minimum * shown.size();
    const int lastSize = qBound(minimum, header->sectionSizeHint(last), qMax(minimum, available - othersLeast));
    const int room = available - lastSize;
    int wanted = 0;
    for (const int column : qAsConst(shown))
        wanted += m_wanted.value(column, header->defaultSectionSize());
    m_fitting = true;
    header->resizeSection(last, lastSize);
    for (const int column : qAsConst(shown)) {
        const int want = m_wanted.value(column, header->defaultSectionSize());
        header->resizeSection(column, wanted <= room ? want : qMax(minimum, int(qint64(want) * room / wanted)));
    }
    m_fitting = false;
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    // Compared, not asked: the view may be half gone when its viewport
    // goes.
    if (event->type() == QEvent::Resize && watched == m_viewport)
        fit();
    return QObject::eventFilter(watched, event);
}
