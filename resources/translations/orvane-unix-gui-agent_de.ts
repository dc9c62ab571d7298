<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>Geben Sie Benutzername und Kennwort eines Administrators ein, um Corvel Guard zu deaktivieren</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>Geben Sie Benutzername und Kennwort eines Administrators ein, um Corvel Gate zu deaktivieren</translation>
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
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Dateien hier ablegen</translation>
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
    <name>FileDialogLineEdit</name>
    <message numerus="yes">
        <source>%n objects are selected</source>
        <translation>
            <numerusform>%n Objekt ausgewählt</numerusform>
            <numerusform>%n Objekte ausgewählt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileHistoryModel</name>
    <message>
        <source>Recent Places</source>
        <translation>Zuletzt besucht</translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… und %n weitere</numerusform>
            <numerusform>… und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsManager</name>
    <message>
        <source>Express scan</source>
        <translation>Schnellscan</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Vollständiger Scan</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Benutzerdefinierter Scan</translation>
    </message>
    <message>
        <source>cure</source>
        <translation>heilen</translation>
    </message>
    <message>
        <source>cured</source>
        <translation>geheilt</translation>
    </message>
    <message>
        <source>move to quarantine</source>
        <translation>in Quarantäne verschieben</translation>
    </message>
    <message>
        <source>moved to quarantine</source>
        <translation>in Quarantäne verschoben</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>gelöscht</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>ignorieren</translation>
    </message>
    <message>
        <source>ignored</source>
        <translation>ignoriert</translation>
    </message>
    <message>
        <source>Object: %1

Threat: %2</source>
        <translation>Objekt: %1

Bedrohung: %2</translation>
    </message>
    <message>
        <source>repacked</source>
        <translation>neu verpackt</translation>
    </message>
    <message>
        <source>rejected</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>discarded</source>
        <translation>verworfen</translation>
    </message>
    <message>
        <source>quarantined</source>
        <translation>in Quarantäne verschoben</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>blockiert</translation>
    </message>
    <message>
        <source>Threat &apos;%1&apos; detected</source>
        <translation>Bedrohung „%1“ erkannt</translation>
    </message>
    <message>
        <source>Unwanted URL detected</source>
        <translation>Unerwünschte URL erkannt</translation>
    </message>
    <message>
        <source>Spam</source>
        <translation>Spam</translation>
    </message>
    <message>
        <source>Security policies violated</source>
        <translation>Sicherheitsrichtlinien verletzt</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Bedrohungen</translation>
    </message>
    <message>
        <source>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</source>
        <translation>Erkannte Bedrohungen: %1
 – neutralisiert: %2
 – nicht neutralisierbar: %3</translation>
    </message>
    <message>
        <source>Scan tasks in progress: %1</source>
        <translation>Laufende Scanaufgaben: %1</translation>
    </message>
    <message>
        <source>%1 of your computer has started by anti-virus network administrator.</source>
        <translation>%1 Ihres Computers wurde vom Administrator des Antivirus-Netzwerks gestartet.</translation>
    </message>
    <message>
        <source>Scan of your computer has started by a schedule defined by anti-virus network administrator.</source>
        <translation>Der Scan Ihres Computers wurde nach einem Zeitplan des Administrators des Antivirus-Netzwerks gestartet.</translation>
    </message>
    <message>
        <source>Antivirus scan</source>
        <translation>Antivirus-Scan</translation>
    </message>
    <message>
        <source>Anti-virus network administrator has started scan of your computer.</source>
        <translation>Der Administrator des Antivirus-Netzwerks hat einen Scan Ihres Computers gestartet.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>%1 Ihres Computers im Auftrag des Administrators des Antivirus-Netzwerks wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</source>
        <translation>Der geplante Scan Ihres Computers nach dem Zeitplan des Administrators des Antivirus-Netzwerks wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</source>
        <translation>%1 Ihres Computers im Auftrag des Administrators des Antivirus-Netzwerks wurde wegen eines Fehlers beendet: %2</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</source>
        <translation>Der geplante Scan Ihres Computers nach dem Zeitplan des Administrators des Antivirus-Netzwerks wurde wegen eines Fehlers beendet: %1</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>Der Scan Ihres Computers im Auftrag des Administrators des Antivirus-Netzwerks wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</source>
        <translation>Der Scan Ihres Computers im Auftrag des Administrators des Antivirus-Netzwerks wurde wegen eines Fehlers beendet: %1.</translation>
    </message>
    <message>
        <source>Threat detected</source>
        <translation>Bedrohung erkannt</translation>
    </message>
    <message>
        <source>Neutralization failed</source>
        <translation>Neutralisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed action: %1</source>
        <translation>Fehlgeschlagene Aktion: %1</translation>
    </message>
    <message>
        <source>Threat neutralized</source>
        <translation>Bedrohung neutralisiert</translation>
    </message>
    <message>
        <source>The object %1</source>
        <translation>Objekt %1</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Neue Version verfügbar</translation>
    </message>
    <message>
        <source>We recommend that you upgrade the product to version %1.</source>
        <translation>Wir empfehlen, das Produkt auf Version %1 zu aktualisieren.</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Updating is complete.</source>
        <translation>Die Aktualisierung ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Updating failed</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Virus databases outdated</source>
        <translation>Virendatenbanken veraltet</translation>
    </message>
    <message>
        <source>Last update: %1.

