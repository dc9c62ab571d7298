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
    <name>CheckableListModel</name>
    <message>
        <source>Loading…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
</context>
<context>
    <name>CustomCalendarWidget</name>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
</context>
<context>
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>ここにファイルをドロップ</translation>
    </message>
</context>
<context>
    <name>DropIndicator</name>
    <message>
        <source>Scanner is not available</source>
        <translation>スキャナーを使用できません</translation>
    </message>
    <message>
        <source>Drag files here or click to select</source>
        <translation>ここにファイルをドラッグするか、クリックして選択してください</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>Error on monitor channel.</source>
        <translation>監視チャネルでエラーが発生しました。</translation>
    </message>
    <message>
        <source>Operation is already in progress.</source>
        <translation>操作はすでに実行中です。</translation>
    </message>
    <message>
        <source>Operation is in pending state.</source>
        <translation>操作は保留中です。</translation>
    </message>
    <message>
        <source>Interrupted by user.</source>
        <translation>ユーザーによって中断されました。</translation>
    </message>
    <message>
        <source>Operation canceled.</source>
        <translation>操作はキャンセルされました。</translation>
    </message>
    <message>
        <source>IPC link disconnected.</source>
        <translation>IPC リンクが切断されました。</translation>
    </message>
    <message>
        <source>Invalid IPC message size.</source>
        <translation>IPC メッセージのサイズが無効です。</translation>
    </message>
    <message>
        <source>Invalid IPC message format.</source>
        <translation>IPC メッセージの形式が無効です。</translation>
    </message>
    <message>
        <source>Not ready.</source>
        <translation>準備ができていません。</translation>
    </message>
    <message>
        <source>Component is not installed.</source>
        <translation>コンポーネントがインストールされていません。</translation>
    </message>
    <message>
        <source>Unexpected IPC message.</source>
        <translation>予期しない IPC メッセージです。</translation>
    </message>
    <message>
        <source>Path must be absolute.</source>
        <translation>パスは絶対パスである必要があります。</translation>
    </message>
    <message>
        <source>Not enough memory to compelete operation.</source>
        <translation>操作を完了するためのメモリが不足しています。</translation>
    </message>
    <message>
        <source>IO error.</source>
        <translation>入出力エラーです。</translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation>ファイルまたはディレクトリが存在しません。</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Not a directrory.</source>
        <translation>ディレクトリではありません。</translation>
    </message>
    <message>
        <source>Data file corrupted.</source>
        <translation>データファイルが破損しています。</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>ファイルはすでに存在します。</translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation>読み取り専用のファイルシステムです。</translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation>ネットワークエラーです。</translation>
    </message>
    <message>
        <source>Not a drive.</source>
        <translation>ドライブではありません。</translation>
    </message>
    <message>
        <source>Unexpected EOF.</source>
        <translation>予期しないファイルの終端です。</translation>
    </message>
    <message>
        <source>File was changed.</source>
        <translation>ファイルが変更されました。</translation>
    </message>
    <message>
        <source>Virus base corrupted.</source>
        <translation>ウイルスデータベースが破損しています。</translation>
    </message>
    <message>
        <source>Non-supported virus database version.</source>
        <translation>サポートされていないウイルスデータベースのバージョンです。</translation>
    </message>
    <message>
        <source>Empty virus database.</source>
        <translation>ウイルスデータベースが空です。</translation>
    </message>
    <message>
        <source>Object cannot be cured.</source>
        <translation>オブジェクトを修復できません。</translation>
    </message>
    <message>
        <source>Non-supported virus database combination.</source>
        <translation>サポートされていないウイルスデータベースの組み合わせです。</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>引数が無効です。</translation>
    </message>
    <message>
        <source>Invalid operation.</source>
        <translation>無効な操作です。</translation>
    </message>
    <message>
        <source>Superuser privileges required.</source>
        <translation>スーパーユーザー権限が必要です。</translation>
    </message>
    <message>
        <source>Not allowed in central protection mode.</source>
        <translation>集中保護モードでは許可されていません。</translation>
    </message>
    <message>
        <source>Non-supported OS.</source>
        <translation>サポートされていない OS です。</translation>
    </message>
    <message>
        <source>Feature not implemented.</source>
        <translation>機能が実装されていません。</translation>
    </message>
    <message>
        <source>Unknown option.</source>
        <translation>不明なオプションです。</translation>
    </message>
    <message>
        <source>Unknown section.</source>
        <translation>不明なセクションです。</translation>
    </message>
    <message>
        <source>Invalid option value.</source>
        <translation>オプションの値が無効です。</translation>
    </message>
    <message>
        <source>Invalid state.</source>
        <translation>無効な状態です。</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>レコードが見つかりません。</translation>
    </message>
    <message>
        <source>Record is in process now.</source>
        <translation>レコードは現在処理中です。</translation>
    </message>
    <message>
        <source>File has already been quarantined.</source>
        <translation>ファイルはすでに隔離されています。</translation>
    </message>
    <message>
        <source>Invalid ORL file.</source>
        <translation>ORL ファイルが無効です。</translation>
    </message>
    <message>
        <source>Invalid LST file.</source>
        <translation>LST ファイルが無効です。</translation>
    </message>
    <message>
        <source>Invalid compressed file.</source>
        <translation>圧縮ファイルが無効です。</translation>
    </message>
    <message>
        <source>Proxy authentication error.</source>
        <translation>プロキシ認証エラーです。</translation>
    </message>
    <message>
        <source>No update servers available.</source>
        <translation>利用できる更新サーバーがありません。</translation>
    </message>
    <message>
        <source>Network operation timed out.</source>
        <translation>ネットワーク操作がタイムアウトしました。</translation>
    </message>
    <message>
        <source>Invalid checksum.</source>
        <translation>チェックサムが無効です。</translation>
    </message>
    <message>
        <source>Invalid configuration.</source>
        <translation>構成が無効です。</translation>
    </message>
    <message>
        <source>Invalid executable file.</source>
        <translation>実行ファイルが無効です。</translation>
    </message>
    <message>
        <source>Core engine is not available.</source>
        <translation>コアエンジンを使用できません。</translation>
    </message>
    <message>
        <source>No virus databases.</source>
        <translation>ウイルスデータベースがありません。</translation>
    </message>
    <message>
        <source>Process terminated by signal.</source>
        <translation>プロセスはシグナルによって終了しました。</translation>
    </message>
    <message>
        <source>Unexpected process termination.</source>
        <translation>プロセスが予期せず終了しました。</translation>
    </message>
    <message>
        <source>Incompatible software detected.</source>
        <translation>互換性のないソフトウェアが検出されました。</translation>
    </message>
    <message>
        <source>No web resource databases.</source>
        <translation>Web リソースのデータベースがありません。</translation>
    </message>
    <message>
        <source>Linux kernel module for Corvel Guard is not available.</source>
        <translation>Corvel Guard 用の Linux カーネルモジュールを使用できません。</translation>
    </message>
    <message>
        <source>GateD is not available.</source>
        <translation>GateD を使用できません。</translation>
    </message>
    <message>
        <source>ScanEngine is not available.</source>
        <translation>ScanEngine を使用できません。</translation>
    </message>
    <message>
        <source>Scanner is not available.</source>
        <translation>スキャナーを使用できません。</translation>
    </message>
    <message>
        <source>Firewall is not available.</source>
        <translation>ファイアウォールを使用できません。</translation>
    </message>
    <message>
        <source>NetCheck is not available.</source>
        <translation>NetCheck を使用できません。</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>予期しないエラーです。</translation>
    </message>
    <message>
        <source>Error x%1. %2</source>
        <translation>エラー x%1。%2</translation>
    </message>
    <message>
        <source>Invalid certificate.</source>
        <translation>証明書が無効です。</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Rejected by server.</source>
        <translation>サーバーによって拒否されました。</translation>
    </message>
    <message>
        <source>Account expired.</source>
        <translation>アカウントの有効期限が切れています。</translation>
    </message>
    <message>
        <source>Workstation is blocked.</source>
        <translation>ワークステーションはブロックされています。</translation>
    </message>
    <message>
        <source>Workstation has already been logged in.</source>
        <translation>ワークステーションはすでにログインしています。</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>不明なエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>FileDialogLineEdit</name>
    <message numerus="yes">
        <source>%n objects are selected</source>
        <translation>
            <numerusform>%n 個のオブジェクトが選択されています</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileHistoryModel</name>
    <message>
        <source>Recent Places</source>
        <translation>最近使用した場所</translation>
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
    <name>NotificationsManager</name>
    <message>
        <source>Express scan</source>
        <translation>クイックスキャン</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>フルスキャン</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>カスタムスキャン</translation>
    </message>
    <message>
        <source>cure</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>cured</source>
        <translation>修復しました</translation>
    </message>
    <message>
        <source>move to quarantine</source>
        <translation>隔離</translation>
    </message>
    <message>
        <source>moved to quarantine</source>
        <translation>隔離しました</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>削除しました</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>ignored</source>
        <translation>無視しました</translation>
    </message>
    <message>
        <source>Object: %1

