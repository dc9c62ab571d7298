<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версія:</translation>
    </message>
    <message>
        <source>Orvane Virus-Finding Engine:</source>
        <translation>Антивірусне ядро Orvane:</translation>
    </message>
    <message>
        <source>© Orvanix. All rights reserved.</source>
        <translation>© Orvanix. Усі права захищено.</translation>
    </message>
    <message>
        <source>Protection of Linux workstations against viruses and other threats.</source>
        <translation>Захист робочих станцій Linux від вірусів та інших загроз.</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>Останнє оновлення:</translation>
    </message>
    <message>
        <source>Virus databases release time:</source>
        <translation>Час випуску вірусних баз:</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Вірусні бази</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>недоступні</translation>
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
    <name>CorvelGuardWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Checks files on their creation or modification and blocks malicious programs.</source>
        <translation>Перевіряє файли під час створення чи зміни й блокує шкідливі програми.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Середня швидкість перевірки (файлів за сек.)</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Загрози</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Знешкоджено</translation>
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
        <translation>Сканер</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Перетягніть файли сюди</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Працює</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>Не працює</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Запуск…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Зупинка…</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Особливі налаштування</translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation>Оновлення…</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Помилка оновлення!</translation>
    </message>
    <message>
        <source>Update is required!</source>
        <translation>Потрібне оновлення!</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Останнє оновлення</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Вірусні бази</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>недоступні</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Час випуску вірусних баз</translation>
    </message>
</context>
<context>
    <name>DetectedThreatsWidget</name>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Оновлення списку, зачекайте…</translation>
    </message>
    <message>
        <source>No threats detected</source>
        <translation>Загроз не виявлено</translation>
    </message>
    <message>
        <source>It is recommended that all these threats be neutralized</source>
        <translation>Рекомендується знешкодити всі ці загрози</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Знешкодити</translation>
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
        <source>Ignore</source>
        <translation>Ігнорувати</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладніше</translation>
    </message>
    <message>
        <source>Threat List</source>
        <translation>Список загроз</translation>
    </message>
    <message>
        <source>Threats not yet neutralized: </source>
        <translation>Незнешкоджені загрози: </translation>
    </message>
    <message>
        <source>All detected threats are neutralized</source>
        <translation>Усі виявлені загрози знешкоджено</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Ви дійсно бажаєте видалити цей файл?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Ви дійсно бажаєте видалити ці файли?</translation>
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
    <name>ExclusionModel</name>
    <message>
        <source>Path</source>
        <translation>Шлях</translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Сканер</translation>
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
    <name>GateDWidget</name>
    <message>
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Controls network connections and blocks transferring of malicious objects.</source>
        <translation>Контролює мережеві з’єднання й блокує передавання шкідливих об’єктів.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Середня швидкість перевірки (файлів за сек.)</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Перевірено</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблоковано</translation>
    </message>
    <message>
        <source>Corvel Gate is running with server or manual settings</source>
        <translation>Corvel Gate працює з налаштуваннями сервера або заданими вручну</translation>
    </message>
