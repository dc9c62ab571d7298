<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>バージョン:</translation>
    </message>
    <message>
        <source>Orvane Virus-Finding Engine:</source>
        <translation>Orvane ウイルス検索エンジン:</translation>
    </message>
    <message>
        <source>© Orvanix. All rights reserved.</source>
        <translation>© Orvanix. All rights reserved.</translation>
    </message>
    <message>
        <source>Protection of Linux workstations against viruses and other threats.</source>
        <translation>ウイルスやその他の脅威から Linux ワークステーションを保護します。</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>最終更新:</translation>
    </message>
    <message>
        <source>Virus databases release time:</source>
        <translation>ウイルスデータベースのリリース日時:</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>ウイルスデータベース</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>利用できません</translation>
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
    <name>CorvelGuardWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Checks files on their creation or modification and blocks malicious programs.</source>
        <translation>ファイルの作成時や変更時にチェックし、悪意のあるプログラムをブロックします。</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>平均スキャン速度 (ファイル/秒)</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>脅威</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>無害化済み</translation>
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
    <name>DeskWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>スキャナー</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>ここにファイルをドロップ</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>実行中</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>起動中…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>停止中…</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>カスタム設定</translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation>更新中…</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>更新に失敗しました！</translation>
    </message>
    <message>
        <source>Update is required!</source>
        <translation>更新が必要です！</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>最終更新</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>ウイルスデータベース</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>利用できません</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>ウイルスデータベースのリリース日時</translation>
    </message>
</context>
<context>
    <name>DetectedThreatsWidget</name>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>一覧を更新しています。お待ちください…</translation>
    </message>
    <message>
        <source>No threats detected</source>
        <translation>脅威は検出されませんでした</translation>
    </message>
    <message>
        <source>It is recommended that all these threats be neutralized</source>
        <translation>これらの脅威をすべて無害化することをお勧めします</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>無害化</translation>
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
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Threat List</source>
        <translation>脅威の一覧</translation>
    </message>
    <message>
        <source>Threats not yet neutralized: </source>
        <translation>未無害化の脅威: </translation>
    </message>
    <message>
        <source>All detected threats are neutralized</source>
        <translation>検出されたすべての脅威は無害化されました</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>このファイルを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>これらのファイルを削除してもよろしいですか？</translation>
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
    <name>ExclusionModel</name>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>スキャナー</translation>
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
    <name>GateDWidget</name>
    <message>
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Controls network connections and blocks transferring of malicious objects.</source>
        <translation>ネットワーク接続を制御し、悪意のあるオブジェクトの転送をブロックします。</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>平均スキャン速度 (ファイル/秒)</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>チェック済み</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>ブロック済み</translation>
    </message>
    <message>
        <source>Corvel Gate is running with server or manual settings</source>
        <translation>Corvel Gate はサーバーまたは手動の設定で動作しています</translation>
    </message>
</context>
<context>
    <name>GateExclusionsDialog</name>
    <message>
        <source>Black and white lists of websites</source>
        <translation>Web サイトのブラックリストとホワイトリスト</translation>
    </message>
    <message>
        <source>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</source>
        <translation>ホワイトリストとブラックリストを使用して、指定した Web サイトへのアクセスを許可またはブロックできます。ホワイトリストに登録されているかどうかに関係なく、ファイルはウイルスや悪意のあるプログラムについてスキャンされます。</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>ブロック</translation>
    </message>
    <message>
        <source>White list</source>
        <translation>ホワイトリスト</translation>
    </message>
    <message>
        <source>Black list</source>
        <translation>ブラックリスト</translation>
    </message>
    <message>
        <source>Address is in the black list. Are you sure you want to move it to the white list?</source>
        <translation>このアドレスはブラックリストにあります。ホワイトリストに移動してもよろしいですか？</translation>
    </message>
    <message>
        <source>Address is in the white list. Are you sure you want to move it to the black list?</source>
        <translation>このアドレスはホワイトリストにあります。ブラックリストに移動してもよろしいですか？</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsDialog</name>
    <message>
        <source>Applications</source>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Select applications whose network connections to be excluded from scanning</source>
        <translation>ネットワーク接続をスキャンから除外するアプリケーションを選択してください</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>オブジェクトの選択</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsModel</name>
    <message>
        <source>Executable path</source>
        <translation>実行ファイルのパス</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>フォーラム</translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation>テクニカルサポート</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>%1 - central protection mode</source>
        <translation>%1 - 集中保護モード</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>終了してもよろしいですか？</translation>
    </message>
    <message>
        <source>Exit the program</source>
        <translation>プログラムを終了</translation>
    </message>
    <message>
        <source>Cannot start the scheduled scan: Scanner is not available.</source>
        <translation>スケジュールスキャンを開始できません: スキャナーを使用できません。</translation>
    </message>
    <message>
        <source>All the active scan tasks will be terminated.</source>
        <translation>実行中のスキャンタスクはすべて終了します。</translation>
    </message>
    <message>
        <source>Some of the threats are not neutralized.</source>
        <translation>一部の脅威は無害化されていません。</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Cannot start scanning: %1</source>
        <translation>スキャンを開始できません: %1</translation>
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
    <name>MonitorPage</name>
    <message>
        <source>Enable</source>
        <translation>有効にする</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>無効にする</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>起動中…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>停止中…</translation>
    </message>
    <message>
        <source>Your computer is not fully protected. It is recommended to enable the component.</source>
        <translation>コンピューターは完全には保護されていません。コンポーネントを有効にすることをお勧めします。</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
