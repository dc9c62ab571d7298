// The six settings pages built so far, offscreen, driven through the
// configuration cache: a table of user actions (check boxes, combo choices,
// dialog OK and Cancel) against exactly the partial configuration each one
// sends, in text form, with the daemon's refusal putting every control back;
// every box that stores on change, toggled as a screen reader does, and a
// refill from the configuration that sends nothing back; the administrator
// rights per page and mode; the advanced dialogs' limits, levels and look; the general page's store options, sound, GNOME test and
// restore defaults; the network page's certificate file. Screenshots of
// every page and dialog, normal and high contrast, when ORV_SCREENSHOT_DIR
// names a directory.
#include "components/appconfigmodel.h"
#include "components/gatedmodel.h"
#include "components/pages/updatesettingswidget.h"
#include "core/errortranslator.h"
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "resources/resources.h"
#include "settings/toolscloudwidget.h"
#include "settings/toolscorveladvanceddialog.h"
#include "settings/toolscorvelwidget.h"
#include "settings/toolsgateadvancedsdialog.h"
#include "settings/toolsgatewidget.h"
#include "settings/toolsmainwidget.h"
#include "settings/toolsnetworkwidget.h"
#include "settings/toolsscanneradvanceddialog.h"
#include "settings/toolsscannerwidget.h"
#include "settings/toolstabwidget.h"
#include "settings/toolswidget.h"
#include "settings/virusactionswidget.h"
#include "tests/mainwindow/installedapps.h"
#include "tests/support/accessibletoggle.h"
#include "tests/support/configcacherecorder.h"
#include "tests/support/environment.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/logcapture.h"
#include "tests/support/nextmodal.h"
#include "tests/support/tempdir.h"
#include "tests/support/themefixture.h"
#include "tests/support/urlrecorder.h"
#include "ui/clickableexpandlabel.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/custompalette.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>

using Act = std::function<void(QWidget* page)>;
// Lets a test data column hold a function: each row of userActions_data() carries the action that
// userActions() runs later on its own page.
Q_DECLARE_METATYPE(Act)
using BoxOf = std::function<QAbstractButton*(QWidget* page)>;
// The same for a function that finds a button. Rows cannot hold the button itself, as no page
// exists yet when the data is made.
Q_DECLARE_METATYPE(BoxOf)

namespace {

// The settings window's inventory (dependent mode, never connected) and a
// themed host for one page.
struct Fixture
{
    // The order of these three matters on destruction: the recorder goes first, then the window
    // with its pages, and last the inventory that both depend on.
    ModelInventory inventory;
    QWidget window;
    std::unique_ptr<orvtest::ConfigCacheRecorder> recorder;

    explicit Fixture(bool autonomous = false)
    {
        inventory.init(autonomous);
        inventory.themeModel()->colorManager()->registerWidget(&window, 0);
        inventory.themeModel()->fontManager()->registerWidget(&window);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        // Made last, from the cache of an initialised inventory. It is in place before a test
        // builds a page, so anything that a page sends while it is being built is recorded too.
        recorder = std::make_unique<orvtest::ConfigCacheRecorder>(cache());
    }

    AppConfigModel* cache() { return inventory.appConfigModel(); }
    ConnectionManager* connections() { return inventory.connectionManager(); }

    QWidget* make(ToolsTab::Tab kind)
    {
        // The pages come from the factory of the settings window itself, so the tests run on the
        // pages the program builds and not on ones put together here.
        QWidget* page = ToolsWidget::createPage(kind, &inventory, &window);
        window.layout()->addWidget(page);
        return page;
    }
    template <typename Page>
    Page* make(ToolsTab::Tab kind)
    {
        // Null if the class does not match the tab. Callers use the result at once, so the two
        // have to be given as a matching pair.
        return qobject_cast<Page*>(make(kind));
    }

    void setToken(bool held)
    {
        // Taking the token away goes through the model as well, so open pages are notified of the
        // loss just as they are of the gain.
        PrivilegesModel* privileges = connections()->privilegesModel();
        if (held)
            privileges->setToken("token");
        else
            privileges->clear();
    }

    // Every change sent since the last call, one per line, in text form.
    QString takeSent()
    {
        // The text form lists just the fields that were set. A change that carries one field too
        // many therefore fails the comparison, not only one with a wrong value.
        QStringList lines;
        for (const ov::AppConfig& config : qAsConst(recorder->sent))
            lines << QString::fromStdString(config.ShortDebugString());
        // Emptying the record here makes each call report only what is new. A test that still
        // needs the messages themselves has to copy them first, as userActions() does.
        recorder->sent.clear();
        recorder->events.clear();
        return lines.join(QLatin1Char('\n'));
    }

    // The daemon refuses these changes, oldest first.
    void refuse(const QList<ov::AppConfig>& changes)
    {
        // Answers each change as the daemon would, with an error code for the application it was
        // meant for. The cache then has to drop the change and tell the pages.
        for (const ov::AppConfig& config : changes)
            cache()->onSetAppConfig(config.app(), ov::EC_PERMISSION_DENIED);
    }
};

// The configurations the pages start from: something to change everywhere.
void giveConfigs(AppConfigModel* cache)
{
    ov::AppConfig gui;
    gui.set_app(ov::APP_LINUX_GUI);
    ov::LinuxGUIConfig* g = gui.MutableExtension(ov::linux_gui_config);
    g->set_on_known_virus(ov::FILE_ACTION_CURE);
    g->set_on_incurable(ov::FILE_ACTION_QUARANTINE);
    // Runs through pointers to the generated setters, so six fields get the same action without
    // six lines. Report is chosen so that picking another action is a real change.
    for (auto set : {&ov::LinuxGUIConfig::set_on_suspicious, &ov::LinuxGUIConfig::set_on_adware,
                     &ov::LinuxGUIConfig::set_on_dialers, &ov::LinuxGUIConfig::set_on_jokes,
                     &ov::LinuxGUIConfig::set_on_riskware, &ov::LinuxGUIConfig::set_on_hacktools})
        (g->*set)(ov::FILE_ACTION_REPORT);
    // 30 seconds, which makes the advanced dialog open with its limit box ticked. Emails are
    // checked but archives are left unset, so the two boxes start out different.
    g->set_scan_timeout(30000);
    g->set_check_emails(true);
    cache->onConfigReceived(gui, 1);

    ov::AppConfig corvel;
    corvel.set_app(ov::APP_LINUX_CORVEL);
    ov::LinuxCorvelConfig* c = corvel.MutableExtension(ov::linux_corvel_config);
    c->set_on_known_virus(ov::FILE_ACTION_QUARANTINE);
    for (auto set : {&ov::LinuxCorvelConfig::set_on_suspicious, &ov::LinuxCorvelConfig::set_on_adware,
                     &ov::LinuxCorvelConfig::set_on_dialers, &ov::LinuxCorvelConfig::set_on_jokes,
                     &ov::LinuxCorvelConfig::set_on_riskware, &ov::LinuxCorvelConfig::set_on_hacktools})
        (c->*set)(ov::FILE_ACTION_QUARANTINE);
    c->set_scan_timeout(20000);
    // Any depth other than 0 shows as a ticked box. The 3 is there because the dialog writes 8 for
    // a ticked box, which makes a rewrite on OK visible.
    c->set_archive_max_level(3);
    cache->onConfigReceived(corvel, 1);

    ov::AppConfig firewall;
    firewall.set_app(ov::APP_LINUX_FIREWALL);
    ov::LinuxFirewallConfig* f = firewall.MutableExtension(ov::linux_firewall_config);
    // Only one of the two protocols behind the box for incoming mail is on; IMAP is left unset.
    // The box needs both, so it starts cleared.
    f->set_inspect_pop3(true);
    f->set_inspect_smtp(true);
    f->set_block_adult_content(true);
    f->set_block_adware(true);
    f->set_scan_timeout(45000);
    cache->onConfigReceived(firewall, 1);
}

QComboBox* rowOf(QWidget* page, ov::VirusType type)
{
    // Searches the page and its descendants for the grid. Only the scanner and guard pages have
    // one, so this may be called for those two alone.
    return page->findChild<VirusActionsWidget*>()->comboBox(type);
}

// The user picks the entry of `op` in a row (by keyboard or mouse alike:
// the combo box reports the activation).
Act choose(ov::VirusType type, ov::ThreatOp op)
{
    // The values are captured by copy, since the function runs long after the data function that
    // made it has returned.
    return [type, op](QWidget* page) {
        QComboBox* combo = rowOf(page, type);
        const int index = combo->findData(QVariant::fromValue(op));
        // A row does not offer each action, and findData() answers -1 for one it lacks. The check
        // leaves only this function, but it marks the test as failed.
        QVERIFY(index >= 0);
        // Setting the index from code does not emit activated(), so the signal follows by hand. It
        // is sent even if the index was already right, just as when a user picks the selected
        // entry again.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
}

// Edits the page's dialog, then closes it with OK or Cancel.
template <typename Page, typename Dialog>
Act inDialog(std::function<void(Dialog*)> edit, bool ok)
{
    // The dialog is edited and closed without being run, so no event loop or watch is needed here.
    // dialogsRunModally() covers the way through the page's button.
    return [edit, ok](QWidget* page) {
        Dialog* dialog = qobject_cast<Page*>(page)->advancedDialog();
        edit(dialog);
        ok ? dialog->accept() : dialog->reject();
    };
}

template <typename Page>
Act click(std::function<QAbstractButton*(Page*)> button)
{
    // Turns a function on a concrete page class into one on QWidget, so that rows for different
    // pages fit into one column.
    return [button](QWidget* page) { button(qobject_cast<Page*>(page))->click(); };
}

template <typename Page>
BoxOf boxOf(std::function<QAbstractButton*(Page*)> box)
{
    // Hands back the button without pressing it, because boxesStoreEveryChange() reads its state
    // before and after the toggle.
    return [box](QWidget* page) { return box(qobject_cast<Page*>(page)); };
}

// The boxes of the pages that store their setting in the daemon's
// configuration the moment they change.
QList<QAbstractButton*> storingBoxes(QWidget* page)
{
    // The list stays empty for the general page, whose boxes write to the local store, and for the
    // guard page, which keeps its boxes in its dialog. refillSendsNothing() checks the total, so a
    // box missing here is noticed.
    QList<QAbstractButton*> out;
    if (auto* scanner = qobject_cast<ToolsScannerWidget*>(page))
        out << scanner->autoApplyCheckBox();
    else if (auto* gate = qobject_cast<ToolsGateWidget*>(page))
        for (QCheckBox* box : gate->trafficCheckBoxes() + gate->categoryCheckBoxes())
            out << box;
    else if (auto* network = qobject_cast<ToolsNetworkWidget*>(page))
        out << network->sslCheckBox();
    else if (auto* cloud = qobject_cast<ToolsCloudWidget*>(page))
        out << cloud->cloudCheckBox();
    return out;
}

// A configuration of `app` with every yes-or-no option at `on`.
ov::AppConfig allOptions(ov::Application app, bool on)
{
    ov::AppConfig config;
    config.set_app(app);
    const auto* reflection = config.GetReflection();
    // Finds the right options by number: the extension with an application's options has that
    // application's own enum value as its field number. This holds for the three applications it
    // is called with.
    google::protobuf::Message* options =
        reflection->MutableMessage(&config, reflection->FindKnownExtensionByNumber(app));
    const auto* descriptor = options->GetDescriptor();
    // Goes through the message's own description and not a list of names, so an option added to
    // the configuration is switched as well without a change here.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* field = descriptor->field(i);
        if (field->type() == google::protobuf::FieldDescriptor::TYPE_BOOL && !field->is_repeated())
            options->GetReflection()->SetBool(options, field, on);
    }
    return config;
}

// What the user sees and can change on a page and its dialogs, as text.
QStringList controls(QWidget* page)
{
    // The dialogs are children of their page, so their controls are included. Combo and spin boxes
    // carry no name in the text and are told apart by position, so two lists compare well only if
    // they come from the same page.
    QStringList out;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            out << QStringLiteral("%1=%2").arg(box->text()).arg(box->isChecked());
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            out << QStringLiteral("combo=%1").arg(combo->currentText());
        else if (auto* spin = qobject_cast<QSpinBox*>(widget))
            out << QStringLiteral("spin=%1").arg(spin->value());
    }
    return out;
}

