<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>Orvane Virus-Finding Engine:</source>
        <translation>Антивирусное ядро Orvane:</translation>
    </message>
    <message>
        <source>© Orvanix. All rights reserved.</source>
        <translation>© Orvanix. Все права защищены.</translation>
    </message>
    <message>
        <source>Protection of Linux workstations against viruses and other threats.</source>
        <translation>Защита рабочих станций Linux от вирусов и других угроз.</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>Последнее обновление:</translation>
    </message>
    <message>
        <source>Virus databases release time:</source>
        <translation>Время выпуска вирусных баз:</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Вирусные базы</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>недоступны</translation>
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
    <name>CorvelGuardWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Checks files on their creation or modification and blocks malicious programs.</source>
        <translation>Проверяет файлы при создании или изменении и блокирует вредоносные программы.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Средняя скорость проверки (файлов в сек.)</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Угрозы</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Обезврежено</translation>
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
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Перетащите файлы сюда</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Работает</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>Не работает</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Запуск…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Остановка…</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Особые настройки</translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation>Обновление…</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Ошибка обновления!</translation>
    </message>
    <message>
        <source>Update is required!</source>
        <translation>Требуется обновление!</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Последнее обновление</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Вирусные базы</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>недоступны</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Время выпуска вирусных баз</translation>
    </message>
</context>
<context>
    <name>DetectedThreatsWidget</name>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Обновление списка, подождите…</translation>
    </message>
    <message>
        <source>No threats detected</source>
        <translation>Угроз не обнаружено</translation>
    </message>
    <message>
        <source>It is recommended that all these threats be neutralized</source>
        <translation>Рекомендуется обезвредить все эти угрозы</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Обезвредить</translation>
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
        <source>Ignore</source>
        <translation>Игнорировать</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Threat List</source>
        <translation>Список угроз</translation>
    </message>
    <message>
        <source>Threats not yet neutralized: </source>
        <translation>Необезвреженные угрозы: </translation>
    </message>
    <message>
        <source>All detected threats are neutralized</source>
        <translation>Все обнаруженные угрозы обезврежены</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Вы действительно хотите удалить этот файл?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Вы действительно хотите удалить эти файлы?</translation>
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
    <name>ExclusionModel</name>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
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
    <name>GateDWidget</name>
    <message>
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Controls network connections and blocks transferring of malicious objects.</source>
        <translation>Контролирует сетевые соединения и блокирует передачу вредоносных объектов.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Средняя скорость проверки (файлов в сек.)</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Проверено</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Corvel Gate is running with server or manual settings</source>
        <translation>Corvel Gate работает с настройками сервера или заданными вручную</translation>
    </message>
</context>
<context>
    <name>GateExclusionsDialog</name>
    <message>
        <source>Black and white lists of websites</source>
        <translation>Чёрный и белый списки сайтов</translation>
    </message>
    <message>
        <source>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</source>
        <translation>С помощью белого и чёрного списков можно разрешить или заблокировать доступ к указанным сайтам. Файлы проверяются на вирусы и вредоносные программы независимо от того, внесены ли они в белый список.</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Разрешить</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Блокировать</translation>
    </message>
    <message>
        <source>White list</source>
        <translation>Белый список</translation>
    </message>
    <message>
        <source>Black list</source>
        <translation>Чёрный список</translation>
    </message>
    <message>
        <source>Address is in the black list. Are you sure you want to move it to the white list?</source>
        <translation>Адрес есть в чёрном списке. Вы действительно хотите перенести его в белый список?</translation>
    </message>
    <message>
        <source>Address is in the white list. Are you sure you want to move it to the black list?</source>
        <translation>Адрес есть в белом списке. Вы действительно хотите перенести его в чёрный список?</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsDialog</name>
    <message>
        <source>Applications</source>
        <translation>Приложения</translation>
    </message>
    <message>
        <source>Select applications whose network connections to be excluded from scanning</source>
        <translation>Выберите приложения, сетевые соединения которых не нужно проверять</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Выбор объектов</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsModel</name>
    <message>
        <source>Executable path</source>
        <translation>Путь к исполняемому файлу</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>Форум</translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation>Техническая поддержка</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>%1 - central protection mode</source>
        <translation>%1 - режим централизованной защиты</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Вы действительно хотите выйти?</translation>
    </message>
    <message>
        <source>Exit the program</source>
        <translation>Выйти из программы</translation>
    </message>
    <message>
        <source>Cannot start the scheduled scan: Scanner is not available.</source>
        <translation>Не удаётся запустить проверку по расписанию: сканер недоступен.</translation>
    </message>
    <message>
        <source>All the active scan tasks will be terminated.</source>
        <translation>Все активные задачи проверки будут прерваны.</translation>
    </message>
    <message>
        <source>Some of the threats are not neutralized.</source>
        <translation>Некоторые угрозы не обезврежены.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Главная</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Проверки</translation>
    </message>
    <message>
        <source>Cannot start scanning: %1</source>
        <translation>Не удаётся начать проверку: %1</translation>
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
    <name>MonitorPage</name>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Запуск…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Остановка…</translation>
    </message>
    <message>
        <source>Your computer is not fully protected. It is recommended to enable the component.</source>
        <translation>Компьютер защищён не полностью. Рекомендуется включить компонент.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