</context>
<context>
    <name>GateExclusionsDialog</name>
    <message>
        <source>Black and white lists of websites</source>
        <translation>Чорний і білий списки сайтів</translation>
    </message>
    <message>
        <source>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</source>
        <translation>За допомогою білого й чорного списків можна дозволити або заблокувати доступ до вказаних сайтів. Файли перевіряються на віруси та шкідливі програми незалежно від того, чи внесено їх до білого списку.</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Дозволити</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Блокувати</translation>
    </message>
    <message>
        <source>White list</source>
        <translation>Білий список</translation>
    </message>
    <message>
        <source>Black list</source>
        <translation>Чорний список</translation>
    </message>
    <message>
        <source>Address is in the black list. Are you sure you want to move it to the white list?</source>
        <translation>Адреса є в чорному списку. Ви дійсно бажаєте перенести її до білого списку?</translation>
    </message>
    <message>
        <source>Address is in the white list. Are you sure you want to move it to the black list?</source>
        <translation>Адреса є в білому списку. Ви дійсно бажаєте перенести її до чорного списку?</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsDialog</name>
    <message>
        <source>Applications</source>
        <translation>Програми</translation>
    </message>
    <message>
        <source>Select applications whose network connections to be excluded from scanning</source>
        <translation>Виберіть програми, мережеві з’єднання яких не потрібно перевіряти</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Вибір об’єктів</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsModel</name>
    <message>
        <source>Executable path</source>
        <translation>Шлях до виконуваного файлу</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>Форум</translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation>Технічна підтримка</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>%1 - central protection mode</source>
        <translation>%1 - режим централізованого захисту</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Ви дійсно бажаєте вийти?</translation>
    </message>
    <message>
        <source>Exit the program</source>
        <translation>Вийти з програми</translation>
    </message>
    <message>
        <source>Cannot start the scheduled scan: Scanner is not available.</source>
        <translation>Не вдається запустити перевірку за розкладом: сканер недоступний.</translation>
    </message>
    <message>
        <source>All the active scan tasks will be terminated.</source>
        <translation>Усі активні завдання перевірки буде перервано.</translation>
    </message>
    <message>
        <source>Some of the threats are not neutralized.</source>
        <translation>Деякі загрози не знешкоджено.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Головна</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Перевірки</translation>
    </message>
    <message>
        <source>Cannot start scanning: %1</source>
        <translation>Не вдається почати перевірку: %1</translation>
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
    <name>MonitorPage</name>
    <message>
        <source>Enable</source>
        <translation>Увімкнути</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Вимкнути</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Запуск…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Зупинка…</translation>
    </message>
    <message>
        <source>Your computer is not fully protected. It is recommended to enable the component.</source>
        <translation>Комп’ютер захищено не повністю. Рекомендується увімкнути компонент.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладніше</translation>
    </message>
</context>
<context>
    <name>NeutralizeActionDialog</name>
    <message>
        <source>Choose the action:</source>
        <translation>Виберіть дію:</translation>
    </message>
    <message>
        <source>There is a threat with no neutralize action specified.</source>
        <translation>Для загрози не задано дію знешкодження.</translation>
    </message>
    <message numerus="yes">
        <source>There are %n threats with no neutralize action specified.</source>
        <translation>
            <numerusform>Для %n загрози не задано дію знешкодження.</numerusform>
            <numerusform>Для %n загроз не задано дію знешкодження.</numerusform>
            <numerusform>Для %n загроз не задано дію знешкодження.</numerusform>
        </translation>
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
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Дозволено лише абсолютні шляхи. Шлях № %1 неприпустимий: «%2».</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Вибір об’єктів</translation>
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
    <name>PrivilegesWidget</name>
    <message>
        <source>Click the lock to get administrative privileges</source>
        <translation>Натисніть на замок, щоб отримати права адміністратора</translation>
    </message>
    <message>
        <source>Click the lock to cancel administrative privileges</source>
        <translation>Натисніть на замок, щоб відмовитися від прав адміністратора</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</source>
        <translation>Виконуються завдання перевірки, яким потрібні права адміністратора. Зупиніть завдання або дочекайтеся їх завершення.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Введіть ім’я та пароль адміністратора</translation>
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
        <translation>Налаштування проксі-сервера</translation>
    </message>
    <message>
        <source>Use proxy server</source>
        <translation>Використовувати проксі-сервер</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Адреса сервера</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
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
    <name>QuarantineWidget</name>
    <message>
        <source>Quarantine</source>
        <translation>Карантин</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Відновити</translation>
    </message>
    <message>
        <source>Restore to…</source>
        <translation>Відновити до…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Перевірити знову</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладніше</translation>
    </message>
    <message>
        <source>Quarantine is empty</source>
        <translation>Карантин порожній</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Оновлення списку, зачекайте…</translation>
    </message>
    <message>
        <source>Restore to</source>
        <translation>Відновити до</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Ви дійсно бажаєте видалити цей файл?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Ви дійсно бажаєте видалити ці файли?</translation>
    </message>
    <message>
        <source>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</source>
        <translation>%1
Під цією назвою відображається кілька каталогів: їхні назви відрізняються лише символами, які неможливо відобразити. Нічого не відновлено.
Перейменуйте один із них і виберіть знову.</translation>
    </message>
    <message>
        <source>%1