// The enabled state of the controls that follow the rights, and of the ones
// that never do.
struct Gated
{
    QList<QWidget*> locked; // follow the rights
    QList<QWidget*> free;   // always enabled
};

Gated gatedControls(QWidget* page)
{
    Gated out;
    if (auto* main = qobject_cast<ToolsMainWidget*>(page)) {
        // The sound box is left out of both lists: it depends on whether sound can be played,
        // which is found out after the page has been made, and not on the rights.
        out.locked << main->restoreButton();
        out.free << main->popupCheckBox() << main->notificationStatusCheckBox();
    } else if (auto* scanner = qobject_cast<ToolsScannerWidget*>(page)) {
        ToolsScannerAdvancedDialog* dialog = scanner->advancedDialog();
        // The spin box belongs here only while a limit is stored: without one it stays disabled in
        // spite of the rights. Callers therefore load giveConfigs() first.
        out.locked << scanner->autoApplyCheckBox() << scanner->advancedButton() << dialog->archivesCheckBox()
                   << dialog->emailsCheckBox() << dialog->limitCheckBox() << dialog->spinBox()
                   << dialog->acceptButton();
        for (const ov::VirusType type : VirusActionsWidget::kinds())
            out.locked << scanner->virusActions()->comboBox(type);
        out.free << scanner->virusActions()->expander();
    } else if (auto* corvel = qobject_cast<ToolsCorvelWidget*>(page)) {
        ToolsCorvelAdvancedDialog* dialog = corvel->advancedDialog();
        out.locked << corvel->advancedButton() << dialog->archivesCheckBox() << dialog->mailCheckBox()
                   << dialog->spinBox() << dialog->acceptButton();
        for (const ov::VirusType type : VirusActionsWidget::kinds())
            out.locked << corvel->virusActions()->comboBox(type);
        out.free << corvel->virusActions()->expander();
    } else if (auto* gate = qobject_cast<ToolsGateWidget*>(page)) {
        for (QCheckBox* box : gate->trafficCheckBoxes() + gate->categoryCheckBoxes())
            out.locked << box;
        for (QCheckBox* box : gate->advancedDialog()->objectCheckBoxes())
            out.locked << box;
        out.locked << gate->optionsButton() << gate->advancedDialog()->spinBox()
                   << gate->advancedDialog()->acceptButton();
        out.free << gate->expander();
    } else if (auto* network = qobject_cast<ToolsNetworkWidget*>(page)) {
        out.locked << network->sslCheckBox();
        // Saving the certificate changes nothing in the daemon, and its button stays usable
        // without rights.
        out.free << network->saveButton();
    } else if (auto* cloud = qobject_cast<ToolsCloudWidget*>(page)) {
        out.locked << cloud->cloudCheckBox();
    }
    return out;
}

// The pages this suite covers in full. The remaining three are only checked for their skeleton
// here.
const ToolsTab::Tab kBuiltPages[] = {ToolsTab::MAIN, ToolsTab::SCANNER, ToolsTab::GUARD,
                                     ToolsTab::GATE, ToolsTab::NETWORK, ToolsTab::CLOUD};

// A certificate as the daemon hands it out: text, then a NUL and whatever
// follows it in the daemon's buffer.
const QByteArray kCertificate = QByteArrayLiteral("-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIU\n"
                                                  "-----END CERTIFICATE-----\n\0trailing bytes");
// What should end up in the file: the bytes before the first NUL. The literal above keeps its full
// length past that NUL, where a plain C string would have stopped and left nothing to cut off.
const QByteArray kCertificateText = kCertificate.left(kCertificate.indexOf('\0'));

// The environment variables of the GNOME test, restored on destruction.
class DesktopEnvironment
{
public:
    DesktopEnvironment()
    {
        // An unset variable gives a null array and one set to nothing an empty array. Keeping the
        // two apart lets the destructor unset again what was unset before.
        for (const char* name : kNames)
            m_saved << qgetenv(name);
    }
    ~DesktopEnvironment()
    {
        // Puts the three values back by position, so m_saved has to stay in the order of kNames.
        for (int i = 0; i < 3; ++i)
            set(kNames[i], m_saved[i]);
    }
    static void set(const char* name, const QByteArray& value)
    {
        // A null value: unset.
        if (value.isNull())
            orvtest::unsetEnv(name);
        else
            orvtest::setEnv(name, value);
    }
    // Public and static so that the names are shared by saving and restoring; both run over this
    // one list.
    static constexpr const char* kNames[3] = {"XDG_CURRENT_DESKTOP", "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"};

private:
    QList<QByteArray> m_saved;
};

} // namespace

// The cases do not build on each other: each makes its own Fixture, and init() puts back what they
// share, the settings store and the sound check.
class tst_SettingsPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pagesOnTheSkeleton();
    void userActions_data();
    void userActions();
    void dialogsRunModally();
    void boxesStoreEveryChange_data();
    void boxesStoreEveryChange();
    void refillSendsNothing();
    void dialogsTakeTheLook();
    void rights_data();
    void rights();
    void rightsFollowTheToken();
    void threatGrid();
    void scannerLimits_data();
    void scannerLimits();
    void scannerSpinBoxNeedsRights_data();
    void scannerSpinBoxNeedsRights();
    void corvelLimitsAndLevels_data();
    void corvelLimitsAndLevels();
    void gateDialogLimits_data();
    void gateDialogLimits();
    void cloudFollowsTheCache();
    void mainStoreOptions();
    void mainSound_data();
    void mainSound();
    void mainUpdateBlockFollowsTheUpdater();
    void restoreDefaults();
    void restoreDefaultsAnsweredNo();
    void gnomeDesktop_data();
    void gnomeDesktop();
    void networkDetailsLink();
    void certificateExport_data();
    void certificateExport();
    void certificateWriteFailureKeepsTheOldFile();
    void saveButtonBackOnDaemonLoss();
    void screenshots();
};

void tst_SettingsPages::initTestCase()
{
    orv::initResources();
    // Comes before any page is built. The entries of the action grid hold their operation in a
    // QVariant, and choose() looks an entry up by that value.
    ThreatAction::registerMetaTypes();
    // Qt finds an application's settings by these names, so they are set before init() opens the
    // store for the first time.
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-gui"));
}

void tst_SettingsPages::init()
{
    // The check is shared by all pages of the process. Answering yes at once makes the tests
    // independent of the machine's audio, and setting it again here undoes what a row of
    // mainSound() installed.
    ToolsMainWidget::setSoundCheck([] { return true; });
    // Each case starts from an empty store.
    Settings().reset();
}

void tst_SettingsPages::pagesOnTheSkeleton()
{
    Fixture f;
    for (const ToolsTab::Tab kind : kBuiltPages) {
        QWidget* page = f.make(kind);
        // A page whose meta object is that of QWidget has no class of its own, so the factory
        // would have returned an empty widget for that tab.
        QVERIFY2(page->metaObject() != &QWidget::staticMetaObject, ToolsTab::helpTopic(kind).toLatin1());
        // The object name doubles as the help topic. Other tests read it back, and screenshots()
        // derives its file names from the same topic.
        QCOMPARE(page->objectName(), ToolsTab::helpTopic(kind));
        auto* box = qobject_cast<QVBoxLayout*>(page->layout());
        QVERIFY(box);
        QCOMPARE(box->contentsMargins(), QMargins(32, 24, 32, 0));
        QCOMPARE(box->sizeConstraint(), QLayout::SetMinimumSize);
        // Controls at the top: the box ends with a stretch.
        QVERIFY(box->itemAt(box->count() - 1)->spacerItem());
    }
    // The pages with suites of their own stand on the same skeleton.
    for (const ToolsTab::Tab kind : {ToolsTab::EXCLUSIONS, ToolsTab::SCHEDULER, ToolsTab::MODE}) {
        QWidget* page = f.make(kind);
        QVERIFY2(page->metaObject() != &QWidget::staticMetaObject, ToolsTab::helpTopic(kind).toLatin1());
        QCOMPARE(page->objectName(), ToolsTab::helpTopic(kind));
        QCOMPARE(page->layout()->contentsMargins(), QMargins(32, 24, 32, 0));
    }
    // The cloud page's gaps are exact: its box has no spacing of its own.
    auto* cloud = f.make<ToolsCloudWidget>(ToolsTab::CLOUD);
    // Spacing of the layout would be added to each gap. With 0 the spacers at places 1 and 3 are
    // the whole distance, 12 and 28 pixels.
    QCOMPARE(cloud->layout()->spacing(), 0);
    QCOMPARE(cloud->layout()->itemAt(1)->spacerItem()->sizeHint().height(), 12);
    QCOMPARE(cloud->layout()->itemAt(3)->spacerItem()->sizeHint().height(), 28);
}

