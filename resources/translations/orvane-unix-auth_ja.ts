<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AuthCommandLine</name>
    <message>
        <source>To elevate privilegies</source>
        <translation>権限を昇格する</translation>
    </message>
    <message>
        <source>Connect to central protection server.</source>
        <translation>集中保護サーバーに接続します。</translation>
    </message>
    <message>
        <source>Text in authentication window</source>
        <translation>認証ウィンドウのテキスト</translation>
    </message>
</context>
<context>
    <name>AuthWayDialog</name>
    <message>
        <source>Authentication</source>
        <translation>認証</translation>
    </message>
    <message>
        <source>Invalid user credentials or the user does not have required privileges.</source>
        <translation>ユーザーの資格情報が無効か、ユーザーに必要な権限がありません。</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>管理者のログイン名とパスワードを入力してください</translation>
    </message>
    <message>
        <source>You can enter the login and password of either any member of an administrators group or the superuser (root).</source>
        <translation>管理者グループのメンバー、またはスーパーユーザー (root) のログイン名とパスワードを入力できます。</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>ログイン名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
</context>
<context>
    <name>CXConnectDialog</name>
    <message>
        <source>Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>構成ファイルが無効です。有効なファイルを入手するには、アンチウイルスネットワークの管理者に問い合わせてください。</translation>
    </message>
    <message>
        <source>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>構成ファイルが 1 MiB を超えています。有効なファイルを入手するには、アンチウイルスネットワークの管理者に問い合わせてください。</translation>
    </message>
    <message>
        <source>Enable central protection</source>
        <translation>集中保護を有効にする</translation>
    </message>
    <message>
        <source>Set manually</source>
        <translation>手動で設定</translation>
    </message>
    <message>
        <source>Detect automatically</source>
        <translation>自動検出</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>ファイルから読み込む</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>参照…</translation>
    </message>
    <message>
        <source>Configuration file path</source>
        <translation>構成ファイルのパス</translation>
    </message>
    <message>
        <source>Cannot connect to the central protection server.</source>
        <translation>集中保護サーバーに接続できません。</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Invalid certificate</source>
        <translation>証明書が無効です</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>切断中</translation>
    </message>
    <message>
        <source>Choose configuration file</source>
        <translation>構成ファイルの選択</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg);;All files (*)</source>
        <translation>構成ファイル (*.cfg);;すべてのファイル (*)</translation>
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
    <name>ManualCXConnectionWidget</name>
    <message>
        <source>Server address</source>
        <translation>サーバーアドレス</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>参照…</translation>
    </message>
    <message>
        <source>Server certificate file</source>
        <translation>サーバー証明書ファイル</translation>
    </message>
    <message>
        <source>Authentication (optional)</source>
        <translation>認証 (オプション)</translation>
    </message>
    <message>
        <source>Connect workstation as &quot;newbie&quot;</source>
        <translation>ワークステーションを「新規」として接続する</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>ワークステーション ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Cannot read the certificate file %1.</source>
        <translation>証明書ファイル %1 を読み取れません。</translation>
    </message>
    <message>
        <source>The certificate file %1 is larger than 1 MiB.</source>
        <translation>証明書ファイル %1 が 1 MiB を超えています。</translation>
    </message>
    <message>
        <source>Choose certificate</source>
        <translation>証明書の選択</translation>
    </message>
    <message>
        <source>Certificate files (*.pem);;All files (*)</source>
        <translation>証明書ファイル (*.pem);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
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
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Elevation of privileges is impossible</source>
        <translation>権限を昇格できません</translation>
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
</TS>