Threat: %2</source>
        <translation>オブジェクト: %1

脅威: %2</translation>
    </message>
    <message>
        <source>repacked</source>
        <translation>再パッケージ化されました</translation>
    </message>
    <message>
        <source>rejected</source>
        <translation>拒否されました</translation>
    </message>
    <message>
        <source>discarded</source>
        <translation>破棄されました</translation>
    </message>
    <message>
        <source>quarantined</source>
        <translation>隔離されました</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>ブロックされました</translation>
    </message>
    <message>
        <source>Threat &apos;%1&apos; detected</source>
        <translation>脅威 &apos;%1&apos; が検出されました</translation>
    </message>
    <message>
        <source>Unwanted URL detected</source>
        <translation>望ましくない URL が検出されました</translation>
    </message>
    <message>
        <source>Spam</source>
        <translation>スパム</translation>
    </message>
    <message>
        <source>Security policies violated</source>
        <translation>セキュリティポリシー違反</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>脅威</translation>
    </message>
    <message>
        <source>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</source>
        <translation>検出された脅威: %1
 - 無害化済み: %2
 - 無害化できません: %3</translation>
    </message>
    <message>
        <source>Scan tasks in progress: %1</source>
        <translation>実行中のスキャンタスク: %1</translation>
    </message>
    <message>
        <source>%1 of your computer has started by anti-virus network administrator.</source>
        <translation>アンチウイルスネットワーク管理者がコンピューターの %1 を開始しました。</translation>
    </message>
    <message>
        <source>Scan of your computer has started by a schedule defined by anti-virus network administrator.</source>
        <translation>アンチウイルスネットワーク管理者が定義したスケジュールにより、コンピューターのスキャンが開始されました。</translation>
    </message>
    <message>
        <source>Antivirus scan</source>
        <translation>アンチウイルススキャン</translation>
    </message>
    <message>
        <source>Anti-virus network administrator has started scan of your computer.</source>
        <translation>アンチウイルスネットワーク管理者がコンピューターのスキャンを開始しました。</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>アンチウイルスネットワーク管理者のタスクによるコンピューターの %1 が正常に完了しました。</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</source>
        <translation>アンチウイルスネットワーク管理者が定義したスケジュールによるコンピューターのスキャンが正常に完了しました。</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</source>
        <translation>アンチウイルスネットワーク管理者のタスクによるコンピューターの %1 がエラーにより終了しました: %2</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</source>
        <translation>アンチウイルスネットワーク管理者が定義したスケジュールによるコンピューターのスキャンがエラーにより終了しました: %1</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>アンチウイルスネットワーク管理者のタスクによるコンピューターのスキャンが正常に完了しました。</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</source>
        <translation>アンチウイルスネットワーク管理者のタスクによるコンピューターのスキャンがエラーにより終了しました: %1。</translation>
    </message>
    <message>
        <source>Threat detected</source>
        <translation>脅威が検出されました</translation>
    </message>
    <message>
        <source>Neutralization failed</source>
        <translation>無害化に失敗しました</translation>
    </message>
    <message>
        <source>Failed action: %1</source>
        <translation>失敗した処理: %1</translation>
    </message>
    <message>
        <source>Threat neutralized</source>
        <translation>脅威を無害化しました</translation>
    </message>
    <message>
        <source>The object %1</source>
        <translation>オブジェクトを%1</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>新しいバージョンがあります</translation>
    </message>
    <message>
        <source>We recommend that you upgrade the product to version %1.</source>
        <translation>製品をバージョン %1 にアップグレードすることをお勧めします。</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Updating is complete.</source>
        <translation>更新が完了しました。</translation>
    </message>
    <message>
        <source>Updating failed</source>
        <translation>更新に失敗しました</translation>
    </message>
    <message>
        <source>Virus databases outdated</source>
        <translation>ウイルスデータベースが古くなっています</translation>
    </message>
    <message>
        <source>Last update: %1.