void tst_SettingsPages::userActions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Act>("act");
    // The exact text of everything the action sends. Empty means that it must send nothing, and
    // userActions() then treats the row as a cancelled dialog.
    QTest::addColumn<QString>("sent");

    using S = ToolsScannerWidget;
    // Naming the instance of the template fixes its types, so the lambdas below convert to
    // std::function at the call; from a bare lambda the compiler could not deduce them.
    const auto scannerDialog = &inDialog<S, ToolsScannerAdvancedDialog>;
    const auto corvelDialog = &inDialog<ToolsCorvelWidget, ToolsCorvelAdvancedDialog>;
    const auto gateDialog = &inDialog<ToolsGateWidget, ToolsGateAdvancedsDialog>;
    const auto traffic = [](int i) {
        return click<ToolsGateWidget>([i](ToolsGateWidget* p) { return p->trafficCheckBoxes()[i]; });
    };
    const auto category = [](int i) {
        return click<ToolsGateWidget>([i](ToolsGateWidget* p) { return p->categoryCheckBoxes()[i]; });
    };
    // The application's own options stand in front of the app field, as the text form prints them.
    // Rows fill in only the part between the braces.
    const QString gui = QStringLiteral("[ov.linux_gui_config] { %1 } app: APP_LINUX_GUI");
    const QString corvel = QStringLiteral("[ov.linux_corvel_config] { %1 } app: APP_LINUX_CORVEL");
    const QString firewall = QStringLiteral("[ov.linux_firewall_config] { %1 } app: APP_LINUX_FIREWALL");

    QTest::newRow("scanner: auto-apply on")
        << int(ToolsTab::SCANNER) << click<S>([](S* p) { return p->autoApplyCheckBox(); })
        << gui.arg("auto_applying: true");
    // One entry of the combo sets two fields: the action for an infected file and the one for a
    // file that cannot be cured.
    QTest::newRow("scanner: infected, cure or delete")
        << int(ToolsTab::SCANNER) << choose(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_CURE_OR_DELETE)
        << gui.arg("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_DELETE");
    // An action without a cure has no second half, so the field for incurable files is not sent
    // and keeps its stored value.
    QTest::newRow("scanner: infected, report")
        << int(ToolsTab::SCANNER) << choose(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_REPORT)
        << gui.arg("on_known_virus: FILE_ACTION_REPORT");
    QTest::newRow("scanner: suspicious, delete")
        << int(ToolsTab::SCANNER) << choose(ov::SE_UNKNOWN_VIRUS, ov::THREAT_OP_DELETE)
        << gui.arg("on_suspicious: FILE_ACTION_DELETE");
    QTest::newRow("scanner: folded hacktools row, quarantine")
        << int(ToolsTab::SCANNER) << choose(ov::SE_HACKTOOL, ov::THREAT_OP_QUARANTINE)
        << gui.arg("on_hacktools: FILE_ACTION_QUARANTINE");
    // Activation, not a change of index: the same entry is sent again.
    QTest::newRow("scanner: the selected entry again")
        << int(ToolsTab::SCANNER) << choose(ov::SE_ADWARE, ov::THREAT_OP_REPORT)
        << gui.arg("on_adware: FILE_ACTION_REPORT");
    // Starting from 30 seconds with emails on, the two clicks switch archives on and the limit
    // off. No limit is sent as 0, and OK sends the emails setting along although nobody touched
    // it.
    QTest::newRow("scanner: advanced OK without a limit")
        << int(ToolsTab::SCANNER)
        << scannerDialog(
               [](ToolsScannerAdvancedDialog* d) {
                   d->archivesCheckBox()->click();
                   d->limitCheckBox()->click();
               },
               true)
        << gui.arg("scan_timeout: 0 check_emails: true check_archives: true");
    QTest::newRow("scanner: advanced OK at the upper limit")
        << int(ToolsTab::SCANNER)
        << scannerDialog(
               [](ToolsScannerAdvancedDialog* d) {
                   d->emailsCheckBox()->click();
                   // The spin box counts seconds and the configuration milliseconds: 100000
                   // becomes 100000000.
                   d->spinBox()->setValue(100000);
               },
               true)
        << gui.arg("scan_timeout: 100000000 check_emails: false check_archives: false");
    QTest::newRow("scanner: advanced Cancel") << int(ToolsTab::SCANNER)
                                              << scannerDialog(
                                                     [](ToolsScannerAdvancedDialog* d) {
                                                         // Two edits that must leave no trace, neither in
                                                         // what is sent nor in the dialog when it is shown
                                                         // the next time.
                                                         d->archivesCheckBox()->click();
                                                         d->spinBox()->setValue(5);
                                                     },
                                                     false)
                                              << QString();

    QTest::newRow("guard: infected, cure or quarantine")
        << int(ToolsTab::GUARD) << choose(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_CURE_OR_QUARANTINE)
        << corvel.arg("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_QUARANTINE");
    QTest::newRow("guard: riskware, delete") << int(ToolsTab::GUARD) << choose(ov::SE_RISKWARE, ov::THREAT_OP_DELETE)
                                             << corvel.arg("on_riskware: FILE_ACTION_DELETE");
    // The archive depth was stored as 3 and its box not touched, yet OK sends 8: a ticked box
    // means the fixed depth of 8. Mail, newly ticked, gets the same, and 3600 seconds become
    // 3600000 ms.
    QTest::newRow("guard: advanced OK, mail on, longest limit")
        << int(ToolsTab::GUARD)
        << corvelDialog(
               [](ToolsCorvelAdvancedDialog* d) {
                   d->mailCheckBox()->click();
                   d->spinBox()->setValue(3600);
               },
               true)
        << corvel.arg("scan_timeout: 3600000 archive_max_level: 8 mail_max_level: 8");
    // An unticked box is sent as depth 0. The mail box was clear from the start, so both depths
    // are 0, and the stored 20 seconds go out unchanged.
    QTest::newRow("guard: advanced OK, archives off")
        << int(ToolsTab::GUARD)
        << corvelDialog([](ToolsCorvelAdvancedDialog* d) { d->archivesCheckBox()->click(); }, true)
        << corvel.arg("scan_timeout: 20000 archive_max_level: 0 mail_max_level: 0");
    QTest::newRow("guard: advanced Cancel")
        << int(ToolsTab::GUARD) << corvelDialog([](ToolsCorvelAdvancedDialog* d) { d->mailCheckBox()->click(); }, false)
        << QString();

    QTest::newRow("gate: web traffic") << int(ToolsTab::GATE) << traffic(0) << firewall.arg("inspect_http: true");
    QTest::newRow("gate: FTP traffic") << int(ToolsTab::GATE) << traffic(1) << firewall.arg("inspect_ftp: true");
    // Only POP3 stored: the box shows cleared, and ticking it sets both.
    QTest::newRow("gate: incoming mail") << int(ToolsTab::GATE) << traffic(2)
                                         << firewall.arg("inspect_pop3: true inspect_imap: true");
    // Outgoing mail is on in the starting configuration, so the same click that ticks the other
    // traffic boxes clears this one.
    QTest::newRow("gate: outgoing mail") << int(ToolsTab::GATE) << traffic(3) << firewall.arg("inspect_smtp: false");
    QTest::newRow("gate: copyright notice") << int(ToolsTab::GATE) << category(ToolsGateWidget::CopyrightNotice)
                                            << firewall.arg("block_due_to_copyright_notice: true");
    QTest::newRow("gate: the category Email is free mail")
        << int(ToolsTab::GATE) << category(ToolsGateWidget::FreeEmail) << firewall.arg("block_free_email: true");
    QTest::newRow("gate: adult content off")
        << int(ToolsTab::GATE) << category(ToolsGateWidget::AdultContent) << firewall.arg("block_adult_content: false");
    QTest::newRow("gate: jobs") << int(ToolsTab::GATE) << category(ToolsGateWidget::Jobs)
                                << firewall.arg("block_jobs: true");
    // All seven and the limit, even when nothing changed.
    QTest::newRow("gate: options OK unchanged")
        << int(ToolsTab::GATE) << gateDialog([](ToolsGateAdvancedsDialog*) {}, true)
        << firewall.arg("block_unchecked: false block_suspicious: false block_adware: true block_dialers: false "
                        "block_jokes: false block_riskware: false block_hacktools: false scan_timeout: 45000");
    QTest::newRow("gate: options OK, riskware and one second")
        << int(ToolsTab::GATE)
        << gateDialog(
               [](ToolsGateAdvancedsDialog* d) {
                   // Box 6 is riskware, although it comes sixth in the message, at index 5 counted
                   // from 0: the dialog shows the objects in an order other than that of the
                   // fields.
                   d->objectCheckBoxes()[6]->click();
                   d->spinBox()->setValue(1);
               },
               true)
        << firewall.arg("block_unchecked: false block_suspicious: false block_adware: true block_dialers: false "
                        "block_jokes: false block_riskware: true block_hacktools: false scan_timeout: 1000");
    QTest::newRow("gate: options Cancel")
        << int(ToolsTab::GATE)
        << gateDialog([](ToolsGateAdvancedsDialog* d) { d->objectCheckBoxes()[0]->click(); }, false) << QString();

    QTest::newRow("network: SSL on") << int(ToolsTab::NETWORK) << click<ToolsNetworkWidget>([](ToolsNetworkWidget* p) {
        return p->sslCheckBox();
    }) << firewall.arg("unwrap_ssl: true");
    // giveConfigs() holds nothing for this application. The box starts from the cache's default,
    // off, so the click switches it on.
    QTest::newRow("cloud: on") << int(ToolsTab::CLOUD)
                               << click<ToolsCloudWidget>([](ToolsCloudWidget* p) { return p->cloudCheckBox(); })
                               << QStringLiteral("[ov.configd_config] { use_cloud: true } app: APP_CONFIGD");
}