The directory cannot be found. Nothing was restored.</source>
        <translation>%1
Каталог не знайдено. Нічого не відновлено.</translation>
    </message>
</context>
<context>
    <name>ScanExclusionsDialog</name>
    <message>
        <source>Files and directories</source>
        <translation>Файли й каталоги</translation>
    </message>
    <message>
        <source>Select files and directories to be excluded from scanning</source>
        <translation>Виберіть файли й каталоги, які не потрібно перевіряти</translation>
    </message>
</context>
<context>
    <name>ScanInfoWidget</name>
    <message>
        <source>Stop</source>
        <translation>Зупинити</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладніше</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Знешкодити</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Звіт</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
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
    <name>ScanWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Перетягніть файли сюди</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Швидка перевірка</translation>
    </message>
    <message>
        <source>Scan of critical system objects</source>
        <translation>Перевірка критичних об’єктів системи</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Повна перевірка</translation>
    </message>
    <message>
        <source>Scan of all accessible files and directories</source>
        <translation>Перевірка всіх доступних файлів і каталогів</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Вибіркова перевірка</translation>
    </message>
    <message>
        <source>Select or drag and drop here objects for scan.</source>
        <translation>Виберіть об’єкти для перевірки або перетягніть їх сюди.</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Перевірити</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Вибір об’єктів</translation>
    </message>