We recommend that you download last updates.</source>
        <translation>最終更新: %1。

最新の更新をダウンロードすることをお勧めします。</translation>
    </message>
    <message>
        <source>Release date: %1.

We recommend that you update virus databases.</source>
        <translation>リリース日: %1。

ウイルスデータベースを更新することをお勧めします。</translation>
    </message>
    <message>
        <source>No virus databases</source>
        <translation>ウイルスデータベースがありません</translation>
    </message>
    <message>
        <source>We recommend that you download and install virus databases.</source>
        <translation>ウイルスデータベースをダウンロードしてインストールすることをお勧めします。</translation>
    </message>
    <message>
        <source>See %1 to upgrade</source>
        <translation>アップグレードについては %1 を参照してください</translation>
    </message>
    <message>
        <source>Update available %1</source>
        <translation>更新があります: %1</translation>
    </message>
    <message>
        <source>Anti-virus network message</source>
        <translation>アンチウイルスネットワークからのメッセージ</translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation>サーバー接続</translation>
    </message>
    <message>
        <source>%1 is connected to central protection server at %2.</source>
        <translation>%1 は %2 の集中保護サーバーに接続されています。</translation>
    </message>
    <message>
        <source>Server disconnection</source>
        <translation>サーバーからの切断</translation>
    </message>
    <message>
        <source>%1 is disconnected from central protection server at %2.</source>
        <translation>%1 は %2 の集中保護サーバーから切断されました。</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>接続エラー</translation>
    </message>
    <message>
        <source>Connection to central protection server at %1 failed.</source>
        <translation>%1 の集中保護サーバーへの接続に失敗しました。</translation>
    </message>
    <message>
        <source>Download of object has blocked.</source>
        <translation>オブジェクトのダウンロードがブロックされました。</translation>
    </message>
    <message>
        <source>Reason: Resource from &apos;%1&apos; category.</source>
        <translation>理由: &apos;%1&apos; カテゴリのリソースです。</translation>
    </message>
    <message>
        <source>Reason: Threat &apos;%1&apos; detected.</source>
        <translation>理由: 脅威 &apos;%1&apos; が検出されました。</translation>
    </message>
    <message>
        <source>URL: %1</source>
        <translation>URL: %1</translation>
    </message>
    <message>
        <source>Network protection</source>
        <translation>ネットワーク保護</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>An email message is %1.

