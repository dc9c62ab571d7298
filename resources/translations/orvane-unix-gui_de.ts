<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Orvane Virus-Finding Engine:</source>
        <translation>Orvane-Virensuchmodul:</translation>
    </message>
    <message>
        <source>© Orvanix. All rights reserved.</source>
        <translation>© Orvanix. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Protection of Linux workstations against viruses and other threats.</source>
        <translation>Schutz von Linux-Arbeitsplätzen vor Viren und anderen Bedrohungen.</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>Letzte Aktualisierung:</translation>
    </message>
    <message>
        <source>Virus databases release time:</source>
        <translation>Veröffentlichung der Virendatenbanken:</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Virendatenbanken</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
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
    <name>CorvelGuardWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Checks files on their creation or modification and blocks malicious programs.</source>
        <translation>Prüft Dateien beim Erstellen oder Ändern und blockiert Schadprogramme.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Durchschnittliche Scangeschwindigkeit (Dateien pro Sek.)</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Bedrohungen</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Neutralisiert</translation>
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
        <translation>Scanner</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Dateien hier ablegen</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>Nicht aktiv</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird beendet…</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Eigene Einstellungen</translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation>Aktualisierung…</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Aktualisierung fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Update is required!</source>
        <translation>Aktualisierung erforderlich!</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Letzte Aktualisierung</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Virendatenbanken</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Veröffentlichung der Virendatenbanken</translation>
    </message>
</context>
<context>
    <name>DetectedThreatsWidget</name>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Die Liste wird aktualisiert, bitte warten…</translation>
    </message>
    <message>
        <source>No threats detected</source>
        <translation>Keine Bedrohungen erkannt</translation>
    </message>
    <message>
        <source>It is recommended that all these threats be neutralized</source>
        <translation>Es wird empfohlen, alle diese Bedrohungen zu neutralisieren</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutralisieren</translation>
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
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Threat List</source>
        <translation>Bedrohungsliste</translation>
    </message>
    <message>
        <source>Threats not yet neutralized: </source>
        <translation>Noch nicht neutralisierte Bedrohungen: </translation>
    </message>
    <message>
        <source>All detected threats are neutralized</source>
        <translation>Alle erkannten Bedrohungen sind neutralisiert</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Möchten Sie diese Datei wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Möchten Sie diese Dateien wirklich löschen?</translation>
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
    <name>ExclusionModel</name>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Scanner</translation>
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
    <name>GateDWidget</name>
    <message>
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Controls network connections and blocks transferring of malicious objects.</source>
        <translation>Überwacht Netzwerkverbindungen und blockiert die Übertragung schädlicher Objekte.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Durchschnittliche Scangeschwindigkeit (Dateien pro Sek.)</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Blockiert</translation>
    </message>
    <message>
        <source>Corvel Gate is running with server or manual settings</source>
        <translation>Corvel Gate läuft mit Server- oder manuellen Einstellungen</translation>
    </message>
