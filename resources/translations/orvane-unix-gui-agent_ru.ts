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
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Перетащите файлы сюда</translation>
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
    <name>FileDialogLineEdit</name>
    <message numerus="yes">
        <source>%n objects are selected</source>
        <translation>
            <numerusform>Выбран %n объект</numerusform>
            <numerusform>Выбрано %n объекта</numerusform>
            <numerusform>Выбрано %n объектов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileHistoryModel</name>
    <message>
        <source>Recent Places</source>
        <translation>Недавние места</translation>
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
    <name>NotificationsManager</name>
    <message>
        <source>Express scan</source>
        <translation>Быстрая проверка</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Полная проверка</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Выборочная проверка</translation>
    </message>
    <message>
        <source>cure</source>
        <translation>вылечить</translation>
    </message>
    <message>
        <source>cured</source>
        <translation>вылечен</translation>
    </message>
    <message>
        <source>move to quarantine</source>
        <translation>поместить в карантин</translation>
    </message>
    <message>
        <source>moved to quarantine</source>
        <translation>помещён в карантин</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>удалить</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>удалён</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>игнорировать</translation>
    </message>
    <message>
        <source>ignored</source>
        <translation>проигнорирован</translation>
    </message>
    <message>
        <source>Object: %1

Threat: %2</source>
        <translation>Объект: %1

Угроза: %2</translation>
    </message>
    <message>
        <source>repacked</source>
        <translation>перепаковано</translation>
    </message>
    <message>
        <source>rejected</source>
        <translation>отклонено</translation>
    </message>
    <message>
        <source>discarded</source>
        <translation>удалено</translation>
    </message>
    <message>
        <source>quarantined</source>
        <translation>помещено в карантин</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>заблокировано</translation>
    </message>
    <message>
        <source>Threat &apos;%1&apos; detected</source>
        <translation>Обнаружена угроза «%1»</translation>
    </message>
    <message>
        <source>Unwanted URL detected</source>
        <translation>Обнаружен нежелательный URL</translation>
    </message>
    <message>
        <source>Spam</source>
        <translation>Спам</translation>
    </message>
    <message>
        <source>Security policies violated</source>
        <translation>Нарушены политики безопасности</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Угрозы</translation>
    </message>
    <message>
        <source>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</source>
        <translation>Обнаружено угроз: %1
 – обезврежено: %2
 – не удалось обезвредить: %3</translation>
    </message>
    <message>
        <source>Scan tasks in progress: %1</source>
        <translation>Выполняется задач проверки: %1</translation>
    </message>
    <message>
        <source>%1 of your computer has started by anti-virus network administrator.</source>
        <translation>%1 компьютера запущена администратором антивирусной сети.</translation>
    </message>
    <message>
        <source>Scan of your computer has started by a schedule defined by anti-virus network administrator.</source>
        <translation>Проверка компьютера запущена по расписанию, заданному администратором антивирусной сети.</translation>
    </message>
    <message>
        <source>Antivirus scan</source>
        <translation>Антивирусная проверка</translation>
    </message>
    <message>
        <source>Anti-virus network administrator has started scan of your computer.</source>
        <translation>Администратор антивирусной сети запустил проверку компьютера.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>%1 компьютера по заданию администратора антивирусной сети успешно завершена.</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</source>
        <translation>Проверка компьютера по расписанию администратора антивирусной сети успешно завершена.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</source>
        <translation>%1 компьютера по заданию администратора антивирусной сети прервана из-за ошибки: %2</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</source>
        <translation>Проверка компьютера по расписанию администратора антивирусной сети прервана из-за ошибки: %1</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>Проверка компьютера по заданию администратора антивирусной сети успешно завершена.</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</source>
        <translation>Проверка компьютера по заданию администратора антивирусной сети прервана из-за ошибки: %1.</translation>
    </message>
    <message>
        <source>Threat detected</source>
        <translation>Обнаружена угроза</translation>
    </message>
    <message>
        <source>Neutralization failed</source>
        <translation>Не удалось обезвредить</translation>
    </message>
    <message>
        <source>Failed action: %1</source>
        <translation>Неудачное действие: %1</translation>
    </message>
    <message>
        <source>Threat neutralized</source>
        <translation>Угроза обезврежена</translation>
    </message>
    <message>
        <source>The object %1</source>
        <translation>Объект %1</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Доступна новая версия</translation>
    </message>
    <message>
        <source>We recommend that you upgrade the product to version %1.</source>
        <translation>Рекомендуется обновить продукт до версии %1.</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Updating is complete.</source>
        <translation>Обновление завершено.</translation>
    </message>
    <message>
        <source>Updating failed</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>Virus databases outdated</source>
        <translation>Вирусные базы устарели</translation>
    </message>
    <message>
        <source>Last update: %1.