void tst_SettingsPages::userActions()
{
    QFETCH(int, kind);
    QFETCH(Act, act);
    QFETCH(QString, sent);
    Fixture f;
    // The token is held before the page is made. Without it the controls are disabled, and click()
    // on a disabled button does nothing.
    f.setToken(true);
    giveConfigs(f.cache());
    QWidget* page = f.make(ToolsTab::Tab(kind));
    const QStringList before = controls(page);
    // Filling a page from the configuration must not look like a user's change. Anything sent so
    // far would be an echo.
    QCOMPARE(f.takeSent(), QString());

    act(page);
    // A copy, because takeSent() on the next line empties the record, and refuse() needs the
    // original messages afterwards.
    const QList<ov::AppConfig> changes = f.recorder->sent;
    QCOMPARE(f.takeSent(), sent);
    if (sent.isEmpty()) {
        // Cancel shows the configuration in force again.
        QCOMPARE(controls(page), before);
        return;
    }
    // The daemon refuses: every control shows the configuration in force.
    f.refuse(changes);
    QCOMPARE(controls(page), before);
    // Putting the controls back changes them once more, and that must not send either, or a
    // refusal would set off a new request.
    QCOMPARE(f.takeSent(), QString());
}

void tst_SettingsPages::dialogsRunModally()
{
    // Each page's button runs its dialog modally; closing it by Escape
    // counts as Cancel.
    Fixture f;
    f.setToken(true);
    giveConfigs(f.cache());
    auto* scanner = f.make<ToolsScannerWidget>(ToolsTab::SCANNER);
    auto* corvel = f.make<ToolsCorvelWidget>(ToolsTab::GUARD);
    auto* gate = f.make<ToolsGateWidget>(ToolsTab::GATE);
    f.window.show();
    // The three pages with a dialog, all in one window. The table ties each button to the dialog
    // it must open.
    const std::pair<QPushButton*, QDialog*> pairs[] = {
        {scanner->advancedButton(), scanner->advancedDialog()},
        {corvel->advancedButton(), corvel->advancedDialog()},
        {gate->optionsButton(), gate->advancedDialog()},
    };
    QStringList titles;
    for (const auto& [button, dialog] : pairs) {
        // The dialog's parent is its page, so the snapshot covers the page and the dialog
        // together.
        const QStringList before = controls(dialog->parentWidget());
        bool sawModal = false;
        // The binding is captured under its own name because C++17 does not let a lambda capture a
        // structured binding directly, not even through the default capture.
        const auto watch = orvtest::onNextModal<QDialog>([&, dialog = dialog](QDialog* shown) {
            sawModal = shown == dialog;
            titles << shown->windowTitle();
            // Each box is flipped so that Escape has something to undo. Without an edit the
            // comparison with the earlier state would prove little.
            for (QCheckBox* box : shown->findChildren<QCheckBox*>())
                box->click();
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        button->click();
        // click() returns only when the dialog has closed, so the flag is final here without
        // waiting.
        QVERIFY(sawModal);
        QCOMPARE(controls(dialog->parentWidget()), before);
    }
    QCOMPARE(titles, (QStringList{"Advanced settings", "Advanced settings", "File checking options"}));
    QCOMPARE(f.takeSent(), QString());
}

void tst_SettingsPages::boxesStoreEveryChange_data()
{
    // A screen reader's toggle action emits toggled() but not clicked():
    // the setting must follow all the same.
    QTest::addColumn<int>("kind");
    QTest::addColumn<BoxOf>("box");
    // A row fills one of the two columns: boxes of the general page write a key to the local store
    // and send nothing, those of the other pages send a change and store nothing.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("stored"); // the general page's key in the store

    using M = ToolsMainWidget;
    using G = ToolsGateWidget;
    const auto traffic = [](int i) { return boxOf<G>([i](G* p) { return p->trafficCheckBoxes()[i]; }); };
    const auto category = [](int i) { return boxOf<G>([i](G* p) { return p->categoryCheckBoxes()[i]; }); };
    const QString firewall = QStringLiteral("[ov.linux_firewall_config] { %1 } app: APP_LINUX_FIREWALL");

    QTest::newRow("general: sound alerts")
        << int(ToolsTab::MAIN) << boxOf<M>([](M* p) { return p->soundCheckBox(); }) << QString()
        << "General/PlaySound";
    QTest::newRow("general: popup notifications")
        << int(ToolsTab::MAIN) << boxOf<M>([](M* p) { return p->popupCheckBox(); }) << QString()
        << "General/ShowNotifications";
    QTest::newRow("general: notification status")
        << int(ToolsTab::MAIN) << boxOf<M>([](M* p) { return p->notificationStatusCheckBox(); }) << QString()
        << "Agent/UseNotificationStatus";
    QTest::newRow("scanner: auto-apply")
        << int(ToolsTab::SCANNER)
        << boxOf<ToolsScannerWidget>([](ToolsScannerWidget* p) { return p->autoApplyCheckBox(); })
        << "[ov.linux_gui_config] { auto_applying: true } app: APP_LINUX_GUI" << QString();
    QTest::newRow("gate: web traffic") << int(ToolsTab::GATE) << traffic(0) << firewall.arg("inspect_http: true")
                                       << QString();
    QTest::newRow("gate: FTP traffic") << int(ToolsTab::GATE) << traffic(1) << firewall.arg("inspect_ftp: true")
                                       << QString();
    // One box stands for two protocols, so the toggle has to send both fields, just as the click
    // does in userActions_data().
    QTest::newRow("gate: incoming mail")
        << int(ToolsTab::GATE) << traffic(2) << firewall.arg("inspect_pop3: true inspect_imap: true") << QString();
    QTest::newRow("gate: outgoing mail") << int(ToolsTab::GATE) << traffic(3) << firewall.arg("inspect_smtp: false")
                                         << QString();
    QTest::newRow("gate: copyright notice") << int(ToolsTab::GATE) << category(G::CopyrightNotice)
                                            << firewall.arg("block_due_to_copyright_notice: true") << QString();
    QTest::newRow("gate: adult content off") << int(ToolsTab::GATE) << category(G::AdultContent)
                                             << firewall.arg("block_adult_content: false") << QString();
    QTest::newRow("gate: jobs") << int(ToolsTab::GATE) << category(G::Jobs) << firewall.arg("block_jobs: true")
                                << QString();
    QTest::newRow("network: SSL")
        << int(ToolsTab::NETWORK) << boxOf<ToolsNetworkWidget>([](ToolsNetworkWidget* p) { return p->sslCheckBox(); })
        << firewall.arg("unwrap_ssl: true") << QString();
    QTest::newRow("cloud") << int(ToolsTab::CLOUD)
                           << boxOf<ToolsCloudWidget>([](ToolsCloudWidget* p) { return p->cloudCheckBox(); })
                           << "[ov.configd_config] { use_cloud: true } app: APP_CONFIGD" << QString();
}

void tst_SettingsPages::boxesStoreEveryChange()
{
    QFETCH(int, kind);
    QFETCH(BoxOf, box);
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    Fixture f;
    f.setToken(true);
    giveConfigs(f.cache());
    QAbstractButton* target = box(f.make(ToolsTab::Tab(kind)));
    // The sound box waits for its check.
    QTRY_VERIFY(target->isEnabled());
    const QString file = f.inventory.settings()->fileName();
    // The keys already in the file are set aside, so that the comparison below sees only what the
    // toggle added. A second key written by mistake fails it.
    const QStringList keysBefore = QSettings(file, QSettings::IniFormat).allKeys();
    const bool before = target->isChecked();

    QVERIFY(orvtest::toggleAccessibly(target));
    QCOMPARE(target->isChecked(), !before);
    // Checked in rows for the store too, where the expected text is empty: a local option must not
    // reach the daemon.
    QCOMPARE(f.takeSent(), sent);
    QSettings onDisk(file, QSettings::IniFormat);
    QStringList added = onDisk.allKeys();
    for (const QString& key : keysBefore)
        added.removeAll(key);
    QCOMPARE(added, stored.isEmpty() ? QStringList() : QStringList{stored});
    // The value is compared as well as the key: a box that stored its old state would still have
    // added the right key.
    if (!stored.isEmpty())
        QCOMPARE(onDisk.value(stored).toBool(), !before);
}

void tst_SettingsPages::refillSendsNothing()
{
    // The daemon's configuration turns every storing box on and off and on
    // again: the boxes follow, and nothing goes back to the daemon.
    Fixture f;
    f.setToken(true);
    giveConfigs(f.cache());
    QList<QAbstractButton*> boxes;
    for (const ToolsTab::Tab kind : kBuiltPages)
        boxes += storingBoxes(f.make(kind));
    // One box each from the scanner, network and cloud pages, and the other 20 from the gate page.
    // The total guards against a list that silently grew shorter and left boxes untested.
    QCOMPARE(boxes.size(), 23);
    // giveConfigs() used revision 1, so these start at 2 and go up with each message, as from a
    // daemon whose configuration moves on.
    quint32 revision = 2;
    for (const bool on : {true, false, true}) {
        // These three applications cover the boxes collected above: the first holds auto-apply,
        // the second the gate and SSL boxes, the third the cloud box.
        for (const ov::Application app : {ov::APP_LINUX_GUI, ov::APP_LINUX_FIREWALL, ov::APP_CONFIGD})
            f.cache()->onConfigReceived(allOptions(app, on), revision++);
        for (QAbstractButton* box : qAsConst(boxes))
            QVERIFY2(box->isChecked() == on, qPrintable(box->text()));
        QCOMPARE(f.takeSent(), QString());
    }

    // The general page's boxes away from the defaults, then the store read
    // again: the page shows the defaults and writes none of them back.
    Settings* settings = f.inventory.settings();
    auto* main = f.window.findChild<ToolsMainWidget*>();
    QTRY_VERIFY(main->soundCheckBox()->isEnabled());
    const QList<QCheckBox*> general{main->soundCheckBox(), main->popupCheckBox(), main->notificationStatusCheckBox()};
    // Toggling each box once writes its key to the store. The reset below then has something to
    // remove.
    for (QCheckBox* box : general)
        QVERIFY(orvtest::toggleAccessibly(box));
    // Makes sure that a key was there before the reset. Its absence at the end would prove nothing
    // if it had not been written.
    QVERIFY(settings->contains(Settings::UseNotificationStatus, Settings::Agent));
    settings->reset();
    // The defaults are not the same for all three: sound and popups are on, the notification
    // status is off.
    QCOMPARE(main->soundCheckBox()->isChecked(), true);
    QCOMPARE(main->popupCheckBox()->isChecked(), true);
    QCOMPARE(main->notificationStatusCheckBox()->isChecked(), false);
    for (const auto& [key, section] : {std::pair{Settings::PlaySound, Settings::General},
                                       std::pair{Settings::ShowNotifications, Settings::General},
                                       std::pair{Settings::UseNotificationStatus, Settings::Agent}})
        QVERIFY2(!settings->contains(key, section), qPrintable(settings->keyPath(section, key)));
}

void tst_SettingsPages::dialogsTakeTheLook()
{
    // The advanced dialogs are windows of their own: they take the program's
    // palette and font and follow a switch to high contrast and back.
    Fixture f;
    QList<QDialog*> dialogs;
    for (const ToolsTab::Tab kind : {ToolsTab::SCANNER, ToolsTab::GUARD, ToolsTab::GATE})
        dialogs += f.make(kind)->findChildren<QDialog*>();
    // One dialog for each of the three pages. The loops below would pass without checking anything
    // if the list were empty.
    QCOMPARE(dialogs.size(), 3);
    // High contrast comes first because the program starts in the normal look, so both rounds are
    // a real switch.
    for (const bool contrast : {true, false}) {
        orvtest::setDesktopHighContrast(f.inventory.themeModel()->colorManager(), contrast);
        for (QDialog* dialog : qAsConst(dialogs)) {
            const char* name = dialog->metaObject()->className();
            QVERIFY2(customPalette(dialog), name);
            // The fixture's window is registered with the colour and font managers and serves as
            // the measure: a dialog does not take its look from its parent by itself when the
            // theme changes.
            QVERIFY2(dialog->palette() == f.window.palette(), name);
            QVERIFY2(dialog->font() == f.window.font(), name);
        }
    }
}

void tst_SettingsPages::rights_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("autonomous");
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("unlocked");
    for (const ToolsTab::Tab kind : kBuiltPages) {
        const QByteArray name = ToolsTab::helpTopic(kind).toLatin1();
        // Three rows for each of the six pages. In dependent mode the rights come from the token
        // alone, so the last column repeats the token there.
        QTest::newRow(name + ": no token") << int(kind) << false << false << false;
        QTest::newRow(name + ": token") << int(kind) << false << true << true;
        // Autonomous mode is privileged without a token; the SSL switch
        // needs a token all the same.
        QTest::newRow(name + ": autonomous") << int(kind) << true << false << (kind != ToolsTab::NETWORK);
    }
}

void tst_SettingsPages::rights()
{
    QFETCH(int, kind);
    QFETCH(bool, autonomous);
    QFETCH(bool, token);
    QFETCH(bool, unlocked);
    Fixture f(autonomous);
    // A limit stored, so that the scanner's spin box may be enabled.
    giveConfigs(f.cache());
    // The token is set before the page is built, so this test looks at the state a page opens
    // with. rightsFollowTheToken() covers changes while it is open.
    f.setToken(token);
    QWidget* page = f.make(ToolsTab::Tab(kind));
    const Gated gated = gatedControls(page);
    // An empty list would let the loop below pass without looking at a single control.
    QVERIFY(!gated.locked.isEmpty());
    for (QWidget* widget : gated.locked)
        QVERIFY2(widget->isEnabled() == unlocked, qPrintable(widget->metaObject()->className()));
    for (QWidget* widget : gated.free)
        QVERIFY2(widget->isEnabled(), qPrintable(widget->metaObject()->className()));
}

void tst_SettingsPages::rightsFollowTheToken()
{
    // Gained and lost while the pages are open, with the dialogs open too.
    Fixture f;
    giveConfigs(f.cache());
    QList<QWidget*> pages;
    for (const ToolsTab::Tab kind : kBuiltPages)
        pages << f.make(kind);
    // Starts without a token, so the rounds are a gain, a loss and a second gain: controls have to
    // come back after they were locked once.
    for (const bool held : {true, false, true}) {
        f.setToken(held);
        for (QWidget* page : qAsConst(pages)) {
            for (QWidget* widget : gatedControls(page).locked)
                QVERIFY2(widget->isEnabled() == held, qPrintable(page->objectName()));
        }
    }
}

void tst_SettingsPages::threatGrid()
{
    Fixture f;
    // Before any configuration every kind reads as Cure, which no row
    // offers: each row shows its first entry.
    auto* page = f.make<ToolsScannerWidget>(ToolsTab::SCANNER);
    VirusActionsWidget* grid = page->virusActions();
    QComboBox* infected = grid->comboBox(ov::SE_KNOWN_VIRUS);
    QStringList entries;
    for (int i = 0; i < infected->count(); ++i)
        entries << infected->itemText(i);
    // Only this row offers the two entries with a cure. The other rows start with Quarantine, as
    // the check on the suspicious row shows.
    QCOMPARE(entries, (QStringList{"Cure; if incurable, quarantine", "Cure; if incurable, delete", "Quarantine",
                                   "Delete", "Report"}));
    QCOMPARE(infected->currentIndex(), 0);
    QCOMPARE(grid->comboBox(ov::SE_UNKNOWN_VIRUS)->currentText(), QStringLiteral("Quarantine"));
    // There is no row for this kind, and comboBox() answers null for it, so a caller has to know
    // which kinds the grid shows.
    QVERIFY(!grid->comboBox(ov::SE_VIRUS_MODIFICATION));
    QVERIFY(!page->autoApplyCheckBox()->isChecked());

    // Refreshes and rights never add a second Report nor send anything.
    giveConfigs(f.cache());
    f.setToken(true);
    f.setToken(false);
    // Still the five entries counted above, after a configuration and two changes of rights have
    // refreshed the rows.
    QCOMPARE(infected->count(), 5);
    QCOMPARE(infected->currentText(), QStringLiteral("Cure; if incurable, quarantine"));
    QCOMPARE(f.takeSent(), QString());

    // A stored action a row does not offer keeps the row's selection.
    ov::AppConfig gui;
    gui.set_app(ov::APP_LINUX_GUI);
    // Neither action is offered by its row: Ignore is not among the five entries of the infected
    // row, and the suspicious row has no Cure. Both rows keep what giveConfigs() selected, and the
    // suspicious one goes on reading Report.
    gui.MutableExtension(ov::linux_gui_config)->set_on_known_virus(ov::FILE_ACTION_IGNORE);
    gui.MutableExtension(ov::linux_gui_config)->set_on_suspicious(ov::FILE_ACTION_CURE);
    f.cache()->onConfigReceived(gui, 2);
    QCOMPARE(infected->currentText(), QStringLiteral("Cure; if incurable, quarantine"));
    QCOMPARE(grid->comboBox(ov::SE_UNKNOWN_VIRUS)->currentText(), QStringLiteral("Report"));

    // "Other" folds the five lesser rows away and back; they keep their
    // settings, and the expander works without rights.
    f.window.show();
    QVERIFY(!grid->comboBox(ov::SE_HACKTOOL)->isVisible());
    QVERIFY(grid->expander()->isEnabled());
    grid->expander()->toggle();
    for (const ov::VirusType type : {ov::SE_ADWARE, ov::SE_DIALER, ov::SE_JOKE, ov::SE_RISKWARE, ov::SE_HACKTOOL})
        QVERIFY(grid->comboBox(type)->isVisible());
    grid->expander()->toggle();
    QVERIFY(!grid->comboBox(ov::SE_ADWARE)->isVisible());
    QCOMPARE(grid->comboBox(ov::SE_ADWARE)->currentText(), QStringLiteral("Report"));
    QCOMPARE(f.takeSent(), QString());
}

void tst_SettingsPages::scannerLimits_data()
{
    QTest::addColumn<uint>("storedMs");
    QTest::addColumn<bool>("limited");
    // With no limit the spin box still shows a number, 60, as the proposal for the moment the user
    // ticks the limit box.
    QTest::addColumn<int>("shown");
    QTest::newRow("no limit") << 0u << false << 60;
    // 0 to 499 ms read as 0 seconds: no limit.
    QTest::newRow("400 ms") << 400u << false << 60;
    QTest::newRow("500 ms, half up") << 500u << true << 1;
    QTest::newRow("30 s") << 30000u << true << 30;
    // 200000000 ms are 200000 seconds. The spin box ends at 100000 and shows that, but the limit
    // still counts as set.
    QTest::newRow("above the range") << 200000000u << true << 100000;
}

void tst_SettingsPages::scannerLimits()
{
    QFETCH(uint, storedMs);
    QFETCH(bool, limited);
    QFETCH(int, shown);
    Fixture f;
    f.setToken(true);
    ov::AppConfig gui;
    gui.set_app(ov::APP_LINUX_GUI);
    gui.MutableExtension(ov::linux_gui_config)->set_scan_timeout(storedMs);
    f.cache()->onConfigReceived(gui, 1);
    ToolsScannerAdvancedDialog* dialog = f.make<ToolsScannerWidget>(ToolsTab::SCANNER)->advancedDialog();
    QCOMPARE(dialog->spinBox()->minimum(), 1);
    QCOMPARE(dialog->spinBox()->maximum(), 100000);
    QCOMPARE(dialog->limitCheckBox()->isChecked(), limited);
    QCOMPARE(dialog->spinBox()->value(), shown);
    QCOMPARE(dialog->spinBox()->isEnabled(), limited);
    // The limit box switches the spin box; the rights follow the stored
    // value, not the box.
    dialog->limitCheckBox()->click();
    QCOMPARE(dialog->spinBox()->isEnabled(), !limited);
    // A screen reader's toggle switches it as well.
    QVERIFY(orvtest::toggleAccessibly(dialog->limitCheckBox()));
    QCOMPARE(dialog->spinBox()->isEnabled(), limited);
    // A third change, so box and stored value disagree again. A notice of rights now sets the spin
    // box by the stored limit: with 30 seconds stored it becomes enabled although the limit box is
    // clear.
    QVERIFY(orvtest::toggleAccessibly(dialog->limitCheckBox()));
    dialog->onRightsChanged(true);
    QCOMPARE(dialog->spinBox()->isEnabled(), limited);
    // Cancel brings the limit box back to the stored value from whatever state the steps above
    // left it in.
    dialog->reject();
    QCOMPARE(dialog->limitCheckBox()->isChecked(), limited);
}

void tst_SettingsPages::scannerSpinBoxNeedsRights_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("rights");
    // Three ways by which the dialog comes to show a stored limit, each with and without rights:
    // six rows.
    for (const char* how : {"configuration notice", "cancel", "toggled"}) {
        QTest::addRow("%s, no rights", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, rights", how) << QString::fromLatin1(how) << true;
    }
}

// A stored limit ticks the limit box; the spin box is usable only with the
// rights as well, however the dialog comes to show that limit.
void tst_SettingsPages::scannerSpinBoxNeedsRights()
{
    QFETCH(QString, how);
    QFETCH(bool, rights);
    Fixture f;
    f.setToken(rights);
    // A configuration notice with a new limit. The revision rises from one call to the next, so
    // that the second counts as newer.
    const auto limit = [&f](uint ms, int revision) {
        ov::AppConfig gui;
        gui.set_app(ov::APP_LINUX_GUI);
        gui.MutableExtension(ov::linux_gui_config)->set_scan_timeout(ms);
        f.cache()->onConfigReceived(gui, revision);
    };
    limit(30000, 1);
    ToolsScannerAdvancedDialog* dialog = f.make<ToolsScannerWidget>(ToolsTab::SCANNER)->advancedDialog();
    QVERIFY(dialog->limitCheckBox()->isChecked());
    // The box is ticked in both cases, but the spin box follows the rights. The branches below
    // must each end in this same state.
    QCOMPARE(dialog->spinBox()->isEnabled(), rights);

    if (how == QLatin1String("configuration notice")) {
        limit(40000, 2);
        // Shows that the second notice has arrived: 40000 ms read as 40 seconds. The check of the
        // rights after it then concerns a refreshed dialog.
        QCOMPARE(dialog->spinBox()->value(), 40);
    } else if (how == QLatin1String("cancel")) {
        // An edit the user drops.
        dialog->limitCheckBox()->setChecked(false);
        // Cancel ticks the box again from the stored limit, and that must not enable the spin box
        // for someone without rights.
        dialog->reject();
    } else {
        // setChecked() emits toggled() but not clicked(), so this goes through the path a screen
        // reader uses. Without rights the last step ticks the box and must still leave the spin
        // box disabled.
        dialog->limitCheckBox()->setChecked(false);
        QVERIFY(!dialog->spinBox()->isEnabled());
        dialog->limitCheckBox()->setChecked(true);
    }
    QVERIFY(dialog->limitCheckBox()->isChecked());
    QCOMPARE(dialog->spinBox()->isEnabled(), rights);
    // Without the limit it is never usable.
    dialog->limitCheckBox()->setChecked(false);
    QVERIFY(!dialog->spinBox()->isEnabled());
}

void tst_SettingsPages::corvelLimitsAndLevels_data()
{
    QTest::addColumn<uint>("storedMs");
    QTest::addColumn<uint>("archiveLevel");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("sentOnOk");
    // The limit cannot stay 0: OK stores the proposed 60 seconds.
    QTest::newRow("no limit") << 0u << 0u << 60 << "scan_timeout: 60000 archive_max_level: 0 mail_max_level: 0";
    // A depth of 3 shows ticked and is written back as 8.
    QTest::newRow("depth 3") << 10000u << 3u << 10 << "scan_timeout: 10000 archive_max_level: 8 mail_max_level: 0";
    // 5000000 ms are 5000 seconds, more than the dialog's maximum of 3600. OK therefore stores
    // 3600000 ms, even though the user changed nothing.
    QTest::newRow("above the range") << 5000000u << 8u << 3600
                                     << "scan_timeout: 3600000 archive_max_level: 8 mail_max_level: 0";
}

void tst_SettingsPages::corvelLimitsAndLevels()
{
    QFETCH(uint, storedMs);
    QFETCH(uint, archiveLevel);
    QFETCH(int, shown);
    QFETCH(QString, sentOnOk);
    Fixture f;
    f.setToken(true);
    ov::AppConfig corvel;
    corvel.set_app(ov::APP_LINUX_CORVEL);
    corvel.MutableExtension(ov::linux_corvel_config)->set_scan_timeout(storedMs);
    corvel.MutableExtension(ov::linux_corvel_config)->set_archive_max_level(archiveLevel);
    f.cache()->onConfigReceived(corvel, 1);
    ToolsCorvelAdvancedDialog* dialog = f.make<ToolsCorvelWidget>(ToolsTab::GUARD)->advancedDialog();
    QCOMPARE(dialog->spinBox()->minimum(), 1);
    QCOMPARE(dialog->spinBox()->maximum(), 3600);
    QCOMPARE(dialog->spinBox()->value(), shown);
    // The box can show only on or off, so each depth above 0 ticks it.
    QCOMPARE(dialog->archivesCheckBox()->isChecked(), archiveLevel != 0);
    // OK without an edit still sends the three values, as the dialog shows them and not as they
    // were stored. This is how a proposed or clipped number reaches the daemon.
    dialog->accept();
    QCOMPARE(f.takeSent(), QStringLiteral("[ov.linux_corvel_config] { %1 } app: APP_LINUX_CORVEL").arg(sentOnOk));
}

void tst_SettingsPages::gateDialogLimits_data()
{
    QTest::addColumn<uint>("storedMs");
    QTest::addColumn<int>("shown");
    // This dialog has no way to say "no limit": a stored 0 is raised to the minimum of one second,
    // not to a proposal of 60 as in the guard's dialog.
    QTest::newRow("0 shows the minimum") << 0u << 1;
    // 1500 ms lie halfway between one and two seconds and are rounded up to 2.
    QTest::newRow("1.5 s, half up") << 1500u << 2;
    QTest::newRow("above the range") << 9000000u << 3600;
}

void tst_SettingsPages::gateDialogLimits()
{
    QFETCH(uint, storedMs);
    QFETCH(int, shown);
    Fixture f;
    f.setToken(true);
    ov::AppConfig firewall;
    firewall.set_app(ov::APP_LINUX_FIREWALL);
    firewall.MutableExtension(ov::linux_firewall_config)->set_scan_timeout(storedMs);
    f.cache()->onConfigReceived(firewall, 1);
    ToolsGateAdvancedsDialog* dialog = f.make<ToolsGateWidget>(ToolsTab::GATE)->advancedDialog();
    QCOMPARE(dialog->spinBox()->value(), shown);
    dialog->accept();
    // The limit is the last field, so the pattern includes the closing brace. Without it, 1000
    // would also be found inside a longer number such as 10000.
    QVERIFY(f.takeSent().contains(QStringLiteral(" scan_timeout: %1 }").arg(shown * 1000)));
}

void tst_SettingsPages::cloudFollowsTheCache()
{
    Fixture f;
    f.setToken(true);
    auto* page = f.make<ToolsCloudWidget>(ToolsTab::CLOUD);
    // The cache's default before the root configuration has come.
    QVERIFY(!page->cloudCheckBox()->isChecked());
    ov::AppConfig root;
    root.set_app(ov::APP_CONFIGD);
    root.MutableExtension(ov::configd_config)->set_use_cloud(true);
    f.cache()->onConfigReceived(root, 1);
    QVERIFY(page->cloudCheckBox()->isChecked());
    // The text names the product.
    const QString name = f.inventory.productNameManager()->productName();
    // The phrase may stand in any of the page's labels, so the test looks through them all and
    // does not depend on their order.
    bool named = false;
    for (CustomLabel* label : page->findChildren<CustomLabel*>())
        named = named || label->text().contains(QStringLiteral("data about %1 operation").arg(name));
    QVERIFY(named);
    // The box was switched by the arriving configuration and not by the user, so there is nothing
    // to send.
    QCOMPARE(f.takeSent(), QString());
}

void tst_SettingsPages::mainStoreOptions()
{
    // Each box writes its key at once and nothing else; the store is read
    // again on reset.
    Fixture f;
    Settings* settings = f.inventory.settings();
    auto* page = f.make<ToolsMainWidget>(ToolsTab::MAIN);
    // The box is disabled until the sound check has answered, and a click on it before that would
    // be lost.
    QTRY_VERIFY(page->soundCheckBox()->isEnabled());
    QVERIFY(page->soundCheckBox()->isChecked());
    QVERIFY(page->popupCheckBox()->isChecked());
    QVERIFY(!page->notificationStatusCheckBox()->isChecked());
    const QString file = settings->fileName();
    const QStringList keysBefore = QSettings(file, QSettings::IniFormat).allKeys();

    // The last member is what the store must hold after one click, the opposite of the default:
    // the first two boxes go off and the third goes on.
    const std::tuple<QCheckBox*, Settings::Key, Settings::Section, bool> boxes[] = {
        {page->soundCheckBox(), Settings::PlaySound, Settings::General, false},
        {page->popupCheckBox(), Settings::ShowNotifications, Settings::General, false},
        {page->notificationStatusCheckBox(), Settings::UseNotificationStatus, Settings::Agent, true},
    };
    for (const auto& [box, key, section, value] : boxes) {
        box->click();
        // Written to the file, not only to memory.
        QSettings onDisk(file, QSettings::IniFormat);
        QCOMPARE(onDisk.value(settings->keyPath(section, key)).toBool(), value);
    }
    // The keys that existed beforehand are taken out, so the list holds exactly what the three
    // clicks wrote. It is sorted to make the comparison independent of the order in the file.
    QStringList added = QSettings(file, QSettings::IniFormat).allKeys();
    for (const QString& key : keysBefore)
        added.removeAll(key);
    added.sort();
    QCOMPARE(added, (QStringList{"Agent/UseNotificationStatus", "General/PlaySound", "General/ShowNotifications"}));
    QCOMPARE(f.takeSent(), QString());

    // The page is not rebuilt: the boxes have to follow the store's reset on their own.
    settings->reset();
    QVERIFY(page->popupCheckBox()->isChecked());
    QVERIFY(!page->notificationStatusCheckBox()->isChecked());
    QTRY_VERIFY(page->soundCheckBox()->isChecked());
}

void tst_SettingsPages::mainSound_data()
{
    QTest::addColumn<bool>("canPlay");
    QTest::addColumn<bool>("stored");
    QTest::newRow("sound, on") << true << true;
    QTest::newRow("sound, off") << true << false;
    // A machine that cannot play sound shows the box clear, but the user's choice must survive in
    // the store for the time when sound works.
    QTest::newRow("no sound, on stays stored") << false << true;
}

void tst_SettingsPages::mainSound()
{
    QFETCH(bool, canPlay);
    QFETCH(bool, stored);
    // Replaced before the page is made, because a new page asks the check. init() puts the plain
    // yes back before the next row.
    ToolsMainWidget::setSoundCheck([canPlay] { return canPlay; });
    Fixture f;
    f.inventory.settings()->setValue(stored, Settings::PlaySound, Settings::General);
    auto* page = f.make<ToolsMainWidget>(ToolsTab::MAIN);
    // Until the check has answered the box is unusable.
    QVERIFY(!page->soundCheckBox()->isChecked());
    QTRY_COMPARE(page->soundCheckBox()->isEnabled(), canPlay);
    // Ticked only if sound is both possible and wanted.
    QTRY_COMPARE(page->soundCheckBox()->isChecked(), canPlay && stored);
    // Clearing the box for lack of sound is not the user's choice and must not be stored as one.
    QCOMPARE(f.inventory.settings()->value(Settings::PlaySound, Settings::General).toBool(), stored);
}

void tst_SettingsPages::mainUpdateBlockFollowsTheUpdater()
{
    Fixture f;
    // The updater is in the list when the page is made, then leaves it and comes back. The block
    // must follow in both directions without a new page.
    orvtest::setInstalled(f.inventory.installedAppsModel(), {ov::APP_UPDATE});
    auto* page = f.make<ToolsMainWidget>(ToolsTab::MAIN);
    QVERIFY(!page->updateSettings()->isHidden());
    orvtest::setInstalled(f.inventory.installedAppsModel(), {ov::APP_FILE_CHECK});
    QVERIFY(page->updateSettings()->isHidden());
    orvtest::setInstalled(f.inventory.installedAppsModel(), {ov::APP_UPDATE});
    QVERIFY(!page->updateSettings()->isHidden());
}

void tst_SettingsPages::restoreDefaults()
{
    // Autonomous mode has the rights without a token, so the restore button is enabled straight
    // away.
    Fixture f(true);
    Settings* settings = f.inventory.settings();
    // Two options that the reset has to take back and two server addresses that it has to keep.
    // Both kinds share a section, so it cannot simply clear the Agent section as a whole.
    settings->setValue(false, Settings::ShowNotifications, Settings::General);
    settings->setValue(true, Settings::UseNotificationStatus, Settings::Agent);
    settings->setValue(QStringLiteral("cx.example.org"), Settings::LastAcceptedCxServer, Settings::Agent);
    settings->setValue(QStringLiteral("cx.example.org"), Settings::Host, Settings::CX);
    auto* page = f.make<ToolsMainWidget>(ToolsTab::MAIN);
    QVERIFY(!page->popupCheckBox()->isChecked());
    QVERIFY(page->notificationStatusCheckBox()->isChecked());
    QVERIFY(page->restoreButton()->isEnabled());

    QString question;
    QString title;
    const auto watch = orvtest::onNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        title = box->windowTitle();
        // No is the default button, so pressing Enter without reading does not throw the settings
        // away.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    page->restoreButton()->click();
    QCOMPARE(question, QStringLiteral("Are you sure you want to reset settings to default values?"));
    QCOMPARE(title, f.inventory.productNameManager()->productName());
    // Four maps in order, nothing pending; the store then reset.
    QCOMPARE(f.recorder->take(),
             (QStringList{"lexmap(LinuxGUI)", "lexmap(LinuxCorvel)", "lexmap(GateD,LinuxFirewall)", "lexmap(Update)"}));
    QVERIFY(page->popupCheckBox()->isChecked());
    QVERIFY(!page->notificationStatusCheckBox()->isChecked());
    QCOMPARE(settings->value(Settings::Host, Settings::CX).toString(), QStringLiteral("cx.example.org"));
    QCOMPARE(settings->value(Settings::LastAcceptedCxServer, Settings::Agent).toString(),
             QStringLiteral("cx.example.org"));
    // A reset option is removed from the store and not written out with its default value.
    QVERIFY(!settings->contains(Settings::UseNotificationStatus, Settings::Agent));
}

void tst_SettingsPages::restoreDefaultsAnsweredNo()
{
    Fixture f(true);
    Settings* settings = f.inventory.settings();
    settings->setValue(false, Settings::ShowNotifications, Settings::General);
    auto* page = f.make<ToolsMainWidget>(ToolsTab::MAIN);
    // Two ways to decline, on the same page one after the other. The second round also shows that
    // the first left the page and the store fit for another question.
    for (const bool byEscape : {false, true}) {
        const auto watch = orvtest::onNextModal<QMessageBox>([byEscape](QMessageBox* box) {
            if (byEscape)
                box->reject();
            else
                box->button(QMessageBox::No)->click();
        });
        page->restoreButton()->click();
        // Neither the daemon nor the local store may be touched unless the answer is Yes.
        QCOMPARE(f.recorder->take(), QStringList());
        QVERIFY(settings->contains(Settings::ShowNotifications, Settings::General));
        QVERIFY(!page->popupCheckBox()->isChecked());
    }
}

void tst_SettingsPages::gnomeDesktop_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("sessionId");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<bool>("gnome");
    // A null array, which DesktopEnvironment::set() takes as "unset". The rows with QByteArray("")
    // mean a variable that exists but is empty.
    const QByteArray unset;
    QTest::newRow("GNOME") << QByteArray("GNOME") << unset << unset << true;
    QTest::newRow("gnome in lower case") << QByteArray("gnome") << unset << unset << true;
    QTest::newRow("ubuntu:GNOME") << QByteArray("ubuntu:GNOME") << unset << unset << true;
    // The value is a list separated by colons. It is enough that one part equals "gnome" in any
    // case; the empty parts around it do no harm.
    QTest::newRow("empty parts") << QByteArray("::Gnome:") << unset << unset << true;
    // A part has to match as a whole, so a name that merely begins with GNOME does not count.
    QTest::newRow("GNOME-Classic") << QByteArray("GNOME-Classic") << unset << unset << false;
    // The session name is looked at even if the first variable names something else, and it too
    // has to be exactly "gnome" in any case.
    QTest::newRow("GNOME-Classic, session gnome")
        << QByteArray("GNOME-Classic") << unset << QByteArray("Gnome") << true;
    QTest::newRow("KDE") << QByteArray("KDE") << QByteArray("x") << QByteArray("plasma") << false;
    QTest::newRow("unset, session id") << unset << QByteArray("this-is-deprecated") << unset << true;
    // The session id counts only while the first variable is unset or empty, as here. With KDE in
    // it, the same id two rows below is ignored.
    QTest::newRow("empty, session id") << QByteArray("") << QByteArray("1") << unset << true;
    QTest::newRow("unset, empty session id") << unset << QByteArray("") << unset << false;
    QTest::newRow("KDE, session id") << QByteArray("KDE") << QByteArray("1") << unset << false;
    QTest::newRow("unset, session gnome") << unset << unset << QByteArray("gnome") << true;
    QTest::newRow("unset, session gnome-xorg") << unset << unset << QByteArray("gnome-xorg") << false;
    QTest::newRow("nothing") << unset << unset << unset << false;
}