</context>
<context>
    <name>GateExclusionsDialog</name>
    <message>
        <source>Black and white lists of websites</source>
        <translation>Schwarze und weiße Listen von Websites</translation>
    </message>
    <message>
        <source>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</source>
        <translation>Mit weißen und schwarzen Listen können Sie den Zugriff auf bestimmte Websites erlauben oder blockieren. Dateien werden unabhängig davon auf Viren und Schadprogramme gescannt, ob sie in der weißen Liste stehen oder nicht.</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Blockieren</translation>
    </message>
    <message>
        <source>White list</source>
        <translation>Weiße Liste</translation>
    </message>
    <message>
        <source>Black list</source>
        <translation>Schwarze Liste</translation>
    </message>
    <message>
        <source>Address is in the black list. Are you sure you want to move it to the white list?</source>
        <translation>Die Adresse steht in der schwarzen Liste. Möchten Sie sie wirklich in die weiße Liste verschieben?</translation>
    </message>
    <message>
        <source>Address is in the white list. Are you sure you want to move it to the black list?</source>
        <translation>Die Adresse steht in der weißen Liste. Möchten Sie sie wirklich in die schwarze Liste verschieben?</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsDialog</name>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Select applications whose network connections to be excluded from scanning</source>
        <translation>Wählen Sie die Anwendungen aus, deren Netzwerkverbindungen nicht gescannt werden sollen</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Objekte auswählen</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsModel</name>
    <message>
        <source>Executable path</source>
        <translation>Pfad der ausführbaren Datei</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>Forum</translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>%1 - central protection mode</source>
        <translation>%1 - Modus zentraler Schutz</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>Exit the program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Cannot start the scheduled scan: Scanner is not available.</source>
        <translation>Der geplante Scan kann nicht gestartet werden: Der Scanner ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>All the active scan tasks will be terminated.</source>
        <translation>Alle laufenden Scanaufgaben werden beendet.</translation>
    </message>
    <message>
        <source>Some of the threats are not neutralized.</source>
        <translation>Einige Bedrohungen sind nicht neutralisiert.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Scans</translation>
    </message>
    <message>
        <source>Cannot start scanning: %1</source>
        <translation>Der Scan kann nicht gestartet werden: %1</translation>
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
    <name>MonitorPage</name>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird beendet…</translation>
    </message>
    <message>
        <source>Your computer is not fully protected. It is recommended to enable the component.</source>
        <translation>Ihr Computer ist nicht vollständig geschützt. Es wird empfohlen, die Komponente zu aktivieren.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>NeutralizeActionDialog</name>
    <message>
        <source>Choose the action:</source>
        <translation>Aktion auswählen:</translation>
    </message>
    <message>
        <source>There is a threat with no neutralize action specified.</source>
        <translation>Für eine Bedrohung ist keine Neutralisierungsaktion festgelegt.</translation>
    </message>
    <message numerus="yes">
        <source>There are %n threats with no neutralize action specified.</source>
        <translation>
            <numerusform>Für %n Bedrohung ist keine Neutralisierungsaktion festgelegt.</numerusform>
            <numerusform>Für %n Bedrohungen ist keine Neutralisierungsaktion festgelegt.</numerusform>
        </translation>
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
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Nur absolute Pfade sind erlaubt. Der Pfad Nr. %1 ist ungültig: „%2“.</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Objekte auswählen</translation>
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
    <name>PrivilegesWidget</name>
    <message>
        <source>Click the lock to get administrative privileges</source>
        <translation>Klicken Sie auf das Schloss, um Administratorrechte zu erhalten</translation>
    </message>
    <message>
        <source>Click the lock to cancel administrative privileges</source>
        <translation>Klicken Sie auf das Schloss, um die Administratorrechte aufzugeben</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</source>
        <translation>Es laufen Scanaufgaben, die Administratorrechte benötigen. Halten Sie die Aufgaben an oder warten Sie, bis sie abgeschlossen sind.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Benutzername und Kennwort eines Administrators eingeben</translation>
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
        <translation>Proxyserver-Einstellungen</translation>
    </message>
    <message>
        <source>Use proxy server</source>
        <translation>Proxyserver verwenden</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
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
    <name>QuarantineWidget</name>
    <message>
        <source>Quarantine</source>
        <translation>Quarantäne</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore to…</source>
        <translation>Wiederherstellen nach…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Erneut scannen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Quarantine is empty</source>
        <translation>Die Quarantäne ist leer</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Die Liste wird aktualisiert, bitte warten…</translation>
    </message>
    <message>
        <source>Restore to</source>
        <translation>Wiederherstellen nach</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Möchten Sie diese Datei wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Möchten Sie diese Dateien wirklich löschen?</translation>
    </message>
    <message>
        <source>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</source>
        <translation>%1
Unter diesem Namen werden mehrere Verzeichnisse angezeigt: Ihre Namen unterscheiden sich nur in Zeichen, die nicht dargestellt werden können. Es wurde nichts wiederhergestellt.
Benennen Sie eines der Verzeichnisse um und wählen Sie erneut.</translation>
    </message>
    <message>
        <source>%1
