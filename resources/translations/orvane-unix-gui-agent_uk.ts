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
    <name>CheckableListModel</name>
    <message>
        <source>Loading…</source>
        <translation>Завантаження…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Вибрати все</translation>
    </message>
</context>
<context>
    <name>CustomCalendarWidget</name>
    <message>
        <source>Reset</source>
        <translation>Скинути</translation>
    </message>
</context>
<context>
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Перетягніть файли сюди</translation>
    </message>
</context>
<context>
    <name>DropIndicator</name>
    <message>
        <source>Scanner is not available</source>
        <translation>Сканер недоступний</translation>
    </message>
    <message>
        <source>Drag files here or click to select</source>
        <translation>Перетягніть файли сюди або натисніть, щоб вибрати</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>Error on monitor channel.</source>
        <translation>Помилка каналу моніторингу.</translation>
    </message>
    <message>
        <source>Operation is already in progress.</source>
        <translation>Операція вже виконується.</translation>
    </message>
    <message>
        <source>Operation is in pending state.</source>
        <translation>Операція очікує виконання.</translation>
    </message>
    <message>
        <source>Interrupted by user.</source>
        <translation>Перервано користувачем.</translation>
    </message>
    <message>
        <source>Operation canceled.</source>
        <translation>Операцію скасовано.</translation>
    </message>
    <message>
        <source>IPC link disconnected.</source>
        <translation>З’єднання IPC розірвано.</translation>
    </message>
    <message>
        <source>Invalid IPC message size.</source>
        <translation>Неприпустимий розмір повідомлення IPC.</translation>
    </message>
    <message>
        <source>Invalid IPC message format.</source>
        <translation>Неприпустимий формат повідомлення IPC.</translation>
    </message>
    <message>
        <source>Not ready.</source>
        <translation>Не готово.</translation>
    </message>
    <message>
        <source>Component is not installed.</source>
        <translation>Компонент не встановлено.</translation>
    </message>
    <message>
        <source>Unexpected IPC message.</source>
        <translation>Неочікуване повідомлення IPC.</translation>
    </message>
    <message>
        <source>Path must be absolute.</source>
        <translation>Шлях має бути абсолютним.</translation>
    </message>
    <message>
        <source>Not enough memory to compelete operation.</source>
        <translation>Недостатньо пам’яті для завершення операції.</translation>
    </message>
    <message>
        <source>IO error.</source>
        <translation>Помилка введення-виведення.</translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation>Немає такого файлу або каталогу.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Доступ заборонено.</translation>
    </message>
    <message>
        <source>Not a directrory.</source>
        <translation>Не є каталогом.</translation>
    </message>
    <message>
        <source>Data file corrupted.</source>
        <translation>Файл даних пошкоджено.</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>Файл уже існує.</translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation>Файлова система лише для читання.</translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation>Помилка мережі.</translation>
    </message>
    <message>
        <source>Not a drive.</source>
        <translation>Не є диском.</translation>
    </message>
    <message>
        <source>Unexpected EOF.</source>
        <translation>Неочікуваний кінець файлу.</translation>
    </message>
    <message>
        <source>File was changed.</source>
        <translation>Файл було змінено.</translation>
    </message>
    <message>
        <source>Virus base corrupted.</source>
        <translation>Вірусну базу пошкоджено.</translation>
    </message>
    <message>
        <source>Non-supported virus database version.</source>
        <translation>Непідтримувана версія вірусної бази.</translation>
    </message>
    <message>
        <source>Empty virus database.</source>
        <translation>Порожня вірусна база.</translation>
    </message>
    <message>
        <source>Object cannot be cured.</source>
        <translation>Об’єкт неможливо вилікувати.</translation>
    </message>
    <message>
        <source>Non-supported virus database combination.</source>
        <translation>Непідтримуваний набір вірусних баз.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Неприпустимий аргумент.</translation>
    </message>
    <message>
        <source>Invalid operation.</source>
        <translation>Неприпустима операція.</translation>
    </message>
    <message>
        <source>Superuser privileges required.</source>
        <translation>Потрібні права суперкористувача.</translation>
    </message>
    <message>
        <source>Not allowed in central protection mode.</source>
        <translation>Недоступно в режимі централізованого захисту.</translation>
    </message>
    <message>
        <source>Non-supported OS.</source>
        <translation>Непідтримувана ОС.</translation>
    </message>
    <message>
        <source>Feature not implemented.</source>
        <translation>Функцію не реалізовано.</translation>
    </message>
    <message>
        <source>Unknown option.</source>
        <translation>Невідомий параметр.</translation>
    </message>
    <message>
        <source>Unknown section.</source>
        <translation>Невідомий розділ.</translation>
    </message>
    <message>
        <source>Invalid option value.</source>
        <translation>Неприпустиме значення параметра.</translation>
    </message>
    <message>
        <source>Invalid state.</source>
        <translation>Неприпустимий стан.</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>Запис не знайдено.</translation>
    </message>
    <message>
        <source>Record is in process now.</source>
        <translation>Запис зараз обробляється.</translation>
    </message>
    <message>
        <source>File has already been quarantined.</source>
        <translation>Файл уже поміщено в карантин.</translation>
    </message>
    <message>
        <source>Invalid ORL file.</source>
        <translation>Неприпустимий файл ORL.</translation>
    </message>
    <message>
        <source>Invalid LST file.</source>
        <translation>Неприпустимий файл LST.</translation>
    </message>
    <message>
        <source>Invalid compressed file.</source>
        <translation>Неприпустимий стиснений файл.</translation>
    </message>
    <message>
        <source>Proxy authentication error.</source>
        <translation>Помилка автентифікації на проксі-сервері.</translation>
    </message>
    <message>
        <source>No update servers available.</source>
        <translation>Немає доступних серверів оновлень.</translation>
    </message>
    <message>
        <source>Network operation timed out.</source>
        <translation>Минув час очікування мережевої операції.</translation>
    </message>
    <message>
        <source>Invalid checksum.</source>
        <translation>Неправильна контрольна сума.</translation>
    </message>
    <message>
        <source>Invalid configuration.</source>
        <translation>Неприпустима конфігурація.</translation>
    </message>
    <message>
        <source>Invalid executable file.</source>
        <translation>Неприпустимий виконуваний файл.</translation>
    </message>
    <message>
        <source>Core engine is not available.</source>
        <translation>Ядро недоступне.</translation>
    </message>
    <message>
        <source>No virus databases.</source>
        <translation>Немає вірусних баз.</translation>
    </message>
    <message>
        <source>Process terminated by signal.</source>
        <translation>Процес завершено сигналом.</translation>
    </message>
    <message>
        <source>Unexpected process termination.</source>
        <translation>Неочікуване завершення процесу.</translation>
    </message>
    <message>
        <source>Incompatible software detected.</source>
        <translation>Виявлено несумісне програмне забезпечення.</translation>
    </message>
    <message>
        <source>No web resource databases.</source>
        <translation>Немає баз веб-ресурсів.</translation>
    </message>
    <message>
        <source>Linux kernel module for Corvel Guard is not available.</source>
        <translation>Модуль ядра Linux для Corvel Guard недоступний.</translation>
    </message>
    <message>
        <source>GateD is not available.</source>
        <translation>GateD недоступний.</translation>
    </message>
    <message>
        <source>ScanEngine is not available.</source>
        <translation>ScanEngine недоступний.</translation>
    </message>
    <message>
        <source>Scanner is not available.</source>
        <translation>Сканер недоступний.</translation>
    </message>
    <message>
        <source>Firewall is not available.</source>
        <translation>Брандмауер недоступний.</translation>
    </message>
    <message>
        <source>NetCheck is not available.</source>
        <translation>NetCheck недоступний.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Непередбачена помилка.</translation>
    </message>
    <message>
        <source>Error x%1. %2</source>
        <translation>Помилка x%1. %2</translation>
    </message>
    <message>
        <source>Invalid certificate.</source>
        <translation>Недійсний сертифікат.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Доступ заборонено.</translation>
    </message>
    <message>
        <source>Rejected by server.</source>
        <translation>Відхилено сервером.</translation>
    </message>
    <message>
        <source>Account expired.</source>
        <translation>Термін дії облікового запису минув.</translation>
    </message>
    <message>
        <source>Workstation is blocked.</source>
        <translation>Робочу станцію заблоковано.</translation>
    </message>
    <message>
        <source>Workstation has already been logged in.</source>
        <translation>Робоча станція вже авторизована.</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>Сталася невідома помилка.</translation>
    </message>