We recommend that you download last updates.</source>
        <translation>Letzte Aktualisierung: %1.

Wir empfehlen, die neuesten Aktualisierungen herunterzuladen.</translation>
    </message>
    <message>
        <source>Release date: %1.

We recommend that you update virus databases.</source>
        <translation>Veröffentlicht am: %1.

Wir empfehlen, die Virendatenbanken zu aktualisieren.</translation>
    </message>
    <message>
        <source>No virus databases</source>
        <translation>Keine Virendatenbanken</translation>
    </message>
    <message>
        <source>We recommend that you download and install virus databases.</source>
        <translation>Wir empfehlen, die Virendatenbanken herunterzuladen und zu installieren.</translation>
    </message>
    <message>
        <source>See %1 to upgrade</source>
        <translation>Zum Aktualisieren siehe %1</translation>
    </message>
    <message>
        <source>Update available %1</source>
        <translation>Aktualisierung verfügbar: %1</translation>
    </message>
    <message>
        <source>Anti-virus network message</source>
        <translation>Nachricht des Antivirus-Netzwerks</translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation>Serververbindung</translation>
    </message>
    <message>
        <source>%1 is connected to central protection server at %2.</source>
        <translation>%1 ist mit dem Server für zentralen Schutz unter %2 verbunden.</translation>
    </message>
    <message>
        <source>Server disconnection</source>
        <translation>Trennung vom Server</translation>
    </message>
    <message>
        <source>%1 is disconnected from central protection server at %2.</source>
        <translation>%1 ist vom Server für zentralen Schutz unter %2 getrennt.</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Connection to central protection server at %1 failed.</source>
        <translation>Die Verbindung zum Server für zentralen Schutz unter %1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Download of object has blocked.</source>
        <translation>Das Herunterladen eines Objekts wurde blockiert.</translation>
    </message>
    <message>
        <source>Reason: Resource from &apos;%1&apos; category.</source>
        <translation>Grund: Ressource der Kategorie „%1“.</translation>
    </message>
    <message>
        <source>Reason: Threat &apos;%1&apos; detected.</source>
        <translation>Grund: Bedrohung „%1“ erkannt.</translation>
    </message>
    <message>
        <source>URL: %1</source>
        <translation>URL: %1</translation>
    </message>
    <message>
        <source>Network protection</source>
        <translation>Netzwerkschutz</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>An email message is %1.

Reason: %2.

From: %3
To: %4</source>
        <translation>Eine E-Mail-Nachricht wurde %1.

Grund: %2.

Von: %3
An: %4</translation>
    </message>
    <message>
        <source>Email checking</source>
        <translation>E-Mail-Prüfung</translation>
    </message>
</context>
<context>
    <name>ObjectChooseDialog</name>
    <message>
        <source>Select objects</source>
        <translation>Objekte auswählen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>Übergeordnetes Verzeichnis</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Detailansicht</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Versteckte anzeigen</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>Objektname:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>%1
Directory cannot be opened.
Please verify that the specified name is correct.</source>
        <translation>%1
Das Verzeichnis kann nicht geöffnet werden.
Bitte prüfen Sie, ob der angegebene Name richtig ist.</translation>
    </message>