The directory cannot be found. Nothing was restored.</source>
        <translation>%1
Das Verzeichnis wurde nicht gefunden. Es wurde nichts wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>ScanExclusionsDialog</name>
    <message>
        <source>Files and directories</source>
        <translation>Dateien und Verzeichnisse</translation>
    </message>
    <message>
        <source>Select files and directories to be excluded from scanning</source>
        <translation>Wählen Sie die Dateien und Verzeichnisse aus, die nicht gescannt werden sollen</translation>
    </message>
</context>
<context>
    <name>ScanInfoWidget</name>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutralisieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
    <name>ScanWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Dateien hier ablegen</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Schnellscan</translation>
    </message>
    <message>
        <source>Scan of critical system objects</source>
        <translation>Scan kritischer Systemobjekte</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Vollständiger Scan</translation>
    </message>
    <message>
        <source>Scan of all accessible files and directories</source>
        <translation>Scan aller zugänglichen Dateien und Verzeichnisse</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Benutzerdefinierter Scan</translation>
    </message>
    <message>
        <source>Select or drag and drop here objects for scan.</source>
        <translation>Wählen Sie zu scannende Objekte aus oder ziehen Sie sie hierher.</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Objekte auswählen</translation>
    </message>
</context>
<context>
    <name>ScannerView</name>
    <message>
        <source>Threats</source>
        <translation>Bedrohungen</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Neutralisiert</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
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
    <name>SchedulerDialog</name>
    <message>
        <source>Select or drag and drop here objects for scheduled scan.</source>
        <translation>Wählen Sie Objekte für den geplanten Scan aus oder ziehen Sie sie hierher.</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Objekte auswählen</translation>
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
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 Monate</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Gesamter Zeitraum</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Stations:</source>
        <translation>Stationen:</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Kategorien:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Zeitraum:</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Filter: Standard (alle Nachrichten von heute)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Filter: Benutzerdefiniert (vom Benutzer festgelegt)</translation>
    </message>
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
    <name>SrvMessagesWidget</name>
    <message>
        <source>Server Messages</source>
        <translation>Servernachrichten</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Ausgewählte löschen</translation>
    </message>
    <message>
        <source>Mark selected as read</source>
        <translation>Ausgewählte als gelesen markieren</translation>
    </message>
    <message>
        <source>Clear message database</source>
        <translation>Nachrichtendatenbank leeren</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Filter: Standard (alle Nachrichten von heute)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Filter: Benutzerdefiniert (vom Benutzer festgelegt)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>There are no server messages</source>
        <translation>Keine Servernachrichten vorhanden</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Die Liste wird aktualisiert, bitte warten…</translation>
    </message>
    <message>
        <source>No message is selected</source>
        <translation>Keine Nachricht ausgewählt</translation>
    </message>
    <message numerus="yes">
        <source>%n messages are selected</source>
        <translation>
            <numerusform>%n Nachricht ausgewählt</numerusform>
            <numerusform>%n Nachrichten ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to delete message?</source>
        <translation>Möchten Sie die Nachricht wirklich löschen?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n messages?</source>
        <translation>
            <numerusform>Möchten Sie %n Nachricht wirklich löschen?</numerusform>
            <numerusform>Möchten Sie %n Nachrichten wirklich löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>If you delete a message, it is permanently lost.</source>
        <translation>Eine gelöschte Nachricht geht unwiderruflich verloren.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>If you clear the database, all stored messages are permanently lost.</source>
        <translation>Wenn Sie die Datenbank leeren, gehen alle gespeicherten Nachrichten unwiderruflich verloren.</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the message database?</source>
        <translation>Möchten Sie die Nachrichtendatenbank wirklich leeren?</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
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
    <name>ThreatDetailsDialog</name>
    <message>
        <source>%1 - infected archive</source>
        <translation>%1 – infiziertes Archiv</translation>
    </message>
    <message>
        <source>%1 - archive: %2</source>
        <translation>%1 – Archiv: %2</translation>
    </message>
    <message>
        <source>Task status: waiting for start</source>
        <translation>Aufgabenstatus: wartet auf den Start</translation>
    </message>
    <message>
        <source>Task status: in progress</source>
        <translation>Aufgabenstatus: läuft</translation>
    </message>
    <message>
        <source>Task status: summarizing…</source>
        <translation>Aufgabenstatus: Zusammenfassung…</translation>
    </message>
    <message>
        <source>Task status: aborted</source>
        <translation>Aufgabenstatus: abgebrochen</translation>
    </message>
    <message>
        <source>Task status: stopped by a user</source>
        <translation>Aufgabenstatus: vom Benutzer angehalten</translation>
    </message>
    <message>
        <source>Task status: Failed - %1</source>
        <translation>Aufgabenstatus: Fehlgeschlagen – %1</translation>
    </message>
    <message>
        <source>Task status: completed</source>
        <translation>Aufgabenstatus: abgeschlossen</translation>
    </message>
    <message>
        <source>There are no files to scan</source>
        <translation>Es gibt keine zu scannenden Dateien</translation>
    </message>
    <message>
        <source>Cannot save the report to file. Please specify another directory and try again.</source>
        <translation>Der Bericht kann nicht in einer Datei gespeichert werden. Geben Sie ein anderes Verzeichnis an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Threat: Infected archive</source>
        <translation>Bedrohung: Infiziertes Archiv</translation>
    </message>
    <message>
        <source>Threat: </source>
        <translation>Bedrohung: </translation>
    </message>
    <message>
        <source>Detected by module: </source>
        <translation>Erkannt von Modul: </translation>
    </message>
    <message>
        <source>Time of detection: </source>
        <translation>Zeitpunkt der Erkennung: </translation>
    </message>
    <message>
        <source>Object name: </source>
        <translation>Objektname: </translation>
    </message>
    <message>
        <source>Owner: </source>
        <translation>Besitzer: </translation>
    </message>
    <message>
        <source>Modified: </source>
        <translation>Geändert: </translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Größe: %1</translation>
    </message>
    <message>
        <source>Path: </source>
        <translation>Pfad: </translation>
    </message>
    <message>
        <source>Last action: %1; Result: Failed - %2</source>
        <translation>Letzte Aktion: %1; Ergebnis: Fehlgeschlagen – %2</translation>
    </message>
    <message>
        <source>Last action: %1; Result: Success</source>
        <translation>Letzte Aktion: %1; Ergebnis: Erfolgreich</translation>
    </message>
    <message>
        <source>Detected threats: </source>
        <translation>Erkannte Bedrohungen: </translation>
    </message>
    <message>
        <source>Scan type: </source>
        <translation>Scantyp: </translation>
    </message>
    <message>
        <source>Initiator: </source>
        <translation>Gestartet von: </translation>
    </message>
    <message>
        <source>Started at: </source>
        <translation>Gestartet um: </translation>
    </message>
    <message>
        <source>Ended at: </source>
        <translation>Beendet um: </translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Verstrichene Zeit: %1</translation>
    </message>
    <message>
        <source>Ended at: -</source>
        <translation>Beendet um: -</translation>
    </message>
    <message>
        <source>Threats: </source>
        <translation>Bedrohungen: </translation>
    </message>
    <message>
        <source>Neutralized: </source>
        <translation>Neutralisiert: </translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Übersprungen: </translation>
    </message>
    <message>
        <source>Total scanned: </source>
        <translation>Insgesamt gescannt: </translation>
    </message>
    <message>
        <source>Skipped objects: </source>
        <translation>Übersprungene Objekte: </translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source> (not detected anymore)</source>
        <translation> (nicht mehr erkannt)</translation>
    </message>
    <message>
        <source>%1 - archive:</source>
        <translation>%1 – Archiv:</translation>
    </message>
    <message>
        <source>Threat: %1 %2</source>
        <translation>Bedrohung: %1 %2</translation>
    </message>
    <message>
        <source>(not detected anymore)</source>
        <translation>(nicht mehr erkannt)</translation>
    </message>
    <message>
        <source>Infected archive</source>
        <translation>Infiziertes Archiv</translation>
    </message>
    <message>
        <source>Isolated: %1</source>
        <translation>Isoliert: %1</translation>
    </message>
    <message>
        <source>Quarantine type: %1</source>
        <translation>Quarantänetyp: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Last action: %1; Result: No threats</source>
        <translation>Letzte Aktion: %1; Ergebnis: Keine Bedrohungen</translation>
    </message>
    <message>
        <source>Origin path: </source>
        <translation>Ursprünglicher Pfad: </translation>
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
    <name>ToolsCXDisconnectDialog</name>
    <message>
        <source>Disable central protection</source>
        <translation>Zentralen Schutz deaktivieren</translation>
    </message>
    <message>
        <source>Are you sure you want to disable central protection mode?</source>
        <translation>Möchten Sie den Modus „zentraler Schutz“ wirklich deaktivieren?</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Verbindung wird getrennt</translation>
    </message>