</context>
<context>
    <name>ScannerView</name>
    <message>
        <source>Threats</source>
        <translation>Загрози</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Знешкоджено</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Пропущено</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Усього</translation>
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
    <name>SchedulerDialog</name>
    <message>
        <source>Select or drag and drop here objects for scheduled scan.</source>
        <translation>Виберіть об’єкти для перевірки за розкладом або перетягніть їх сюди.</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Вибір об’єктів</translation>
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
        <source>Today</source>
        <translation>Сьогодні</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 днів</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 днів</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 місяців</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Власний</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>За весь час</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Зараз</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Скинути</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation>Сервери:</translation>
    </message>
    <message>
        <source>Stations:</source>
        <translation>Станції:</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Категорії:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Період:</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Фільтр: типовий (усі повідомлення за сьогодні)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Фільтр: власний (заданий користувачем)</translation>
    </message>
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
    <name>SrvMessagesWidget</name>
    <message>
        <source>Server Messages</source>
        <translation>Повідомлення сервера</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Вибрати всі</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Видалити вибрані</translation>
    </message>
    <message>
        <source>Mark selected as read</source>
        <translation>Позначити вибрані як прочитані</translation>
    </message>
    <message>
        <source>Clear message database</source>
        <translation>Очистити базу повідомлень</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Фільтр: типовий (усі повідомлення за сьогодні)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Фільтр: власний (заданий користувачем)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>There are no server messages</source>
        <translation>Повідомлень сервера немає</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Оновлення списку, зачекайте…</translation>
    </message>
    <message>
        <source>No message is selected</source>
        <translation>Повідомлення не вибрано</translation>
    </message>
    <message numerus="yes">
        <source>%n messages are selected</source>
        <translation>
            <numerusform>Вибрано %n повідомлення</numerusform>
            <numerusform>Вибрано %n повідомлення</numerusform>
            <numerusform>Вибрано %n повідомлень</numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to delete message?</source>
        <translation>Ви дійсно бажаєте видалити повідомлення?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n messages?</source>
        <translation>
            <numerusform>Ви дійсно бажаєте видалити %n повідомлення?</numerusform>
            <numerusform>Ви дійсно бажаєте видалити %n повідомлення?</numerusform>
            <numerusform>Ви дійсно бажаєте видалити %n повідомлень?</numerusform>
        </translation>
    </message>
    <message>
        <source>If you delete a message, it is permanently lost.</source>
        <translation>Видалене повідомлення буде безповоротно втрачено.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>If you clear the database, all stored messages are permanently lost.</source>
        <translation>Під час очищення бази всі збережені повідомлення буде безповоротно втрачено.</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the message database?</source>
        <translation>Ви дійсно бажаєте очистити базу повідомлень?</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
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
    <name>ThreatDetailsDialog</name>
    <message>
        <source>%1 - infected archive</source>
        <translation>%1 – заражений архів</translation>
    </message>
    <message>
        <source>%1 - archive: %2</source>
        <translation>%1 – архів: %2</translation>
    </message>
    <message>
        <source>Task status: waiting for start</source>
        <translation>Стан завдання: очікує запуску</translation>
    </message>
    <message>
        <source>Task status: in progress</source>
        <translation>Стан завдання: виконується</translation>
    </message>
    <message>
        <source>Task status: summarizing…</source>
        <translation>Стан завдання: підбиття підсумків…</translation>
    </message>
    <message>
        <source>Task status: aborted</source>
        <translation>Стан завдання: перервано</translation>
    </message>
    <message>
        <source>Task status: stopped by a user</source>
        <translation>Стан завдання: зупинено користувачем</translation>
    </message>
    <message>
        <source>Task status: Failed - %1</source>
        <translation>Стан завдання: помилка – %1</translation>
    </message>
    <message>
        <source>Task status: completed</source>
        <translation>Стан завдання: завершено</translation>
    </message>
    <message>
        <source>There are no files to scan</source>
        <translation>Немає файлів для перевірки</translation>
    </message>
    <message>
        <source>Cannot save the report to file. Please specify another directory and try again.</source>
        <translation>Не вдається зберегти звіт у файл. Укажіть інший каталог і повторіть спробу.</translation>
    </message>
    <message>
        <source>Threat: Infected archive</source>
        <translation>Загроза: заражений архів</translation>
    </message>
    <message>
        <source>Threat: </source>
        <translation>Загроза: </translation>
    </message>
    <message>
        <source>Detected by module: </source>
        <translation>Виявлено модулем: </translation>
    </message>
    <message>
        <source>Time of detection: </source>
        <translation>Час виявлення: </translation>
    </message>
    <message>
        <source>Object name: </source>
        <translation>Ім’я об’єкта: </translation>
    </message>
    <message>
        <source>Owner: </source>
        <translation>Власник: </translation>
    </message>
    <message>
        <source>Modified: </source>
        <translation>Змінено: </translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Розмір: %1</translation>
    </message>
    <message>
        <source>Path: </source>
        <translation>Шлях: </translation>
    </message>
    <message>
        <source>Last action: %1; Result: Failed - %2</source>
        <translation>Остання дія: %1; результат: помилка – %2</translation>
    </message>
    <message>
        <source>Last action: %1; Result: Success</source>
        <translation>Остання дія: %1; результат: успішно</translation>
    </message>
    <message>
        <source>Detected threats: </source>
        <translation>Виявлено загроз: </translation>
    </message>
    <message>
        <source>Scan type: </source>
        <translation>Тип перевірки: </translation>
    </message>
    <message>
        <source>Initiator: </source>
        <translation>Ініціатор: </translation>
    </message>
    <message>
        <source>Started at: </source>
        <translation>Початок: </translation>
    </message>
    <message>
        <source>Ended at: </source>
        <translation>Завершення: </translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Минуло часу: %1</translation>
    </message>
    <message>
        <source>Ended at: -</source>
        <translation>Завершення: -</translation>
    </message>
    <message>
        <source>Threats: </source>
        <translation>Загрози: </translation>
    </message>
    <message>
        <source>Neutralized: </source>
        <translation>Знешкоджено: </translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Пропущено: </translation>
    </message>
    <message>
        <source>Total scanned: </source>
        <translation>Усього перевірено: </translation>
    </message>
    <message>
        <source>Skipped objects: </source>
        <translation>Пропущені об’єкти: </translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Збереження файлу</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source> (not detected anymore)</source>
        <translation> (більше не виявляється)</translation>
    </message>
    <message>
        <source>%1 - archive:</source>
        <translation>%1 – архів:</translation>
    </message>
    <message>
        <source>Threat: %1 %2</source>
        <translation>Загроза: %1 %2</translation>
    </message>
    <message>
        <source>(not detected anymore)</source>
        <translation>(більше не виявляється)</translation>
    </message>
    <message>
        <source>Infected archive</source>
        <translation>Заражений архів</translation>
    </message>
    <message>
        <source>Isolated: %1</source>
        <translation>Ізольовано: %1</translation>
    </message>
    <message>
        <source>Quarantine type: %1</source>
        <translation>Тип карантину: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Користувацький</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системний</translation>
    </message>
    <message>
        <source>Last action: %1; Result: No threats</source>
        <translation>Остання дія: %1; результат: загроз немає</translation>
    </message>
    <message>
        <source>Origin path: </source>
        <translation>Початковий шлях: </translation>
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
    <name>ToolsCXDisconnectDialog</name>
    <message>
        <source>Disable central protection</source>
        <translation>Вимкнути централізований захист</translation>
    </message>
    <message>
        <source>Are you sure you want to disable central protection mode?</source>
        <translation>Ви дійсно бажаєте вимкнути режим централізованого захисту?</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Відключення</translation>
    </message>
