<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>Чтобы отключить Corvel Guard, введите имя и пароль администратора</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>Чтобы отключить Corvel Gate, введите имя и пароль администратора</translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… и ещё %n</numerusform>
            <numerusform>… и ещё %n</numerusform>
            <numerusform>… и ещё %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>Нет соединения</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Требуется обновление</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Сбой Corvel Gate</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate отключён</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Сбой Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard отключён</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Загрузка…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Отключить Corvel Guard</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Включить Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Corvel Guard запускается…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Corvel Guard останавливается…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Отключить Corvel Gate</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Включить Corvel Gate</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Corvel Gate запускается…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Corvel Gate останавливается…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (особые настройки)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>Обновление… %1%</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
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
        <translation>Загрузка…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Открыть %1</translation>
    </message>
</context>
</TS>