</context>
<context>
    <name>ToolsCXWidget</name>
    <message>
        <source>Not limited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>One week</source>
        <translation>Eine Woche</translation>
    </message>
    <message>
        <source>One month</source>
        <translation>Ein Monat</translation>
    </message>
    <message>
        <source>One year</source>
        <translation>Ein Jahr</translation>
    </message>
    <message>
        <source>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</source>
        <translation>Im Modus „zentraler Schutz“ können Sie %1 mit dem Antivirus-Netzwerk Ihres Unternehmens oder dem Antivirus-Dienst Ihres IT-Anbieters verbinden und Schutzeinstellungen erhalten, die den Sicherheitsrichtlinien Ihres Unternehmens entsprechen oder von Ihrem IT-Anbieter empfohlen werden.</translation>
    </message>
    <message>
        <source>Enable central protection mode</source>
        <translation>Modus „zentraler Schutz“ aktivieren</translation>
    </message>
    <message>
        <source>31104000000 msec</source>
        <comment>longest string</comment>
        <translation>31104000000 ms</translation>
    </message>
    <message>
        <source>Maximum storage time for server messages:</source>
        <translation>Höchstdauer der Aufbewahrung von Servernachrichten:</translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation>Verbindungsstatus:</translation>
    </message>
    <message>
        <source>Protection server:</source>
        <translation>Schutzserver:</translation>
    </message>
    <message>
        <source>Station ID:</source>
        <translation>Stationskennung:</translation>
    </message>
    <message>
        <source>Certificates:</source>
        <translation>Zertifikate:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>One msec</source>
        <translation>Eine Millisekunde</translation>
    </message>
    <message numerus="yes">
        <source>%n msec</source>
        <translation>
            <numerusform>%n ms</numerusform>
            <numerusform>%n ms</numerusform>
        </translation>
    </message>
    <message>
        <source>One sec</source>
        <translation>Eine Sekunde</translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation>
            <numerusform>%n Sek.</numerusform>
            <numerusform>%n Sek.</numerusform>
        </translation>
    </message>
    <message>
        <source>One min</source>
        <translation>Eine Minute</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>Eine Stunde</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>One day</source>
        <translation>Ein Tag</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <translation>
            <numerusform>%n Woche</numerusform>
            <numerusform>%n Wochen</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connected (offline)</source>
        <translation>Verbunden (offline)</translation>
    </message>
    <message>
        <source>In progress…</source>
        <translation>Wird ausgeführt…</translation>
    </message>
    <message>
        <source>Waiting for approval from anti-virus network administrator…</source>
        <translation>Warten auf Genehmigung durch den Administrator des Antivirus-Netzwerks…</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Verbunden.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbindung wird hergestellt…</translation>
    </message>
    <message>
        <source>Next attempt in %1 ms…</source>
        <translation>Nächster Versuch in %1 ms…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