</context>
<context>
    <name>ToolsCXWidget</name>
    <message>
        <source>Not limited</source>
        <translation>Без обмежень</translation>
    </message>
    <message>
        <source>One week</source>
        <translation>Один тиждень</translation>
    </message>
    <message>
        <source>One month</source>
        <translation>Один місяць</translation>
    </message>
    <message>
        <source>One year</source>
        <translation>Один рік</translation>
    </message>
    <message>
        <source>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</source>
        <translation>Режим централізованого захисту дає змогу підключити %1 до корпоративної антивірусної мережі або антивірусної служби вашого ІТ-постачальника й отримувати параметри захисту відповідно до політик безпеки компанії чи рекомендацій ІТ-постачальника.</translation>
    </message>
    <message>
        <source>Enable central protection mode</source>
        <translation>Увімкнути режим централізованого захисту</translation>
    </message>
    <message>
        <source>31104000000 msec</source>
        <comment>longest string</comment>
        <translation>31104000000 мс</translation>
    </message>
    <message>
        <source>Maximum storage time for server messages:</source>
        <translation>Максимальний термін зберігання повідомлень сервера:</translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation>Стан підключення:</translation>
    </message>
    <message>
        <source>Protection server:</source>
        <translation>Сервер захисту:</translation>
    </message>
    <message>
        <source>Station ID:</source>
        <translation>Ідентифікатор станції:</translation>
    </message>
    <message>
        <source>Certificates:</source>
        <translation>Сертифікати:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Інше</translation>
    </message>
    <message>
        <source>One msec</source>
        <translation>Одна мілісекунда</translation>
    </message>
    <message numerus="yes">
        <source>%n msec</source>
        <translation>
            <numerusform>%n мс</numerusform>
            <numerusform>%n мс</numerusform>
            <numerusform>%n мс</numerusform>
        </translation>
    </message>
    <message>
        <source>One sec</source>
        <translation>Одна секунда</translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation>
            <numerusform>%n сек.</numerusform>
            <numerusform>%n сек.</numerusform>
            <numerusform>%n сек.</numerusform>
        </translation>
    </message>
    <message>
        <source>One min</source>
        <translation>Одна хвилина</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n хв.</numerusform>
            <numerusform>%n хв.</numerusform>
            <numerusform>%n хв.</numerusform>
        </translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>Одна година</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n година</numerusform>
            <numerusform>%n години</numerusform>
            <numerusform>%n годин</numerusform>
        </translation>
    </message>
    <message>
        <source>One day</source>
        <translation>Один день</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дні</numerusform>
            <numerusform>%n днів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <translation>
            <numerusform>%n тиждень</numerusform>
            <numerusform>%n тижні</numerusform>
            <numerusform>%n тижнів</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Connected (offline)</source>
        <translation>Підключено (автономно)</translation>
    </message>
    <message>
        <source>In progress…</source>
        <translation>Виконується…</translation>
    </message>
    <message>
        <source>Waiting for approval from anti-virus network administrator…</source>
        <translation>Очікування схвалення адміністратора антивірусної мережі…</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Підключено.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Підключення…</translation>
    </message>
    <message>
        <source>Next attempt in %1 ms…</source>
        <translation>Наступна спроба через %1 мс…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Помилка: %1</translation>
    </message>