</context>
<context>
    <name>ObjectChooseWildcardDialog</name>
    <message>
        <source>Select files and directories</source>
        <translation>Dateien und Verzeichnisse auswählen</translation>
    </message>
    <message>
        <source>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</source>
        <translation>Geben Sie Pfade an (Platzhalter * und ? sind erlaubt) oder klicken Sie auf „Durchsuchen“, um Dateien und Verzeichnisse auszuwählen. Trennen Sie die Pfade durch Semikolons.</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Paths specified: %1</source>
        <translation>Angegebene Pfade: %1</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Objekte auswählen</translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Nur absolute Pfade sind erlaubt. Der Pfad Nr. %1 ist ungültig: „%2“.</translation>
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
        <translation>Infiziertes Archiv</translation>
    </message>
    <message>
        <source>Corvel Guard for SMB</source>
        <translation>Corvel Guard for SMB</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Scanner</translation>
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
        <translation>Befehlszeilenprogramm</translation>
    </message>
    <message>
        <source>Central protection agent</source>
        <translation>Agent für zentralen Schutz</translation>
    </message>
    <message>
        <source>%1 (Failed - %2)</source>
        <translation>%1 (Fehlgeschlagen – %2)</translation>
    </message>
    <message>
        <source>%1 (Success)</source>
        <translation>%1 (Erfolgreich)</translation>
    </message>
    <message>
        <source>infected with</source>
        <translation>infiziert mit</translation>
    </message>
    <message>
        <source>infected with modification of</source>
        <translation>infiziert mit einer Variante von</translation>
    </message>
    <message>
        <source>probably infected with</source>
        <translation>wahrscheinlich infiziert mit</translation>
    </message>
    <message>
        <source>contains an advertising software</source>
        <translation>enthält Werbesoftware</translation>
    </message>
    <message>
        <source>contains a dialer program</source>
        <translation>enthält ein Dialer-Programm</translation>
    </message>
    <message>
        <source>contains a joke (hoax) program</source>
        <translation>enthält ein Scherzprogramm</translation>
    </message>
    <message>
        <source>contains a potentially dangerous software</source>
        <translation>enthält potenziell gefährliche Software</translation>
    </message>
    <message>
        <source>contains an intrusion tool</source>
        <translation>enthält ein Hackerprogramm</translation>
    </message>
    <message>
        <source>Path is not absolute.</source>
        <translation>Der Pfad ist nicht absolut.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Datei nicht gefunden.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Keine reguläre Datei.</translation>
    </message>
    <message>
        <source>File is not block device.</source>
        <translation>Die Datei ist kein Blockgerät.</translation>
    </message>
    <message>
        <source>Path too long.</source>
        <translation>Pfad zu lang.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>Lesefehler.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Schreibfehler.</translation>
    </message>
    <message>
        <source>File size too big.</source>
        <translation>Datei zu groß.</translation>
    </message>
    <message>
        <source>Unpacking error.</source>
        <translation>Fehler beim Entpacken.</translation>
    </message>
    <message>
        <source>Password protected.</source>
        <translation>Kennwortgeschützt.</translation>
    </message>
    <message>
        <source>Archive CRC error.</source>
        <translation>CRC-Fehler im Archiv.</translation>
    </message>
    <message>
        <source>Bad archive header.</source>
        <translation>Fehlerhafter Archivkopf.</translation>
    </message>
    <message>
        <source>Not enough memory to process archive.</source>
        <translation>Nicht genügend Speicher zum Verarbeiten des Archivs.</translation>
    </message>
    <message>
        <source>Incomplete archive.</source>
        <translation>Unvollständiges Archiv.</translation>
    </message>
    <message>
        <source>Cannot be cured.</source>
        <translation>Kann nicht geheilt werden.</translation>
    </message>
    <message>
        <source>Packer nesting limit reached.</source>
        <translation>Verschachtelungsgrenze für Packer erreicht.</translation>
    </message>
    <message>
        <source>Archive nesting limit reached.</source>
        <translation>Verschachtelungsgrenze für Archive erreicht.</translation>
    </message>
    <message>
        <source>Mail nesting limit reached.</source>
        <translation>Verschachtelungsgrenze für E-Mails erreicht.</translation>
    </message>
    <message>
        <source>Container nesting limit reached.</source>
        <translation>Verschachtelungsgrenze für Container erreicht.</translation>
    </message>
    <message>
        <source>Compression rate limit reached.</source>
        <translation>Grenze der Komprimierungsrate erreicht.</translation>
    </message>
    <message>
        <source>Scan timeout.</source>
        <translation>Zeitüberschreitung beim Scan.</translation>
    </message>
    <message>
        <source>Engine crash detected.</source>
        <translation>Absturz des Scanmoduls erkannt.</translation>
    </message>
    <message>
        <source>Engine hang-up detected.</source>
        <translation>Hängendes Scanmodul erkannt.</translation>
    </message>
    <message>
        <source>Engine internal error.</source>
        <translation>Interner Fehler des Scanmoduls.</translation>
    </message>
    <message>
        <source>Non-supported disk.</source>
        <translation>Nicht unterstützter Datenträger.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Unerwarteter Fehler.</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Heilen</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Quarantäne</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Melden</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Erneut scannen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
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
        <translation>Wird gelöscht…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>Wird wiederhergestellt…</translation>
    </message>
    <message>
        <source>Rescanning…</source>
        <translation>Wird erneut gescannt…</translation>
    </message>
    <message>
        <source>Deleting failed</source>
        <translation>Löschen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Restoring failed</source>
        <translation>Wiederherstellen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Not a threat</source>
        <translation>Keine Bedrohung</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>QuarantineModel</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Bedrohung</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Isolation Time</source>
        <translation>Zeitpunkt der Isolierung</translation>
    </message>