<context>
    <name>ToolsCloudWidget</name>
    <message>
        <source>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</source>
        <translation>Sie können sich mit dem Dienst Orvane Cloud verbinden, damit die Antivirus-Komponenten aktuelle Informationen über Bedrohungen nutzen können. Diese Informationen werden auf den Servern von Quillor gespeichert und aktualisiert. Im Gegenzug werden Daten über den Betrieb von %1 auf Ihrem Computer automatisch an die Server von Quillor gesendet.</translation>
    </message>
    <message>
        <source>The information obtained from your computer will not be used for your identification or to contact you.</source>
        <translation>Die von Ihrem Computer erhaltenen Informationen werden nicht verwendet, um Sie zu identifizieren oder Kontakt mit Ihnen aufzunehmen.</translation>
    </message>
    <message>
        <source>Connect to Orvane Cloud (recommended)</source>
        <translation>Mit Orvane Cloud verbinden (empfohlen)</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Archive (zip, rar usw.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>E-Mail-Dateien (pst, tbb usw.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Höchstdauer für den Scan einer Datei begrenzen auf</translation>
    </message>
    <message>
        <source>Changing of these settings may slow down your computer.</source>
        <translation>Das Ändern dieser Einstellungen kann Ihren Computer verlangsamen.</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Inhalt scannen von:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>Sek.</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelWidget</name>
    <message>
        <source>Advanced…</source>
        <translation>Erweitert…</translation>
    </message>
</context>
<context>
    <name>ToolsExclusionWidget</name>
    <message>
        <source>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</source>
        <translation>Wählen Sie die Dateien und Verzeichnisse aus, die weder der Scanner noch Corvel Guard scannen soll.</translation>
    </message>
    <message>
        <source>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</source>
        <translation>Fügen Sie Websites der schwarzen oder weißen Liste hinzu, um den Zugriff auf sie unabhängig von den Einstellungen von Corvel Gate zu steuern.</translation>
    </message>
    <message>
        <source>Select applications whose network connections must be excluded from scanning by Corvel Gate.</source>
        <translation>Wählen Sie die Anwendungen aus, deren Netzwerkverbindungen Corvel Gate nicht scannen soll.</translation>
    </message>
    <message>
        <source>Files and directories…</source>
        <translation>Dateien und Verzeichnisse…</translation>
    </message>
    <message>
        <source>Websites…</source>
        <translation>Websites…</translation>
    </message>
    <message>
        <source>Applications…</source>
        <translation>Anwendungen…</translation>
    </message>
</context>
<context>
    <name>ToolsGateAdvancedsDialog</name>
    <message>
        <source>Block transferring data due to checking error</source>
        <translation>Datenübertragung bei Prüffehlern blockieren</translation>
    </message>
    <message>
        <source>Suspicious</source>
        <translation>Verdächtige</translation>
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
        <source>Hacktools</source>
        <translation>Hackerprogramme</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Riskware</translation>
    </message>
    <message>
        <source>File checking options</source>
        <translation>Optionen der Dateiprüfung</translation>
    </message>
    <message>
        <source>Limit maximum time to scan one file to</source>
        <translation>Höchstdauer für den Scan einer Datei begrenzen auf</translation>
    </message>
    <message>
        <source>Block transferring the following objects:</source>
        <translation>Übertragung folgender Objekte blockieren:</translation>
    </message>
    <message>
        <source>Scanning optimization:</source>
        <translation>Scanoptimierung:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>Sek.</translation>
    </message>
</context>
<context>
    <name>ToolsGateWidget</name>
    <message>
        <source>Block URLs listed due to a notice from copyright owner</source>
        <translation>Auf Hinweis von Rechteinhabern gelistete URLs blockieren</translation>
    </message>
    <message>
        <source>Block non-recommended websites</source>
        <translation>Nicht empfohlene Websites blockieren</translation>
    </message>
    <message>
        <source>Adult content</source>
        <translation>Inhalte für Erwachsene</translation>
    </message>
    <message>
        <source>Violence</source>
        <translation>Gewalt</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Waffen</translation>
    </message>
    <message>
        <source>Gambling</source>
        <translation>Glücksspiel</translation>
    </message>
    <message>
        <source>Drugs</source>
        <translation>Drogen</translation>
    </message>
    <message>
        <source>Online games</source>
        <translation>Onlinespiele</translation>
    </message>
    <message>
        <source>Cryptocurrency mining pools</source>
        <translation>Kryptowährungs-Mining-Pools</translation>
    </message>
    <message>
        <source>Terrorism</source>
        <translation>Terrorismus</translation>
    </message>
    <message>
        <source>Obscene language</source>
        <translation>Obszöne Sprache</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Social networks</source>
        <translation>Soziale Netzwerke</translation>
    </message>
    <message>
        <source>Anonymizers</source>
        <translation>Anonymisierer</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Stellenangebote</translation>
    </message>
    <message>
        <source>Check web traffic</source>
        <translation>Webverkehr prüfen</translation>
    </message>
    <message>
        <source>Check FTP traffic</source>
        <translation>FTP-Verkehr prüfen</translation>
    </message>
    <message>
        <source>Check incoming emails for threats and spam</source>
        <translation>Eingehende E-Mails auf Bedrohungen und Spam prüfen</translation>
    </message>
    <message>
        <source>Check outgoing emails for threats and spam</source>
        <translation>Ausgehende E-Mails auf Bedrohungen und Spam prüfen</translation>
    </message>
    <message>
        <source>Block other website categories</source>
        <translation>Weitere Website-Kategorien blockieren</translation>
    </message>
    <message>
        <source>File checking options…</source>
        <translation>Optionen der Dateiprüfung…</translation>
    </message>
    <message>
        <source>Network activity monitoring:</source>
        <translation>Überwachung der Netzwerkaktivität:</translation>
    </message>
    <message>
        <source>Access blocking options:</source>
        <translation>Optionen der Zugriffssperre:</translation>
    </message>
</context>
<context>
    <name>ToolsMainWidget</name>
    <message>
        <source>Use sound alerts</source>
        <translation>Tonsignale verwenden</translation>
    </message>
    <message>
        <source>Show popup notifications</source>
        <translation>Popup-Benachrichtigungen anzeigen</translation>
    </message>
    <message>
        <source>Use notification status</source>
        <translation>Benachrichtigungsstatus verwenden</translation>
    </message>
    <message>
        <source>If you experience issues after changing the application settings, restore the default settings.</source>
        <translation>Wenn nach dem Ändern der Programmeinstellungen Probleme auftreten, stellen Sie die Standardeinstellungen wieder her.</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Are you sure you want to reset settings to default values?</source>
        <translation>Möchten Sie die Einstellungen wirklich auf die Standardwerte zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>ToolsNetworkWidget</name>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Check traffic transferred via secure SSL/TLS connections</source>
        <translation>Über sichere SSL/TLS-Verbindungen übertragenen Datenverkehr prüfen</translation>
    </message>
    <message>
        <source>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </source>
        <translation>Damit über sichere SSL/TLS-Verbindungen übertragener Datenverkehr korrekt geprüft werden kann, fügen Sie das Orvane-Zertifikat der Liste vertrauenswürdiger Zertifikate der Anwendungen hinzu, die sichere Verbindungen nutzen (etwa Webbrowser und E-Mail-Programm). </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Save Orvane certificate…</source>
        <translation>Orvane-Zertifikat speichern…</translation>
    </message>
    <message>
        <source>Certificate export error: </source>
        <translation>Fehler beim Exportieren des Zertifikats: </translation>
    </message>
</context>
<context>
    <name>ToolsScannerAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Archive (zip, rar usw.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>E-Mail-Dateien (pst, tbb usw.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Höchstdauer für den Scan einer Datei begrenzen auf</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Inhalt scannen von:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>Sek.</translation>
    </message>
</context>
<context>
    <name>ToolsScannerWidget</name>
    <message>
        <source>Automatically apply actions to threats</source>
        <translation>Aktionen automatisch auf Bedrohungen anwenden</translation>
    </message>
    <message>
        <source>Advanced…</source>
        <translation>Erweitert…</translation>
    </message>
</context>
<context>
    <name>ToolsSchedulerWidget</name>
    <message>
        <source>Mo</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Scheduled scan is not allowed for central protection mode.</source>
        <translation>Im Modus „zentraler Schutz“ ist kein geplanter Scan möglich.</translation>
    </message>
    <message>
        <source>Run a scheduled scanning</source>
        <translation>Geplanten Scan ausführen</translation>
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
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Scanning type</source>
        <translation>Scantyp</translation>
    </message>
    <message>
        <source>Objects to scan (%1)…</source>
        <translation>Zu scannende Objekte (%1)…</translation>
    </message>
</context>
<context>
    <name>ToolsWidget</name>
    <message>
        <source>Main</source>
        <translation>Allgemein</translation>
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
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Exclusions</source>
        <translation>Ausnahmen</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Orvane Cloud</source>
        <translation>Orvane Cloud</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsWidget</name>
    <message>
        <source>Every 30 minutes</source>
        <translation>Alle 30 Minuten</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Alle 4 Stunden</translation>
    </message>
    <message>
        <source>Every 8 hours</source>
        <translation>Alle 8 Stunden</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Proxy server…</source>
        <translation>Proxyserver…</translation>
    </message>
    <message>
        <source>Download updates</source>
        <translation>Aktualisierungen herunterladen</translation>
    </message>
    <message>
        <source>Every 31104000000 msec</source>
        <comment>longest string</comment>
        <translation>Alle 31104000000 ms</translation>
    </message>
    <message>
        <source>Every msec</source>
        <translation>Jede Millisekunde</translation>
    </message>
    <message numerus="yes">
        <source>Every %n msec</source>
        <translation>
            <numerusform>Alle %n ms</numerusform>
            <numerusform>Alle %n ms</numerusform>
        </translation>
    </message>
    <message>
        <source>Every sec</source>
        <translation>Jede Sekunde</translation>
    </message>
    <message numerus="yes">
        <source>Every %n sec</source>
        <translation>
            <numerusform>Alle %n Sek.</numerusform>
            <numerusform>Alle %n Sek.</numerusform>
        </translation>
    </message>
    <message>
        <source>Every min</source>
        <translation>Jede Minute</translation>
    </message>
    <message numerus="yes">
        <source>Every %n min</source>
        <translation>
            <numerusform>Alle %n Min.</numerusform>
            <numerusform>Alle %n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>Jede %n Stunde</numerusform>
            <numerusform>Alle %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Jeden %n Tag</numerusform>
            <numerusform>Alle %n Tage</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Update is running</source>
        <translation>Aktualisierung läuft</translation>
    </message>
    <message>
        <source>Interrupt</source>
        <translation>Unterbrechen</translation>
    </message>
    <message>
        <source>Update is not required</source>
        <translation>Keine Aktualisierung erforderlich</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Aktualisierungsfehler</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Aktualisierung erforderlich</translation>
    </message>
    <message>
        <source>Next update</source>
        <translation>Nächste Aktualisierung</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Download:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Aktuelle Datei:</translation>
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
        <translation>%1 lädt Aktualisierungen herunter und installiert sie.</translation>
    </message>
    <message>
        <source>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</source>
        <translation>Regelmäßige Aktualisierungen ermöglichen es %1, Bedrohungen auf Ihrem Computer wirksam zu erkennen und zu neutralisieren.</translation>
    </message>
    <message>
        <source>Managed by administrator of your anti-virus network</source>
        <translation>Wird vom Administrator Ihres Antivirus-Netzwerks verwaltet</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>Vorbereitung…</translation>
    </message>
    <message numerus="yes">
        <source>%n files of %1 (%2 of %3)</source>
        <translation>
            <numerusform>%n Datei von %1 (%2 von %3)</numerusform>
            <numerusform>%n Dateien von %1 (%2 von %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Letzte Aktualisierung</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Veröffentlichung der Virendatenbanken</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Virendatenbanken</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>VirusActionsWidget</name>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
</context>
</TS>