void tst_SettingsPages::gnomeDesktop()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, sessionId);
    QFETCH(QByteArray, session);
    QFETCH(bool, gnome);
    // Declared first and so destroyed last: the real environment comes back after the page has
    // gone, and also if a check fails on the way.
    DesktopEnvironment saved;
    DesktopEnvironment::set("XDG_CURRENT_DESKTOP", current);
    DesktopEnvironment::set("GNOME_DESKTOP_SESSION_ID", sessionId);
    DesktopEnvironment::set("DESKTOP_SESSION", session);
    QCOMPARE(ToolsMainWidget::isGnomeDesktop(), gnome);
    // The box is there exactly on GNOME, for the page's whole life.
    Fixture f;
    auto* page = f.make<ToolsMainWidget>(ToolsTab::MAIN);
    // The page is made with the variables already in place, and its box must agree with the static
    // test above. isHidden() works here although the window is not shown.
    QCOMPARE(page->notificationStatusCheckBox()->isHidden(), !gnome);
}

void tst_SettingsPages::networkDetailsLink()
{
    // No local pages here: the online fallback's probe is refused at once by
    // the proxy, and the recorder takes the page instead of a browser.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));
    // The proxy applies to the whole process. The guard takes it away again even if a check below
    // fails, so later tests do not inherit it.
    const auto noProxy = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy); });
    orvtest::UrlRecorder urls;
    orvtest::LogCapture log(QStringLiteral("HELP.debug=true"));
    Fixture f;
    auto* page = f.make<ToolsNetworkWidget>(ToolsTab::NETWORK);
    // Whatever the link's href.
    for (const QString& href : {QStringLiteral("ov_8_gui_settings_network"), QStringLiteral("elsewhere")}) {
        // The signal is emitted as if the user had clicked the link. The page ignores the address
        // in it and opens its own help topic at the export section.
        emit page->certificateHint()->linkActivated(href);
        // The log adds up over both rounds: one such line after the first link and two after the
        // second.
        QCOMPARE(log.joined().count(QStringLiteral("Open extended help: ov_8_gui_settings_network#cert_export")),
                 href == QLatin1String("elsewhere") ? 2 : 1);
    }
    // The recorder stands in for the browser.
    QTRY_VERIFY(!urls.urls.isEmpty());
}