We recommend that you download last updates.</source>
        <translation>Последнее обновление: %1.

Рекомендуется загрузить последние обновления.</translation>
    </message>
    <message>
        <source>Release date: %1.

We recommend that you update virus databases.</source>
        <translation>Дата выпуска: %1.

Рекомендуется обновить вирусные базы.</translation>
    </message>
    <message>
        <source>No virus databases</source>
        <translation>Нет вирусных баз</translation>
    </message>
    <message>
        <source>We recommend that you download and install virus databases.</source>
        <translation>Рекомендуется загрузить и установить вирусные базы.</translation>
    </message>
    <message>
        <source>See %1 to upgrade</source>
        <translation>Для обновления см. %1</translation>
    </message>
    <message>
        <source>Update available %1</source>
        <translation>Доступно обновление: %1</translation>
    </message>
    <message>
        <source>Anti-virus network message</source>
        <translation>Сообщение антивирусной сети</translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation>Подключение к серверу</translation>
    </message>
    <message>
        <source>%1 is connected to central protection server at %2.</source>
        <translation>%1 подключён к серверу централизованной защиты по адресу %2.</translation>
    </message>
    <message>
        <source>Server disconnection</source>
        <translation>Отключение от сервера</translation>
    </message>
    <message>
        <source>%1 is disconnected from central protection server at %2.</source>
        <translation>%1 отключён от сервера централизованной защиты по адресу %2.</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Connection to central protection server at %1 failed.</source>
        <translation>Не удалось подключиться к серверу централизованной защиты по адресу %1.</translation>
    </message>
    <message>
        <source>Download of object has blocked.</source>
        <translation>Загрузка объекта заблокирована.</translation>
    </message>
    <message>
        <source>Reason: Resource from &apos;%1&apos; category.</source>
        <translation>Причина: ресурс из категории «%1».</translation>
    </message>
    <message>
        <source>Reason: Threat &apos;%1&apos; detected.</source>
        <translation>Причина: обнаружена угроза «%1».</translation>
    </message>
    <message>
        <source>URL: %1</source>
        <translation>URL: %1</translation>
    </message>
    <message>
        <source>Network protection</source>
        <translation>Защита сети</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>An email message is %1.

Reason: %2.

From: %3
To: %4</source>
        <translation>Почтовое сообщение %1.

Причина: %2.

От: %3
Кому: %4</translation>
    </message>
    <message>
        <source>Email checking</source>
        <translation>Проверка почты</translation>
    </message>
</context>
<context>
    <name>ObjectChooseDialog</name>
    <message>
        <source>Select objects</source>
        <translation>Выбор объектов</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>Родительский каталог</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Подробно</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Показывать скрытые</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>Имя объекта:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>%1
Directory cannot be opened.
Please verify that the specified name is correct.</source>
        <translation>%1
Не удаётся открыть каталог.
Проверьте правильность указанного имени.</translation>
    </message>
