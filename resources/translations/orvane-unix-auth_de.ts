<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AuthCommandLine</name>
    <message>
        <source>To elevate privilegies</source>
        <translation>Zum Erhöhen der Berechtigungen</translation>
    </message>
    <message>
        <source>Connect to central protection server.</source>
        <translation>Mit dem Server für zentralen Schutz verbinden.</translation>
    </message>
    <message>
        <source>Text in authentication window</source>
        <translation>Text im Anmeldefenster</translation>
    </message>
</context>
<context>
    <name>AuthWayDialog</name>
    <message>
        <source>Authentication</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Invalid user credentials or the user does not have required privileges.</source>
        <translation>Ungültige Anmeldedaten, oder der Benutzer hat nicht die erforderlichen Rechte.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Benutzername und Kennwort eines Administrators eingeben</translation>
    </message>
    <message>
        <source>You can enter the login and password of either any member of an administrators group or the superuser (root).</source>
        <translation>Sie können Benutzername und Kennwort eines Mitglieds einer Administratorgruppe oder des Superusers (root) eingeben.</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
</context>
<context>
    <name>CXConnectDialog</name>
    <message>
        <source>Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Ungültige Konfigurationsdatei. Wenden Sie sich an den Administrator Ihres Antivirus-Netzwerks, um eine gültige Datei zu erhalten.</translation>
    </message>
    <message>
        <source>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Die Konfigurationsdatei ist größer als 1 MiB. Wenden Sie sich an den Administrator Ihres Antivirus-Netzwerks, um eine gültige Datei zu erhalten.</translation>
    </message>
    <message>
        <source>Enable central protection</source>
        <translation>Zentralen Schutz aktivieren</translation>
    </message>
    <message>
        <source>Set manually</source>
        <translation>Manuell festlegen</translation>
    </message>
    <message>
        <source>Detect automatically</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Aus Datei laden</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Configuration file path</source>
        <translation>Pfad der Konfigurationsdatei</translation>
    </message>
    <message>
        <source>Cannot connect to the central protection server.</source>
        <translation>Keine Verbindung zum Server für zentralen Schutz möglich.</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Invalid certificate</source>
        <translation>Ungültiges Zertifikat</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Verbindung wird getrennt</translation>
    </message>
    <message>
        <source>Choose configuration file</source>
        <translation>Konfigurationsdatei auswählen</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg);;All files (*)</source>
        <translation>Konfigurationsdateien (*.cfg);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CheckableListModel</name>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
