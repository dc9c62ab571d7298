/*
 * Edits a message filter in m_current and keeps the last confirmed one in m_applied. User input
 * goes from a widget's signal into m_current, and updateView then redraws the panel from it, so
 * the state and not the widgets decides what is shown. Apply copies m_current to m_applied, Cancel
 * copies it back, and Reset puts both to their defaults; each then emits filterChanged. Server and
 * station lists come from outside: opening a drop-down emits a request, and the answer enters
 * through onServersList or onStationsList.
 */
#include "components/pages/srvmessagesfilterwidget.h"

#include "components/checkablelistmodel.h"
#include "ui/customcombobox.h"
#include "ui/customdatetimeedit.h"
#include "ui/customlabel.h"
#include "ui/custompalette.h"
#include "ui/textmanager.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The colour of the panel's background in the palette records.
constexpr int kPanelColor = 38;

// The lower bound of both date edits when no start date is set. Made once, on the first call, and
// shared from then on.
const QDateTime& epochStart()
{
    static const QDateTime start = QDateTime::fromSecsSinceEpoch(0);
    return start;
}

// The last second an unsigned 32-bit time can name.
const QDateTime& farLimit()
{
    // 0xFFFFFFFF is 4294967295 seconds after the epoch. The cast to qint64 keeps the value
    // positive.
    static const QDateTime limit = QDateTime::fromSecsSinceEpoch(qint64(0xFFFFFFFFu));
    return limit;
}

// Makes the last day count in full: a period that ends on 10 March runs to 23:59:59.999 of that
// day, not to its midnight.
QDateTime endOfDay(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59, 999));
}

// Ticks a row on a click anywhere in it (or Space), not only on its box:
// the rows are not selectable, so the drop-down stays open meanwhile.
class CheckRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works on press and release as a pair: a left press is only consumed, and the left release
    // flips the box. The second press of a double click arrives as its own event type and is
    // consumed too, so a double click flips the row twice and leaves it as it was. Rows that are
    // not checkable keep the standard handling. A return of false tells the view that the event
    // was not used.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        bool toggle = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Taken, so that the release alone toggles.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease:
            toggle = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            break;
        }
        if (!toggle)
            return false;
        // Only a fully checked row becomes unchecked; a row in any other state becomes checked.
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    }
};

} // namespace