</context>
<context>
    <name>NeutralizeActionDialog</name>
    <message>
        <source>Choose the action:</source>
        <translation>処理を選択してください:</translation>
    </message>
    <message>
        <source>There is a threat with no neutralize action specified.</source>
        <translation>無害化の処理が指定されていない脅威があります。</translation>
    </message>
    <message numerus="yes">
        <source>There are %n threats with no neutralize action specified.</source>
        <translation>
            <numerusform>無害化の処理が指定されていない脅威が %n 件あります。</numerusform>
        </translation>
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
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>絶対パスのみ使用できます。%1 番目のパスが無効です: &quot;%2&quot;。</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>オブジェクトの選択</translation>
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
    <name>PrivilegesWidget</name>
    <message>
        <source>Click the lock to get administrative privileges</source>
        <translation>管理者権限を取得するには鍵をクリックしてください</translation>
    </message>
    <message>
        <source>Click the lock to cancel administrative privileges</source>
        <translation>管理者権限を取り消すには鍵をクリックしてください</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</source>
        <translation>管理者権限を必要とするスキャンタスクが実行中です。タスクを停止するか、完了するまでお待ちください。</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>管理者のログイン名とパスワードを入力してください</translation>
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
    <name>ProxyDialog</name>
    <message>
        <source>Proxy server settings</source>
        <translation>プロキシサーバーの設定</translation>
    </message>
    <message>
        <source>Use proxy server</source>
        <translation>プロキシサーバーを使用する</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>サーバーアドレス</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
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
    <name>QuarantineWidget</name>
    <message>
        <source>Quarantine</source>
        <translation>隔離</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Restore to…</source>
        <translation>復元先を指定…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>再スキャン</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Quarantine is empty</source>
        <translation>隔離されたファイルはありません</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>一覧を更新しています。お待ちください…</translation>
    </message>
    <message>
        <source>Restore to</source>
        <translation>復元先</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>このファイルを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>これらのファイルを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</source>
        <translation>%1
この名前で表示されるディレクトリが複数あります。名前の違いは表示できない文字だけです。何も復元されませんでした。
いずれかの名前を変更してから、もう一度選択してください。</translation>
    </message>
    <message>
        <source>%1
The directory cannot be found. Nothing was restored.</source>
        <translation>%1
ディレクトリが見つかりません。何も復元されませんでした。</translation>
    </message>
</context>
<context>
    <name>ScanExclusionsDialog</name>
    <message>
        <source>Files and directories</source>
        <translation>ファイルとディレクトリ</translation>
    </message>
    <message>
        <source>Select files and directories to be excluded from scanning</source>
        <translation>スキャンから除外するファイルとディレクトリを選択してください</translation>
    </message>