</context>
<context>
    <name>ToolsCloudWidget</name>
    <message>
        <source>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</source>
        <translation>Можна підключитися до служби Orvane Cloud, щоб антивірусні компоненти використовували актуальну інформацію про загрози. Ця інформація зберігається й оновлюється на серверах Quillor. Своєю чергою, дані про роботу %1 на вашому комп’ютері автоматично надсилатимуться на сервери Quillor.</translation>
    </message>
    <message>
        <source>The information obtained from your computer will not be used for your identification or to contact you.</source>
        <translation>Отримана з вашого комп’ютера інформація не використовуватиметься для вашої ідентифікації чи зв’язку з вами.</translation>
    </message>
    <message>
        <source>Connect to Orvane Cloud (recommended)</source>
        <translation>Підключитися до Orvane Cloud (рекомендовано)</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Додаткові налаштування</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Архіви (zip, rar тощо)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Поштові файли (pst, tbb тощо)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Обмежити час перевірки одного файлу до</translation>
    </message>
    <message>
        <source>Changing of these settings may slow down your computer.</source>
        <translation>Зміна цих налаштувань може сповільнити роботу комп’ютера.</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Перевіряти вміст:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>сек.</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelWidget</name>
    <message>
        <source>Advanced…</source>
        <translation>Додатково…</translation>
    </message>
</context>
<context>
    <name>ToolsExclusionWidget</name>
    <message>
        <source>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</source>
        <translation>Виберіть файли й каталоги, які не мають перевірятися сканером і Corvel Guard.</translation>
    </message>
    <message>
        <source>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</source>
        <translation>Додайте сайти до чорного або білого списку, щоб керувати доступом до них незалежно від налаштувань Corvel Gate.</translation>
    </message>
    <message>
        <source>Select applications whose network connections must be excluded from scanning by Corvel Gate.</source>
        <translation>Виберіть програми, мережеві з’єднання яких не має перевіряти Corvel Gate.</translation>
    </message>
    <message>
        <source>Files and directories…</source>
        <translation>Файли й каталоги…</translation>
    </message>
    <message>
        <source>Websites…</source>
        <translation>Сайти…</translation>
    </message>
    <message>
        <source>Applications…</source>
        <translation>Програми…</translation>
    </message>
</context>
<context>
    <name>ToolsGateAdvancedsDialog</name>
    <message>
        <source>Block transferring data due to checking error</source>
        <translation>Блокувати передавання даних у разі помилки перевірки</translation>
    </message>
    <message>
        <source>Suspicious</source>
        <translation>Підозрілі</translation>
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
        <source>Hacktools</source>
        <translation>Програми зламу</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Потенційно небезпечні</translation>
    </message>
    <message>
        <source>File checking options</source>
        <translation>Параметри перевірки файлів</translation>
    </message>
    <message>
        <source>Limit maximum time to scan one file to</source>
        <translation>Обмежити час перевірки одного файлу до</translation>
    </message>
    <message>
        <source>Block transferring the following objects:</source>
        <translation>Блокувати передавання таких об’єктів:</translation>
    </message>
    <message>
        <source>Scanning optimization:</source>
        <translation>Оптимізація перевірки:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>сек.</translation>
    </message>
