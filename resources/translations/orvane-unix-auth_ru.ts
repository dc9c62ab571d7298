<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AuthCommandLine</name>
    <message>
        <source>To elevate privilegies</source>
        <translation>Повысить привилегии</translation>
    </message>
    <message>
        <source>Connect to central protection server.</source>
        <translation>Подключиться к серверу централизованной защиты.</translation>
    </message>
    <message>
        <source>Text in authentication window</source>
        <translation>Текст в окне аутентификации</translation>
    </message>
</context>
<context>
    <name>AuthWayDialog</name>
    <message>
        <source>Authentication</source>
        <translation>Аутентификация</translation>
    </message>
    <message>
        <source>Invalid user credentials or the user does not have required privileges.</source>
        <translation>Неверные учётные данные, или у пользователя нет необходимых прав.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Введите имя и пароль администратора</translation>
    </message>
    <message>
        <source>You can enter the login and password of either any member of an administrators group or the superuser (root).</source>
        <translation>Можно ввести имя и пароль любого участника группы администраторов или суперпользователя (root).</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Имя пользователя</translation>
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
        <translation>Недопустимый файл конфигурации. Чтобы получить правильный файл, обратитесь к администратору антивирусной сети.</translation>
    </message>
    <message>
        <source>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Файл конфигурации больше 1 МиБ. Чтобы получить правильный файл, обратитесь к администратору антивирусной сети.</translation>
    </message>
    <message>
        <source>Enable central protection</source>
        <translation>Включить централизованную защиту</translation>
    </message>
    <message>
        <source>Set manually</source>
        <translation>Задать вручную</translation>
    </message>
    <message>
        <source>Detect automatically</source>
        <translation>Определить автоматически</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Загрузить из файла</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>Configuration file path</source>
        <translation>Путь к файлу конфигурации</translation>
    </message>
    <message>
        <source>Cannot connect to the central protection server.</source>
        <translation>Не удаётся подключиться к серверу централизованной защиты.</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Invalid certificate</source>
        <translation>Недействительный сертификат</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Отключение</translation>
    </message>
    <message>
        <source>Choose configuration file</source>
        <translation>Выбор файла конфигурации</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg);;All files (*)</source>
        <translation>Файлы конфигурации (*.cfg);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>CheckableListModel</name>
    <message>
        <source>Loading…</source>
        <translation>Загрузка…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выбрать все</translation>
    </message>