</context>
<context>
    <name>NeutralizeActionDialog</name>
    <message>
        <source>Choose the action:</source>
        <translation>Выберите действие:</translation>
    </message>
    <message>
        <source>There is a threat with no neutralize action specified.</source>
        <translation>Для угрозы не задано действие обезвреживания.</translation>
    </message>
    <message numerus="yes">
        <source>There are %n threats with no neutralize action specified.</source>
        <translation>
            <numerusform>Для %n угрозы не задано действие обезвреживания.</numerusform>
            <numerusform>Для %n угроз не задано действие обезвреживания.</numerusform>
            <numerusform>Для %n угроз не задано действие обезвреживания.</numerusform>
        </translation>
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
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Допускаются только абсолютные пути. Путь № %1 недопустим: «%2».</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Выбор объектов</translation>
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
    <name>PrivilegesWidget</name>
    <message>
        <source>Click the lock to get administrative privileges</source>
        <translation>Нажмите на замок, чтобы получить права администратора</translation>
    </message>
    <message>
        <source>Click the lock to cancel administrative privileges</source>
        <translation>Нажмите на замок, чтобы отказаться от прав администратора</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</source>
        <translation>Выполняются задачи проверки, которым нужны права администратора. Остановите задачи или дождитесь их завершения.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Введите имя и пароль администратора</translation>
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
        <translation>Настройки прокси-сервера</translation>
    </message>
    <message>
        <source>Use proxy server</source>
        <translation>Использовать прокси-сервер</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Адрес сервера</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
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
    <name>QuarantineWidget</name>
    <message>
        <source>Quarantine</source>
        <translation>Карантин</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Restore to…</source>
        <translation>Восстановить в…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Проверить снова</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Quarantine is empty</source>
        <translation>Карантин пуст</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Обновление списка, подождите…</translation>
    </message>
    <message>
        <source>Restore to</source>
        <translation>Восстановить в</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Вы действительно хотите удалить этот файл?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Вы действительно хотите удалить эти файлы?</translation>
    </message>
    <message>
        <source>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</source>
        <translation>%1
Под этим именем отображается несколько каталогов: их имена различаются только символами, которые невозможно отобразить. Ничего не восстановлено.
Переименуйте один из них и выберите снова.</translation>
    </message>
    <message>
        <source>%1
The directory cannot be found. Nothing was restored.</source>
        <translation>%1
Каталог не найден. Ничего не восстановлено.</translation>
    </message>
</context>
<context>
    <name>ScanExclusionsDialog</name>
    <message>
        <source>Files and directories</source>
        <translation>Файлы и каталоги</translation>
    </message>
    <message>
        <source>Select files and directories to be excluded from scanning</source>
        <translation>Выберите файлы и каталоги, которые не нужно проверять</translation>
    </message>
</context>
<context>
    <name>ScanInfoWidget</name>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Обезвредить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
    <name>ScanWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Перетащите файлы сюда</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Быстрая проверка</translation>
    </message>
    <message>
        <source>Scan of critical system objects</source>
        <translation>Проверка критических объектов системы</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Полная проверка</translation>
    </message>
    <message>
        <source>Scan of all accessible files and directories</source>
        <translation>Проверка всех доступных файлов и каталогов</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Выборочная проверка</translation>
    </message>
    <message>
        <source>Select or drag and drop here objects for scan.</source>
        <translation>Выберите объекты для проверки или перетащите их сюда.</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Выбор объектов</translation>
    </message>