void tst_SettingsPages::certificateExport_data()
{
    // The answer the daemon gives. With an error code the user must not even be asked for a file
    // name.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("target"); // relative to a private directory; empty: cancelled
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("error"); // start of the error box's text; empty: no box
    QTest::newRow("saved") << int(ov::EC_OK) << "cert.pem" << kCertificateText << QString();
    QTest::newRow("cancelled") << int(ov::EC_OK) << QString() << QByteArray() << QString();
    QTest::newRow("daemon error") << int(ov::EC_NOT_INSTALLED) << "cert.pem" << QByteArray()
                                  << "Certificate export error: ";
    QTest::newRow("no such directory") << int(ov::EC_OK) << "missing/cert.pem" << QByteArray()
                                       << "Certificate export error: ";
    // Another user's, in a shared folder: refused, and what it names kept.
    QTest::newRow("a symbolic link at the name")
        << int(ov::EC_OK) << "link.pem" << QByteArray() << "Certificate export error: ";
}

void tst_SettingsPages::certificateExport()
{
    QFETCH(int, code);
    QFETCH(QString, target);
    QFETCH(QByteArray, written);
    QFETCH(QString, error);
    orvtest::TempDir dir;
    const bool link = target == QLatin1String("link.pem");
    // The file behind the symbolic link. It lies in the same directory, so the test can see
    // whether the export wrote through the link.
    const QString own = dir.filePath(QStringLiteral("own.txt"));
    if (link) {
        dir.write(QStringLiteral("own.txt"), "the user's own\n");
        QVERIFY(QFile::link(own, dir.filePath(target)));
    }
    Fixture f;
    auto* page = f.make<ToolsNetworkWidget>(ToolsTab::NETWORK);
    int asked = 0;
    // Takes the place of the file dialog and counts how often it is asked for. An empty path is
    // what a cancelled dialog gives back.
    page->setFileChooser([&](QWidget*) {
        ++asked;
        return target.isEmpty() ? QString() : dir.filePath(target);
    });
    QPushButton* save = page->saveButton();
    QVERIFY(save->isEnabled());
    // Not connected: the request goes nowhere, and the button waits.
    save->click();
    // The button stays disabled while an answer is awaited, so that a second request cannot be
    // made meanwhile.
    QVERIFY(!save->isEnabled());

    QString shown;
    QString title;
    // Declared outside the condition so that the watch lives until the answer arrives below, and
    // optional because rows without an error expect no message box.
    std::optional<orvtest::ModalWatch> watch;
    if (!error.isEmpty()) {
        watch = orvtest::onNextModal<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            title = box->windowTitle();
            box->accept();
        });
    }
    // The answer is handed to the model directly, as if the daemon had sent it. The file dialog
    // and the message box run within this call, so the results can be checked right after it.
    f.inventory.gateDModel()->onCertificateReceived(kCertificate, ov::ErrorCode(code));
    QVERIFY(save->isEnabled());
    QCOMPARE(asked, code == ov::EC_OK ? 1 : 0);
    if (!error.isEmpty()) {
        QVERIFY2(shown.startsWith(error), qPrintable(shown));
        // Something has to follow the fixed beginning: the reason why the file could not be
        // written.
        QVERIFY(shown.size() > error.size());
        QCOMPARE(title, f.inventory.productNameManager()->productName());
    }
    // With a refusal by the daemon the reason is known exactly: the translator's text for its
    // code. For failed writes only the beginning is compared.
    if (code != ov::EC_OK)
        QCOMPARE(shown, error + f.inventory.errorTranslator()->errorText(code));
    const QString path = dir.filePath(target.isEmpty() ? QStringLiteral("cert.pem") : target);
    if (link) {
        // The link must still be a link, and the file behind it unchanged: the export neither
        // replaced the one nor wrote into the other. The row ends here because the count below
        // assumes a directory without those two entries.
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(orvtest::readAll(own), QByteArray("the user's own\n"));
        return;
    }
    if (written.isEmpty()) {
        QVERIFY(!QFile::exists(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), written);
    }
    // Nothing left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), written.isEmpty() ? 0 : 1);
}