Reason: %2.

From: %3
To: %4</source>
        <translation>メールメッセージが%1。

理由: %2。

差出人: %3
宛先: %4</translation>
    </message>
    <message>
        <source>Email checking</source>
        <translation>メールのチェック</translation>
    </message>
</context>
<context>
    <name>ObjectChooseDialog</name>
    <message>
        <source>Select objects</source>
        <translation>オブジェクトの選択</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>親ディレクトリ</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>一覧表示</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>詳細表示</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>隠しファイルを表示</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>オブジェクト名:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>%1
Directory cannot be opened.
Please verify that the specified name is correct.</source>
        <translation>%1
ディレクトリを開けません。
指定した名前が正しいか確認してください。</translation>
    </message>
</context>
<context>
    <name>ObjectChooseWildcardDialog</name>
    <message>
        <source>Select files and directories</source>
        <translation>ファイルとディレクトリの選択</translation>
    </message>
    <message>
        <source>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</source>
        <translation>パスを指定するか (ワイルドカード * と ? を使用できます)、[参照] をクリックしてファイルとディレクトリを選択してください。パスはセミコロンで区切ります。</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>参照…</translation>
    </message>
    <message>
        <source>Paths specified: %1</source>
        <translation>指定されたパス: %1</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>オブジェクトの選択</translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>絶対パスのみ使用できます。%1 番目のパスが無効です: &quot;%2&quot;。</translation>
    </message>
