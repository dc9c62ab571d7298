<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>To disable Corvel Guard, enter administrator login and password</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>To disable Corvel Gate, enter administrator login and password</translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… and %n more</numerusform>
            <numerusform>… and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>No connection state</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Update is required</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Corvel Gate failed</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate is disabled</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Corvel Guard failed</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard is disabled</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Loading…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Disable Corvel Guard</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Enable Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Corvel Guard is starting…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Corvel Guard is stopping…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Disable Corvel Gate</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Enable Corvel Gate</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Corvel Gate is starting…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Corvel Gate is stopping…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (custom settings)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>Updating… %1%</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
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
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Open %1</translation>
    </message>
</context>
</TS>
