#include "settings/toolswidget.h"

#include "components/appconfigmodel.h"
#include "desktop/helpmanager.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "pagekit/privilegeswidget.h"
#include "settings/toolscloudwidget.h"
#include "settings/toolscorvelwidget.h"
#include "settings/toolscxwidget.h"
#include "settings/toolsexclusionwidget.h"
#include "settings/toolsgatewidget.h"
#include "settings/toolsmainwidget.h"
#include "settings/toolsnetworkwidget.h"
#include "settings/toolsscannerwidget.h"
#include "settings/toolsschedulerwidget.h"
#include "settings/toolstabbar.h"
#include "settings/toolstabcontroller.h"
#include "settings/toolstabwidget.h"
#include "ui/colormanager.h"
#include "ui/customhoverbutton.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The tab titles, in the order of the kinds.
const char* const kTitles[ToolsTab::kCount] = {
    QT_TRANSLATE_NOOP("ToolsWidget", "Main"),         QT_TRANSLATE_NOOP("ToolsWidget", "Scanner"),
    QT_TRANSLATE_NOOP("ToolsWidget", "Corvel Guard"), QT_TRANSLATE_NOOP("ToolsWidget", "Corvel Gate"),
    QT_TRANSLATE_NOOP("ToolsWidget", "Exclusions"),   QT_TRANSLATE_NOOP("ToolsWidget", "Scheduler"),
    QT_TRANSLATE_NOOP("ToolsWidget", "Network"),      QT_TRANSLATE_NOOP("ToolsWidget", "Mode"),
    QT_TRANSLATE_NOOP("ToolsWidget", "Orvane Cloud"),
};

bool isKind(ToolsTab::Tab type)
{
    return type >= 0 && type < ToolsTab::kCount;
}

} // namespace

ToolsWidget::ToolsWidget(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_inventory(inventory)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Settings"));
    // Before any child exists, so that every child gets font and palette.
    ThemeModel* theme = inventory->themeModel();
    theme->fontManager()->registerWidget(this);
    theme->colorManager()->registerWidget(this, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_tabController = new ToolsTabController(inventory->installedAppsModel(), this);
    m_tabWidget = new ToolsTabWidget(this);
    const QList<ToolsTab::Tab> initial = m_tabController->tabs();
    for (const ToolsTab::Tab type : initial)
        addTabByType(type);

    m_layout = new QVBoxLayout(this);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tabWidget);

    m_privilegesWidget = new PrivilegesWidget(inventory, this);
    auto* helpButton = new CustomHoverButton(this);
    helpButton->setIcons(QStringLiteral("i22_help_0.png"), QStringLiteral("i22_help_1.png"));
    helpButton->setFocusPolicy(Qt::StrongFocus);
    m_helpButton = helpButton;

    auto* bottomRow = new QHBoxLayout;
    bottomRow->setContentsMargins(32, 18, 32, 14);
    bottomRow->addWidget(m_privilegesWidget);
    bottomRow->addStretch();
    bottomRow->addWidget(m_helpButton);
    m_layout->addLayout(bottomRow);
    m_layout->addStretch();

    connect(helpButton, &CustomHoverButton::clicked, this, &ToolsWidget::openHelp);
    connect(m_tabWidget, &ToolsTabWidget::tabChanged, this, &ToolsWidget::onCurrentChanged);
    connect(m_tabController, &ToolsTabController::tabShouldBeAdded, this, &ToolsWidget::addTabByType);
    connect(m_tabController, &ToolsTabController::tabShouldBeRemoved, this, &ToolsWidget::removeTabByType);
    // Editing follows the configuration cache: blocked while changes are
    // waiting for the daemon. The authentication tool's run blocks the window
    // as well; whichever ends last gives it back.
    AppConfigModel* cache = inventory->appConfigModel();
    m_changeConfigEnabled = cache->isChangeConfigEnabled();
    connect(cache, &AppConfigModel::enableChangeConfig, this, &ToolsWidget::setChangeConfigEnabled);
    if (ConnectionManager* connections = inventory->connectionManager()) {
        m_authProcessKeeper = connections->authProcessKeeper();
        connect(m_authProcessKeeper, &AuthProcessKeeper::finished, this, &ToolsWidget::applyEnabledState);
    }
    applyEnabledState();

    m_tabWidget->setCurrentTab(ToolsTab::MAIN);
}

