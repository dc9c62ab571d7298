/*
 * Builds and redraws the page that the monitors share: badge, title, three figures, a notice, a
 * start and a stop button, and the privileges strip. Drawing goes in two steps: standardLook()
 * turns a state number into a Look, and showLook() applies that to the widgets, so a derived page
 * can fill in a Look of its own. A click only sends a request to the model; the page changes when
 * the model or the connection manager signals back. Derived classes supply the figures and the
 * error code.
 */
#include "components/pages/monitorpage.h"

#include "components/monitormodel.h"
#include "components/pages/errornotice.h"
#include "desktop/helpmanager.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "pagekit/privilegeswidget.h"
#include "ui/button.h"
#include "ui/componentbadge.h"
#include "ui/customlabel.h"
#include "ui/linewidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

Button* monitorButton(const QString& text, QWidget* parent)
{
    auto* button = new Button(text, parent);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setAutoDefault(true);
    return button;
}

} // namespace

// Builds the widgets but draws no state: virtual calls made here would not reach the derived
// class, so the derived constructor has to call updateState() and updateCounters() itself. The
// inventory and the model are kept as plain pointers and must stay valid as long as the page uses
// them.
MonitorPage::MonitorPage(ModelInventory* inventory, MonitorModel* model, const QString& image,
                         const QString& alertImage, const Texts& texts, const QString& helpAnchorPrefix,
                         QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_model(model)
    , m_enableText(tr("Enable"))
    , m_disableText(tr("Disable"))
    , m_startingText(tr("Starting…"))
    , m_stoppingText(tr("Stopping…"))
    , m_notProtectedText(tr("Your computer is not fully protected. It is recommended to enable the component."))
    , m_detailsText(tr("Details"))
    , m_helpAnchorPrefix(helpAnchorPrefix)
{
    m_badge = new ComponentBadge(image, alertImage, this);
    m_badge->setFixedSize(28, 28);

    m_title = new QLabel(texts.title, this);
    m_title->setWordWrap(true);
    m_title->setContentsMargins(0, 0, 0, 0);
    m_title->setProperty("FontScale", 1);
    m_title->setProperty("FontType", 0);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    auto* description = new QLabel(texts.description, this);
    description->setWordWrap(true);
    // A label takes no input, so disabling it only changes how its text is drawn.
    description->setEnabled(false);
    description->setProperty("FontScale", -1);

    auto* figures = new QGridLayout;
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setVerticalSpacing(8);
    figures->setHorizontalSpacing(46);
    // Shown until the first updateCounters(); the dash is also what rateText() gives for a missing
    // rate.
    const QString initial[3] = {QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("0")};
    for (int column = 0; column < 3; ++column) {
        figures->addWidget(new QLabel(texts.captions[column], this), 0, column);
        m_figures[column] = new QLabel(initial[column], this);
        m_figures[column]->setEnabled(false);
        m_figures[column]->setProperty("FontScale", 2);
        figures->addWidget(m_figures[column], 1, column);
    }
    // Spans both rows of the fourth column and takes the spare width, which keeps the three
    // figures together on the left.
    figures->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Maximum), 0, 3, 2, 1);

    m_notice = new CustomLabel(1, this);
    m_notice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    m_enableButton = monitorButton(m_enableText, this);
    m_disableButton = monitorButton(m_disableText, this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Both buttons share one place in the row: showLook() leaves at most one visible, and without
    // spacing the visible one starts at the left edge.
    buttons->addWidget(m_enableButton);
    buttons->addWidget(m_disableButton);
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Maximum));

    auto* badgeColumn = new QVBoxLayout;
    badgeColumn->setContentsMargins(0, 0, 0, 0);
    badgeColumn->addWidget(m_badge);
    // Takes the spare height, so the badge stays level with the title instead of moving to the
    // middle.
    badgeColumn->addItem(new QSpacerItem(1, 1, QSizePolicy::Maximum, QSizePolicy::Expanding));

    auto* mainColumn = new QVBoxLayout;
    mainColumn->setSpacing(0);
    mainColumn->addSpacing(4);
    mainColumn->addWidget(m_title);
    mainColumn->addSpacing(8);
    mainColumn->addWidget(description);
    mainColumn->addSpacing(8);
    mainColumn->addWidget(new LineWidget(QPalette::Midlight, this));
    mainColumn->addSpacing(18);
    mainColumn->addLayout(figures);
    mainColumn->addSpacing(18);
    mainColumn->addWidget(m_notice);
    mainColumn->addSpacing(18);
    // Spare height collects here, which keeps the button at the bottom when the notice is hidden
    // or short.
    mainColumn->addStretch();
    mainColumn->addLayout(buttons);

    auto* mainRow = new QHBoxLayout;
    mainRow->setSpacing(14);
    mainRow->addLayout(badgeColumn);
    mainRow->addLayout(mainColumn);

    m_privileges = new PrivilegesWidget(inventory, this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(22, 26, 32, 10);
    page->addLayout(mainRow);
    page->addSpacing(10);
    page->addWidget(m_privileges);

    connect(m_enableButton, &QPushButton::clicked, this, [this] {
        // Disabled before the request goes out, so a second click cannot repeat it. The other
        // order could grey the button again after an answer that arrived during the request had
        // already redrawn it.
        m_enableButton->setEnabled(false);
        m_model->requestSwitch(true);
    });
    connect(m_disableButton, &QPushButton::clicked, this, [this] {
        m_disableButton->setEnabled(false);
        m_model->requestSwitch(false);
    });
    // The link's target is the help anchor that showErrorNotice() put together, so it can go to
    // the help manager as it is.
    connect(m_notice, &QLabel::linkActivated, inventory->helpManager(), &HelpManager::openErrorHelp);

    // Through the virtual functions: each monitor has its own states and
    // figures. An answer that moves no state still gives the clicked button
    // back.
    const auto redraw = [this] { updateState(); };
    connect(model, &MonitorModel::stateChanged, this, redraw);
    connect(model, &MonitorModel::requestAnswered, this, redraw);
    // Whether the stop button is enabled depends on the connection's privileges, so the page is
    // redrawn when these change although the monitor's state did not.
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this, redraw);
    connect(model, &MonitorModel::loadAverageChanged, this, [this] { updateCounters(); });
}