</context>
<context>
    <name>ScanInfoWidget</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>無害化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>レポート</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
    <name>ScanWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>ここにファイルをドロップ</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>クイックスキャン</translation>
    </message>
    <message>
        <source>Scan of critical system objects</source>
        <translation>システムの重要なオブジェクトをスキャン</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>フルスキャン</translation>
    </message>
    <message>
        <source>Scan of all accessible files and directories</source>
        <translation>アクセス可能なすべてのファイルとディレクトリをスキャン</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>カスタムスキャン</translation>
    </message>
    <message>
        <source>Select or drag and drop here objects for scan.</source>
        <translation>スキャンするオブジェクトを選択するか、ここにドラッグ＆ドロップしてください。</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>オブジェクトの選択</translation>
    </message>
</context>
<context>
    <name>ScannerView</name>
    <message>
        <source>Threats</source>
        <translation>脅威</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>無害化済み</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>合計</translation>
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
    <name>SchedulerDialog</name>
    <message>
        <source>Select or drag and drop here objects for scheduled scan.</source>
        <translation>スケジュールスキャンのオブジェクトを選択するか、ここにドラッグ＆ドロップしてください。</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>オブジェクトの選択</translation>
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
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 日間</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 日間</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 か月</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>全期間</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation>サーバー:</translation>
    </message>
    <message>
        <source>Stations:</source>
        <translation>ステーション:</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>カテゴリ:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>期間:</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>フィルター: 既定 (今日のすべてのメッセージ)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>フィルター: カスタム (ユーザー指定)</translation>
    </message>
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
    <name>SrvMessagesWidget</name>
    <message>
        <source>Server Messages</source>
        <translation>サーバーメッセージ</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>選択項目を削除</translation>
    </message>
    <message>
        <source>Mark selected as read</source>
        <translation>選択項目を既読にする</translation>
    </message>
    <message>
        <source>Clear message database</source>
        <translation>メッセージデータベースをクリア</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>フィルター: 既定 (今日のすべてのメッセージ)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>フィルター: カスタム (ユーザー指定)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>There are no server messages</source>
        <translation>サーバーメッセージはありません</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>一覧を更新しています。お待ちください…</translation>
    </message>
    <message>
        <source>No message is selected</source>
        <translation>メッセージが選択されていません</translation>
    </message>
    <message numerus="yes">
        <source>%n messages are selected</source>
        <translation>
            <numerusform>%n 件のメッセージが選択されています</numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to delete message?</source>
        <translation>メッセージを削除してもよろしいですか？</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n messages?</source>
        <translation>
            <numerusform>%n 件のメッセージを削除してもよろしいですか？</numerusform>
        </translation>
    </message>
    <message>
        <source>If you delete a message, it is permanently lost.</source>
        <translation>削除したメッセージは完全に失われます。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>If you clear the database, all stored messages are permanently lost.</source>
        <translation>データベースをクリアすると、保存されているすべてのメッセージが完全に失われます。</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the message database?</source>
        <translation>メッセージデータベースをクリアしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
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
    <name>ThreatDetailsDialog</name>
    <message>
        <source>%1 - infected archive</source>
        <translation>%1 - 感染したアーカイブ</translation>
    </message>
    <message>
        <source>%1 - archive: %2</source>
        <translation>%1 - アーカイブ: %2</translation>
    </message>
    <message>
        <source>Task status: waiting for start</source>
        <translation>タスクの状態: 開始待ち</translation>
    </message>
    <message>
        <source>Task status: in progress</source>
        <translation>タスクの状態: 実行中</translation>
    </message>
    <message>
        <source>Task status: summarizing…</source>
        <translation>タスクの状態: 集計中…</translation>
    </message>
    <message>
        <source>Task status: aborted</source>
        <translation>タスクの状態: 中断</translation>
    </message>
    <message>
        <source>Task status: stopped by a user</source>
        <translation>タスクの状態: ユーザーによって停止</translation>
    </message>
    <message>
        <source>Task status: Failed - %1</source>
        <translation>タスクの状態: 失敗 - %1</translation>
    </message>
    <message>
        <source>Task status: completed</source>
        <translation>タスクの状態: 完了</translation>
    </message>
    <message>
        <source>There are no files to scan</source>
        <translation>スキャンするファイルがありません</translation>
    </message>
    <message>
        <source>Cannot save the report to file. Please specify another directory and try again.</source>
        <translation>レポートをファイルに保存できません。別のディレクトリを指定して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Threat: Infected archive</source>
        <translation>脅威: 感染したアーカイブ</translation>
    </message>
    <message>
        <source>Threat: </source>
        <translation>脅威: </translation>
    </message>
    <message>
        <source>Detected by module: </source>
        <translation>検出したモジュール: </translation>
    </message>
    <message>
        <source>Time of detection: </source>
        <translation>検出日時: </translation>
    </message>
    <message>
        <source>Object name: </source>
        <translation>オブジェクト名: </translation>
    </message>
    <message>
        <source>Owner: </source>
        <translation>所有者: </translation>
    </message>
    <message>
        <source>Modified: </source>
        <translation>更新日時: </translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>サイズ: %1</translation>
    </message>
    <message>
        <source>Path: </source>
        <translation>パス: </translation>
    </message>
    <message>
        <source>Last action: %1; Result: Failed - %2</source>
        <translation>最後の処理: %1、結果: 失敗 - %2</translation>
    </message>
    <message>
        <source>Last action: %1; Result: Success</source>
        <translation>最後の処理: %1、結果: 成功</translation>
    </message>
    <message>
        <source>Detected threats: </source>
        <translation>検出された脅威: </translation>
    </message>
    <message>
        <source>Scan type: </source>
        <translation>スキャンの種類: </translation>
    </message>
    <message>
        <source>Initiator: </source>
        <translation>開始者: </translation>
    </message>
    <message>
        <source>Started at: </source>
        <translation>開始日時: </translation>
    </message>
    <message>
        <source>Ended at: </source>
        <translation>終了日時: </translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>経過時間: %1</translation>
    </message>
    <message>
        <source>Ended at: -</source>
        <translation>終了日時: -</translation>
    </message>
    <message>
        <source>Threats: </source>
        <translation>脅威: </translation>
    </message>
    <message>
        <source>Neutralized: </source>
        <translation>無害化済み: </translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>スキップ: </translation>
    </message>
    <message>
        <source>Total scanned: </source>
        <translation>スキャン合計: </translation>
    </message>
    <message>
        <source>Skipped objects: </source>
        <translation>スキップしたオブジェクト: </translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>ファイルの保存</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source> (not detected anymore)</source>
        <translation> (現在は検出されません)</translation>
    </message>
    <message>
        <source>%1 - archive:</source>
        <translation>%1 - アーカイブ:</translation>
    </message>
    <message>
        <source>Threat: %1 %2</source>
        <translation>脅威: %1 %2</translation>
    </message>
    <message>
        <source>(not detected anymore)</source>
        <translation>(現在は検出されません)</translation>
    </message>
    <message>
        <source>Infected archive</source>
        <translation>感染したアーカイブ</translation>
    </message>
    <message>
        <source>Isolated: %1</source>
        <translation>隔離日時: %1</translation>
    </message>
    <message>
        <source>Quarantine type: %1</source>
        <translation>隔離の種類: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Last action: %1; Result: No threats</source>
        <translation>最後の処理: %1、結果: 脅威なし</translation>
    </message>
    <message>
        <source>Origin path: </source>
        <translation>元のパス: </translation>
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
    <name>ToolsCXDisconnectDialog</name>
    <message>
        <source>Disable central protection</source>
        <translation>集中保護を無効にする</translation>
    </message>
    <message>
        <source>Are you sure you want to disable central protection mode?</source>
        <translation>集中保護モードを無効にしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>切断中</translation>
    </message>