SrvMessagesFilterWidget::SrvMessagesFilterWidget(QWidget* parent, FilterState::Clock clock)
    : QWidget(parent)
    , m_current(clock)
    , m_applied(clock)
{
    // A map from period to shown name. It serves both ways: updateView looks up the name of a
    // period, onPeriodActivated the period of a name. The names must therefore differ from each
    // other in every translation.
    m_periodNames = {
        {FilterState::Today, tr("Today")},        {FilterState::SevenDays, tr("7 days")},
        {FilterState::ThirtyDays, tr("30 days")}, {FilterState::SixMonths, tr("6 months")},
        {FilterState::Custom, tr("Custom")},      {FilterState::AllTime, tr("All time")},
    };

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(3);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 114));
    setGraphicsEffect(shadow);
    // updatePalette colours this same role; with another role here, its brush would not reach the
    // background.
    setBackgroundRole(QPalette::AlternateBase);
    setAutoFillBackground(true);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto* icon = new CustomLabel(0, this);
    icon->setFixedSize(22, 22);
    icon->setImageName(QStringLiteral("i22_filter.png"));
    m_title = new CustomLabel(0, this);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->addWidget(icon);
    header->addWidget(m_title);

    m_serversModel = new CheckableListModel(this);
    m_serversBox = addListBox(m_serversModel);
    m_stationsModel = new CheckableListModel(this);
    m_stationsBox = addListBox(m_stationsModel);
    m_categoriesModel = new CheckableListModel(this);
    m_categoriesBox = addListBox(m_categoriesModel);

    // The names go in by ascending key, as QMap iterates. The separators then take rows of their
    // own: the one at 1 follows the first name, and the one at 5 follows the next three, which
    // leaves two names at rows 6 and 7. A row number is thus no index into the names.
    m_periodBox = new CustomComboBox(this);
    for (const QString& name : qAsConst(m_periodNames))
        m_periodBox->addItem(name);
    m_periodBox->insertSeparator(1);
    m_periodBox->insertSeparator(5);
    m_periodBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    // The period is made of whole days: the edits show the date alone.
    const QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat);
    m_fromEdit = new CustomDateTimeEdit(this);
    m_fromEdit->setDisplayFormat(dateFormat);
    m_fromEdit->setEmptyText(QString());
    m_fromEdit->setResetButtonText(tr("Clear"));
    m_toEdit = new CustomDateTimeEdit(this);
    m_toEdit->setDisplayFormat(dateFormat);
    m_toEdit->setEmptyText(tr("Now"));
    m_toEdit->setResetButtonText(tr("Now"));

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_cancelButton = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel), QDialogButtonBox::RejectRole);
    m_resetButton = buttons->addButton(tr("Reset"), QDialogButtonBox::ActionRole);
    m_applyButton = buttons->addButton(tr("Apply"), QDialogButtonBox::AcceptRole);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(tr("Servers:"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Stations:"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Categories:"), this), 0, 2);
    grid->addWidget(new QLabel(tr("Period:"), this), 0, 3);
    grid->addWidget(m_serversBox, 1, 0);
    grid->addWidget(m_stationsBox, 1, 1);
    grid->addWidget(m_categoriesBox, 1, 2);
    grid->addWidget(m_periodBox, 1, 3);
    grid->addWidget(m_fromEdit, 1, 4);
    grid->addWidget(m_toEdit, 1, 5);
    for (int column = 0; column < 6; ++column)
        grid->setColumnStretch(column, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addLayout(header);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // The loading state is set before the request goes out. An answer that came during the emit
    // would otherwise be overwritten by it.
    connect(m_serversBox, &CustomComboBox::updateModel, this, [this] {
        m_serversModel->setLoading();
        emit getServersList();
    });
    // The ticks live in the model while the drop-down is open and reach m_current only here. The
    // stations and categories boxes work alike.
    connect(m_serversBox, &CustomComboBox::userEditFinished, this, [this] {
        m_current.checkedServers = m_serversModel->checkedValues();
        updateView();
    });
    connect(m_stationsBox, &CustomComboBox::updateModel, this, [this] {
        m_stationsModel->setLoading();
        emit getStationsList();
    });
    connect(m_stationsBox, &CustomComboBox::userEditFinished, this, [this] {
        m_current.checkedStations = m_stationsModel->checkedValues();
        updateView();
    });
    // Categories need no request: their rows come from m_current in updateView.
    connect(m_categoriesBox, &CustomComboBox::userEditFinished, this, [this] {
        m_current.checkedCategories = m_categoriesModel->checkedValues();
        updateView();
    });
    // activated is emitted for the user's choice only, so the setCurrentText in updateView does
    // not lead back here.
    connect(m_periodBox, QOverload<int>::of(&QComboBox::activated), this, &SrvMessagesFilterWidget::onPeriodActivated);

    // A picked start day begins at 00:00 and a picked end day runs to its last millisecond, so the
    // same day in both edits gives a period of one whole day. A reset stores an invalid QVariant,
    // which stands for an open end.
    connect(m_fromEdit, &CustomDateTimeEdit::dateSetted, this, [this] {
        m_current.setFrom(QDateTime(m_fromEdit->date(), QTime(0, 0)));
        updateView();
    });
    connect(m_fromEdit, &CustomDateTimeEdit::dateResetted, this, [this] {
        m_current.setFrom(QVariant());
        updateView();
    });
    connect(m_fromEdit, &CustomDateTimeEdit::editingFinished, this, [this] {
        m_current.setFrom(m_fromEdit->value());
        updateView();
    });
    connect(m_toEdit, &CustomDateTimeEdit::dateSetted, this, [this] {
        m_current.setTo(endOfDay(m_toEdit->date()));
        updateView();
    });
    connect(m_toEdit, &CustomDateTimeEdit::dateResetted, this, [this] {
        m_current.setTo(QVariant());
        updateView();
    });
    connect(m_toEdit, &CustomDateTimeEdit::editingFinished, this, [this] {
        m_current.setTo(m_toEdit->value());
        updateView();
    });

    // The state is changed before the signal in all three handlers, because a receiver may read
    // filter() during the emit. Cancel emits false, as the applied choice is the same as before.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_current = m_applied;
        updateView();
        emit filterChanged(false);
    });
    // Both states are reset, so a later Cancel returns to the defaults and not to the choice
    // applied before.
    connect(m_resetButton, &QPushButton::clicked, this, [this] {
        m_applied.reset();
        m_current.reset();
        updateView();
        emit filterChanged(true);
    });
    connect(m_applyButton, &QPushButton::clicked, this, [this] {
        m_applied = m_current;
        emit filterChanged(true);
    });

    // Needs the widgets, models and period names above, so it comes last. It gives the category
    // list its first rows and the edits their first ranges.
    updateView();
    updatePalette();
}