</context>
<context>
    <name>FileDialogLineEdit</name>
    <message numerus="yes">
        <source>%n objects are selected</source>
        <translation>
            <numerusform>Вибрано %n об’єкт</numerusform>
            <numerusform>Вибрано %n об’єкти</numerusform>
            <numerusform>Вибрано %n об’єктів</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileHistoryModel</name>
    <message>
        <source>Recent Places</source>
        <translation>Нещодавні місця</translation>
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
    <name>NotificationsManager</name>
    <message>
        <source>Express scan</source>
        <translation>Швидка перевірка</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Повна перевірка</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Вибіркова перевірка</translation>
    </message>
    <message>
        <source>cure</source>
        <translation>вилікувати</translation>
    </message>
    <message>
        <source>cured</source>
        <translation>вилікувано</translation>
    </message>
    <message>
        <source>move to quarantine</source>
        <translation>помістити в карантин</translation>
    </message>
    <message>
        <source>moved to quarantine</source>
        <translation>поміщено в карантин</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>видалити</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>видалено</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>ігнорувати</translation>
    </message>
    <message>
        <source>ignored</source>
        <translation>проігноровано</translation>
    </message>
    <message>
        <source>Object: %1

Threat: %2</source>
        <translation>Об’єкт: %1

Загроза: %2</translation>
    </message>
    <message>
        <source>repacked</source>
        <translation>перепаковано</translation>
    </message>
    <message>
        <source>rejected</source>
        <translation>відхилено</translation>
    </message>
    <message>
        <source>discarded</source>
        <translation>відкинуто</translation>
    </message>
    <message>
        <source>quarantined</source>
        <translation>поміщено в карантин</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>заблоковано</translation>
    </message>
    <message>
        <source>Threat &apos;%1&apos; detected</source>
        <translation>Виявлено загрозу «%1»</translation>
    </message>
    <message>
        <source>Unwanted URL detected</source>
        <translation>Виявлено небажаний URL</translation>
    </message>
    <message>
        <source>Spam</source>
        <translation>Спам</translation>
    </message>
    <message>
        <source>Security policies violated</source>
        <translation>Порушено політики безпеки</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Загрози</translation>
    </message>
    <message>
        <source>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</source>
        <translation>Виявлено загроз: %1
 – знешкоджено: %2
 – не вдалося знешкодити: %3</translation>
    </message>
    <message>
        <source>Scan tasks in progress: %1</source>
        <translation>Виконується завдань перевірки: %1</translation>
    </message>
    <message>
        <source>%1 of your computer has started by anti-virus network administrator.</source>
        <translation>%1 комп’ютера запущено адміністратором антивірусної мережі.</translation>
    </message>
    <message>
        <source>Scan of your computer has started by a schedule defined by anti-virus network administrator.</source>
        <translation>Перевірку комп’ютера запущено за розкладом, заданим адміністратором антивірусної мережі.</translation>
    </message>
    <message>
        <source>Antivirus scan</source>
        <translation>Антивірусна перевірка</translation>
    </message>
    <message>
        <source>Anti-virus network administrator has started scan of your computer.</source>
        <translation>Адміністратор антивірусної мережі запустив перевірку комп’ютера.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>%1 комп’ютера за завданням адміністратора антивірусної мережі успішно завершено.</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</source>
        <translation>Перевірку комп’ютера за розкладом адміністратора антивірусної мережі успішно завершено.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</source>
        <translation>%1 комп’ютера за завданням адміністратора антивірусної мережі перервано через помилку: %2</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</source>
        <translation>Перевірку комп’ютера за розкладом адміністратора антивірусної мережі перервано через помилку: %1</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>Перевірку комп’ютера за завданням адміністратора антивірусної мережі успішно завершено.</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</source>
        <translation>Перевірку комп’ютера за завданням адміністратора антивірусної мережі перервано через помилку: %1.</translation>
    </message>
    <message>
        <source>Threat detected</source>
        <translation>Виявлено загрозу</translation>
    </message>
    <message>
        <source>Neutralization failed</source>
        <translation>Не вдалося знешкодити</translation>
    </message>
    <message>
        <source>Failed action: %1</source>
        <translation>Невдала дія: %1</translation>
    </message>
    <message>
        <source>Threat neutralized</source>
        <translation>Загрозу знешкоджено</translation>
    </message>
    <message>
        <source>The object %1</source>
        <translation>Об’єкт %1</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Доступна нова версія</translation>
    </message>
    <message>
        <source>We recommend that you upgrade the product to version %1.</source>
        <translation>Рекомендується оновити продукт до версії %1.</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Updating is complete.</source>
        <translation>Оновлення завершено.</translation>
    </message>
    <message>
        <source>Updating failed</source>
        <translation>Помилка оновлення</translation>
    </message>
    <message>
        <source>Virus databases outdated</source>
        <translation>Вірусні бази застаріли</translation>
    </message>
    <message>
        <source>Last update: %1.