</context>
<context>
    <name>ToolsCXWidget</name>
    <message>
        <source>Not limited</source>
        <translation>無制限</translation>
    </message>
    <message>
        <source>One week</source>
        <translation>1 週間</translation>
    </message>
    <message>
        <source>One month</source>
        <translation>1 か月</translation>
    </message>
    <message>
        <source>One year</source>
        <translation>1 年</translation>
    </message>
    <message>
        <source>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</source>
        <translation>集中保護モードでは、%1 を企業のアンチウイルスネットワークまたは IT プロバイダーのアンチウイルスサービスに接続し、会社のセキュリティポリシーに沿った、または IT プロバイダーが推奨する保護設定を受け取ることができます。</translation>
    </message>
    <message>
        <source>Enable central protection mode</source>
        <translation>集中保護モードを有効にする</translation>
    </message>
    <message>
        <source>31104000000 msec</source>
        <comment>longest string</comment>
        <translation>31104000000 ミリ秒</translation>
    </message>
    <message>
        <source>Maximum storage time for server messages:</source>
        <translation>サーバーメッセージの最大保存期間:</translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation>接続状態:</translation>
    </message>
    <message>
        <source>Protection server:</source>
        <translation>保護サーバー:</translation>
    </message>
    <message>
        <source>Station ID:</source>
        <translation>ステーション ID:</translation>
    </message>
    <message>
        <source>Certificates:</source>
        <translation>証明書:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>One msec</source>
        <translation>1 ミリ秒</translation>
    </message>
    <message numerus="yes">
        <source>%n msec</source>
        <translation>
            <numerusform>%n ミリ秒</numerusform>
        </translation>
    </message>
    <message>
        <source>One sec</source>
        <translation>1 秒</translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>One min</source>
        <translation>1 分</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n 分</numerusform>
        </translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>1 時間</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n 時間</numerusform>
        </translation>
    </message>
    <message>
        <source>One day</source>
        <translation>1 日</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n 日</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <translation>
            <numerusform>%n 週間</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Connected (offline)</source>
        <translation>接続済み (オフライン)</translation>
    </message>
    <message>
        <source>In progress…</source>
        <translation>処理中…</translation>
    </message>
    <message>
        <source>Waiting for approval from anti-virus network administrator…</source>
        <translation>アンチウイルスネットワーク管理者の承認を待っています…</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>接続しました。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>接続中…</translation>
    </message>
    <message>
        <source>Next attempt in %1 ms…</source>
        <translation>%1 ミリ秒後に再試行します…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>エラー: %1</translation>
    </message>