</context>
<context>
    <name>ToolsGateWidget</name>
    <message>
        <source>Block URLs listed due to a notice from copyright owner</source>
        <translation>Блокувати URL, додані за зверненням правовласника</translation>
    </message>
    <message>
        <source>Block non-recommended websites</source>
        <translation>Блокувати нерекомендовані сайти</translation>
    </message>
    <message>
        <source>Adult content</source>
        <translation>Сайти для дорослих</translation>
    </message>
    <message>
        <source>Violence</source>
        <translation>Насильство</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Зброя</translation>
    </message>
    <message>
        <source>Gambling</source>
        <translation>Азартні ігри</translation>
    </message>
    <message>
        <source>Drugs</source>
        <translation>Наркотики</translation>
    </message>
    <message>
        <source>Online games</source>
        <translation>Онлайн-ігри</translation>
    </message>
    <message>
        <source>Cryptocurrency mining pools</source>
        <translation>Пули майнінгу криптовалют</translation>
    </message>
    <message>
        <source>Terrorism</source>
        <translation>Тероризм</translation>
    </message>
    <message>
        <source>Obscene language</source>
        <translation>Нецензурна лексика</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Чати</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Електронна пошта</translation>
    </message>
    <message>
        <source>Social networks</source>
        <translation>Соціальні мережі</translation>
    </message>
    <message>
        <source>Anonymizers</source>
        <translation>Анонімайзери</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Пошук роботи</translation>
    </message>
    <message>
        <source>Check web traffic</source>
        <translation>Перевіряти веб-трафік</translation>
    </message>
    <message>
        <source>Check FTP traffic</source>
        <translation>Перевіряти FTP-трафік</translation>
    </message>
    <message>
        <source>Check incoming emails for threats and spam</source>
        <translation>Перевіряти вхідні листи на загрози та спам</translation>
    </message>
    <message>
        <source>Check outgoing emails for threats and spam</source>
        <translation>Перевіряти вихідні листи на загрози та спам</translation>
    </message>
    <message>
        <source>Block other website categories</source>
        <translation>Блокувати інші категорії сайтів</translation>
    </message>
    <message>
        <source>File checking options…</source>
        <translation>Параметри перевірки файлів…</translation>
    </message>
    <message>
        <source>Network activity monitoring:</source>
        <translation>Контроль мережевої активності:</translation>
    </message>
    <message>
        <source>Access blocking options:</source>
        <translation>Параметри блокування доступу:</translation>
    </message>
</context>
<context>
    <name>ToolsMainWidget</name>
    <message>
        <source>Use sound alerts</source>
        <translation>Використовувати звукові сповіщення</translation>
    </message>
    <message>
        <source>Show popup notifications</source>
        <translation>Показувати спливні сповіщення</translation>
    </message>
    <message>
        <source>Use notification status</source>
        <translation>Використовувати стан сповіщень</translation>
    </message>
    <message>
        <source>If you experience issues after changing the application settings, restore the default settings.</source>
        <translation>Якщо після зміни налаштувань програми виникли проблеми, відновіть типові налаштування.</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Відновити типові</translation>
    </message>
    <message>
        <source>Are you sure you want to reset settings to default values?</source>
        <translation>Ви дійсно бажаєте скинути налаштування до типових значень?</translation>
    </message>
</context>
<context>
    <name>ToolsNetworkWidget</name>
    <message>
        <source>Save File</source>
        <translation>Збереження файлу</translation>
    </message>
    <message>
        <source>Check traffic transferred via secure SSL/TLS connections</source>
        <translation>Перевіряти трафік, що передається захищеними з’єднаннями SSL/TLS</translation>
    </message>
    <message>
        <source>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </source>
        <translation>Для правильної перевірки трафіку, що передається захищеними з’єднаннями SSL/TLS, додайте сертифікат Orvane до списку довірених сертифікатів програм, які використовують захищені з’єднання (наприклад, веббраузера та поштового клієнта). </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладніше</translation>
    </message>
    <message>
        <source>Save Orvane certificate…</source>
        <translation>Зберегти сертифікат Orvane…</translation>
    </message>
    <message>
        <source>Certificate export error: </source>
        <translation>Помилка експорту сертифіката: </translation>
    </message>
</context>
<context>
    <name>ToolsScannerAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Додаткові налаштування</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Архіви (zip, rar тощо)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Поштові файли (pst, tbb тощо)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Обмежити час перевірки одного файлу до</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Перевіряти вміст:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>сек.</translation>
    </message>
</context>
<context>
    <name>ToolsScannerWidget</name>
    <message>
        <source>Automatically apply actions to threats</source>
        <translation>Автоматично застосовувати дії до загроз</translation>
    </message>
    <message>
        <source>Advanced…</source>
        <translation>Додатково…</translation>
    </message>
</context>
<context>
    <name>ToolsSchedulerWidget</name>
    <message>
        <source>Mo</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>Нд</translation>
    </message>
    <message>
        <source>Scheduled scan is not allowed for central protection mode.</source>
        <translation>Перевірка за розкладом недоступна в режимі централізованого захисту.</translation>
    </message>
    <message>
        <source>Run a scheduled scanning</source>
        <translation>Виконувати перевірку за розкладом</translation>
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
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Scanning type</source>
        <translation>Тип перевірки</translation>
    </message>
    <message>
        <source>Objects to scan (%1)…</source>
        <translation>Об’єкти перевірки (%1)…</translation>
    </message>