</context>
<context>
    <name>CustomCalendarWidget</name>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>DropIndicator</name>
    <message>
        <source>Scanner is not available</source>
        <translation>Сканер недоступен</translation>
    </message>
    <message>
        <source>Drag files here or click to select</source>
        <translation>Перетащите файлы сюда или нажмите, чтобы выбрать</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>Error on monitor channel.</source>
        <translation>Ошибка канала мониторинга.</translation>
    </message>
    <message>
        <source>Operation is already in progress.</source>
        <translation>Операция уже выполняется.</translation>
    </message>
    <message>
        <source>Operation is in pending state.</source>
        <translation>Операция ожидает выполнения.</translation>
    </message>
    <message>
        <source>Interrupted by user.</source>
        <translation>Прервано пользователем.</translation>
    </message>
    <message>
        <source>Operation canceled.</source>
        <translation>Операция отменена.</translation>
    </message>
    <message>
        <source>IPC link disconnected.</source>
        <translation>Соединение IPC разорвано.</translation>
    </message>
    <message>
        <source>Invalid IPC message size.</source>
        <translation>Недопустимый размер сообщения IPC.</translation>
    </message>
    <message>
        <source>Invalid IPC message format.</source>
        <translation>Недопустимый формат сообщения IPC.</translation>
    </message>
    <message>
        <source>Not ready.</source>
        <translation>Не готово.</translation>
    </message>
    <message>
        <source>Component is not installed.</source>
        <translation>Компонент не установлен.</translation>
    </message>
    <message>
        <source>Unexpected IPC message.</source>
        <translation>Неожиданное сообщение IPC.</translation>
    </message>
    <message>
        <source>Path must be absolute.</source>
        <translation>Путь должен быть абсолютным.</translation>
    </message>
    <message>
        <source>Not enough memory to compelete operation.</source>
        <translation>Недостаточно памяти для завершения операции.</translation>
    </message>
    <message>
        <source>IO error.</source>
        <translation>Ошибка ввода-вывода.</translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation>Нет такого файла или каталога.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Доступ запрещён.</translation>
    </message>
    <message>
        <source>Not a directrory.</source>
        <translation>Не является каталогом.</translation>
    </message>
    <message>
        <source>Data file corrupted.</source>
        <translation>Файл данных повреждён.</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>Файл уже существует.</translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation>Файловая система только для чтения.</translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation>Ошибка сети.</translation>
    </message>
    <message>
        <source>Not a drive.</source>
        <translation>Не является диском.</translation>
    </message>
    <message>
        <source>Unexpected EOF.</source>
        <translation>Неожиданный конец файла.</translation>
    </message>
    <message>
        <source>File was changed.</source>
        <translation>Файл был изменён.</translation>
    </message>
    <message>
        <source>Virus base corrupted.</source>
        <translation>Вирусная база повреждена.</translation>
    </message>
    <message>
        <source>Non-supported virus database version.</source>
        <translation>Неподдерживаемая версия вирусной базы.</translation>
    </message>
    <message>
        <source>Empty virus database.</source>
        <translation>Пустая вирусная база.</translation>
    </message>
    <message>
        <source>Object cannot be cured.</source>
        <translation>Объект не может быть вылечен.</translation>
    </message>
    <message>
        <source>Non-supported virus database combination.</source>
        <translation>Неподдерживаемый набор вирусных баз.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Недопустимый аргумент.</translation>
    </message>
    <message>
        <source>Invalid operation.</source>
        <translation>Недопустимая операция.</translation>
    </message>
    <message>
        <source>Superuser privileges required.</source>
        <translation>Требуются права суперпользователя.</translation>
    </message>
    <message>
        <source>Not allowed in central protection mode.</source>
        <translation>Недоступно в режиме централизованной защиты.</translation>
    </message>
    <message>
        <source>Non-supported OS.</source>
        <translation>Неподдерживаемая ОС.</translation>
    </message>
    <message>
        <source>Feature not implemented.</source>
        <translation>Функция не реализована.</translation>
    </message>
    <message>
        <source>Unknown option.</source>
        <translation>Неизвестный параметр.</translation>
    </message>
    <message>
        <source>Unknown section.</source>
        <translation>Неизвестный раздел.</translation>
    </message>
    <message>
        <source>Invalid option value.</source>
        <translation>Недопустимое значение параметра.</translation>
    </message>
    <message>
        <source>Invalid state.</source>
        <translation>Недопустимое состояние.</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>Запись не найдена.</translation>
    </message>
    <message>
        <source>Record is in process now.</source>
        <translation>Запись сейчас обрабатывается.</translation>
    </message>
    <message>
        <source>File has already been quarantined.</source>
        <translation>Файл уже помещён в карантин.</translation>
    </message>
    <message>
        <source>Invalid ORL file.</source>
        <translation>Недопустимый файл ORL.</translation>
    </message>
    <message>
        <source>Invalid LST file.</source>
        <translation>Недопустимый файл LST.</translation>
    </message>
    <message>
        <source>Invalid compressed file.</source>
        <translation>Недопустимый сжатый файл.</translation>
    </message>
    <message>
        <source>Proxy authentication error.</source>
        <translation>Ошибка аутентификации на прокси-сервере.</translation>
    </message>
    <message>
        <source>No update servers available.</source>
        <translation>Нет доступных серверов обновлений.</translation>
    </message>
    <message>
        <source>Network operation timed out.</source>
        <translation>Истекло время ожидания сетевой операции.</translation>
    </message>
    <message>
        <source>Invalid checksum.</source>
        <translation>Неверная контрольная сумма.</translation>
    </message>
    <message>
        <source>Invalid configuration.</source>
        <translation>Недопустимая конфигурация.</translation>
    </message>
    <message>
        <source>Invalid executable file.</source>
        <translation>Недопустимый исполняемый файл.</translation>
    </message>
    <message>
        <source>Core engine is not available.</source>
        <translation>Ядро недоступно.</translation>
    </message>
    <message>
        <source>No virus databases.</source>
        <translation>Нет вирусных баз.</translation>
    </message>
    <message>
        <source>Process terminated by signal.</source>
        <translation>Процесс завершён сигналом.</translation>
    </message>
    <message>
        <source>Unexpected process termination.</source>
        <translation>Неожиданное завершение процесса.</translation>
    </message>
    <message>
        <source>Incompatible software detected.</source>
        <translation>Обнаружено несовместимое программное обеспечение.</translation>
    </message>
    <message>
        <source>No web resource databases.</source>
        <translation>Нет баз веб-ресурсов.</translation>
    </message>
    <message>
        <source>Linux kernel module for Corvel Guard is not available.</source>
        <translation>Модуль ядра Linux для Corvel Guard недоступен.</translation>
    </message>
    <message>
        <source>GateD is not available.</source>
        <translation>GateD недоступен.</translation>
    </message>
    <message>
        <source>ScanEngine is not available.</source>
        <translation>ScanEngine недоступен.</translation>
    </message>
    <message>
        <source>Scanner is not available.</source>
        <translation>Сканер недоступен.</translation>
    </message>
    <message>
        <source>Firewall is not available.</source>
        <translation>Брандмауэр недоступен.</translation>
    </message>
    <message>
        <source>NetCheck is not available.</source>
        <translation>NetCheck недоступен.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Непредвиденная ошибка.</translation>
    </message>
    <message>
        <source>Error x%1. %2</source>
        <translation>Ошибка x%1. %2</translation>
    </message>
    <message>
        <source>Invalid certificate.</source>
        <translation>Недействительный сертификат.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Доступ запрещён.</translation>
    </message>
    <message>
        <source>Rejected by server.</source>
        <translation>Отклонено сервером.</translation>
    </message>
    <message>
        <source>Account expired.</source>
        <translation>Срок действия учётной записи истёк.</translation>
    </message>
    <message>
        <source>Workstation is blocked.</source>
        <translation>Рабочая станция заблокирована.</translation>
    </message>
    <message>
        <source>Workstation has already been logged in.</source>
        <translation>Рабочая станция уже авторизована.</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>Произошла неизвестная ошибка.</translation>
    </message>