</context>
<context>
    <name>ObjectChooseWildcardDialog</name>
    <message>
        <source>Select files and directories</source>
        <translation>Выбор файлов и каталогов</translation>
    </message>
    <message>
        <source>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</source>
        <translation>Укажите пути (допускаются подстановочные знаки * и ?) или нажмите «Обзор», чтобы выбрать файлы и каталоги. Разделяйте пути точкой с запятой.</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>Paths specified: %1</source>
        <translation>Указано путей: %1</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Выбор объектов</translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Допускаются только абсолютные пути. Путь № %1 недопустим: «%2».</translation>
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
        <translation>Заражённый архив</translation>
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
        <translation>Утилита командной строки</translation>
    </message>
    <message>
        <source>Central protection agent</source>
        <translation>Агент централизованной защиты</translation>
    </message>
    <message>
        <source>%1 (Failed - %2)</source>
        <translation>%1 (Ошибка – %2)</translation>
    </message>
    <message>
        <source>%1 (Success)</source>
        <translation>%1 (Успешно)</translation>
    </message>
    <message>
        <source>infected with</source>
        <translation>инфицирован</translation>
    </message>
    <message>
        <source>infected with modification of</source>
        <translation>инфицирован модификацией</translation>
    </message>
    <message>
        <source>probably infected with</source>
        <translation>возможно, инфицирован</translation>
    </message>
    <message>
        <source>contains an advertising software</source>
        <translation>содержит рекламную программу</translation>
    </message>
    <message>
        <source>contains a dialer program</source>
        <translation>содержит программу дозвона</translation>
    </message>
    <message>
        <source>contains a joke (hoax) program</source>
        <translation>содержит программу-шутку</translation>
    </message>
    <message>
        <source>contains a potentially dangerous software</source>
        <translation>содержит потенциально опасную программу</translation>
    </message>
    <message>
        <source>contains an intrusion tool</source>
        <translation>содержит программу взлома</translation>
    </message>
    <message>
        <source>Path is not absolute.</source>
        <translation>Путь не является абсолютным.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Файл не найден.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Не является обычным файлом.</translation>
    </message>
    <message>
        <source>File is not block device.</source>
        <translation>Файл не является блочным устройством.</translation>
    </message>
    <message>
        <source>Path too long.</source>
        <translation>Слишком длинный путь.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Доступ запрещён.</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>Ошибка чтения.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Ошибка записи.</translation>
    </message>
    <message>
        <source>File size too big.</source>
        <translation>Слишком большой файл.</translation>
    </message>
    <message>
        <source>Unpacking error.</source>
        <translation>Ошибка распаковки.</translation>
    </message>
    <message>
        <source>Password protected.</source>
        <translation>Защищено паролем.</translation>
    </message>
    <message>
        <source>Archive CRC error.</source>
        <translation>Ошибка CRC архива.</translation>
    </message>
    <message>
        <source>Bad archive header.</source>
        <translation>Повреждённый заголовок архива.</translation>
    </message>
    <message>
        <source>Not enough memory to process archive.</source>
        <translation>Недостаточно памяти для обработки архива.</translation>
    </message>
    <message>
        <source>Incomplete archive.</source>
        <translation>Неполный архив.</translation>
    </message>
    <message>
        <source>Cannot be cured.</source>
        <translation>Невозможно вылечить.</translation>
    </message>
    <message>
        <source>Packer nesting limit reached.</source>
        <translation>Достигнут предел вложенности упаковщиков.</translation>
    </message>
    <message>
        <source>Archive nesting limit reached.</source>
        <translation>Достигнут предел вложенности архивов.</translation>
    </message>
    <message>
        <source>Mail nesting limit reached.</source>
        <translation>Достигнут предел вложенности почтовых файлов.</translation>
    </message>
    <message>
        <source>Container nesting limit reached.</source>
        <translation>Достигнут предел вложенности контейнеров.</translation>
    </message>
    <message>
        <source>Compression rate limit reached.</source>
        <translation>Достигнут предел коэффициента сжатия.</translation>
    </message>
    <message>
        <source>Scan timeout.</source>
        <translation>Истекло время проверки.</translation>
    </message>
    <message>
        <source>Engine crash detected.</source>
        <translation>Обнаружен сбой ядра.</translation>
    </message>
    <message>
        <source>Engine hang-up detected.</source>
        <translation>Обнаружено зависание ядра.</translation>
    </message>
    <message>
        <source>Engine internal error.</source>
        <translation>Внутренняя ошибка ядра.</translation>
    </message>
    <message>
        <source>Non-supported disk.</source>
        <translation>Неподдерживаемый диск.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Непредвиденная ошибка.</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Вылечить</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Карантин</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Сообщить</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Игнорировать</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Проверить снова</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Проверить</translation>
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
        <translation>Удаление…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>Восстановление…</translation>
    </message>
    <message>
        <source>Rescanning…</source>
        <translation>Повторная проверка…</translation>
    </message>
    <message>
        <source>Deleting failed</source>
        <translation>Ошибка удаления</translation>
    </message>
    <message>
        <source>Restoring failed</source>
        <translation>Ошибка восстановления</translation>
    </message>
    <message>
        <source>Not a threat</source>
        <translation>Не является угрозой</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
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
        <translation>Действие</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Угроза</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Isolation Time</source>
        <translation>Время изоляции</translation>
    </message>