QString ToolsWidget::tabTitle(ToolsTab::Tab type)
{
    return isKind(type) ? tr(kTitles[type]) : QString();
}

QString ToolsWidget::helpTopic(ToolsTab::Tab type)
{
    return ToolsTab::helpTopic(type);
}

void ToolsWidget::focusTabBar()
{
    m_tabWidget->tabBar()->setFocus(Qt::OtherFocusReason);
}

QWidget* ToolsWidget::createPage(ToolsTab::Tab type, ModelInventory* inventory, QWidget* parent)
{
    switch (type) {
    case ToolsTab::MAIN:
        return new ToolsMainWidget(inventory, parent);
    case ToolsTab::SCANNER:
        return new ToolsScannerWidget(inventory, parent);
    case ToolsTab::GUARD:
        return new ToolsCorvelWidget(inventory, parent);
    case ToolsTab::GATE:
        return new ToolsGateWidget(inventory, parent);
    case ToolsTab::NETWORK:
        return new ToolsNetworkWidget(inventory, parent);
    case ToolsTab::CLOUD:
        return new ToolsCloudWidget(inventory, parent);
    case ToolsTab::EXCLUSIONS:
        return new ToolsExclusionWidget(inventory, parent);
    case ToolsTab::SCHEDULER:
        return new ToolsSchedulerWidget(inventory, parent);
    case ToolsTab::MODE:
        return new ToolsCXWidget(inventory, parent);
    }
    return nullptr;
}

void ToolsWidget::addTabByType(ToolsTab::Tab type)
{
    if (!isKind(type) || m_tabWidget->hasTab(type))
        return;
    // The user stays on the page they see.
    const ToolsTab::Tab current = m_tabWidget->currentTab();
    m_tabWidget->addPage(type, createPage(type, m_inventory, this), tabTitle(type));
    m_tabWidget->setCurrentTab(current);
}

void ToolsWidget::removeTabByType(ToolsTab::Tab type)
{
    QWidget* page = m_tabWidget->page(type);
    m_tabWidget->removePage(type);
    // A page coming back is made anew: the old one must not live on beside
    // it (the exclusions page's model writes the remembered rows when it
    // ends). Later, since the page may be running one of its dialogs.
    if (page)
        page->deleteLater();
}

void ToolsWidget::setChangeConfigEnabled(bool enabled)
{
    m_changeConfigEnabled = enabled;
    applyEnabledState();
}

void ToolsWidget::applyEnabledState()
{
    // During a run the keeper holds the window; it is set right when the run
    // has ended and the keeper has given its windows back.
    if (m_authProcessKeeper && m_authProcessKeeper->isRunning())
        return;
    setEnabled(m_changeConfigEnabled);
}

void ToolsWidget::onCurrentChanged()
{
    onRightsChanged();
    focusTabBar();
    // The fixed-size layout gives the window the size of the new page.
    adjustSize();
}

void ToolsWidget::onRightsChanged()
{
    // The scheduler keeps its settings in the user's own store: no rights
    // needed there.
    if (m_tabWidget->currentTab() == ToolsTab::SCHEDULER)
        m_privilegesWidget->hide();
    else
        m_privilegesWidget->updateVisibility();
    m_privilegesWidget->setInactive(false);
}

void ToolsWidget::toMain()
{
    m_tabWidget->setCurrentTab(ToolsTab::MAIN);
}

void ToolsWidget::openHelp()
{
    QWidget* page = m_tabWidget->currentWidget();
    if (!page)
        return;
    m_inventory->helpManager()->openHelp(page->objectName(), QStringLiteral("top"));
}

QSize ToolsWidget::sizeHint() const
{
    return m_tabWidget->sizeHint();
}

QSize ToolsWidget::minimumSizeHint() const
{
    // 32: the top and bottom margins of the lock's row.
    const QSize tabs = m_tabWidget->minimumSizeHint();
    return QSize(tabs.width(), tabs.height() + m_privilegesWidget->minimumSizeHint().height() + 32);
}

void ToolsWidget::resizeEvent(QResizeEvent* event)
{
    // The window is as large as its page: what the window manager makes of
    // it is undone at once.
    if (event->spontaneous()) {
        event->accept();
        if (event->oldSize().isValid() && event->oldSize() != event->size())
            resize(event->oldSize());
        return;
    }
    event->ignore();
}