</context>
<context>
    <name>ScannerView</name>
    <message>
        <source>Threats</source>
        <translation>Угрозы</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Обезврежено</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Пропущено</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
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
    <name>SchedulerDialog</name>
    <message>
        <source>Select or drag and drop here objects for scheduled scan.</source>
        <translation>Выберите объекты для проверки по расписанию или перетащите их сюда.</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Выбор объектов</translation>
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
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 дней</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 дней</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 месяцев</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Особый</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>За всё время</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Сейчас</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation>Серверы:</translation>
    </message>
    <message>
        <source>Stations:</source>
        <translation>Станции:</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Категории:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Период:</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Фильтр: по умолчанию (все сообщения за сегодня)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Фильтр: особый (задан пользователем)</translation>
    </message>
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
    <name>SrvMessagesWidget</name>
    <message>
        <source>Server Messages</source>
        <translation>Сообщения сервера</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Mark selected as read</source>
        <translation>Отметить выбранные как прочитанные</translation>
    </message>
    <message>
        <source>Clear message database</source>
        <translation>Очистить базу сообщений</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Фильтр: по умолчанию (все сообщения за сегодня)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Фильтр: особый (задан пользователем)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>There are no server messages</source>
        <translation>Сообщений сервера нет</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Обновление списка, подождите…</translation>
    </message>
    <message>
        <source>No message is selected</source>
        <translation>Сообщение не выбрано</translation>
    </message>
    <message numerus="yes">
        <source>%n messages are selected</source>
        <translation>
            <numerusform>Выбрано %n сообщение</numerusform>
            <numerusform>Выбрано %n сообщения</numerusform>
            <numerusform>Выбрано %n сообщений</numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to delete message?</source>
        <translation>Вы действительно хотите удалить сообщение?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n messages?</source>
        <translation>
            <numerusform>Вы действительно хотите удалить %n сообщение?</numerusform>
            <numerusform>Вы действительно хотите удалить %n сообщения?</numerusform>
            <numerusform>Вы действительно хотите удалить %n сообщений?</numerusform>
        </translation>
    </message>
    <message>
        <source>If you delete a message, it is permanently lost.</source>
        <translation>Удалённое сообщение будет безвозвратно утеряно.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>If you clear the database, all stored messages are permanently lost.</source>
        <translation>При очистке базы все сохранённые сообщения будут безвозвратно утеряны.</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the message database?</source>
        <translation>Вы действительно хотите очистить базу сообщений?</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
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
    <name>ThreatDetailsDialog</name>
    <message>
        <source>%1 - infected archive</source>
        <translation>%1 – заражённый архив</translation>
    </message>
    <message>
        <source>%1 - archive: %2</source>
        <translation>%1 – архив: %2</translation>
    </message>
    <message>
        <source>Task status: waiting for start</source>
        <translation>Состояние задачи: ожидает запуска</translation>
    </message>
    <message>
        <source>Task status: in progress</source>
        <translation>Состояние задачи: выполняется</translation>
    </message>
    <message>
        <source>Task status: summarizing…</source>
        <translation>Состояние задачи: подведение итогов…</translation>
    </message>
    <message>
        <source>Task status: aborted</source>
        <translation>Состояние задачи: прервана</translation>
    </message>
    <message>
        <source>Task status: stopped by a user</source>
        <translation>Состояние задачи: остановлена пользователем</translation>
    </message>
    <message>
        <source>Task status: Failed - %1</source>
        <translation>Состояние задачи: ошибка – %1</translation>
    </message>
    <message>
        <source>Task status: completed</source>
        <translation>Состояние задачи: завершена</translation>
    </message>
    <message>
        <source>There are no files to scan</source>
        <translation>Нет файлов для проверки</translation>
    </message>
    <message>
        <source>Cannot save the report to file. Please specify another directory and try again.</source>
        <translation>Не удаётся сохранить отчёт в файл. Укажите другой каталог и повторите попытку.</translation>
    </message>
    <message>
        <source>Threat: Infected archive</source>
        <translation>Угроза: заражённый архив</translation>
    </message>
    <message>
        <source>Threat: </source>
        <translation>Угроза: </translation>
    </message>
    <message>
        <source>Detected by module: </source>
        <translation>Обнаружено модулем: </translation>
    </message>
    <message>
        <source>Time of detection: </source>
        <translation>Время обнаружения: </translation>
    </message>
    <message>
        <source>Object name: </source>
        <translation>Имя объекта: </translation>
    </message>
    <message>
        <source>Owner: </source>
        <translation>Владелец: </translation>
    </message>
    <message>
        <source>Modified: </source>
        <translation>Изменён: </translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Размер: %1</translation>
    </message>
    <message>
        <source>Path: </source>
        <translation>Путь: </translation>
    </message>
    <message>
        <source>Last action: %1; Result: Failed - %2</source>
        <translation>Последнее действие: %1; результат: ошибка – %2</translation>
    </message>
    <message>
        <source>Last action: %1; Result: Success</source>
        <translation>Последнее действие: %1; результат: успешно</translation>
    </message>
    <message>
        <source>Detected threats: </source>
        <translation>Обнаружено угроз: </translation>
    </message>
    <message>
        <source>Scan type: </source>
        <translation>Тип проверки: </translation>
    </message>
    <message>
        <source>Initiator: </source>
        <translation>Инициатор: </translation>
    </message>
    <message>
        <source>Started at: </source>
        <translation>Начало: </translation>
    </message>
    <message>
        <source>Ended at: </source>
        <translation>Окончание: </translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Прошло времени: %1</translation>
    </message>
    <message>
        <source>Ended at: -</source>
        <translation>Окончание: -</translation>
    </message>
    <message>
        <source>Threats: </source>
        <translation>Угрозы: </translation>
    </message>
    <message>
        <source>Neutralized: </source>
        <translation>Обезврежено: </translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Пропущено: </translation>
    </message>
    <message>
        <source>Total scanned: </source>
        <translation>Всего проверено: </translation>
    </message>
    <message>
        <source>Skipped objects: </source>
        <translation>Пропущенные объекты: </translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранение файла</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source> (not detected anymore)</source>
        <translation> (больше не обнаруживается)</translation>
    </message>
    <message>
        <source>%1 - archive:</source>
        <translation>%1 – архив:</translation>
    </message>
    <message>
        <source>Threat: %1 %2</source>
        <translation>Угроза: %1 %2</translation>
    </message>
    <message>
        <source>(not detected anymore)</source>
        <translation>(больше не обнаруживается)</translation>
    </message>
    <message>
        <source>Infected archive</source>
        <translation>Заражённый архив</translation>
    </message>
    <message>
        <source>Isolated: %1</source>
        <translation>Изолирован: %1</translation>
    </message>
    <message>
        <source>Quarantine type: %1</source>
        <translation>Тип карантина: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>Last action: %1; Result: No threats</source>
        <translation>Последнее действие: %1; результат: угроз нет</translation>
    </message>
    <message>
        <source>Origin path: </source>
        <translation>Исходный путь: </translation>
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
    <name>ToolsCXDisconnectDialog</name>
    <message>
        <source>Disable central protection</source>
        <translation>Отключить централизованную защиту</translation>
    </message>
    <message>
        <source>Are you sure you want to disable central protection mode?</source>
        <translation>Вы действительно хотите отключить режим централизованной защиты?</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Отключение</translation>
    </message>