We recommend that you download last updates.</source>
        <translation>Останнє оновлення: %1.

Рекомендується завантажити останні оновлення.</translation>
    </message>
    <message>
        <source>Release date: %1.

We recommend that you update virus databases.</source>
        <translation>Дата випуску: %1.

Рекомендується оновити вірусні бази.</translation>
    </message>
    <message>
        <source>No virus databases</source>
        <translation>Немає вірусних баз</translation>
    </message>
    <message>
        <source>We recommend that you download and install virus databases.</source>
        <translation>Рекомендується завантажити та встановити вірусні бази.</translation>
    </message>
    <message>
        <source>See %1 to upgrade</source>
        <translation>Для оновлення див. %1</translation>
    </message>
    <message>
        <source>Update available %1</source>
        <translation>Доступне оновлення: %1</translation>
    </message>
    <message>
        <source>Anti-virus network message</source>
        <translation>Повідомлення антивірусної мережі</translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation>Підключення до сервера</translation>
    </message>
    <message>
        <source>%1 is connected to central protection server at %2.</source>
        <translation>%1 підключено до сервера централізованого захисту за адресою %2.</translation>
    </message>
    <message>
        <source>Server disconnection</source>
        <translation>Відключення від сервера</translation>
    </message>
    <message>
        <source>%1 is disconnected from central protection server at %2.</source>
        <translation>%1 відключено від сервера централізованого захисту за адресою %2.</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Помилка підключення</translation>
    </message>
    <message>
        <source>Connection to central protection server at %1 failed.</source>
        <translation>Не вдалося підключитися до сервера централізованого захисту за адресою %1.</translation>
    </message>
    <message>
        <source>Download of object has blocked.</source>
        <translation>Завантаження об’єкта заблоковано.</translation>
    </message>
    <message>
        <source>Reason: Resource from &apos;%1&apos; category.</source>
        <translation>Причина: ресурс із категорії «%1».</translation>
    </message>
    <message>
        <source>Reason: Threat &apos;%1&apos; detected.</source>
        <translation>Причина: виявлено загрозу «%1».</translation>
    </message>
    <message>
        <source>URL: %1</source>
        <translation>URL: %1</translation>
    </message>
    <message>
        <source>Network protection</source>
        <translation>Захист мережі</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>невідомо</translation>
    </message>
    <message>
        <source>An email message is %1.