</context>
<context>
    <name>CustomCalendarWidget</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>DropIndicator</name>
    <message>
        <source>Scanner is not available</source>
        <translation>Scanner ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Drag files here or click to select</source>
        <translation>Dateien hierher ziehen oder zum Auswählen klicken</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>Error on monitor channel.</source>
        <translation>Fehler im Überwachungskanal.</translation>
    </message>
    <message>
        <source>Operation is already in progress.</source>
        <translation>Der Vorgang läuft bereits.</translation>
    </message>
    <message>
        <source>Operation is in pending state.</source>
        <translation>Der Vorgang steht noch aus.</translation>
    </message>
    <message>
        <source>Interrupted by user.</source>
        <translation>Vom Benutzer unterbrochen.</translation>
    </message>
    <message>
        <source>Operation canceled.</source>
        <translation>Vorgang abgebrochen.</translation>
    </message>
    <message>
        <source>IPC link disconnected.</source>
        <translation>IPC-Verbindung getrennt.</translation>
    </message>
    <message>
        <source>Invalid IPC message size.</source>
        <translation>Ungültige Größe der IPC-Nachricht.</translation>
    </message>
    <message>
        <source>Invalid IPC message format.</source>
        <translation>Ungültiges Format der IPC-Nachricht.</translation>
    </message>
    <message>
        <source>Not ready.</source>
        <translation>Nicht bereit.</translation>
    </message>
    <message>
        <source>Component is not installed.</source>
        <translation>Die Komponente ist nicht installiert.</translation>
    </message>
    <message>
        <source>Unexpected IPC message.</source>
        <translation>Unerwartete IPC-Nachricht.</translation>
    </message>
    <message>
        <source>Path must be absolute.</source>
        <translation>Der Pfad muss absolut sein.</translation>
    </message>
    <message>
        <source>Not enough memory to compelete operation.</source>
        <translation>Nicht genügend Speicher, um den Vorgang abzuschließen.</translation>
    </message>
    <message>
        <source>IO error.</source>
        <translation>Ein-/Ausgabefehler.</translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation>Datei oder Verzeichnis nicht gefunden.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Not a directrory.</source>
        <translation>Kein Verzeichnis.</translation>
    </message>
    <message>
        <source>Data file corrupted.</source>
        <translation>Datendatei beschädigt.</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>Die Datei existiert bereits.</translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation>Schreibgeschütztes Dateisystem.</translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation>Netzwerkfehler.</translation>
    </message>
    <message>
        <source>Not a drive.</source>
        <translation>Kein Laufwerk.</translation>
    </message>
    <message>
        <source>Unexpected EOF.</source>
        <translation>Unerwartetes Dateiende.</translation>
    </message>
    <message>
        <source>File was changed.</source>
        <translation>Die Datei wurde geändert.</translation>
    </message>
    <message>
        <source>Virus base corrupted.</source>
        <translation>Virendatenbank beschädigt.</translation>
    </message>
    <message>
        <source>Non-supported virus database version.</source>
        <translation>Nicht unterstützte Version der Virendatenbank.</translation>
    </message>
    <message>
        <source>Empty virus database.</source>
        <translation>Leere Virendatenbank.</translation>
    </message>
    <message>
        <source>Object cannot be cured.</source>
        <translation>Das Objekt kann nicht geheilt werden.</translation>
    </message>
    <message>
        <source>Non-supported virus database combination.</source>
        <translation>Nicht unterstützte Kombination von Virendatenbanken.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Ungültiges Argument.</translation>
    </message>
    <message>
        <source>Invalid operation.</source>
        <translation>Ungültiger Vorgang.</translation>
    </message>
    <message>
        <source>Superuser privileges required.</source>
        <translation>Superuser-Rechte erforderlich.</translation>
    </message>
    <message>
        <source>Not allowed in central protection mode.</source>
        <translation>Im Modus „zentraler Schutz“ nicht zulässig.</translation>
    </message>
    <message>
        <source>Non-supported OS.</source>
        <translation>Nicht unterstütztes Betriebssystem.</translation>
    </message>
    <message>
        <source>Feature not implemented.</source>
        <translation>Funktion nicht implementiert.</translation>
    </message>
    <message>
        <source>Unknown option.</source>
        <translation>Unbekannte Option.</translation>
    </message>
    <message>
        <source>Unknown section.</source>
        <translation>Unbekannter Abschnitt.</translation>
    </message>
    <message>
        <source>Invalid option value.</source>
        <translation>Ungültiger Optionswert.</translation>
    </message>
    <message>
        <source>Invalid state.</source>
        <translation>Ungültiger Zustand.</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>Eintrag nicht gefunden.</translation>
    </message>
    <message>
        <source>Record is in process now.</source>
        <translation>Der Eintrag wird gerade verarbeitet.</translation>
    </message>
    <message>
        <source>File has already been quarantined.</source>
        <translation>Die Datei wurde bereits in Quarantäne verschoben.</translation>
    </message>
    <message>
        <source>Invalid ORL file.</source>
        <translation>Ungültige ORL-Datei.</translation>
    </message>
    <message>
        <source>Invalid LST file.</source>
        <translation>Ungültige LST-Datei.</translation>
    </message>
    <message>
        <source>Invalid compressed file.</source>
        <translation>Ungültige komprimierte Datei.</translation>
    </message>
    <message>
        <source>Proxy authentication error.</source>
        <translation>Fehler bei der Anmeldung am Proxy.</translation>
    </message>
    <message>
        <source>No update servers available.</source>
        <translation>Keine Aktualisierungsserver verfügbar.</translation>
    </message>
    <message>
        <source>Network operation timed out.</source>
        <translation>Zeitüberschreitung beim Netzwerkvorgang.</translation>
    </message>
    <message>
        <source>Invalid checksum.</source>
        <translation>Ungültige Prüfsumme.</translation>
    </message>
    <message>
        <source>Invalid configuration.</source>
        <translation>Ungültige Konfiguration.</translation>
    </message>
    <message>
        <source>Invalid executable file.</source>
        <translation>Ungültige ausführbare Datei.</translation>
    </message>
    <message>
        <source>Core engine is not available.</source>
        <translation>Das Kernmodul ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>No virus databases.</source>
        <translation>Keine Virendatenbanken.</translation>
    </message>
    <message>
        <source>Process terminated by signal.</source>
        <translation>Prozess durch ein Signal beendet.</translation>
    </message>
    <message>
        <source>Unexpected process termination.</source>
        <translation>Unerwartetes Prozessende.</translation>
    </message>
    <message>
        <source>Incompatible software detected.</source>
        <translation>Inkompatible Software erkannt.</translation>
    </message>
    <message>
        <source>No web resource databases.</source>
        <translation>Keine Datenbanken für Webressourcen.</translation>
    </message>
    <message>
        <source>Linux kernel module for Corvel Guard is not available.</source>
        <translation>Das Linux-Kernelmodul für Corvel Guard ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>GateD is not available.</source>
        <translation>GateD ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>ScanEngine is not available.</source>
        <translation>ScanEngine ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Scanner is not available.</source>
        <translation>Der Scanner ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Firewall is not available.</source>
        <translation>Die Firewall ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>NetCheck is not available.</source>
        <translation>NetCheck ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Unerwarteter Fehler.</translation>
    </message>
    <message>
        <source>Error x%1. %2</source>
        <translation>Fehler x%1. %2</translation>
    </message>
    <message>
        <source>Invalid certificate.</source>
        <translation>Ungültiges Zertifikat.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Rejected by server.</source>
        <translation>Vom Server abgelehnt.</translation>
    </message>
    <message>
        <source>Account expired.</source>
        <translation>Konto abgelaufen.</translation>
    </message>
    <message>
        <source>Workstation is blocked.</source>
        <translation>Die Arbeitsstation ist gesperrt.</translation>
    </message>
    <message>
        <source>Workstation has already been logged in.</source>
        <translation>Die Arbeitsstation ist bereits angemeldet.</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ManualCXConnectionWidget</name>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Server certificate file</source>
        <translation>Zertifikatsdatei des Servers</translation>
    </message>
    <message>
        <source>Authentication (optional)</source>
        <translation>Anmeldung (optional)</translation>
    </message>
    <message>
        <source>Connect workstation as &quot;newbie&quot;</source>
        <translation>Arbeitsstation als „Neuling“ verbinden</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>Kennung der Arbeitsstation</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Cannot read the certificate file %1.</source>
        <translation>Die Zertifikatsdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The certificate file %1 is larger than 1 MiB.</source>
        <translation>Die Zertifikatsdatei %1 ist größer als 1 MiB.</translation>
    </message>
    <message>
        <source>Choose certificate</source>
        <translation>Zertifikat auswählen</translation>
    </message>
    <message>
        <source>Certificate files (*.pem);;All files (*)</source>
        <translation>Zertifikatsdateien (*.pem);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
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
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Elevation of privileges is impossible</source>
        <translation>Die Rechte können nicht erhöht werden</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</source>
        <translation>Die Einstellungen können nicht in die Datei %1 geschrieben werden: %2. Die Änderungen bleiben erhalten und werden geschrieben, sobald die Datei wieder beschreibbar ist.</translation>
    </message>
    <message>
        <source>the cause could not be told</source>
        <translation>die Ursache ließ sich nicht ermitteln</translation>
    </message>
    <message>
        <source>another program holds its lock %1</source>
        <translation>ein anderes Programm hält ihre Sperrdatei %1</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO)</source>
        <translation>%1 ist eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>%1 is a device</source>
        <translation>%1 ist ein Gerät</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file</source>
        <translation>%1 ist ein Link auf %2, und das ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is another user&apos;s link to %2</source>
        <translation>%1 ist ein Link eines anderen Benutzers auf %2</translation>
    </message>
    <message>
        <source>%1 is a link to %2, a file of another user</source>
        <translation>%1 ist ein Link auf %2, eine Datei eines anderen Benutzers</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>das Verzeichnis %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation>andere Benutzer können das Verzeichnis %1 ändern</translation>
    </message>
    <message>
        <source>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</source>
        <translation>%1 nennt das Verzeichnis %2 mit den Bestandteilen „.“ oder „..“</translation>
    </message>
    <message>
        <source>%1 is a file of another user</source>
        <translation>%1 ist eine Datei eines anderen Benutzers</translation>
    </message>
