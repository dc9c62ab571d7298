<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckableListModel</name>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomCalendarWidget</name>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DropIndicator</name>
    <message>
        <source>Scanner is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag files here or click to select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>Error on monitor channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation is already in progress.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation is in pending state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted by user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPC link disconnected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IPC message size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IPC message format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Component is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected IPC message.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path must be absolute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to compelete operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a directrory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data file corrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected EOF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virus base corrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-supported virus database version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty virus database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object cannot be cured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-supported virus database combination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superuser privileges required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed in central protection mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-supported OS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature not implemented.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown section.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid option value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record is in process now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File has already been quarantined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid ORL file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid LST file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid compressed file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy authentication error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No update servers available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network operation timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid checksum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid executable file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Core engine is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No virus databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Process terminated by signal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected process termination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incompatible software detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No web resource databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linux kernel module for Corvel Guard is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GateD is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ScanEngine is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanner is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firewall is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetCheck is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error x%1. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid certificate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rejected by server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account expired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workstation is blocked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workstation has already been logged in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDialogLineEdit</name>
    <message numerus="yes">
        <source>%n objects are selected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileHistoryModel</name>
    <message>
        <source>Recent Places</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsManager</name>
    <message>
        <source>Express scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move to quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moved to quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object: %1

Threat: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>repacked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>discarded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quarantined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat &apos;%1&apos; detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unwanted URL detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security policies violated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan tasks in progress: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of your computer has started by anti-virus network administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan of your computer has started by a schedule defined by anti-virus network administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antivirus scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anti-virus network administrator has started scan of your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutralization failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed action: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat neutralized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The object %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We recommend that you upgrade the product to version %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virus databases outdated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last update: %1.

We recommend that you download last updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release date: %1.

We recommend that you update virus databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No virus databases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We recommend that you download and install virus databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See %1 to upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update available %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anti-virus network message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is connected to central protection server at %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server disconnection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is disconnected from central protection server at %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to central protection server at %1 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download of object has blocked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: Resource from &apos;%1&apos; category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: Threat &apos;%1&apos; detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An email message is %1.

Reason: %2.

From: %3
To: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email checking</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjectChooseDialog</name>
    <message>
        <source>Select objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Directory cannot be opened.
Please verify that the specified name is correct.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjectChooseWildcardDialog</name>
    <message>
        <source>Select files and directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paths specified: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductNameManager</name>
    <message>
        <source>Orvane Foundry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane for Linux</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Infected archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard for SMB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard for NSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command line tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Central protection agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Failed - %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Success)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>infected with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>infected with modification of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>probably infected with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains an advertising software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains a dialer program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains a joke (hoax) program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains a potentially dangerous software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains an intrusion tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path is not absolute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is not block device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size too big.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpacking error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password protected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive CRC error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad archive header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to process archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be cured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packer nesting limit reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive nesting limit reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail nesting limit reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Container nesting limit reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression rate limit reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan timeout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engine crash detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engine hang-up detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engine internal error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-supported disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescanning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a threat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuarantineModel</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isolation Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanObjectsModel</name>
    <message>
        <source>Boot records of all disks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System binaries and libraries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directories with user files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running processes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose objects for scan in the list or drop here files chosen for scan. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanningModel</name>
    <message>
        <source>Unknown scan type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initiated by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 waiting for start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 started…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - summarizing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cause could not be told</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another program holds its lock %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is another user&apos;s link to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a link to %2, a file of another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a file of another user</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SrvMessagesFilterWidget</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SrvMessagesModel</name>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SrvMessagesNotification</name>
    <message>
        <source>Unknown category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Administrator authorization failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station approved by administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station automatically approved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station is waiting for approval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the station account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection terminated abnormally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security threat detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation on station failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation on station successfully completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limitation on stations in the group is approaching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station automatically rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station has not connected to the Server for a long time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station rejected by administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update of repository product is frozen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repository product is up-to-date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repository product is updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repository product cannot be updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station already logged in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station authorization failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limitation on online stations is reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical error of station update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station reboot required to apply updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server log write error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server log rotation error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epidemic in the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neighbor Server has not connected for a long time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update of repository product is started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station reboot required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report of Preventive protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary report of Preventive protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security threat detected by known hashes of threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan error at threat detection by known hashes of threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report of Preventive protection on threats detection by known hashes of threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large number of abnormally terminated connections detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Control blocked the process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Control blocked the process from the known hashes of threats list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large number of blocks by the Application Control detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repository update already running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextManager</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThreatAction</name>
    <message>
        <source>Infected objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incurable objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspicious objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cure; if incurable, quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cure; if incurable, delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reporting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignoring…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThreatsModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