</context>
<context>
    <name>ToolsCloudWidget</name>
    <message>
        <source>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</source>
        <translation>Orvane Cloud サービスに接続すると、アンチウイルスコンポーネントが脅威に関するリアルタイムの情報を利用できるようになります。この情報は Quillor のサーバーに保存され、更新されます。その代わりに、お使いのコンピューターでの %1 の動作に関するデータが Quillor のサーバーに自動的に送信されます。</translation>
    </message>
    <message>
        <source>The information obtained from your computer will not be used for your identification or to contact you.</source>
        <translation>お使いのコンピューターから取得した情報が、お客様の特定や連絡に使用されることはありません。</translation>
    </message>
    <message>
        <source>Connect to Orvane Cloud (recommended)</source>
        <translation>Orvane Cloud に接続する (推奨)</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>アーカイブ (zip、rar など)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>メールファイル (pst、tbb など)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>1 ファイルあたりの最大スキャン時間を制限する:</translation>
    </message>
    <message>
        <source>Changing of these settings may slow down your computer.</source>
        <translation>これらの設定を変更すると、コンピューターの動作が遅くなる場合があります。</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>次の内容をスキャン:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelWidget</name>
    <message>
        <source>Advanced…</source>
        <translation>詳細…</translation>
    </message>
</context>
<context>
    <name>ToolsExclusionWidget</name>
    <message>
        <source>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</source>
        <translation>スキャナーまたは Corvel Guard のスキャンから除外するファイルとディレクトリを選択してください。</translation>
    </message>
    <message>
        <source>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</source>
        <translation>Web サイトをブラックリストまたはホワイトリストに追加すると、Corvel Gate の設定に関係なくアクセスを管理できます。</translation>
    </message>
    <message>
        <source>Select applications whose network connections must be excluded from scanning by Corvel Gate.</source>
        <translation>Corvel Gate のスキャンからネットワーク接続を除外するアプリケーションを選択してください。</translation>
    </message>
    <message>
        <source>Files and directories…</source>
        <translation>ファイルとディレクトリ…</translation>
    </message>
    <message>
        <source>Websites…</source>
        <translation>Web サイト…</translation>
    </message>
    <message>
        <source>Applications…</source>
        <translation>アプリケーション…</translation>
    </message>