Reason: %2.

From: %3
To: %4</source>
        <translation>Поштове повідомлення %1.

Причина: %2.

Від: %3
Кому: %4</translation>
    </message>
    <message>
        <source>Email checking</source>
        <translation>Перевірка пошти</translation>
    </message>
</context>
<context>
    <name>ObjectChooseDialog</name>
    <message>
        <source>Select objects</source>
        <translation>Вибір об’єктів</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Уперед</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>Батьківський каталог</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Детально</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Показувати приховані</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>Ім’я об’єкта:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>%1
Directory cannot be opened.
Please verify that the specified name is correct.</source>
        <translation>%1
Не вдається відкрити каталог.
Перевірте правильність указаного імені.</translation>
    </message>
</context>
<context>
    <name>ObjectChooseWildcardDialog</name>
    <message>
        <source>Select files and directories</source>
        <translation>Вибір файлів і каталогів</translation>
    </message>
    <message>
        <source>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</source>
        <translation>Укажіть шляхи (дозволено символи підстановки * і ?) або натисніть «Огляд», щоб вибрати файли й каталоги. Розділяйте шляхи крапкою з комою.</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Огляд…</translation>
    </message>
    <message>
        <source>Paths specified: %1</source>
        <translation>Указано шляхів: %1</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Вибір об’єктів</translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Дозволено лише абсолютні шляхи. Шлях № %1 неприпустимий: «%2».</translation>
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
        <translation>Заражений архів</translation>
    </message>
    <message>
        <source>Corvel Guard for SMB</source>
        <translation>Corvel Guard for SMB</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Сканер</translation>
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
        <translation>Утиліта командного рядка</translation>
    </message>
    <message>
        <source>Central protection agent</source>
        <translation>Агент централізованого захисту</translation>
    </message>
    <message>
        <source>%1 (Failed - %2)</source>
        <translation>%1 (Помилка – %2)</translation>
    </message>
    <message>
        <source>%1 (Success)</source>
        <translation>%1 (Успішно)</translation>
    </message>
    <message>
        <source>infected with</source>
        <translation>інфікований</translation>
    </message>
    <message>
        <source>infected with modification of</source>
        <translation>інфікований модифікацією</translation>
    </message>
    <message>
        <source>probably infected with</source>
        <translation>можливо, інфікований</translation>
    </message>
    <message>
        <source>contains an advertising software</source>
        <translation>містить рекламну програму</translation>
    </message>
    <message>
        <source>contains a dialer program</source>
        <translation>містить програму дозвону</translation>
    </message>
    <message>
        <source>contains a joke (hoax) program</source>
        <translation>містить програму-жарт</translation>
    </message>
    <message>
        <source>contains a potentially dangerous software</source>
        <translation>містить потенційно небезпечну програму</translation>
    </message>
    <message>
        <source>contains an intrusion tool</source>
        <translation>містить програму зламу</translation>
    </message>
    <message>
        <source>Path is not absolute.</source>
        <translation>Шлях не є абсолютним.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Файл не знайдено.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Не є звичайним файлом.</translation>
    </message>
    <message>
        <source>File is not block device.</source>
        <translation>Файл не є блоковим пристроєм.</translation>
    </message>
    <message>
        <source>Path too long.</source>
        <translation>Задовгий шлях.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Доступ заборонено.</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>Помилка читання.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Помилка запису.</translation>
    </message>
    <message>
        <source>File size too big.</source>
        <translation>Завеликий файл.</translation>
    </message>
    <message>
        <source>Unpacking error.</source>
        <translation>Помилка розпакування.</translation>
    </message>
    <message>
        <source>Password protected.</source>
        <translation>Захищено паролем.</translation>
    </message>
    <message>
        <source>Archive CRC error.</source>
        <translation>Помилка CRC архіву.</translation>
    </message>
    <message>
        <source>Bad archive header.</source>
        <translation>Пошкоджений заголовок архіву.</translation>
    </message>
    <message>
        <source>Not enough memory to process archive.</source>
        <translation>Недостатньо пам’яті для обробки архіву.</translation>
    </message>
    <message>
        <source>Incomplete archive.</source>
        <translation>Неповний архів.</translation>
    </message>
    <message>
        <source>Cannot be cured.</source>
        <translation>Неможливо вилікувати.</translation>
    </message>
    <message>
        <source>Packer nesting limit reached.</source>
        <translation>Досягнуто межі вкладеності пакувальників.</translation>
    </message>
    <message>
        <source>Archive nesting limit reached.</source>
        <translation>Досягнуто межі вкладеності архівів.</translation>
    </message>
    <message>
        <source>Mail nesting limit reached.</source>
        <translation>Досягнуто межі вкладеності поштових файлів.</translation>
    </message>
    <message>
        <source>Container nesting limit reached.</source>
        <translation>Досягнуто межі вкладеності контейнерів.</translation>
    </message>
    <message>
        <source>Compression rate limit reached.</source>
        <translation>Досягнуто межі коефіцієнта стиснення.</translation>
    </message>
    <message>
        <source>Scan timeout.</source>
        <translation>Минув час перевірки.</translation>
    </message>
    <message>
        <source>Engine crash detected.</source>
        <translation>Виявлено збій ядра.</translation>
    </message>
    <message>
        <source>Engine hang-up detected.</source>
        <translation>Виявлено зависання ядра.</translation>
    </message>
    <message>
        <source>Engine internal error.</source>
        <translation>Внутрішня помилка ядра.</translation>
    </message>
    <message>
        <source>Non-supported disk.</source>
        <translation>Непідтримуваний диск.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Непередбачена помилка.</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Вилікувати</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Карантин</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Повідомити</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ігнорувати</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Відновити</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Перевірити знову</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Перевірити</translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation>%1 Б</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation>Видалення…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>Відновлення…</translation>
    </message>
    <message>
        <source>Rescanning…</source>
        <translation>Повторна перевірка…</translation>
    </message>
    <message>
        <source>Deleting failed</source>
        <translation>Помилка видалення</translation>
    </message>
    <message>
        <source>Restoring failed</source>
        <translation>Помилка відновлення</translation>
    </message>
    <message>
        <source>Not a threat</source>
        <translation>Не є загрозою</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>невідомо</translation>
    </message>