</context>
<context>
    <name>SrvMessagesFilterWidget</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>SrvMessagesModel</name>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Message subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>SrvMessagesNotification</name>
    <message>
        <source>Unknown category</source>
        <translation>Unbekannte Kategorie</translation>
    </message>
    <message>
        <source>Administrator authorization failed</source>
        <translation>Anmeldung des Administrators fehlgeschlagen</translation>
    </message>
    <message>
        <source>Station approved by administrator</source>
        <translation>Station vom Administrator genehmigt</translation>
    </message>
    <message>
        <source>Station automatically approved</source>
        <translation>Station automatisch genehmigt</translation>
    </message>
    <message>
        <source>Station is waiting for approval</source>
        <translation>Station wartet auf Genehmigung</translation>
    </message>
    <message>
        <source>Cannot create the station account</source>
        <translation>Das Stationskonto kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Connection terminated abnormally</source>
        <translation>Verbindung unerwartet beendet</translation>
    </message>
    <message>
        <source>Security threat detected</source>
        <translation>Sicherheitsbedrohung erkannt</translation>
    </message>
    <message>
        <source>Installation on station failed</source>
        <translation>Installation auf der Station fehlgeschlagen</translation>
    </message>
    <message>
        <source>Installation on station successfully completed</source>
        <translation>Installation auf der Station erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>Not enough free space on disk</source>
        <translation>Nicht genügend freier Speicherplatz auf dem Datenträger</translation>
    </message>
    <message>
        <source>Limitation on stations in the group is approaching</source>
        <translation>Die Höchstzahl der Stationen in der Gruppe ist bald erreicht</translation>
    </message>
    <message>
        <source>Station automatically rejected</source>
        <translation>Station automatisch abgelehnt</translation>
    </message>
    <message>
        <source>Station has not connected to the Server for a long time</source>
        <translation>Station hat sich lange nicht mit dem Server verbunden</translation>
    </message>
    <message>
        <source>Scan error</source>
        <translation>Scanfehler</translation>
    </message>
    <message>
        <source>Station rejected by administrator</source>
        <translation>Station vom Administrator abgelehnt</translation>
    </message>
    <message>
        <source>Update of repository product is frozen</source>
        <translation>Aktualisierung des Repository-Produkts ist eingefroren</translation>
    </message>
    <message>
        <source>Repository product is up-to-date</source>
        <translation>Repository-Produkt ist aktuell</translation>
    </message>
    <message>
        <source>Repository product is updated</source>
        <translation>Repository-Produkt wurde aktualisiert</translation>
    </message>
    <message>
        <source>Repository product cannot be updated</source>
        <translation>Repository-Produkt kann nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>Station already logged in</source>
        <translation>Station bereits angemeldet</translation>
    </message>
    <message>
        <source>Station authorization failed</source>
        <translation>Anmeldung der Station fehlgeschlagen</translation>
    </message>
    <message>
        <source>Scan statistics</source>
        <translation>Scanstatistik</translation>
    </message>
    <message>
        <source>Limitation on online stations is reached</source>
        <translation>Höchstzahl der Online-Stationen erreicht</translation>
    </message>
    <message>
        <source>Unknown administrator</source>
        <translation>Unbekannter Administrator</translation>
    </message>
    <message>
        <source>Unknown station</source>
        <translation>Unbekannte Station</translation>
    </message>
    <message>
        <source>Critical error of station update</source>
        <translation>Kritischer Fehler bei der Aktualisierung der Station</translation>
    </message>
    <message>
        <source>Station reboot required to apply updates</source>
        <translation>Neustart der Station zum Anwenden der Aktualisierungen erforderlich</translation>
    </message>
    <message>
        <source>Server log write error</source>
        <translation>Fehler beim Schreiben des Serverprotokolls</translation>
    </message>
    <message>
        <source>Server log rotation error</source>
        <translation>Fehler bei der Rotation des Serverprotokolls</translation>
    </message>
    <message>
        <source>Test message</source>
        <translation>Testnachricht</translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation>Statistikbericht</translation>
    </message>
    <message>
        <source>Epidemic in the network</source>
        <translation>Epidemie im Netzwerk</translation>
    </message>
    <message>
        <source>Neighbor Server has not connected for a long time</source>
        <translation>Nachbarserver hat sich lange nicht verbunden</translation>
    </message>
    <message>
        <source>Update of repository product is started</source>
        <translation>Aktualisierung des Repository-Produkts gestartet</translation>
    </message>
    <message>
        <source>Station reboot required</source>
        <translation>Neustart der Station erforderlich</translation>
    </message>
    <message>
        <source>Device blocked</source>
        <translation>Gerät gesperrt</translation>
    </message>
    <message>
        <source>Report of Preventive protection</source>
        <translation>Bericht des präventiven Schutzes</translation>
    </message>
    <message>
        <source>Summary report of Preventive protection</source>
        <translation>Zusammenfassender Bericht des präventiven Schutzes</translation>
    </message>
    <message>
        <source>Security threat detected by known hashes of threats</source>
        <translation>Sicherheitsbedrohung anhand bekannter Bedrohungs-Hashes erkannt</translation>
    </message>
    <message>
        <source>Scan error at threat detection by known hashes of threats</source>
        <translation>Scanfehler bei der Erkennung anhand bekannter Bedrohungs-Hashes</translation>
    </message>
    <message>
        <source>Report of Preventive protection on threats detection by known hashes of threats</source>
        <translation>Bericht des präventiven Schutzes über Erkennungen anhand bekannter Bedrohungs-Hashes</translation>
    </message>
    <message>
        <source>Large number of abnormally terminated connections detected</source>
        <translation>Große Anzahl unerwartet beendeter Verbindungen erkannt</translation>
    </message>
    <message>
        <source>Application Control blocked the process</source>
        <translation>Die Anwendungskontrolle hat den Prozess blockiert</translation>
    </message>
    <message>
        <source>Application Control blocked the process from the known hashes of threats list</source>
        <translation>Die Anwendungskontrolle hat einen Prozess aus der Liste bekannter Bedrohungs-Hashes blockiert</translation>
    </message>
    <message>
        <source>Large number of blocks by the Application Control detected</source>
        <translation>Große Anzahl von Blockierungen durch die Anwendungskontrolle erkannt</translation>
    </message>
    <message>
        <source>Repository update already running</source>
        <translation>Repository-Aktualisierung läuft bereits</translation>
    </message>
    <message>
        <source>Server status</source>
        <translation>Serverstatus</translation>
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
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertigstellen</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutralisieren</translation>
    </message>
</context>
</TS>
