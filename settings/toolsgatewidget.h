#pragma once

#include <QVector>
#include <QWidget>

class ClickableExpandLabel;
class ModelInventory;
class QCheckBox;
class QPushButton;
class ToolsGateAdvancedsDialog;

// The "Corvel Gate" settings page: which traffic the web monitor checks,
// which categories of websites it blocks, and its "File checking options"
// dialog. It shows the configuration cache's copy of the firewall's
// configuration and sends each click at once; only administrators may change
// it.
class ToolsGateWidget : public QWidget
{
    Q_OBJECT

public:
    // The categories of websites the page can block, in the order of its
    // check boxes (not the schema's numbering of URL categories).
    enum UrlCategory {
        CopyrightNotice = 0,
        NotRecommended = 1,
        AdultContent = 2,
        Violence = 3,
        Weapons = 4,
        Gambling = 5,
        Drugs = 6,
        OnlineGames = 7,
        CryptocurrencyMiningPools = 8,
        Terrorism = 9,
        ObsceneLanguage = 10,
        Chats = 11,
        FreeEmail = 12,
        SocialNetworks = 13,
        Anonymizers = 14,
        Jobs = 15,
    };
    Q_ENUM(UrlCategory)
    static constexpr int kCategoryCount = 16;

    ToolsGateWidget(ModelInventory* inventory, QWidget* parent);

    // Web, FTP, incoming and outgoing mail, in that order.
    const QVector<QCheckBox*>& trafficCheckBoxes() const { return m_traffic; }
    // Indexed by UrlCategory.
    const QVector<QCheckBox*>& categoryCheckBoxes() const { return m_categories; }
    ClickableExpandLabel* expander() const { return m_expander; }
    QWidget* categoryContainer() const { return m_container; }
    QPushButton* optionsButton() const { return m_optionsButton; }
    ToolsGateAdvancedsDialog* advancedDialog() const { return m_dialog; }

private slots:
    void onCatagoryBlocked(UrlCategory category, bool block);
    void onMoreButtonClicked();
    void onLinuxFirewallConfigChanged();
    void onRightsChanged();

private:
    void createCategoryBox(int category);

    ModelInventory* m_inventory = nullptr;
    ToolsGateAdvancedsDialog* m_dialog = nullptr;
    QVector<QCheckBox*> m_traffic;
    QVector<QCheckBox*> m_categories;
    ClickableExpandLabel* m_expander = nullptr;
    QWidget* m_container = nullptr;
    QPushButton* m_optionsButton = nullptr;
};