</context>
<context>
    <name>ToolsCXWidget</name>
    <message>
        <source>Not limited</source>
        <translation>Без ограничений</translation>
    </message>
    <message>
        <source>One week</source>
        <translation>Одна неделя</translation>
    </message>
    <message>
        <source>One month</source>
        <translation>Один месяц</translation>
    </message>
    <message>
        <source>One year</source>
        <translation>Один год</translation>
    </message>
    <message>
        <source>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</source>
        <translation>Режим централизованной защиты позволяет подключить %1 к корпоративной антивирусной сети или антивирусной службе вашего ИТ-поставщика и получать параметры защиты в соответствии с политиками безопасности компании или рекомендациями ИТ-поставщика.</translation>
    </message>
    <message>
        <source>Enable central protection mode</source>
        <translation>Включить режим централизованной защиты</translation>
    </message>
    <message>
        <source>31104000000 msec</source>
        <comment>longest string</comment>
        <translation>31104000000 мс</translation>
    </message>
    <message>
        <source>Maximum storage time for server messages:</source>
        <translation>Максимальный срок хранения сообщений сервера:</translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation>Состояние подключения:</translation>
    </message>
    <message>
        <source>Protection server:</source>
        <translation>Сервер защиты:</translation>
    </message>
    <message>
        <source>Station ID:</source>
        <translation>Идентификатор станции:</translation>
    </message>
    <message>
        <source>Certificates:</source>
        <translation>Сертификаты:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>One msec</source>
        <translation>Одна миллисекунда</translation>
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
        <translation>Одна минута</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n мин.</numerusform>
            <numerusform>%n мин.</numerusform>
            <numerusform>%n мин.</numerusform>
        </translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>Один час</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n час</numerusform>
            <numerusform>%n часа</numerusform>
            <numerusform>%n часов</numerusform>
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
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <translation>
            <numerusform>%n неделя</numerusform>
            <numerusform>%n недели</numerusform>
            <numerusform>%n недель</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Connected (offline)</source>
        <translation>Подключено (автономно)</translation>
    </message>
    <message>
        <source>In progress…</source>
        <translation>Выполняется…</translation>
    </message>
    <message>
        <source>Waiting for approval from anti-virus network administrator…</source>
        <translation>Ожидание одобрения администратора антивирусной сети…</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Подключено.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Подключение…</translation>
    </message>
    <message>
        <source>Next attempt in %1 ms…</source>
        <translation>Следующая попытка через %1 мс…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