</context>
<context>
    <name>QuarantineModel</name>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Дія</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Загроза</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Шлях</translation>
    </message>
    <message>
        <source>Isolation Time</source>
        <translation>Час ізоляції</translation>
    </message>
</context>
<context>
    <name>ScanObjectsModel</name>
    <message>
        <source>Boot records of all disks</source>
        <translation>Завантажувальні записи всіх дисків</translation>
    </message>
    <message>
        <source>System binaries and libraries</source>
        <translation>Системні виконувані файли та бібліотеки</translation>
    </message>
    <message>
        <source>Directories with user files</source>
        <translation>Каталоги з файлами користувачів</translation>
    </message>
    <message>
        <source>Running processes</source>
        <translation>Запущені процеси</translation>
    </message>
    <message>
        <source>Choose objects for scan in the list or drop here files chosen for scan. </source>
        <translation>Виберіть об’єкти для перевірки в списку або перетягніть сюди файли для перевірки. </translation>
    </message>
</context>
<context>
    <name>ScanningModel</name>
    <message>
        <source>Unknown scan type</source>
        <translation>Невідомий тип перевірки</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>невідомо</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Швидка перевірка</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Повна перевірка</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Вибіркова перевірка</translation>
    </message>
    <message>
        <source>Scheduled scan</source>
        <translation>Перевірка за розкладом</translation>
    </message>
    <message>
        <source>Initiated by %1</source>
        <translation>Ініціатор: %1</translation>
    </message>
    <message>
        <source>%1 waiting for start</source>
        <translation>%1 очікує запуску</translation>
    </message>
    <message>
        <source>%1 - %2%</source>
        <translation>%1 – %2%</translation>
    </message>
    <message>
        <source>%1 started…</source>
        <translation>%1 запущено…</translation>
    </message>
    <message>
        <source>%1 - summarizing…</source>
        <translation>%1 – підбиття підсумків…</translation>
    </message>
    <message>
        <source>%1 aborted</source>
        <translation>%1 перервано</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 зупинено</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1: помилка</translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation>%1 завершено</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</source>
        <translation>Не вдається записати налаштування у файл %1: %2. Зміни збережено, і їх буде записано, щойно запис у файл знову стане можливим.</translation>
    </message>
    <message>
        <source>the cause could not be told</source>
        <translation>причину встановити не вдалося</translation>
    </message>
    <message>
        <source>another program holds its lock %1</source>
        <translation>інша програма утримує його файл блокування %1</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO)</source>
        <translation>%1 — іменований канал (FIFO)</translation>
    </message>
    <message>
        <source>%1 is a device</source>
        <translation>%1 — пристрій</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 не є звичайним файлом</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file</source>
        <translation>%1 — посилання на %2, а це не звичайний файл</translation>
    </message>
    <message>
        <source>%1 is another user&apos;s link to %2</source>
        <translation>%1 — посилання іншого користувача на %2</translation>
    </message>
    <message>
        <source>%1 is a link to %2, a file of another user</source>
        <translation>%1 — посилання на %2, файл іншого користувача</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>каталог %1 належить іншому користувачеві</translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation>каталог %1 можуть змінювати інші користувачі</translation>
    </message>
    <message>
        <source>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</source>
        <translation>%1 вказує каталог %2 з частинами «.» або «..»</translation>
    </message>
    <message>
        <source>%1 is a file of another user</source>
        <translation>%1 — файл іншого користувача</translation>
    </message>
