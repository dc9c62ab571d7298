<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
