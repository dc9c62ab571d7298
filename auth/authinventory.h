#pragma once

#include <QObject>

class AppConfigModel;
class AuthConnectionManager;
class AuthCXModel;
class ErrorTranslator;
class Settings;
class ThemeModel;

// The authentication tool's object graph: its connection to the
// configuration daemon, the configuration cache (the GUI's own
// configuration), the central-protection result, the look, the settings
// store and the error texts. Each member is created on first use, as a
// child of the inventory.
class AuthInventory : public QObject
{
    Q_OBJECT
public:
    explicit AuthInventory(QObject* parent = nullptr);

    // Creates the connection manager and the models it needs; nothing
    // connects yet.
    void init();

    AuthConnectionManager* connectionManager() const { return m_connectionManager; }
    AppConfigModel* appConfigModel();
    AuthCXModel* cxModel();
    ThemeModel* themeModel();
    Settings* settings();
    ErrorTranslator* errorTranslator();

private:
    AuthConnectionManager* m_connectionManager = nullptr;
    AppConfigModel* m_appConfigModel = nullptr;
    AuthCXModel* m_cxModel = nullptr;
    ThemeModel* m_themeModel = nullptr;
    Settings* m_settings = nullptr;
    ErrorTranslator* m_errorTranslator = nullptr;
};