</context>
<context>
    <name>ToolsGateAdvancedsDialog</name>
    <message>
        <source>Block transferring data due to checking error</source>
        <translation>チェックエラー時にデータの転送をブロックする</translation>
    </message>
    <message>
        <source>Suspicious</source>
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
        <source>Hacktools</source>
        <translation>ハッキングツール</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>リスクウェア</translation>
    </message>
    <message>
        <source>File checking options</source>
        <translation>ファイルチェックのオプション</translation>
    </message>
    <message>
        <source>Limit maximum time to scan one file to</source>
        <translation>1 ファイルあたりの最大スキャン時間を制限する:</translation>
    </message>
    <message>
        <source>Block transferring the following objects:</source>
        <translation>次のオブジェクトの転送をブロックする:</translation>
    </message>
    <message>
        <source>Scanning optimization:</source>
        <translation>スキャンの最適化:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>ToolsGateWidget</name>
    <message>
        <source>Block URLs listed due to a notice from copyright owner</source>
        <translation>著作権者の通知により登録された URL をブロックする</translation>
    </message>
    <message>
        <source>Block non-recommended websites</source>
        <translation>非推奨の Web サイトをブロックする</translation>
    </message>
    <message>
        <source>Adult content</source>
        <translation>アダルトコンテンツ</translation>
    </message>
    <message>
        <source>Violence</source>
        <translation>暴力</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>武器</translation>
    </message>
    <message>
        <source>Gambling</source>
        <translation>ギャンブル</translation>
    </message>
    <message>
        <source>Drugs</source>
        <translation>薬物</translation>
    </message>
    <message>
        <source>Online games</source>
        <translation>オンラインゲーム</translation>
    </message>
    <message>
        <source>Cryptocurrency mining pools</source>
        <translation>暗号通貨マイニングプール</translation>
    </message>
    <message>
        <source>Terrorism</source>
        <translation>テロリズム</translation>
    </message>
    <message>
        <source>Obscene language</source>
        <translation>卑猥な表現</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>チャット</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Social networks</source>
        <translation>ソーシャルネットワーク</translation>
    </message>
    <message>
        <source>Anonymizers</source>
        <translation>匿名化サービス</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>求人</translation>
    </message>
    <message>
        <source>Check web traffic</source>
        <translation>Web トラフィックをチェックする</translation>
    </message>
    <message>
        <source>Check FTP traffic</source>
        <translation>FTP トラフィックをチェックする</translation>
    </message>
    <message>
        <source>Check incoming emails for threats and spam</source>
        <translation>受信メールの脅威とスパムをチェックする</translation>
    </message>
    <message>
        <source>Check outgoing emails for threats and spam</source>
        <translation>送信メールの脅威とスパムをチェックする</translation>
    </message>
    <message>
        <source>Block other website categories</source>
        <translation>その他の Web サイトカテゴリをブロックする</translation>
    </message>
    <message>
        <source>File checking options…</source>
        <translation>ファイルチェックのオプション…</translation>
    </message>
    <message>
        <source>Network activity monitoring:</source>
        <translation>ネットワークアクティビティの監視:</translation>
    </message>
    <message>
        <source>Access blocking options:</source>
        <translation>アクセスブロックのオプション:</translation>
    </message>
</context>
<context>
    <name>ToolsMainWidget</name>
    <message>
        <source>Use sound alerts</source>
        <translation>警告音を使用する</translation>
    </message>
    <message>
        <source>Show popup notifications</source>
        <translation>ポップアップ通知を表示する</translation>
    </message>
    <message>
        <source>Use notification status</source>
        <translation>通知ステータスを使用する</translation>
    </message>
    <message>
        <source>If you experience issues after changing the application settings, restore the default settings.</source>
        <translation>アプリケーションの設定を変更した後に問題が発生した場合は、既定の設定に戻してください。</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>既定値に戻す</translation>
    </message>
    <message>
        <source>Are you sure you want to reset settings to default values?</source>
        <translation>設定を既定値にリセットしてもよろしいですか？</translation>
    </message>
</context>
<context>
    <name>ToolsNetworkWidget</name>
    <message>
        <source>Save File</source>
        <translation>ファイルの保存</translation>
    </message>
    <message>
        <source>Check traffic transferred via secure SSL/TLS connections</source>
        <translation>安全な SSL/TLS 接続で転送されるトラフィックをチェックする</translation>
    </message>
    <message>
        <source>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </source>
        <translation>安全な SSL/TLS 接続で転送されるトラフィックを正しくチェックするには、安全な接続を使用するアプリケーション (Web ブラウザーやメールクライアントなど) の信頼済み証明書の一覧に Orvane 証明書を追加してください。 </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Save Orvane certificate…</source>
        <translation>Orvane 証明書を保存…</translation>
    </message>
    <message>
        <source>Certificate export error: </source>
        <translation>証明書のエクスポートエラー: </translation>
    </message>
