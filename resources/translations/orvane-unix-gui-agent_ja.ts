<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>Corvel Guard を無効にするには、管理者のログイン名とパスワードを入力してください</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>Corvel Gate を無効にするには、管理者のログイン名とパスワードを入力してください</translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… ほか %n 件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>接続されていません</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>更新が必要です</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>更新に失敗しました</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Corvel Gate でエラーが発生しました</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate は無効です</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Corvel Guard でエラーが発生しました</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard は無効です</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>読み込み中…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Corvel Guard を無効にする</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Corvel Guard を有効にする</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Corvel Guard を起動しています…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Corvel Guard を停止しています…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Corvel Gate を無効にする</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Corvel Gate を有効にする</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Corvel Gate を起動しています…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Corvel Gate を停止しています…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (カスタム設定)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>更新中… %1%</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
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
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 を開く</translation>
    </message>
</context>
</TS>