</context>
<context>
    <name>ToolsCloudWidget</name>
    <message>
        <source>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</source>
        <translation>Можно подключиться к службе Orvane Cloud, чтобы антивирусные компоненты использовали актуальную информацию об угрозах. Эта информация хранится и обновляется на серверах Quillor. В свою очередь, данные о работе %1 на вашем компьютере будут автоматически отправляться на серверы Quillor.</translation>
    </message>
    <message>
        <source>The information obtained from your computer will not be used for your identification or to contact you.</source>
        <translation>Полученная с вашего компьютера информация не будет использоваться для вашей идентификации или связи с вами.</translation>
    </message>
    <message>
        <source>Connect to Orvane Cloud (recommended)</source>
        <translation>Подключиться к Orvane Cloud (рекомендуется)</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Архивы (zip, rar и др.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Почтовые файлы (pst, tbb и др.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Ограничить время проверки одного файла до</translation>
    </message>
    <message>
        <source>Changing of these settings may slow down your computer.</source>
        <translation>Изменение этих настроек может замедлить работу компьютера.</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Проверять содержимое:</translation>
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
        <translation>Дополнительно…</translation>
    </message>
</context>
<context>
    <name>ToolsExclusionWidget</name>
    <message>
        <source>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</source>
        <translation>Выберите файлы и каталоги, которые не должны проверяться сканером и Corvel Guard.</translation>
    </message>
    <message>
        <source>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</source>
        <translation>Добавьте сайты в чёрный или белый список, чтобы управлять доступом к ним независимо от настроек Corvel Gate.</translation>
    </message>
    <message>
        <source>Select applications whose network connections must be excluded from scanning by Corvel Gate.</source>
        <translation>Выберите приложения, сетевые соединения которых не должен проверять Corvel Gate.</translation>
    </message>
    <message>
        <source>Files and directories…</source>
        <translation>Файлы и каталоги…</translation>
    </message>
    <message>
        <source>Websites…</source>
        <translation>Сайты…</translation>
    </message>
    <message>
        <source>Applications…</source>
        <translation>Приложения…</translation>
    </message>
</context>
<context>
    <name>ToolsGateAdvancedsDialog</name>
    <message>
        <source>Block transferring data due to checking error</source>
        <translation>Блокировать передачу данных при ошибке проверки</translation>
    </message>
    <message>
        <source>Suspicious</source>
        <translation>Подозрительные</translation>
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
        <source>Hacktools</source>
        <translation>Программы взлома</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Потенциально опасные</translation>
    </message>
    <message>
        <source>File checking options</source>
        <translation>Параметры проверки файлов</translation>
    </message>
    <message>
        <source>Limit maximum time to scan one file to</source>
        <translation>Ограничить время проверки одного файла до</translation>
    </message>
    <message>
        <source>Block transferring the following objects:</source>
        <translation>Блокировать передачу следующих объектов:</translation>
    </message>
    <message>
        <source>Scanning optimization:</source>
        <translation>Оптимизация проверки:</translation>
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
        <translation>Блокировать URL, добавленные по обращению правообладателя</translation>
    </message>
    <message>
        <source>Block non-recommended websites</source>
        <translation>Блокировать нерекомендуемые сайты</translation>
    </message>
    <message>
        <source>Adult content</source>
        <translation>Сайты для взрослых</translation>
    </message>
    <message>
        <source>Violence</source>
        <translation>Насилие</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Оружие</translation>
    </message>
    <message>
        <source>Gambling</source>
        <translation>Азартные игры</translation>
    </message>
    <message>
        <source>Drugs</source>
        <translation>Наркотики</translation>
    </message>
    <message>
        <source>Online games</source>
        <translation>Онлайн-игры</translation>
    </message>
    <message>
        <source>Cryptocurrency mining pools</source>
        <translation>Пулы майнинга криптовалют</translation>
    </message>
    <message>
        <source>Terrorism</source>
        <translation>Терроризм</translation>
    </message>
    <message>
        <source>Obscene language</source>
        <translation>Нецензурная лексика</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Чаты</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Электронная почта</translation>
    </message>
    <message>
        <source>Social networks</source>
        <translation>Социальные сети</translation>
    </message>
    <message>
        <source>Anonymizers</source>
        <translation>Анонимайзеры</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Поиск работы</translation>
    </message>
    <message>
        <source>Check web traffic</source>
        <translation>Проверять веб-трафик</translation>
    </message>
    <message>
        <source>Check FTP traffic</source>
        <translation>Проверять FTP-трафик</translation>
    </message>
    <message>
        <source>Check incoming emails for threats and spam</source>
        <translation>Проверять входящие письма на угрозы и спам</translation>
    </message>
    <message>
        <source>Check outgoing emails for threats and spam</source>
        <translation>Проверять исходящие письма на угрозы и спам</translation>
    </message>
    <message>
        <source>Block other website categories</source>
        <translation>Блокировать другие категории сайтов</translation>
    </message>
    <message>
        <source>File checking options…</source>
        <translation>Параметры проверки файлов…</translation>
    </message>
    <message>
        <source>Network activity monitoring:</source>
        <translation>Контроль сетевой активности:</translation>
    </message>
    <message>
        <source>Access blocking options:</source>
        <translation>Параметры блокировки доступа:</translation>
    </message>
</context>
<context>
    <name>ToolsMainWidget</name>
    <message>
        <source>Use sound alerts</source>
        <translation>Использовать звуковые оповещения</translation>
    </message>
    <message>
        <source>Show popup notifications</source>
        <translation>Показывать всплывающие уведомления</translation>
    </message>
    <message>
        <source>Use notification status</source>
        <translation>Использовать статус уведомлений</translation>
    </message>
    <message>
        <source>If you experience issues after changing the application settings, restore the default settings.</source>
        <translation>Если после изменения настроек программы возникли проблемы, восстановите настройки по умолчанию.</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Восстановить по умолчанию</translation>
    </message>
    <message>
        <source>Are you sure you want to reset settings to default values?</source>
        <translation>Вы действительно хотите сбросить настройки до значений по умолчанию?</translation>
    </message>
</context>
<context>
    <name>ToolsNetworkWidget</name>
    <message>
        <source>Save File</source>
        <translation>Сохранение файла</translation>
    </message>
    <message>
        <source>Check traffic transferred via secure SSL/TLS connections</source>
        <translation>Проверять трафик, передаваемый по защищённым соединениям SSL/TLS</translation>
    </message>
    <message>
        <source>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </source>
        <translation>Для правильной проверки трафика, передаваемого по защищённым соединениям SSL/TLS, добавьте сертификат Orvane в список доверенных сертификатов приложений, использующих защищённые соединения (например, веб-браузера и почтового клиента). </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Save Orvane certificate…</source>
        <translation>Сохранить сертификат Orvane…</translation>
    </message>
    <message>
        <source>Certificate export error: </source>
        <translation>Ошибка экспорта сертификата: </translation>
    </message>
</context>
<context>
    <name>ToolsScannerAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Архивы (zip, rar и др.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Почтовые файлы (pst, tbb и др.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Ограничить время проверки одного файла до</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Проверять содержимое:</translation>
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
        <translation>Автоматически применять действия к угрозам</translation>
    </message>
    <message>
        <source>Advanced…</source>
        <translation>Дополнительно…</translation>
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
        <translation>Вс</translation>
    </message>
    <message>
        <source>Scheduled scan is not allowed for central protection mode.</source>
        <translation>Проверка по расписанию недоступна в режиме централизованной защиты.</translation>
    </message>
    <message>
        <source>Run a scheduled scanning</source>
        <translation>Выполнять проверку по расписанию</translation>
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
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Scanning type</source>
        <translation>Тип проверки</translation>
    </message>
    <message>
        <source>Objects to scan (%1)…</source>
        <translation>Объекты проверки (%1)…</translation>
    </message>
</context>
<context>
    <name>ToolsWidget</name>
    <message>
        <source>Main</source>
        <translation>Основные</translation>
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
        <translation>Исключения</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Планировщик</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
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
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsWidget</name>
    <message>
        <source>Every 30 minutes</source>
        <translation>Каждые 30 минут</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Каждый час</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Каждые 4 часа</translation>
    </message>
    <message>
        <source>Every 8 hours</source>
        <translation>Каждые 8 часов</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Каждый день</translation>
    </message>
    <message>
        <source>Proxy server…</source>
        <translation>Прокси-сервер…</translation>
    </message>
    <message>
        <source>Download updates</source>
        <translation>Загружать обновления</translation>
    </message>
    <message>
        <source>Every 31104000000 msec</source>
        <comment>longest string</comment>
        <translation>Каждые 31104000000 мс</translation>
    </message>
    <message>
        <source>Every msec</source>
        <translation>Каждую миллисекунду</translation>
    </message>
    <message numerus="yes">
        <source>Every %n msec</source>
        <translation>
            <numerusform>Каждую %n мс</numerusform>
            <numerusform>Каждые %n мс</numerusform>
            <numerusform>Каждые %n мс</numerusform>
        </translation>
    </message>
    <message>
        <source>Every sec</source>
        <translation>Каждую секунду</translation>
    </message>
    <message numerus="yes">
        <source>Every %n sec</source>
        <translation>
            <numerusform>Каждую %n сек.</numerusform>
            <numerusform>Каждые %n сек.</numerusform>
            <numerusform>Каждые %n сек.</numerusform>
        </translation>
    </message>
    <message>
        <source>Every min</source>
        <translation>Каждую минуту</translation>
    </message>
    <message numerus="yes">
        <source>Every %n min</source>
        <translation>
            <numerusform>Каждую %n мин.</numerusform>
            <numerusform>Каждые %n мин.</numerusform>
            <numerusform>Каждые %n мин.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>Каждый %n час</numerusform>
            <numerusform>Каждые %n часа</numerusform>
            <numerusform>Каждые %n часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Каждый %n день</numerusform>
            <numerusform>Каждые %n дня</numerusform>
            <numerusform>Каждые %n дней</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Update is running</source>
        <translation>Выполняется обновление</translation>
    </message>
    <message>
        <source>Interrupt</source>
        <translation>Прервать</translation>
    </message>
    <message>
        <source>Update is not required</source>
        <translation>Обновление не требуется</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Требуется обновление</translation>
    </message>
    <message>
        <source>Next update</source>
        <translation>Следующее обновление</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Загрузка:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Текущий файл:</translation>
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
        <translation>%1 загружает и устанавливает обновления.</translation>
    </message>
    <message>
        <source>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</source>
        <translation>Регулярные обновления позволяют %1 эффективно обнаруживать и обезвреживать угрозы на вашем компьютере.</translation>
    </message>
    <message>
        <source>Managed by administrator of your anti-virus network</source>
        <translation>Управляется администратором антивирусной сети</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>Подготовка…</translation>
    </message>
    <message numerus="yes">
        <source>%n files of %1 (%2 of %3)</source>
        <translation>
            <numerusform>%n файл из %1 (%2 из %3)</numerusform>
            <numerusform>%n файла из %1 (%2 из %3)</numerusform>
            <numerusform>%n файлов из %1 (%2 из %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Последнее обновление</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Время выпуска вирусных баз</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Вирусные базы</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>недоступны</translation>
    </message>
</context>
<context>
    <name>VirusActionsWidget</name>
    <message>
        <source>Other</source>
        <translation>Прочие</translation>
    </message>
</context>
</TS>