</context>
<context>
    <name>ProductNameManager</name>
    <message>
        <source>Orvane Foundry</source>
        <translation>Orvane Foundry</translation>
    </message>
    <message>
        <source>Orvane for Linux</source>
        <translation>Orvane for Linux</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Infected archive</source>
        <translation>感染したアーカイブ</translation>
    </message>
    <message>
        <source>Corvel Guard for SMB</source>
        <translation>Corvel Guard for SMB</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>スキャナー</translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard for NSS</source>
        <translation>Corvel Guard for NSS</translation>
    </message>
    <message>
        <source>Command line tool</source>
        <translation>コマンドラインツール</translation>
    </message>
    <message>
        <source>Central protection agent</source>
        <translation>集中保護エージェント</translation>
    </message>
    <message>
        <source>%1 (Failed - %2)</source>
        <translation>%1 (失敗 - %2)</translation>
    </message>
    <message>
        <source>%1 (Success)</source>
        <translation>%1 (成功)</translation>
    </message>
    <message>
        <source>infected with</source>
        <translation>感染:</translation>
    </message>
    <message>
        <source>infected with modification of</source>
        <translation>亜種に感染:</translation>
    </message>
    <message>
        <source>probably infected with</source>
        <translation>感染の疑い:</translation>
    </message>
    <message>
        <source>contains an advertising software</source>
        <translation>アドウェアを含む:</translation>
    </message>
    <message>
        <source>contains a dialer program</source>
        <translation>ダイアラーを含む:</translation>
    </message>
    <message>
        <source>contains a joke (hoax) program</source>
        <translation>ジョークプログラムを含む:</translation>
    </message>
    <message>
        <source>contains a potentially dangerous software</source>
        <translation>潜在的に危険なソフトウェアを含む:</translation>
    </message>
    <message>
        <source>contains an intrusion tool</source>
        <translation>ハッキングツールを含む:</translation>
    </message>
    <message>
        <source>Path is not absolute.</source>
        <translation>パスが絶対パスではありません。</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>通常のファイルではありません。</translation>
    </message>
    <message>
        <source>File is not block device.</source>
        <translation>ファイルはブロックデバイスではありません。</translation>
    </message>
    <message>
        <source>Path too long.</source>
        <translation>パスが長すぎます。</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>読み取りエラーです。</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>書き込みエラーです。</translation>
    </message>
    <message>
        <source>File size too big.</source>
        <translation>ファイルサイズが大きすぎます。</translation>
    </message>
    <message>
        <source>Unpacking error.</source>
        <translation>展開エラーです。</translation>
    </message>
    <message>
        <source>Password protected.</source>
        <translation>パスワードで保護されています。</translation>
    </message>
    <message>
        <source>Archive CRC error.</source>
        <translation>アーカイブの CRC エラーです。</translation>
    </message>
    <message>
        <source>Bad archive header.</source>
        <translation>アーカイブのヘッダーが不正です。</translation>
    </message>
    <message>
        <source>Not enough memory to process archive.</source>
        <translation>アーカイブを処理するためのメモリが不足しています。</translation>
    </message>
    <message>
        <source>Incomplete archive.</source>
        <translation>アーカイブが不完全です。</translation>
    </message>
    <message>
        <source>Cannot be cured.</source>
        <translation>修復できません。</translation>
    </message>
    <message>
        <source>Packer nesting limit reached.</source>
        <translation>パッカーのネスト上限に達しました。</translation>
    </message>
    <message>
        <source>Archive nesting limit reached.</source>
        <translation>アーカイブのネスト上限に達しました。</translation>
    </message>
    <message>
        <source>Mail nesting limit reached.</source>
        <translation>メールのネスト上限に達しました。</translation>
    </message>
    <message>
        <source>Container nesting limit reached.</source>
        <translation>コンテナーのネスト上限に達しました。</translation>
    </message>
    <message>
        <source>Compression rate limit reached.</source>
        <translation>圧縮率の上限に達しました。</translation>
    </message>
    <message>
        <source>Scan timeout.</source>
        <translation>スキャンがタイムアウトしました。</translation>
    </message>
    <message>
        <source>Engine crash detected.</source>
        <translation>エンジンのクラッシュが検出されました。</translation>
    </message>
    <message>
        <source>Engine hang-up detected.</source>
        <translation>エンジンのハングアップが検出されました。</translation>
    </message>
    <message>
        <source>Engine internal error.</source>
        <translation>エンジンの内部エラーです。</translation>
    </message>
    <message>
        <source>Non-supported disk.</source>
        <translation>サポートされていないディスクです。</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>予期しないエラーです。</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>隔離</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>報告</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>再スキャン</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation>%1 B</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation>削除中…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>復元中…</translation>
    </message>
    <message>
        <source>Rescanning…</source>
        <translation>再スキャン中…</translation>
    </message>
    <message>
        <source>Deleting failed</source>
        <translation>削除に失敗しました</translation>
    </message>
    <message>
        <source>Restoring failed</source>
        <translation>復元に失敗しました</translation>
    </message>
    <message>
        <source>Not a threat</source>
        <translation>脅威ではありません</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>QuarantineModel</name>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>処理</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>脅威</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Isolation Time</source>
        <translation>隔離日時</translation>
    </message>