</context>
<context>
    <name>ManualCXConnectionWidget</name>
    <message>
        <source>Server address</source>
        <translation>Адрес сервера</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>Server certificate file</source>
        <translation>Файл сертификата сервера</translation>
    </message>
    <message>
        <source>Authentication (optional)</source>
        <translation>Аутентификация (необязательно)</translation>
    </message>
    <message>
        <source>Connect workstation as &quot;newbie&quot;</source>
        <translation>Подключить станцию как «новичка»</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>Идентификатор станции</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Cannot read the certificate file %1.</source>
        <translation>Не удаётся прочитать файл сертификата %1.</translation>
    </message>
    <message>
        <source>The certificate file %1 is larger than 1 MiB.</source>
        <translation>Файл сертификата %1 больше 1 МиБ.</translation>
    </message>
    <message>
        <source>Choose certificate</source>
        <translation>Выбор сертификата</translation>
    </message>
    <message>
        <source>Certificate files (*.pem);;All files (*)</source>
        <translation>Файлы сертификатов (*.pem);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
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
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Elevation of privileges is impossible</source>
        <translation>Повышение привилегий невозможно</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</source>
        <translation>Не удаётся записать настройки в файл %1: %2. Изменения сохранены и будут записаны, как только запись в файл снова станет возможной.</translation>
    </message>
    <message>
        <source>the cause could not be told</source>
        <translation>причину установить не удалось</translation>
    </message>
    <message>
        <source>another program holds its lock %1</source>
        <translation>другая программа удерживает его файл блокировки %1</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO)</source>
        <translation>%1 — именованный канал (FIFO)</translation>
    </message>
    <message>
        <source>%1 is a device</source>
        <translation>%1 — устройство</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 не является обычным файлом</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file</source>
        <translation>%1 — ссылка на %2, а это не обычный файл</translation>
    </message>
    <message>
        <source>%1 is another user&apos;s link to %2</source>
        <translation>%1 — ссылка другого пользователя на %2</translation>
    </message>
    <message>
        <source>%1 is a link to %2, a file of another user</source>
        <translation>%1 — ссылка на %2, файл другого пользователя</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>каталог %1 принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation>каталог %1 могут изменять другие пользователи</translation>
    </message>
    <message>
        <source>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</source>
        <translation>%1 указывает каталог %2 с частями «.» или «..»</translation>
    </message>
    <message>
        <source>%1 is a file of another user</source>
        <translation>%1 — файл другого пользователя</translation>
    </message>