void tst_SettingsPages::certificateWriteFailureKeepsTheOldFile()
{
    orvtest::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("cert.pem"));
    {
        // In a block of its own so that the file is closed, and its contents written out, before
        // the export works on the same path.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old certificate\n");
    }
    // A file size limit makes the write fail after the file was opened (a
    // permission would not stop the root user that tests may run as).
    const QByteArray big = QByteArray(64 * 1024, 'c');
    QString error;
    bool ok = false;
    {
        // The limit applies to the process, so it is lifted at the end of this block, before the
        // test reads the files and reports its results.
        const orvtest::FileSizeLimit limit(1024);
        ok = ToolsNetworkWidget::writeCertificate(path, big, &error);
    }
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old certificate\n"));
    // The failed attempt has cleaned up after itself: only the old file is in the directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cert.pem"});

    old.close();

    // Without the limit the new one replaces it whole.
    QVERIFY(ToolsNetworkWidget::writeCertificate(path, kCertificate));
    // Opened again and not read on: the file has been replaced, and a handle from before could
    // still refer to the old contents.
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The full buffer went in and only the text before the NUL came out, so the cut is made by
    // writeCertificate() itself.
    QCOMPARE(old.readAll(), kCertificateText);
}

void tst_SettingsPages::saveButtonBackOnDaemonLoss()
{
    Fixture f;
    auto* page = f.make<ToolsNetworkWidget>(ToolsTab::NETWORK);
    page->saveButton()->click();
    QVERIFY(!page->saveButton()->isEnabled());
    // The daemon goes before it answered: the answer will never come.
    emit f.connections()->configDDisconnected();
    QVERIFY(page->saveButton()->isEnabled());
}