</context>
<context>
    <name>ScanObjectsModel</name>
    <message>
        <source>Boot records of all disks</source>
        <translation>すべてのディスクのブートレコード</translation>
    </message>
    <message>
        <source>System binaries and libraries</source>
        <translation>システムのバイナリとライブラリ</translation>
    </message>
    <message>
        <source>Directories with user files</source>
        <translation>ユーザーファイルのディレクトリ</translation>
    </message>
    <message>
        <source>Running processes</source>
        <translation>実行中のプロセス</translation>
    </message>
    <message>
        <source>Choose objects for scan in the list or drop here files chosen for scan. </source>
        <translation>一覧でスキャンするオブジェクトを選択するか、スキャンするファイルをここにドロップしてください。 </translation>
    </message>
</context>
<context>
    <name>ScanningModel</name>
    <message>
        <source>Unknown scan type</source>
        <translation>不明なスキャンの種類</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>クイックスキャン</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>フルスキャン</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>カスタムスキャン</translation>
    </message>
    <message>
        <source>Scheduled scan</source>
        <translation>スケジュールスキャン</translation>
    </message>
    <message>
        <source>Initiated by %1</source>
        <translation>開始者: %1</translation>
    </message>
    <message>
        <source>%1 waiting for start</source>
        <translation>%1 開始待ち</translation>
    </message>
    <message>
        <source>%1 - %2%</source>
        <translation>%1 - %2%</translation>
    </message>
    <message>
        <source>%1 started…</source>
        <translation>%1 開始…</translation>
    </message>
    <message>
        <source>%1 - summarizing…</source>
        <translation>%1 - 集計中…</translation>
    </message>
    <message>
        <source>%1 aborted</source>
        <translation>%1 中断</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 停止</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 失敗</translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation>%1 完了</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</source>
        <translation>設定をファイル %1 に書き込めません: %2。変更は保持され、ファイルに再び書き込めるようになり次第書き込まれます。</translation>
    </message>
    <message>
        <source>the cause could not be told</source>
        <translation>原因を特定できませんでした</translation>
    </message>
    <message>
        <source>another program holds its lock %1</source>
        <translation>別のプログラムがロックファイル %1 を保持しています</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO)</source>
        <translation>%1 は名前付きパイプ (FIFO) です</translation>
    </message>
    <message>
        <source>%1 is a device</source>
        <translation>%1 はデバイスです</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 は通常のファイルではありません</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file</source>
        <translation>%1 は %2 へのリンクで、リンク先は通常のファイルではありません</translation>
    </message>
    <message>
        <source>%1 is another user&apos;s link to %2</source>
        <translation>%1 は別のユーザーが作成した %2 へのリンクです</translation>
    </message>
    <message>
        <source>%1 is a link to %2, a file of another user</source>
        <translation>%1 は別のユーザーのファイル %2 へのリンクです</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>ディレクトリ %1 は別のユーザーのものです</translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation>ディレクトリ %1 は他のユーザーが変更できます</translation>
    </message>
    <message>
        <source>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</source>
        <translation>%1 は「.」または「..」を含むディレクトリ %2 を指しています</translation>
    </message>
    <message>
        <source>%1 is a file of another user</source>
        <translation>%1 は別のユーザーのファイルです</translation>
    </message>