void MonitorPage::updateState()
{
    Look look;
    // For a number outside the five shared states nothing is redrawn; a page whose model has more
    // states must handle them in its own updateState().
    if (standardLook(m_model->state(), &look))
        showLook(look);
}

QString MonitorPage::rateText(double filesPerSecond)
{
    // -1 gives "-", 0 gives "0.00" and 12.5 gives "12.50", so a rate of zero stays distinct from
    // no figure.
    return filesPerSecond < 0 ? QStringLiteral("-") : QString::number(filesPerSecond, 'f', 2);
}

bool MonitorPage::mayStop() const
{
    // The same answer as the token in normal mode; a private daemon of the
    // user's own (autonomous mode) needs no token and offers no lock.
    return m_inventory->connectionManager()->isPrivileged();
}

bool MonitorPage::standardLook(int state, Look* look) const
{
    *look = Look();
    // The numbers are those of MonitorModel::State: 0 Running, 1 Stopped, 2 Error, 3 Starting, 4
    // Stopping. A change there must be repeated here.
    switch (state) {
    case 0:
        look->alert = false;
        look->button = Shown::Disable;
        look->buttonText = m_disableText;
        // Stopping a monitor needs privileges; starting one, in the next case, does not.
        look->buttonEnabled = mayStop();
        look->activateLock = true;
        return true;
    case 1:
        look->button = Shown::Enable;
        look->buttonText = m_enableText;
        look->buttonEnabled = true;
        look->notice = Notice::NotProtected;
        look->activateLock = true;
        return true;
    case 2:
        // A monitor in Error is offered for stopping, not for starting, and under the same
        // condition as a running one.
        look->button = Shown::Disable;
        look->buttonText = m_disableText;
        look->buttonEnabled = mayStop();
        look->notice = Notice::Error;
        look->activateLock = true;
        return true;
    // The passing states sit on the button that the next state shows again.
    case 3:
        look->button = Shown::Disable;
        look->buttonText = m_startingText;
        return true;
    case 4:
        look->button = Shown::Enable;
        look->buttonText = m_stoppingText;
        return true;
    default:
        return false;
    }
}

void MonitorPage::showLook(const Look& look)
{
    m_badge->setAlert(look.alert);

    // Stays null when the look names neither button, and then both are hidden below.
    Button* shown = look.button == Shown::Enable ? m_enableButton
                    : look.button == Shown::Disable ? m_disableButton
                                                    : nullptr;
    // The other button goes before the wanted one is shown, so the two never stand side by side.
    for (Button* button : {m_enableButton, m_disableButton}) {
        if (button != shown)
            button->hide();
    }
    if (shown) {
        shown->setText(look.buttonText);
        // Also gives back a button that a click had disabled, if the look allows it.
        shown->setEnabled(look.buttonEnabled);
        shown->show();
    }

    switch (look.notice) {
    case Notice::Hidden:
        m_notice->hide();
        break;
    case Notice::NotProtected:
        m_notice->setText(m_notProtectedText);
        m_notice->show();
        break;
    case Notice::Text:
        m_notice->setText(look.noticeText);
        m_notice->show();
        break;
    case Notice::Error:
        // The code is asked for at drawing time through the virtual errorCode(), since each model
        // ranks its error sources in its own way. Code 22 on the file monitor's page links to
        // "guard_22".
        showErrorNotice(m_notice, *m_inventory->errorTranslator(), m_detailsText, m_helpAnchorPrefix, errorCode());
        m_notice->show();
        break;
    }

    // The lock is only ever switched to active here; a look without this flag, such as Starting,
    // leaves it as it was.
    if (look.activateLock)
        m_privileges->setInactive(false);
}

void MonitorPage::showFigures(quint64 first, quint64 second)
{
    // The rate is read from the model and the two counts come from the caller, so a signal for any
    // one figure rewrites all three.
    m_figures[0]->setText(rateText(m_model->loadAverage()));
    m_figures[1]->setText(QString::number(first));
    m_figures[2]->setText(QString::number(second));
}