</context>
<context>
    <name>SrvMessagesFilterWidget</name>
    <message>
        <source>All</source>
        <translation>Усі</translation>
    </message>
</context>
<context>
    <name>SrvMessagesModel</name>
    <message>
        <source>Station</source>
        <translation>Станція</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Категорія</translation>
    </message>
    <message>
        <source>Message subject</source>
        <translation>Тема повідомлення</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
</context>
<context>
    <name>SrvMessagesNotification</name>
    <message>
        <source>Unknown category</source>
        <translation>Невідома категорія</translation>
    </message>
    <message>
        <source>Administrator authorization failed</source>
        <translation>Помилка авторизації адміністратора</translation>
    </message>
    <message>
        <source>Station approved by administrator</source>
        <translation>Станцію схвалено адміністратором</translation>
    </message>
    <message>
        <source>Station automatically approved</source>
        <translation>Станцію схвалено автоматично</translation>
    </message>
    <message>
        <source>Station is waiting for approval</source>
        <translation>Станція очікує схвалення</translation>
    </message>
    <message>
        <source>Cannot create the station account</source>
        <translation>Не вдається створити обліковий запис станції</translation>
    </message>
    <message>
        <source>Connection terminated abnormally</source>
        <translation>З’єднання аварійно перервано</translation>
    </message>
    <message>
        <source>Security threat detected</source>
        <translation>Виявлено загрозу безпеці</translation>
    </message>
    <message>
        <source>Installation on station failed</source>
        <translation>Помилка встановлення на станції</translation>
    </message>
    <message>
        <source>Installation on station successfully completed</source>
        <translation>Встановлення на станції успішно завершено</translation>
    </message>
    <message>
        <source>Not enough free space on disk</source>
        <translation>Недостатньо вільного місця на диску</translation>
    </message>
    <message>
        <source>Limitation on stations in the group is approaching</source>
        <translation>Наближається обмеження кількості станцій у групі</translation>
    </message>
    <message>
        <source>Station automatically rejected</source>
        <translation>Станцію відхилено автоматично</translation>
    </message>
    <message>
        <source>Station has not connected to the Server for a long time</source>
        <translation>Станція давно не підключалася до сервера</translation>
    </message>
    <message>
        <source>Scan error</source>
        <translation>Помилка перевірки</translation>
    </message>
    <message>
        <source>Station rejected by administrator</source>
        <translation>Станцію відхилено адміністратором</translation>
    </message>
    <message>
        <source>Update of repository product is frozen</source>
        <translation>Оновлення продукту репозиторію заморожено</translation>
    </message>
    <message>
        <source>Repository product is up-to-date</source>
        <translation>Продукт репозиторію актуальний</translation>
    </message>
    <message>
        <source>Repository product is updated</source>
        <translation>Продукт репозиторію оновлено</translation>
    </message>
    <message>
        <source>Repository product cannot be updated</source>
        <translation>Не вдається оновити продукт репозиторію</translation>
    </message>
    <message>
        <source>Station already logged in</source>
        <translation>Станція вже авторизована</translation>
    </message>
    <message>
        <source>Station authorization failed</source>
        <translation>Помилка авторизації станції</translation>
    </message>
    <message>
        <source>Scan statistics</source>
        <translation>Статистика перевірки</translation>
    </message>
    <message>
        <source>Limitation on online stations is reached</source>
        <translation>Досягнуто обмеження кількості станцій у мережі</translation>
    </message>
    <message>
        <source>Unknown administrator</source>
        <translation>Невідомий адміністратор</translation>
    </message>
    <message>
        <source>Unknown station</source>
        <translation>Невідома станція</translation>
    </message>
    <message>
        <source>Critical error of station update</source>
        <translation>Критична помилка оновлення станції</translation>
    </message>
    <message>
        <source>Station reboot required to apply updates</source>
        <translation>Для застосування оновлень потрібне перезавантаження станції</translation>
    </message>
    <message>
        <source>Server log write error</source>
        <translation>Помилка запису до журналу сервера</translation>
    </message>
    <message>
        <source>Server log rotation error</source>
        <translation>Помилка ротації журналу сервера</translation>
    </message>
    <message>
        <source>Test message</source>
        <translation>Тестове повідомлення</translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation>Статистичний звіт</translation>
    </message>
    <message>
        <source>Epidemic in the network</source>
        <translation>Епідемія в мережі</translation>
    </message>
    <message>
        <source>Neighbor Server has not connected for a long time</source>
        <translation>Сусідній сервер давно не підключався</translation>
    </message>
    <message>
        <source>Update of repository product is started</source>
        <translation>Розпочато оновлення продукту репозиторію</translation>
    </message>
    <message>
        <source>Station reboot required</source>
        <translation>Потрібне перезавантаження станції</translation>
    </message>
    <message>
        <source>Device blocked</source>
        <translation>Пристрій заблоковано</translation>
    </message>
    <message>
        <source>Report of Preventive protection</source>
        <translation>Звіт превентивного захисту</translation>
    </message>
    <message>
        <source>Summary report of Preventive protection</source>
        <translation>Зведений звіт превентивного захисту</translation>
    </message>
    <message>
        <source>Security threat detected by known hashes of threats</source>
        <translation>Виявлено загрозу безпеці за відомими хешами загроз</translation>
    </message>
    <message>
        <source>Scan error at threat detection by known hashes of threats</source>
        <translation>Помилка перевірки під час виявлення загроз за відомими хешами</translation>
    </message>
    <message>
        <source>Report of Preventive protection on threats detection by known hashes of threats</source>
        <translation>Звіт превентивного захисту про виявлення загроз за відомими хешами</translation>
    </message>
    <message>
        <source>Large number of abnormally terminated connections detected</source>
        <translation>Виявлено велику кількість аварійно перерваних з’єднань</translation>
    </message>
    <message>
        <source>Application Control blocked the process</source>
        <translation>Контроль програм заблокував процес</translation>
    </message>
    <message>
        <source>Application Control blocked the process from the known hashes of threats list</source>
        <translation>Контроль програм заблокував процес зі списку відомих хешів загроз</translation>
    </message>
    <message>
        <source>Large number of blocks by the Application Control detected</source>
        <translation>Виявлено велику кількість блокувань контролем програм</translation>
    </message>
    <message>
        <source>Repository update already running</source>
        <translation>Оновлення репозиторію вже виконується</translation>
    </message>
    <message>
        <source>Server status</source>
        <translation>Стан сервера</translation>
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
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Підключити</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Вибрати</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Експорт…</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далі</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Знешкодити</translation>
    </message>