</context>
<context>
    <name>ToolsWidget</name>
    <message>
        <source>Main</source>
        <translation>Основні</translation>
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
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Exclusions</source>
        <translation>Винятки</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Планувальник</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Мережа</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Orvane Cloud</source>
        <translation>Orvane Cloud</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsWidget</name>
    <message>
        <source>Every 30 minutes</source>
        <translation>Кожні 30 хвилин</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Щогодини</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Кожні 4 години</translation>
    </message>
    <message>
        <source>Every 8 hours</source>
        <translation>Кожні 8 годин</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Щодня</translation>
    </message>
    <message>
        <source>Proxy server…</source>
        <translation>Проксі-сервер…</translation>
    </message>
    <message>
        <source>Download updates</source>
        <translation>Завантажувати оновлення</translation>
    </message>
    <message>
        <source>Every 31104000000 msec</source>
        <comment>longest string</comment>
        <translation>Кожні 31104000000 мс</translation>
    </message>
    <message>
        <source>Every msec</source>
        <translation>Щомілісекунди</translation>
    </message>
    <message numerus="yes">
        <source>Every %n msec</source>
        <translation>
            <numerusform>Кожну %n мс</numerusform>
            <numerusform>Кожні %n мс</numerusform>
            <numerusform>Кожні %n мс</numerusform>
        </translation>
    </message>
    <message>
        <source>Every sec</source>
        <translation>Щосекунди</translation>
    </message>
    <message numerus="yes">
        <source>Every %n sec</source>
        <translation>
            <numerusform>Кожну %n сек.</numerusform>
            <numerusform>Кожні %n сек.</numerusform>
            <numerusform>Кожні %n сек.</numerusform>
        </translation>
    </message>
    <message>
        <source>Every min</source>
        <translation>Щохвилини</translation>
    </message>
    <message numerus="yes">
        <source>Every %n min</source>
        <translation>
            <numerusform>Кожну %n хв.</numerusform>
            <numerusform>Кожні %n хв.</numerusform>
            <numerusform>Кожні %n хв.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>Кожну %n годину</numerusform>
            <numerusform>Кожні %n години</numerusform>
            <numerusform>Кожні %n годин</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Кожен %n день</numerusform>
            <numerusform>Кожні %n дні</numerusform>
            <numerusform>Кожні %n днів</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Update is running</source>
        <translation>Виконується оновлення</translation>
    </message>
    <message>
        <source>Interrupt</source>
        <translation>Перервати</translation>
    </message>
    <message>
        <source>Update is not required</source>
        <translation>Оновлення не потрібне</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Помилка оновлення</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Потрібне оновлення</translation>
    </message>
    <message>
        <source>Next update</source>
        <translation>Наступне оновлення</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Завантаження:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Поточний файл:</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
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
        <source>%1 is downloading and installing updates.</source>
        <translation>%1 завантажує та встановлює оновлення.</translation>
    </message>
    <message>
        <source>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</source>
        <translation>Регулярні оновлення дають змогу %1 ефективно виявляти та знешкоджувати загрози на вашому комп’ютері.</translation>
    </message>
    <message>
        <source>Managed by administrator of your anti-virus network</source>
        <translation>Керується адміністратором антивірусної мережі</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладніше</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>Підготовка…</translation>
    </message>
    <message numerus="yes">
        <source>%n files of %1 (%2 of %3)</source>
        <translation>
            <numerusform>%n файл із %1 (%2 із %3)</numerusform>
            <numerusform>%n файли із %1 (%2 із %3)</numerusform>
            <numerusform>%n файлів із %1 (%2 із %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Перевірка…</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Останнє оновлення</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Час випуску вірусних баз</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Вірусні бази</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>недоступні</translation>
    </message>
</context>
<context>
    <name>VirusActionsWidget</name>
    <message>
        <source>Other</source>
        <translation>Інші</translation>
    </message>
</context>
</TS>