</context>
<context>
    <name>SrvMessagesFilterWidget</name>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
</context>
<context>
    <name>SrvMessagesModel</name>
    <message>
        <source>Station</source>
        <translation>ステーション</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>カテゴリ</translation>
    </message>
    <message>
        <source>Message subject</source>
        <translation>件名</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
</context>
<context>
    <name>SrvMessagesNotification</name>
    <message>
        <source>Unknown category</source>
        <translation>不明なカテゴリ</translation>
    </message>
    <message>
        <source>Administrator authorization failed</source>
        <translation>管理者の認証に失敗しました</translation>
    </message>
    <message>
        <source>Station approved by administrator</source>
        <translation>ステーションが管理者によって承認されました</translation>
    </message>
    <message>
        <source>Station automatically approved</source>
        <translation>ステーションが自動的に承認されました</translation>
    </message>
    <message>
        <source>Station is waiting for approval</source>
        <translation>ステーションは承認待ちです</translation>
    </message>
    <message>
        <source>Cannot create the station account</source>
        <translation>ステーションのアカウントを作成できません</translation>
    </message>
    <message>
        <source>Connection terminated abnormally</source>
        <translation>接続が異常終了しました</translation>
    </message>
    <message>
        <source>Security threat detected</source>
        <translation>セキュリティ上の脅威が検出されました</translation>
    </message>
    <message>
        <source>Installation on station failed</source>
        <translation>ステーションへのインストールに失敗しました</translation>
    </message>
    <message>
        <source>Installation on station successfully completed</source>
        <translation>ステーションへのインストールが正常に完了しました</translation>
    </message>
    <message>
        <source>Not enough free space on disk</source>
        <translation>ディスクの空き容量が不足しています</translation>
    </message>
    <message>
        <source>Limitation on stations in the group is approaching</source>
        <translation>グループ内のステーション数が上限に近づいています</translation>
    </message>
    <message>
        <source>Station automatically rejected</source>
        <translation>ステーションが自動的に拒否されました</translation>
    </message>
    <message>
        <source>Station has not connected to the Server for a long time</source>
        <translation>ステーションが長時間サーバーに接続していません</translation>
    </message>
    <message>
        <source>Scan error</source>
        <translation>スキャンエラー</translation>
    </message>
    <message>
        <source>Station rejected by administrator</source>
        <translation>ステーションが管理者によって拒否されました</translation>
    </message>
    <message>
        <source>Update of repository product is frozen</source>
        <translation>リポジトリ製品の更新は凍結されています</translation>
    </message>
    <message>
        <source>Repository product is up-to-date</source>
        <translation>リポジトリ製品は最新です</translation>
    </message>
    <message>
        <source>Repository product is updated</source>
        <translation>リポジトリ製品が更新されました</translation>
    </message>
    <message>
        <source>Repository product cannot be updated</source>
        <translation>リポジトリ製品を更新できません</translation>
    </message>
    <message>
        <source>Station already logged in</source>
        <translation>ステーションはすでにログインしています</translation>
    </message>
    <message>
        <source>Station authorization failed</source>
        <translation>ステーションの認証に失敗しました</translation>
    </message>
    <message>
        <source>Scan statistics</source>
        <translation>スキャン統計</translation>
    </message>
    <message>
        <source>Limitation on online stations is reached</source>
        <translation>オンラインステーション数の上限に達しました</translation>
    </message>
    <message>
        <source>Unknown administrator</source>
        <translation>不明な管理者</translation>
    </message>
    <message>
        <source>Unknown station</source>
        <translation>不明なステーション</translation>
    </message>
    <message>
        <source>Critical error of station update</source>
        <translation>ステーションの更新で重大なエラーが発生しました</translation>
    </message>
    <message>
        <source>Station reboot required to apply updates</source>
        <translation>更新を適用するにはステーションの再起動が必要です</translation>
    </message>
    <message>
        <source>Server log write error</source>
        <translation>サーバーログの書き込みエラー</translation>
    </message>
    <message>
        <source>Server log rotation error</source>
        <translation>サーバーログのローテーションエラー</translation>
    </message>
    <message>
        <source>Test message</source>
        <translation>テストメッセージ</translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation>統計レポート</translation>
    </message>
    <message>
        <source>Epidemic in the network</source>
        <translation>ネットワーク内での感染拡大</translation>
    </message>
    <message>
        <source>Neighbor Server has not connected for a long time</source>
        <translation>隣接サーバーが長時間接続していません</translation>
    </message>
    <message>
        <source>Update of repository product is started</source>
        <translation>リポジトリ製品の更新が開始されました</translation>
    </message>
    <message>
        <source>Station reboot required</source>
        <translation>ステーションの再起動が必要です</translation>
    </message>
    <message>
        <source>Device blocked</source>
        <translation>デバイスがブロックされました</translation>
    </message>
    <message>
        <source>Report of Preventive protection</source>
        <translation>予防的保護のレポート</translation>
    </message>
    <message>
        <source>Summary report of Preventive protection</source>
        <translation>予防的保護の概要レポート</translation>
    </message>
    <message>
        <source>Security threat detected by known hashes of threats</source>
        <translation>既知の脅威のハッシュによってセキュリティ上の脅威が検出されました</translation>
    </message>
    <message>
        <source>Scan error at threat detection by known hashes of threats</source>
        <translation>既知の脅威のハッシュによる検出中にスキャンエラーが発生しました</translation>
    </message>
    <message>
        <source>Report of Preventive protection on threats detection by known hashes of threats</source>
        <translation>既知の脅威のハッシュによる検出に関する予防的保護のレポート</translation>
    </message>
    <message>
        <source>Large number of abnormally terminated connections detected</source>
        <translation>異常終了した接続が多数検出されました</translation>
    </message>
    <message>
        <source>Application Control blocked the process</source>
        <translation>アプリケーション制御がプロセスをブロックしました</translation>
    </message>
    <message>
        <source>Application Control blocked the process from the known hashes of threats list</source>
        <translation>アプリケーション制御が既知の脅威のハッシュリストにあるプロセスをブロックしました</translation>
    </message>
    <message>
        <source>Large number of blocks by the Application Control detected</source>
        <translation>アプリケーション制御によるブロックが多数検出されました</translation>
    </message>
    <message>
        <source>Repository update already running</source>
        <translation>リポジトリの更新はすでに実行中です</translation>
    </message>
    <message>
        <source>Server status</source>
        <translation>サーバーの状態</translation>
    </message>