</context>
<context>
    <name>ThreatAction</name>
    <message>
        <source>Infected objects</source>
        <translation>Інфіковані об’єкти</translation>
    </message>
    <message>
        <source>Incurable objects</source>
        <translation>Невиліковні об’єкти</translation>
    </message>
    <message>
        <source>Suspicious objects</source>
        <translation>Підозрілі об’єкти</translation>
    </message>
    <message>
        <source>Adware</source>
        <translation>Рекламні програми</translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation>Програми дозвону</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Програми-жарти</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Потенційно небезпечні</translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation>Програми зламу</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Вилікувати</translation>
    </message>
    <message>
        <source>Cure; if incurable, quarantine</source>
        <translation>Лікувати, невиліковні – в карантин</translation>
    </message>
    <message>
        <source>Cure; if incurable, delete</source>
        <translation>Лікувати, невиліковні – видаляти</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Карантин</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Повідомити</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ігнорувати</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>Без дії</translation>
    </message>
    <message>
        <source>Cured</source>
        <translation>Вилікувано</translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation>У карантині</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Видалено</translation>
    </message>
    <message>
        <source>Reported</source>
        <translation>Повідомлено</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Проігноровано</translation>
    </message>
    <message>
        <source>Curing…</source>
        <translation>Лікування…</translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Переміщення…</translation>
    </message>
    <message>
        <source>Reporting…</source>
        <translation>Надсилання повідомлення…</translation>
    </message>
    <message>
        <source>Ignoring…</source>
        <translation>Ігнорування…</translation>
    </message>
</context>
<context>
    <name>ThreatsModel</name>
    <message>
        <source>Name</source>
        <translation>Ім’я</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Загроза</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Дія</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Шлях</translation>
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
