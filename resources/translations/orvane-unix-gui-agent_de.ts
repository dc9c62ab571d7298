<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>Geben Sie Benutzername und Kennwort eines Administrators ein, um Corvel Guard zu deaktivieren</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>Geben Sie Benutzername und Kennwort eines Administrators ein, um Corvel Gate zu deaktivieren</translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… und %n weitere</numerusform>
            <numerusform>… und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Aktualisierung erforderlich</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Corvel Gate ist ausgefallen</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate ist deaktiviert</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Corvel Guard ist ausgefallen</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard ist deaktiviert</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Corvel Guard deaktivieren</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Corvel Guard aktivieren</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Corvel Guard wird gestartet…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Corvel Guard wird beendet…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Corvel Gate deaktivieren</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Corvel Gate aktivieren</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Corvel Gate wird gestartet…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Corvel Gate wird beendet…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (eigene Einstellungen)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>Aktualisierung… %1%</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
</context>
</TS>