</context>
<context>
    <name>ToolsScannerAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>アーカイブ (zip、rar など)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>メールファイル (pst、tbb など)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>1 ファイルあたりの最大スキャン時間を制限する:</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>次の内容をスキャン:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>ToolsScannerWidget</name>
    <message>
        <source>Automatically apply actions to threats</source>
        <translation>脅威に処理を自動的に適用する</translation>
    </message>
    <message>
        <source>Advanced…</source>
        <translation>詳細…</translation>
    </message>
</context>
<context>
    <name>ToolsSchedulerWidget</name>
    <message>
        <source>Mo</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>火</translation>
    </message>
    <message>
        <source>We</source>
        <translation>水</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>木</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>金</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>土</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Scheduled scan is not allowed for central protection mode.</source>
        <translation>集中保護モードではスケジュールスキャンは使用できません。</translation>
    </message>
    <message>
        <source>Run a scheduled scanning</source>
        <translation>スケジュールスキャンを実行する</translation>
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
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Scanning type</source>
        <translation>スキャンの種類</translation>
    </message>
    <message>
        <source>Objects to scan (%1)…</source>
        <translation>スキャンするオブジェクト (%1)…</translation>
    </message>
</context>
<context>
    <name>ToolsWidget</name>
    <message>
        <source>Main</source>
        <translation>全般</translation>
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
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Exclusions</source>
        <translation>除外</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>スケジューラー</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Orvane Cloud</source>
        <translation>Orvane Cloud</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsWidget</name>
    <message>
        <source>Every 30 minutes</source>
        <translation>30 分ごと</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>1 時間ごと</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>4 時間ごと</translation>
    </message>
    <message>
        <source>Every 8 hours</source>
        <translation>8 時間ごと</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Proxy server…</source>
        <translation>プロキシサーバー…</translation>
    </message>
    <message>
        <source>Download updates</source>
        <translation>更新をダウンロード</translation>
    </message>
    <message>
        <source>Every 31104000000 msec</source>
        <comment>longest string</comment>
        <translation>31104000000 ミリ秒ごと</translation>
    </message>
    <message>
        <source>Every msec</source>
        <translation>1 ミリ秒ごと</translation>
    </message>
    <message numerus="yes">
        <source>Every %n msec</source>
        <translation>
            <numerusform>%n ミリ秒ごと</numerusform>
        </translation>
    </message>
    <message>
        <source>Every sec</source>
        <translation>1 秒ごと</translation>
    </message>
    <message numerus="yes">
        <source>Every %n sec</source>
        <translation>
            <numerusform>%n 秒ごと</numerusform>
        </translation>
    </message>
    <message>
        <source>Every min</source>
        <translation>1 分ごと</translation>
    </message>
    <message numerus="yes">
        <source>Every %n min</source>
        <translation>
            <numerusform>%n 分ごと</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>%n 時間ごと</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>%n 日ごと</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Update is running</source>
        <translation>更新を実行中です</translation>
    </message>
    <message>
        <source>Interrupt</source>
        <translation>中断</translation>
    </message>
    <message>
        <source>Update is not required</source>
        <translation>更新は必要ありません</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>更新エラー</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>更新が必要です</translation>
    </message>
    <message>
        <source>Next update</source>
        <translation>次回の更新</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>ダウンロード:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>現在のファイル:</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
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
        <source>%1 is downloading and installing updates.</source>
        <translation>%1 が更新をダウンロードしてインストールしています。</translation>
    </message>
    <message>
        <source>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</source>
        <translation>定期的に更新することで、%1 はコンピューター上の脅威を効果的に検出して無害化できます。</translation>
    </message>
    <message>
        <source>Managed by administrator of your anti-virus network</source>
        <translation>アンチウイルスネットワークの管理者が管理しています</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>準備中…</translation>
    </message>
    <message numerus="yes">
        <source>%n files of %1 (%2 of %3)</source>
        <translation>
            <numerusform>%n / %1 ファイル (%2 / %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>最終更新</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>ウイルスデータベースのリリース日時</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>ウイルスデータベース</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>利用できません</translation>
    </message>
</context>
<context>
    <name>VirusActionsWidget</name>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
</context>
</TS>