CustomComboBox* SrvMessagesFilterWidget::addListBox(CheckableListModel* model)
{
    auto* view = new QListView(this);
    // setItemDelegate does not take ownership, so the view is made the delegate's parent and
    // deletes it.
    view->setItemDelegate(new CheckRowDelegate(view));
    auto* box = new CustomComboBox(this);
    box->setModel(model);
    box->setView(view);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QString SrvMessagesFilterWidget::title() const
{
    return m_title->text();
}

// Finds the period by its text because the separators shift the rows: the second name stands at
// row 2, since row 1 is a separator. A text that matches no name falls back to Today.
void SrvMessagesFilterWidget::onPeriodActivated(int index)
{
    const QString text = m_periodBox->itemText(index);
    int period = FilterState::Today;
    for (auto it = m_periodNames.cbegin(); it != m_periodNames.cend(); ++it) {
        if (it.value() == text) {
            period = it.key();
            break;
        }
    }
    m_current.setPeriod(period);
    updateView();
}

// The state takes the list first, since the rows and ticks given to the model are read back from
// it. The drop-down may already be open with its loading state, so it is refreshed last.
void SrvMessagesFilterWidget::onServersList(const RepeatedString& servers)
{
    m_current.setServers(servers);
    m_serversModel->setItems(m_current.serverItems, m_current.checkedServers);
    m_serversBox->refreshPopup();
}

void SrvMessagesFilterWidget::onStationsList(const RepeatedString& stations)
{
    m_current.setStations(stations);
    m_stationsModel->setItems(m_current.stationItems, m_current.checkedStations);
    m_stationsBox->refreshPopup();
}

// Redraws from m_current alone, so it must run after a change to the choice. The server and
// station models are not refilled here, only their summaries; their rows are set when an answer
// arrives.
void SrvMessagesFilterWidget::updateView()
{
    m_periodBox->setCurrentText(m_periodNames.value(m_current.period));
    const QString title = m_current.isDefault() ? tr("Filter: Default (All today's messages)")
                                                : tr("Filter: Custom (Specified by user)");
    if (m_title->text() != title)
        m_title->setText(title);
    m_categoriesModel->setItems(m_current.categoryItems, m_current.checkedCategories);
    m_serversBox->setDisplayText(m_current.serversSummary());
    m_stationsBox->setDisplayText(m_current.stationsSummary());
    m_categoriesBox->setDisplayText(m_current.categoriesSummary());

    // From cannot pass the end of the day of to (or of today), to cannot
    // come before from.
    const QDate lastDay = m_current.to.isValid() ? m_current.to.toDateTime().date() : m_current.clock().date();
    // Ranges are set before values, so that a date is not held against the range of the previous
    // state. With to on 10 March, from may go up to 23:59:59.999 of that day; with to unset, up to
    // the end of the clock's current day.
    m_fromEdit->setDateTimeRange(epochStart(), endOfDay(lastDay));
    m_toEdit->setDateTimeRange(m_current.from.isValid() ? m_current.from.toDateTime() : epochStart(), farLimit());
    if (m_current.from.isValid())
        m_fromEdit->setDateTimeValue(m_current.from.toDateTime());
    else
        m_fromEdit->resetDateTime();
    if (m_current.to.isValid())
        m_toEdit->setDateTimeValue(m_current.to.toDateTime());
    else
        m_toEdit->resetDateTime();
}

// Without a palette record the widget keeps the palette it has. Otherwise it starts from the
// record's palette and replaces only the AlternateBase brush.
void SrvMessagesFilterWidget::updatePalette()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    QPalette palette = record->palette();
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QBrush(record->colors().value(kPanelColor)));
    setPalette(palette);
}

// The event is passed on after the update, so the base class still handles it.
bool SrvMessagesFilterWidget::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updatePalette();
    return QWidget::event(event);
}
