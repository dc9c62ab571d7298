<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>AuthCommandLine</name>
    <message>
        <source>To elevate privilegies</source>
        <translation>Підвищити привілеї</translation>
    </message>
    <message>
        <source>Connect to central protection server.</source>
        <translation>Підключитися до сервера централізованого захисту.</translation>
    </message>
    <message>
        <source>Text in authentication window</source>
        <translation>Текст у вікні автентифікації</translation>
    </message>
</context>
<context>
    <name>AuthWayDialog</name>
    <message>
        <source>Authentication</source>
        <translation>Автентифікація</translation>
    </message>
    <message>
        <source>Invalid user credentials or the user does not have required privileges.</source>
        <translation>Неправильні облікові дані, або користувач не має потрібних прав.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Введіть ім’я та пароль адміністратора</translation>
    </message>
    <message>
        <source>You can enter the login and password of either any member of an administrators group or the superuser (root).</source>
        <translation>Можна ввести ім’я та пароль будь-якого учасника групи адміністраторів або суперкористувача (root).</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Ім’я користувача</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>CXConnectDialog</name>
    <message>
        <source>Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Неприпустимий файл конфігурації. Щоб отримати правильний файл, зверніться до адміністратора антивірусної мережі.</translation>
    </message>
    <message>
        <source>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Файл конфігурації більший за 1 МіБ. Щоб отримати правильний файл, зверніться до адміністратора антивірусної мережі.</translation>
    </message>
    <message>
        <source>Enable central protection</source>
        <translation>Увімкнути централізований захист</translation>
    </message>
    <message>
        <source>Set manually</source>
        <translation>Задати вручну</translation>
    </message>
    <message>
        <source>Detect automatically</source>
        <translation>Визначити автоматично</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Завантажити з файлу</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Огляд…</translation>
    </message>
    <message>
        <source>Configuration file path</source>
        <translation>Шлях до файлу конфігурації</translation>
    </message>
    <message>
        <source>Cannot connect to the central protection server.</source>
        <translation>Не вдається підключитися до сервера централізованого захисту.</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Підключення</translation>
    </message>
    <message>
        <source>Invalid certificate</source>
        <translation>Недійсний сертифікат</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Відключення</translation>
    </message>
    <message>
        <source>Choose configuration file</source>
        <translation>Вибір файлу конфігурації</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg);;All files (*)</source>
        <translation>Файли конфігурації (*.cfg);;Усі файли (*)</translation>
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
    <name>ManualCXConnectionWidget</name>
    <message>
        <source>Server address</source>
        <translation>Адреса сервера</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Огляд…</translation>
    </message>
    <message>
        <source>Server certificate file</source>
        <translation>Файл сертифіката сервера</translation>
    </message>
    <message>
        <source>Authentication (optional)</source>
        <translation>Автентифікація (необов’язково)</translation>
    </message>
    <message>
        <source>Connect workstation as &quot;newbie&quot;</source>
        <translation>Підключити станцію як «новачка»</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>Ідентифікатор станції</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Cannot read the certificate file %1.</source>
        <translation>Не вдається прочитати файл сертифіката %1.</translation>
    </message>
    <message>
        <source>The certificate file %1 is larger than 1 MiB.</source>
        <translation>Файл сертифіката %1 більший за 1 МіБ.</translation>
    </message>
    <message>
        <source>Choose certificate</source>
        <translation>Вибір сертифіката</translation>
    </message>
    <message>
        <source>Certificate files (*.pem);;All files (*)</source>
        <translation>Файли сертифікатів (*.pem);;Усі файли (*)</translation>
    </message>
</context>
<context>
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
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
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Elevation of privileges is impossible</source>
        <translation>Підвищення привілеїв неможливе</translation>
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
</TS>