</context>
<context>
    <name>TextManager</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>エクスポート…</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>無害化</translation>
    </message>
</context>
<context>
    <name>ThreatAction</name>
    <message>
        <source>Infected objects</source>
        <translation>感染したオブジェクト</translation>
    </message>
    <message>
        <source>Incurable objects</source>
        <translation>修復できないオブジェクト</translation>
    </message>
    <message>
        <source>Suspicious objects</source>
        <translation>疑わしいオブジェクト</translation>
    </message>
    <message>
        <source>Adware</source>
        <translation>アドウェア</translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation>ダイアラー</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>ジョークプログラム</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>リスクウェア</translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation>ハッキングツール</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Cure; if incurable, quarantine</source>
        <translation>修復、できない場合は隔離</translation>
    </message>
    <message>
        <source>Cure; if incurable, delete</source>
        <translation>修復、できない場合は削除</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>隔離</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>報告</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>処理なし</translation>
    </message>
    <message>
        <source>Cured</source>
        <translation>修復済み</translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation>隔離済み</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>削除済み</translation>
    </message>
    <message>
        <source>Reported</source>
        <translation>報告済み</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>無視済み</translation>
    </message>
    <message>
        <source>Curing…</source>
        <translation>修復中…</translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>移動中…</translation>
    </message>
    <message>
        <source>Reporting…</source>
        <translation>報告中…</translation>
    </message>
    <message>
        <source>Ignoring…</source>
        <translation>無視しています…</translation>
    </message>
</context>
<context>
    <name>ThreatsModel</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>脅威</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>処理</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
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
