<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>Щоб вимкнути Corvel Guard, введіть ім’я та пароль адміністратора</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>Щоб вимкнути Corvel Gate, введіть ім’я та пароль адміністратора</translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… і ще %n</numerusform>
            <numerusform>… і ще %n</numerusform>
            <numerusform>… і ще %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>Немає з’єднання</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Невідома помилка</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Потрібне оновлення</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Помилка оновлення</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Збій Corvel Gate</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate вимкнено</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Збій Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard вимкнено</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Завантаження…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Вимкнути Corvel Guard</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Увімкнути Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Corvel Guard запускається…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Corvel Guard зупиняється…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Вимкнути Corvel Gate</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Увімкнути Corvel Gate</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Corvel Gate запускається…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Corvel Gate зупиняється…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (власні налаштування)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>Оновлення… %1%</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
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
        <translation>Завантаження…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Відкрити %1</translation>
    </message>
</context>
</TS>