</context>
<context>
    <name>ScanObjectsModel</name>
    <message>
        <source>Boot records of all disks</source>
        <translation>Bootsektoren aller Datenträger</translation>
    </message>
    <message>
        <source>System binaries and libraries</source>
        <translation>Systemprogramme und -bibliotheken</translation>
    </message>
    <message>
        <source>Directories with user files</source>
        <translation>Verzeichnisse mit Benutzerdateien</translation>
    </message>
    <message>
        <source>Running processes</source>
        <translation>Laufende Prozesse</translation>
    </message>
    <message>
        <source>Choose objects for scan in the list or drop here files chosen for scan. </source>
        <translation>Wählen Sie die zu scannenden Objekte in der Liste aus oder legen Sie die zu scannenden Dateien hier ab. </translation>
    </message>
</context>
<context>
    <name>ScanningModel</name>
    <message>
        <source>Unknown scan type</source>
        <translation>Unbekannter Scantyp</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Schnellscan</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Vollständiger Scan</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Benutzerdefinierter Scan</translation>
    </message>
    <message>
        <source>Scheduled scan</source>
        <translation>Geplanter Scan</translation>
    </message>
    <message>
        <source>Initiated by %1</source>
        <translation>Gestartet von %1</translation>
    </message>
    <message>
        <source>%1 waiting for start</source>
        <translation>%1 wartet auf den Start</translation>
    </message>
    <message>
        <source>%1 - %2%</source>
        <translation>%1 – %2 %</translation>
    </message>
    <message>
        <source>%1 started…</source>
        <translation>%1 gestartet…</translation>
    </message>
    <message>
        <source>%1 - summarizing…</source>
        <translation>%1 – Zusammenfassung…</translation>
    </message>
    <message>
        <source>%1 aborted</source>
        <translation>%1 abgebrochen</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 angehalten</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation>%1 abgeschlossen</translation>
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
<context>
    <name>ThreatAction</name>
    <message>
        <source>Infected objects</source>
        <translation>Infizierte Objekte</translation>
    </message>
    <message>
        <source>Incurable objects</source>
        <translation>Nicht heilbare Objekte</translation>
    </message>
    <message>
        <source>Suspicious objects</source>
        <translation>Verdächtige Objekte</translation>
    </message>
    <message>
        <source>Adware</source>
        <translation>Werbeprogramme</translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation>Dialer</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Scherzprogramme</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Riskware</translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation>Hackerprogramme</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Heilen</translation>
    </message>
    <message>
        <source>Cure; if incurable, quarantine</source>
        <translation>Heilen, sonst in Quarantäne</translation>
    </message>
    <message>
        <source>Cure; if incurable, delete</source>
        <translation>Heilen, sonst löschen</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Quarantäne</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Melden</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>Keine Aktion</translation>
    </message>
    <message>
        <source>Cured</source>
        <translation>Geheilt</translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation>In Quarantäne</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>Reported</source>
        <translation>Gemeldet</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignoriert</translation>
    </message>
    <message>
        <source>Curing…</source>
        <translation>Wird geheilt…</translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Wird verschoben…</translation>
    </message>
    <message>
        <source>Reporting…</source>
        <translation>Wird gemeldet…</translation>
    </message>
    <message>
        <source>Ignoring…</source>
        <translation>Wird ignoriert…</translation>
    </message>
</context>
<context>
    <name>ThreatsModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Bedrohung</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Aktualisierung erforderlich</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Corvel Gate ist ausgefallen</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate ist deaktiviert</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Corvel Guard ist ausgefallen</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard ist deaktiviert</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Corvel Guard deaktivieren</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Corvel Guard aktivieren</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Corvel Guard wird gestartet…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Corvel Guard wird beendet…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Corvel Gate deaktivieren</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Corvel Gate aktivieren</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Corvel Gate wird gestartet…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Corvel Gate wird beendet…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (eigene Einstellungen)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>Aktualisierung… %1%</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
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
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
</context>
</TS>