</context>
<context>
    <name>ScanObjectsModel</name>
    <message>
        <source>Boot records of all disks</source>
        <translation>Загрузочные записи всех дисков</translation>
    </message>
    <message>
        <source>System binaries and libraries</source>
        <translation>Системные исполняемые файлы и библиотеки</translation>
    </message>
    <message>
        <source>Directories with user files</source>
        <translation>Каталоги с файлами пользователей</translation>
    </message>
    <message>
        <source>Running processes</source>
        <translation>Запущенные процессы</translation>
    </message>
    <message>
        <source>Choose objects for scan in the list or drop here files chosen for scan. </source>
        <translation>Выберите объекты для проверки в списке или перетащите сюда файлы для проверки. </translation>
    </message>
</context>
<context>
    <name>ScanningModel</name>
    <message>
        <source>Unknown scan type</source>
        <translation>Неизвестный тип проверки</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Быстрая проверка</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Полная проверка</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Выборочная проверка</translation>
    </message>
    <message>
        <source>Scheduled scan</source>
        <translation>Проверка по расписанию</translation>
    </message>
    <message>
        <source>Initiated by %1</source>
        <translation>Инициатор: %1</translation>
    </message>
    <message>
        <source>%1 waiting for start</source>
        <translation>%1 ожидает запуска</translation>
    </message>
    <message>
        <source>%1 - %2%</source>
        <translation>%1 – %2%</translation>
    </message>
    <message>
        <source>%1 started…</source>
        <translation>%1 запущена…</translation>
    </message>
    <message>
        <source>%1 - summarizing…</source>
        <translation>%1 – подведение итогов…</translation>
    </message>
    <message>
        <source>%1 aborted</source>
        <translation>%1 прервана</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 остановлена</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1: ошибка</translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation>%1 завершена</translation>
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
<context>
    <name>ThreatAction</name>
    <message>
        <source>Infected objects</source>
        <translation>Инфицированные объекты</translation>
    </message>
    <message>
        <source>Incurable objects</source>
        <translation>Неизлечимые объекты</translation>
    </message>
    <message>
        <source>Suspicious objects</source>
        <translation>Подозрительные объекты</translation>
    </message>
    <message>
        <source>Adware</source>
        <translation>Рекламные программы</translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation>Программы дозвона</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Программы-шутки</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Потенциально опасные</translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation>Программы взлома</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Вылечить</translation>
    </message>
    <message>
        <source>Cure; if incurable, quarantine</source>
        <translation>Лечить, неизлечимые – в карантин</translation>
    </message>
    <message>
        <source>Cure; if incurable, delete</source>
        <translation>Лечить, неизлечимые – удалять</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Карантин</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Сообщить</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Игнорировать</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>Без действия</translation>
    </message>
    <message>
        <source>Cured</source>
        <translation>Вылечено</translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation>В карантине</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Удалено</translation>
    </message>
    <message>
        <source>Reported</source>
        <translation>Сообщено</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Проигнорировано</translation>
    </message>
    <message>
        <source>Curing…</source>
        <translation>Лечение…</translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Перемещение…</translation>
    </message>
    <message>
        <source>Reporting…</source>
        <translation>Отправка сообщения…</translation>
    </message>
    <message>
        <source>Ignoring…</source>
        <translation>Игнорирование…</translation>
    </message>
</context>
<context>
    <name>ThreatsModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Угроза</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Действие</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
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