</context>
<context>
    <name>SrvMessagesFilterWidget</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
</context>
<context>
    <name>SrvMessagesModel</name>
    <message>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Категория</translation>
    </message>
    <message>
        <source>Message subject</source>
        <translation>Тема сообщения</translation>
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
        <translation>Неизвестная категория</translation>
    </message>
    <message>
        <source>Administrator authorization failed</source>
        <translation>Ошибка авторизации администратора</translation>
    </message>
    <message>
        <source>Station approved by administrator</source>
        <translation>Станция одобрена администратором</translation>
    </message>
    <message>
        <source>Station automatically approved</source>
        <translation>Станция одобрена автоматически</translation>
    </message>
    <message>
        <source>Station is waiting for approval</source>
        <translation>Станция ожидает одобрения</translation>
    </message>
    <message>
        <source>Cannot create the station account</source>
        <translation>Не удаётся создать учётную запись станции</translation>
    </message>
    <message>
        <source>Connection terminated abnormally</source>
        <translation>Соединение аварийно прервано</translation>
    </message>
    <message>
        <source>Security threat detected</source>
        <translation>Обнаружена угроза безопасности</translation>
    </message>
    <message>
        <source>Installation on station failed</source>
        <translation>Ошибка установки на станции</translation>
    </message>
    <message>
        <source>Installation on station successfully completed</source>
        <translation>Установка на станции успешно завершена</translation>
    </message>
    <message>
        <source>Not enough free space on disk</source>
        <translation>Недостаточно свободного места на диске</translation>
    </message>
    <message>
        <source>Limitation on stations in the group is approaching</source>
        <translation>Приближается ограничение на число станций в группе</translation>
    </message>
    <message>
        <source>Station automatically rejected</source>
        <translation>Станция отклонена автоматически</translation>
    </message>
    <message>
        <source>Station has not connected to the Server for a long time</source>
        <translation>Станция давно не подключалась к серверу</translation>
    </message>
    <message>
        <source>Scan error</source>
        <translation>Ошибка проверки</translation>
    </message>
    <message>
        <source>Station rejected by administrator</source>
        <translation>Станция отклонена администратором</translation>
    </message>
    <message>
        <source>Update of repository product is frozen</source>
        <translation>Обновление продукта репозитория заморожено</translation>
    </message>
    <message>
        <source>Repository product is up-to-date</source>
        <translation>Продукт репозитория актуален</translation>
    </message>
    <message>
        <source>Repository product is updated</source>
        <translation>Продукт репозитория обновлён</translation>
    </message>
    <message>
        <source>Repository product cannot be updated</source>
        <translation>Не удаётся обновить продукт репозитория</translation>
    </message>
    <message>
        <source>Station already logged in</source>
        <translation>Станция уже авторизована</translation>
    </message>
    <message>
        <source>Station authorization failed</source>
        <translation>Ошибка авторизации станции</translation>
    </message>
    <message>
        <source>Scan statistics</source>
        <translation>Статистика проверки</translation>
    </message>
    <message>
        <source>Limitation on online stations is reached</source>
        <translation>Достигнуто ограничение на число станций в сети</translation>
    </message>
    <message>
        <source>Unknown administrator</source>
        <translation>Неизвестный администратор</translation>
    </message>
    <message>
        <source>Unknown station</source>
        <translation>Неизвестная станция</translation>
    </message>
    <message>
        <source>Critical error of station update</source>
        <translation>Критическая ошибка обновления станции</translation>
    </message>
    <message>
        <source>Station reboot required to apply updates</source>
        <translation>Для применения обновлений требуется перезагрузка станции</translation>
    </message>
    <message>
        <source>Server log write error</source>
        <translation>Ошибка записи в журнал сервера</translation>
    </message>
    <message>
        <source>Server log rotation error</source>
        <translation>Ошибка ротации журнала сервера</translation>
    </message>
    <message>
        <source>Test message</source>
        <translation>Тестовое сообщение</translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation>Статистический отчёт</translation>
    </message>
    <message>
        <source>Epidemic in the network</source>
        <translation>Эпидемия в сети</translation>
    </message>
    <message>
        <source>Neighbor Server has not connected for a long time</source>
        <translation>Соседний сервер давно не подключался</translation>
    </message>
    <message>
        <source>Update of repository product is started</source>
        <translation>Начато обновление продукта репозитория</translation>
    </message>
    <message>
        <source>Station reboot required</source>
        <translation>Требуется перезагрузка станции</translation>
    </message>
    <message>
        <source>Device blocked</source>
        <translation>Устройство заблокировано</translation>
    </message>
    <message>
        <source>Report of Preventive protection</source>
        <translation>Отчёт превентивной защиты</translation>
    </message>
    <message>
        <source>Summary report of Preventive protection</source>
        <translation>Сводный отчёт превентивной защиты</translation>
    </message>
    <message>
        <source>Security threat detected by known hashes of threats</source>
        <translation>Обнаружена угроза безопасности по известным хешам угроз</translation>
    </message>
    <message>
        <source>Scan error at threat detection by known hashes of threats</source>
        <translation>Ошибка проверки при обнаружении угроз по известным хешам</translation>
    </message>
    <message>
        <source>Report of Preventive protection on threats detection by known hashes of threats</source>
        <translation>Отчёт превентивной защиты об обнаружении угроз по известным хешам</translation>
    </message>
    <message>
        <source>Large number of abnormally terminated connections detected</source>
        <translation>Обнаружено большое число аварийно прерванных соединений</translation>
    </message>
    <message>
        <source>Application Control blocked the process</source>
        <translation>Контроль приложений заблокировал процесс</translation>
    </message>
    <message>
        <source>Application Control blocked the process from the known hashes of threats list</source>
        <translation>Контроль приложений заблокировал процесс из списка известных хешей угроз</translation>
    </message>
    <message>
        <source>Large number of blocks by the Application Control detected</source>
        <translation>Обнаружено большое число блокировок контролем приложений</translation>
    </message>
    <message>
        <source>Repository update already running</source>
        <translation>Обновление репозитория уже выполняется</translation>
    </message>
    <message>
        <source>Server status</source>
        <translation>Состояние сервера</translation>
    </message>
</context>
<context>
    <name>TextManager</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Экспорт…</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Обезвредить</translation>
    </message>
</context>
</TS>