void tst_SettingsPages::screenshots()
{
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ORV_SCREENSHOT_DIR names no directory");
    DesktopEnvironment saved;
    // The box for the notification status exists only on GNOME, so the general page is
    // photographed as it looks there, whatever desktop runs the test.
    DesktopEnvironment::set("XDG_CURRENT_DESKTOP", "GNOME");
    // The checks inside leave only this lambda. A picture that cannot be taken marks the test as
    // failed without stopping the others.
    const auto save = [&dir](QWidget* widget, const QString& name, bool contrast) {
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("%1-%2.png").arg(name, contrast ? "contrast" : "normal");
        QVERIFY(widget->grab().save(QDir(dir).filePath(file)));
    };
    for (const bool contrast : {false, true}) {
        for (const ToolsTab::Tab kind : kBuiltPages) {
            // A fixture for each page and look: two pages in one window would be stacked in one
            // picture.
            Fixture f;
            orvtest::setDesktopHighContrast(f.inventory.themeModel()->colorManager(), contrast);
            orvtest::setInstalled(f.inventory.installedAppsModel(), {ov::APP_UPDATE});
            f.setToken(true);
            giveConfigs(f.cache());
            ov::AppConfig update;
            update.set_app(ov::APP_UPDATE);
            // Four hours in milliseconds, 14400000, so that the block with the update settings
            // shows an interval that is really stored.
            update.MutableExtension(ov::update_config)->set_update_interval(4 * 3600 * 1000);
            f.cache()->onConfigReceived(update, 1);
            QWidget* page = f.make(kind);
            // The folded parts are opened so that the pictures show each row of the action grid
            // and of the gate's categories.
            if (auto* scanner = qobject_cast<ToolsScannerWidget*>(page))
                scanner->virusActions()->expander()->toggle();
            if (auto* gate = qobject_cast<ToolsGateWidget*>(page))
                gate->expander()->toggle();
            // Far too low on purpose: the layout holds the window at its minimum size, so it ends
            // up exactly as high as the page needs.
            f.window.resize(640, 10);
            // Cuts the common beginning off the help topic, which leaves "network" of
            // "ov_8_gui_settings_network" for the file name.
            const QString name = ToolsTab::helpTopic(kind).mid(int(strlen("ov_8_gui_settings_")));
            save(&f.window, QStringLiteral("settings-%1").arg(name), contrast);
            for (QDialog* dialog : page->findChildren<QDialog*>()) {
                save(dialog, QStringLiteral("settings-%1-dialog").arg(name), contrast);
                // Hidden again so that it does not lie over the window when the next picture is
                // taken.
                dialog->hide();
            }
        }
        // The whole window, on its first page and on the web monitor's.
        Fixture f;
        orvtest::setDesktopHighContrast(f.inventory.themeModel()->colorManager(), contrast);
        orvtest::setInstalled(f.inventory.installedAppsModel(),
                              {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED, ov::APP_LINUX_FIREWALL,
                               ov::APP_CXAGENT, ov::APP_CLOUDD, ov::APP_UPDATE});
        giveConfigs(f.cache());
        ToolsWidget window(&f.inventory, nullptr);
        save(&window, QStringLiteral("settings-window"), contrast);
        // Remembered because the gate page is taller than the general one. The growth of the
        // window is the sign that the new page has been laid out and the picture can be taken.
        const int onMain = window.height();
        window.tabWidget()->setCurrentTab(ToolsTab::GATE);
        // The window takes the taller page's size once its layout has run.
        QTRY_VERIFY(window.height() > onMain);
        save(&window, QStringLiteral("settings-window-gate"), contrast);
    }
}

// This class needs no argument, so Qt's own main does: it creates the application object and runs
// the slots. The .moc file follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_SettingsPages)
#include "tst_settingspages.moc"
