<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>To disable Corvel Guard, enter administrator login and password</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>To disable Corvel Gate, enter administrator login and password</translation>
    </message>
</context>
<context>
    <name>CheckableListModel</name>
    <message>
        <source>Loading…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>CustomCalendarWidget</name>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Drop files here</translation>
    </message>
</context>
<context>
    <name>DropIndicator</name>
    <message>
        <source>Scanner is not available</source>
        <translation>Scanner is not available</translation>
    </message>
    <message>
        <source>Drag files here or click to select</source>
        <translation>Drag files here or click to select</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>Error on monitor channel.</source>
        <translation>Error on monitor channel.</translation>
    </message>
    <message>
        <source>Operation is already in progress.</source>
        <translation>Operation is already in progress.</translation>
    </message>
    <message>
        <source>Operation is in pending state.</source>
        <translation>Operation is in pending state.</translation>
    </message>
    <message>
        <source>Interrupted by user.</source>
        <translation>Interrupted by user.</translation>
    </message>
    <message>
        <source>Operation canceled.</source>
        <translation>Operation canceled.</translation>
    </message>
    <message>
        <source>IPC link disconnected.</source>
        <translation>IPC link disconnected.</translation>
    </message>
    <message>
        <source>Invalid IPC message size.</source>
        <translation>Invalid IPC message size.</translation>
    </message>
    <message>
        <source>Invalid IPC message format.</source>
        <translation>Invalid IPC message format.</translation>
    </message>
    <message>
        <source>Not ready.</source>
        <translation>Not ready.</translation>
    </message>
    <message>
        <source>Component is not installed.</source>
        <translation>Component is not installed.</translation>
    </message>
    <message>
        <source>Unexpected IPC message.</source>
        <translation>Unexpected IPC message.</translation>
    </message>
    <message>
        <source>Path must be absolute.</source>
        <translation>Path must be absolute.</translation>
    </message>
    <message>
        <source>Not enough memory to compelete operation.</source>
        <translation>Not enough memory to compelete operation.</translation>
    </message>
    <message>
        <source>IO error.</source>
        <translation>IO error.</translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation>No such file or directory.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>Not a directrory.</source>
        <translation>Not a directrory.</translation>
    </message>
    <message>
        <source>Data file corrupted.</source>
        <translation>Data file corrupted.</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>File already exists.</translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation>Read-only file system.</translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation>Network error.</translation>
    </message>
    <message>
        <source>Not a drive.</source>
        <translation>Not a drive.</translation>
    </message>
    <message>
        <source>Unexpected EOF.</source>
        <translation>Unexpected EOF.</translation>
    </message>
    <message>
        <source>File was changed.</source>
        <translation>File was changed.</translation>
    </message>
    <message>
        <source>Virus base corrupted.</source>
        <translation>Virus base corrupted.</translation>
    </message>
    <message>
        <source>Non-supported virus database version.</source>
        <translation>Non-supported virus database version.</translation>
    </message>
    <message>
        <source>Empty virus database.</source>
        <translation>Empty virus database.</translation>
    </message>
    <message>
        <source>Object cannot be cured.</source>
        <translation>Object cannot be cured.</translation>
    </message>
    <message>
        <source>Non-supported virus database combination.</source>
        <translation>Non-supported virus database combination.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Invalid argument.</translation>
    </message>
    <message>
        <source>Invalid operation.</source>
        <translation>Invalid operation.</translation>
    </message>
    <message>
        <source>Superuser privileges required.</source>
        <translation>Superuser privileges required.</translation>
    </message>
    <message>
        <source>Not allowed in central protection mode.</source>
        <translation>Not allowed in central protection mode.</translation>
    </message>
    <message>
        <source>Non-supported OS.</source>
        <translation>Non-supported OS.</translation>
    </message>
    <message>
        <source>Feature not implemented.</source>
        <translation>Feature not implemented.</translation>
    </message>
    <message>
        <source>Unknown option.</source>
        <translation>Unknown option.</translation>
    </message>
    <message>
        <source>Unknown section.</source>
        <translation>Unknown section.</translation>
    </message>
    <message>
        <source>Invalid option value.</source>
        <translation>Invalid option value.</translation>
    </message>
    <message>
        <source>Invalid state.</source>
        <translation>Invalid state.</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>Record not found.</translation>
    </message>
    <message>
        <source>Record is in process now.</source>
        <translation>Record is in process now.</translation>
    </message>
    <message>
        <source>File has already been quarantined.</source>
        <translation>File has already been quarantined.</translation>
    </message>
    <message>
        <source>Invalid ORL file.</source>
        <translation>Invalid ORL file.</translation>
    </message>
    <message>
        <source>Invalid LST file.</source>
        <translation>Invalid LST file.</translation>
    </message>
    <message>
        <source>Invalid compressed file.</source>
        <translation>Invalid compressed file.</translation>
    </message>
    <message>
        <source>Proxy authentication error.</source>
        <translation>Proxy authentication error.</translation>
    </message>
    <message>
        <source>No update servers available.</source>
        <translation>No update servers available.</translation>
    </message>
    <message>
        <source>Network operation timed out.</source>
        <translation>Network operation timed out.</translation>
    </message>
    <message>
        <source>Invalid checksum.</source>
        <translation>Invalid checksum.</translation>
    </message>
    <message>
        <source>Invalid configuration.</source>
        <translation>Invalid configuration.</translation>
    </message>
    <message>
        <source>Invalid executable file.</source>
        <translation>Invalid executable file.</translation>
    </message>
    <message>
        <source>Core engine is not available.</source>
        <translation>Core engine is not available.</translation>
    </message>
    <message>
        <source>No virus databases.</source>
        <translation>No virus databases.</translation>
    </message>
    <message>
        <source>Process terminated by signal.</source>
        <translation>Process terminated by signal.</translation>
    </message>
    <message>
        <source>Unexpected process termination.</source>
        <translation>Unexpected process termination.</translation>
    </message>
    <message>
        <source>Incompatible software detected.</source>
        <translation>Incompatible software detected.</translation>
    </message>
    <message>
        <source>No web resource databases.</source>
        <translation>No web resource databases.</translation>
    </message>
    <message>
        <source>Linux kernel module for Corvel Guard is not available.</source>
        <translation>Linux kernel module for Corvel Guard is not available.</translation>
    </message>
    <message>
        <source>GateD is not available.</source>
        <translation>GateD is not available.</translation>
    </message>
    <message>
        <source>ScanEngine is not available.</source>
        <translation>ScanEngine is not available.</translation>
    </message>
    <message>
        <source>Scanner is not available.</source>
        <translation>Scanner is not available.</translation>
    </message>
    <message>
        <source>Firewall is not available.</source>
        <translation>Firewall is not available.</translation>
    </message>
    <message>
        <source>NetCheck is not available.</source>
        <translation>NetCheck is not available.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <source>Error x%1. %2</source>
        <translation>Error x%1. %2</translation>
    </message>
    <message>
        <source>Invalid certificate.</source>
        <translation>Invalid certificate.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Access denied.</translation>
    </message>
    <message>
        <source>Rejected by server.</source>
        <translation>Rejected by server.</translation>
    </message>
    <message>
        <source>Account expired.</source>
        <translation>Account expired.</translation>
    </message>
    <message>
        <source>Workstation is blocked.</source>
        <translation>Workstation is blocked.</translation>
    </message>
    <message>
        <source>Workstation has already been logged in.</source>
        <translation>Workstation has already been logged in.</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>Unknown error occurred.</translation>
    </message>
</context>
<context>
    <name>FileDialogLineEdit</name>
    <message numerus="yes">
        <source>%n objects are selected</source>
        <translation>
            <numerusform>%n object is selected</numerusform>
            <numerusform>%n objects are selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileHistoryModel</name>
    <message>
        <source>Recent Places</source>
        <translation>Recent Places</translation>
    </message>
</context>
<context>
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… and %n more</numerusform>
            <numerusform>… and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsManager</name>
    <message>
        <source>Express scan</source>
        <translation>Express scan</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Full scan</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Custom scan</translation>
    </message>
    <message>
        <source>cure</source>
        <translation>cure</translation>
    </message>
    <message>
        <source>cured</source>
        <translation>cured</translation>
    </message>
    <message>
        <source>move to quarantine</source>
        <translation>move to quarantine</translation>
    </message>
    <message>
        <source>moved to quarantine</source>
        <translation>moved to quarantine</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>deleted</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>ignore</translation>
    </message>
    <message>
        <source>ignored</source>
        <translation>ignored</translation>
    </message>
    <message>
        <source>Object: %1

Threat: %2</source>
        <translation>Object: %1

Threat: %2</translation>
    </message>
    <message>
        <source>repacked</source>
        <translation>repacked</translation>
    </message>
    <message>
        <source>rejected</source>
        <translation>rejected</translation>
    </message>
    <message>
        <source>discarded</source>
        <translation>discarded</translation>
    </message>
    <message>
        <source>quarantined</source>
        <translation>quarantined</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>blocked</translation>
    </message>
    <message>
        <source>Threat &apos;%1&apos; detected</source>
        <translation>Threat &apos;%1&apos; detected</translation>
    </message>
    <message>
        <source>Unwanted URL detected</source>
        <translation>Unwanted URL detected</translation>
    </message>
    <message>
        <source>Spam</source>
        <translation>Spam</translation>
    </message>
    <message>
        <source>Security policies violated</source>
        <translation>Security policies violated</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Threats</translation>
    </message>
    <message>
        <source>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</source>
        <translation>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</translation>
    </message>
    <message>
        <source>Scan tasks in progress: %1</source>
        <translation>Scan tasks in progress: %1</translation>
    </message>
    <message>
        <source>%1 of your computer has started by anti-virus network administrator.</source>
        <translation>%1 of your computer has started by anti-virus network administrator.</translation>
    </message>
    <message>
        <source>Scan of your computer has started by a schedule defined by anti-virus network administrator.</source>
        <translation>Scan of your computer has started by a schedule defined by anti-virus network administrator.</translation>
    </message>
    <message>
        <source>Antivirus scan</source>
        <translation>Antivirus scan</translation>
    </message>
    <message>
        <source>Anti-virus network administrator has started scan of your computer.</source>
        <translation>Anti-virus network administrator has started scan of your computer.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>%1 of your computer by a task of anti-virus network administrator has completed successfully.</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</source>
        <translation>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</source>
        <translation>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</source>
        <translation>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>Scan of your computer by a task of anti-virus network administrator has completed successfully.</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</source>
        <translation>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</translation>
    </message>
    <message>
        <source>Threat detected</source>
        <translation>Threat detected</translation>
    </message>
    <message>
        <source>Neutralization failed</source>
        <translation>Neutralization failed</translation>
    </message>
    <message>
        <source>Failed action: %1</source>
        <translation>Failed action: %1</translation>
    </message>
    <message>
        <source>Threat neutralized</source>
        <translation>Threat neutralized</translation>
    </message>
    <message>
        <source>The object %1</source>
        <translation>The object %1</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>New version available</translation>
    </message>
    <message>
        <source>We recommend that you upgrade the product to version %1.</source>
        <translation>We recommend that you upgrade the product to version %1.</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Updating</translation>
    </message>
    <message>
        <source>Updating is complete.</source>
        <translation>Updating is complete.</translation>
    </message>
    <message>
        <source>Updating failed</source>
        <translation>Updating failed</translation>
    </message>
    <message>
        <source>Virus databases outdated</source>
        <translation>Virus databases outdated</translation>
    </message>
    <message>
        <source>Last update: %1.

We recommend that you download last updates.</source>
        <translation>Last update: %1.

We recommend that you download last updates.</translation>
    </message>
    <message>
        <source>Release date: %1.

We recommend that you update virus databases.</source>
        <translation>Release date: %1.

We recommend that you update virus databases.</translation>
    </message>
    <message>
        <source>No virus databases</source>
        <translation>No virus databases</translation>
    </message>
    <message>
        <source>We recommend that you download and install virus databases.</source>
        <translation>We recommend that you download and install virus databases.</translation>
    </message>
    <message>
        <source>See %1 to upgrade</source>
        <translation>See %1 to upgrade</translation>
    </message>
    <message>
        <source>Update available %1</source>
        <translation>Update available %1</translation>
    </message>
    <message>
        <source>Anti-virus network message</source>
        <translation>Anti-virus network message</translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation>Server connection</translation>
    </message>
    <message>
        <source>%1 is connected to central protection server at %2.</source>
        <translation>%1 is connected to central protection server at %2.</translation>
    </message>
    <message>
        <source>Server disconnection</source>
        <translation>Server disconnection</translation>
    </message>
    <message>
        <source>%1 is disconnected from central protection server at %2.</source>
        <translation>%1 is disconnected from central protection server at %2.</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <source>Connection to central protection server at %1 failed.</source>
        <translation>Connection to central protection server at %1 failed.</translation>
    </message>
    <message>
        <source>Download of object has blocked.</source>
        <translation>Download of object has blocked.</translation>
    </message>
    <message>
        <source>Reason: Resource from &apos;%1&apos; category.</source>
        <translation>Reason: Resource from &apos;%1&apos; category.</translation>
    </message>
    <message>
        <source>Reason: Threat &apos;%1&apos; detected.</source>
        <translation>Reason: Threat &apos;%1&apos; detected.</translation>
    </message>
    <message>
        <source>URL: %1</source>
        <translation>URL: %1</translation>
    </message>
    <message>
        <source>Network protection</source>
        <translation>Network protection</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>An email message is %1.

Reason: %2.

From: %3
To: %4</source>
        <translation>An email message is %1.

Reason: %2.

From: %3
To: %4</translation>
    </message>
    <message>
        <source>Email checking</source>
        <translation>Email checking</translation>
    </message>
</context>
<context>
    <name>ObjectChooseDialog</name>
    <message>
        <source>Select objects</source>
        <translation>Select objects</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>Parent directory</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>List View</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Detail View</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Show hidden</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>Object name:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>%1
Directory cannot be opened.
Please verify that the specified name is correct.</source>
        <translation>%1
Directory cannot be opened.
Please verify that the specified name is correct.</translation>
    </message>
</context>
<context>
    <name>ObjectChooseWildcardDialog</name>
    <message>
        <source>Select files and directories</source>
        <translation>Select files and directories</translation>
    </message>
    <message>
        <source>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</source>
        <translation>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Paths specified: %1</source>
        <translation>Paths specified: %1</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Select objects</translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</translation>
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
        <translation>Infected archive</translation>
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
        <translation>Command line tool</translation>
    </message>
    <message>
        <source>Central protection agent</source>
        <translation>Central protection agent</translation>
    </message>
    <message>
        <source>%1 (Failed - %2)</source>
        <translation>%1 (Failed - %2)</translation>
    </message>
    <message>
        <source>%1 (Success)</source>
        <translation>%1 (Success)</translation>
    </message>
    <message>
        <source>infected with</source>
        <translation>infected with</translation>
    </message>
    <message>
        <source>infected with modification of</source>
        <translation>infected with modification of</translation>
    </message>
    <message>
        <source>probably infected with</source>
        <translation>probably infected with</translation>
    </message>
    <message>
        <source>contains an advertising software</source>
        <translation>contains an advertising software</translation>
    </message>
    <message>
        <source>contains a dialer program</source>
        <translation>contains a dialer program</translation>
    </message>
    <message>
        <source>contains a joke (hoax) program</source>
        <translation>contains a joke (hoax) program</translation>
    </message>
    <message>
        <source>contains a potentially dangerous software</source>
        <translation>contains a potentially dangerous software</translation>
    </message>
    <message>
        <source>contains an intrusion tool</source>
        <translation>contains an intrusion tool</translation>
    </message>
    <message>
        <source>Path is not absolute.</source>
        <translation>Path is not absolute.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Not a regular file.</translation>
    </message>
    <message>
        <source>File is not block device.</source>
        <translation>File is not block device.</translation>
    </message>
    <message>
        <source>Path too long.</source>
        <translation>Path too long.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>Read error.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Write error.</translation>
    </message>
    <message>
        <source>File size too big.</source>
        <translation>File size too big.</translation>
    </message>
    <message>
        <source>Unpacking error.</source>
        <translation>Unpacking error.</translation>
    </message>
    <message>
        <source>Password protected.</source>
        <translation>Password protected.</translation>
    </message>
    <message>
        <source>Archive CRC error.</source>
        <translation>Archive CRC error.</translation>
    </message>
    <message>
        <source>Bad archive header.</source>
        <translation>Bad archive header.</translation>
    </message>
    <message>
        <source>Not enough memory to process archive.</source>
        <translation>Not enough memory to process archive.</translation>
    </message>
    <message>
        <source>Incomplete archive.</source>
        <translation>Incomplete archive.</translation>
    </message>
    <message>
        <source>Cannot be cured.</source>
        <translation>Cannot be cured.</translation>
    </message>
    <message>
        <source>Packer nesting limit reached.</source>
        <translation>Packer nesting limit reached.</translation>
    </message>
    <message>
        <source>Archive nesting limit reached.</source>
        <translation>Archive nesting limit reached.</translation>
    </message>
    <message>
        <source>Mail nesting limit reached.</source>
        <translation>Mail nesting limit reached.</translation>
    </message>
    <message>
        <source>Container nesting limit reached.</source>
        <translation>Container nesting limit reached.</translation>
    </message>
    <message>
        <source>Compression rate limit reached.</source>
        <translation>Compression rate limit reached.</translation>
    </message>
    <message>
        <source>Scan timeout.</source>
        <translation>Scan timeout.</translation>
    </message>
    <message>
        <source>Engine crash detected.</source>
        <translation>Engine crash detected.</translation>
    </message>
    <message>
        <source>Engine hang-up detected.</source>
        <translation>Engine hang-up detected.</translation>
    </message>
    <message>
        <source>Engine internal error.</source>
        <translation>Engine internal error.</translation>
    </message>
    <message>
        <source>Non-supported disk.</source>
        <translation>Non-supported disk.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Cure</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Quarantine</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Rescan</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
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
        <translation>Deleting…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>Restoring…</translation>
    </message>
    <message>
        <source>Rescanning…</source>
        <translation>Rescanning…</translation>
    </message>
    <message>
        <source>Deleting failed</source>
        <translation>Deleting failed</translation>
    </message>
    <message>
        <source>Restoring failed</source>
        <translation>Restoring failed</translation>
    </message>
    <message>
        <source>Not a threat</source>
        <translation>Not a threat</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>QuarantineModel</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Threat</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Isolation Time</source>
        <translation>Isolation Time</translation>
    </message>
</context>
<context>
    <name>ScanObjectsModel</name>
    <message>
        <source>Boot records of all disks</source>
        <translation>Boot records of all disks</translation>
    </message>
    <message>
        <source>System binaries and libraries</source>
        <translation>System binaries and libraries</translation>
    </message>
    <message>
        <source>Directories with user files</source>
        <translation>Directories with user files</translation>
    </message>
    <message>
        <source>Running processes</source>
        <translation>Running processes</translation>
    </message>
    <message>
        <source>Choose objects for scan in the list or drop here files chosen for scan. </source>
        <translation>Choose objects for scan in the list or drop here files chosen for scan. </translation>
    </message>
</context>
<context>
    <name>ScanningModel</name>
    <message>
        <source>Unknown scan type</source>
        <translation>Unknown scan type</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Express scan</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Full scan</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Custom scan</translation>
    </message>
    <message>
        <source>Scheduled scan</source>
        <translation>Scheduled scan</translation>
    </message>
    <message>
        <source>Initiated by %1</source>
        <translation>Initiated by %1</translation>
    </message>
    <message>
        <source>%1 waiting for start</source>
        <translation>%1 waiting for start</translation>
    </message>
    <message>
        <source>%1 - %2%</source>
        <translation>%1 - %2%</translation>
    </message>
    <message>
        <source>%1 started…</source>
        <translation>%1 started…</translation>
    </message>
    <message>
        <source>%1 - summarizing…</source>
        <translation>%1 - summarizing…</translation>
    </message>
    <message>
        <source>%1 aborted</source>
        <translation>%1 aborted</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 stopped</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 failed</translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation>%1 completed</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</source>
        <translation>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</translation>
    </message>
    <message>
        <source>the cause could not be told</source>
        <translation>the cause could not be told</translation>
    </message>
    <message>
        <source>another program holds its lock %1</source>
        <translation>another program holds its lock %1</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO)</source>
        <translation>%1 is a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>%1 is a device</source>
        <translation>%1 is a device</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 is not a regular file</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file</source>
        <translation>%1 is a link to %2, which is not a regular file</translation>
    </message>
    <message>
        <source>%1 is another user&apos;s link to %2</source>
        <translation>%1 is another user&apos;s link to %2</translation>
    </message>
    <message>
        <source>%1 is a link to %2, a file of another user</source>
        <translation>%1 is a link to %2, a file of another user</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>the folder %1 belongs to another user</translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation>other users may change the folder %1</translation>
    </message>
    <message>
        <source>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</source>
        <translation>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</translation>
    </message>
    <message>
        <source>%1 is a file of another user</source>
        <translation>%1 is a file of another user</translation>
    </message>
</context>
<context>
    <name>SrvMessagesFilterWidget</name>
    <message>
        <source>All</source>
        <translation>All</translation>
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
        <translation>Category</translation>
    </message>
    <message>
        <source>Message subject</source>
        <translation>Message subject</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>SrvMessagesNotification</name>
    <message>
        <source>Unknown category</source>
        <translation>Unknown category</translation>
    </message>
    <message>
        <source>Administrator authorization failed</source>
        <translation>Administrator authorization failed</translation>
    </message>
    <message>
        <source>Station approved by administrator</source>
        <translation>Station approved by administrator</translation>
    </message>
    <message>
        <source>Station automatically approved</source>
        <translation>Station automatically approved</translation>
    </message>
    <message>
        <source>Station is waiting for approval</source>
        <translation>Station is waiting for approval</translation>
    </message>
    <message>
        <source>Cannot create the station account</source>
        <translation>Cannot create the station account</translation>
    </message>
    <message>
        <source>Connection terminated abnormally</source>
        <translation>Connection terminated abnormally</translation>
    </message>
    <message>
        <source>Security threat detected</source>
        <translation>Security threat detected</translation>
    </message>
    <message>
        <source>Installation on station failed</source>
        <translation>Installation on station failed</translation>
    </message>
    <message>
        <source>Installation on station successfully completed</source>
        <translation>Installation on station successfully completed</translation>
    </message>
    <message>
        <source>Not enough free space on disk</source>
        <translation>Not enough free space on disk</translation>
    </message>
    <message>
        <source>Limitation on stations in the group is approaching</source>
        <translation>Limitation on stations in the group is approaching</translation>
    </message>
    <message>
        <source>Station automatically rejected</source>
        <translation>Station automatically rejected</translation>
    </message>
    <message>
        <source>Station has not connected to the Server for a long time</source>
        <translation>Station has not connected to the Server for a long time</translation>
    </message>
    <message>
        <source>Scan error</source>
        <translation>Scan error</translation>
    </message>
    <message>
        <source>Station rejected by administrator</source>
        <translation>Station rejected by administrator</translation>
    </message>
    <message>
        <source>Update of repository product is frozen</source>
        <translation>Update of repository product is frozen</translation>
    </message>
    <message>
        <source>Repository product is up-to-date</source>
        <translation>Repository product is up-to-date</translation>
    </message>
    <message>
        <source>Repository product is updated</source>
        <translation>Repository product is updated</translation>
    </message>
    <message>
        <source>Repository product cannot be updated</source>
        <translation>Repository product cannot be updated</translation>
    </message>
    <message>
        <source>Station already logged in</source>
        <translation>Station already logged in</translation>
    </message>
    <message>
        <source>Station authorization failed</source>
        <translation>Station authorization failed</translation>
    </message>
    <message>
        <source>Scan statistics</source>
        <translation>Scan statistics</translation>
    </message>
    <message>
        <source>Limitation on online stations is reached</source>
        <translation>Limitation on online stations is reached</translation>
    </message>
    <message>
        <source>Unknown administrator</source>
        <translation>Unknown administrator</translation>
    </message>
    <message>
        <source>Unknown station</source>
        <translation>Unknown station</translation>
    </message>
    <message>
        <source>Critical error of station update</source>
        <translation>Critical error of station update</translation>
    </message>
    <message>
        <source>Station reboot required to apply updates</source>
        <translation>Station reboot required to apply updates</translation>
    </message>
    <message>
        <source>Server log write error</source>
        <translation>Server log write error</translation>
    </message>
    <message>
        <source>Server log rotation error</source>
        <translation>Server log rotation error</translation>
    </message>
    <message>
        <source>Test message</source>
        <translation>Test message</translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation>Statistic report</translation>
    </message>
    <message>
        <source>Epidemic in the network</source>
        <translation>Epidemic in the network</translation>
    </message>
    <message>
        <source>Neighbor Server has not connected for a long time</source>
        <translation>Neighbor Server has not connected for a long time</translation>
    </message>
    <message>
        <source>Update of repository product is started</source>
        <translation>Update of repository product is started</translation>
    </message>
    <message>
        <source>Station reboot required</source>
        <translation>Station reboot required</translation>
    </message>
    <message>
        <source>Device blocked</source>
        <translation>Device blocked</translation>
    </message>
    <message>
        <source>Report of Preventive protection</source>
        <translation>Report of Preventive protection</translation>
    </message>
    <message>
        <source>Summary report of Preventive protection</source>
        <translation>Summary report of Preventive protection</translation>
    </message>
    <message>
        <source>Security threat detected by known hashes of threats</source>
        <translation>Security threat detected by known hashes of threats</translation>
    </message>
    <message>
        <source>Scan error at threat detection by known hashes of threats</source>
        <translation>Scan error at threat detection by known hashes of threats</translation>
    </message>
    <message>
        <source>Report of Preventive protection on threats detection by known hashes of threats</source>
        <translation>Report of Preventive protection on threats detection by known hashes of threats</translation>
    </message>
    <message>
        <source>Large number of abnormally terminated connections detected</source>
        <translation>Large number of abnormally terminated connections detected</translation>
    </message>
    <message>
        <source>Application Control blocked the process</source>
        <translation>Application Control blocked the process</translation>
    </message>
    <message>
        <source>Application Control blocked the process from the known hashes of threats list</source>
        <translation>Application Control blocked the process from the known hashes of threats list</translation>
    </message>
    <message>
        <source>Large number of blocks by the Application Control detected</source>
        <translation>Large number of blocks by the Application Control detected</translation>
    </message>
    <message>
        <source>Repository update already running</source>
        <translation>Repository update already running</translation>
    </message>
    <message>
        <source>Server status</source>
        <translation>Server status</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutralize</translation>
    </message>
</context>
<context>
    <name>ThreatAction</name>
    <message>
        <source>Infected objects</source>
        <translation>Infected objects</translation>
    </message>
    <message>
        <source>Incurable objects</source>
        <translation>Incurable objects</translation>
    </message>
    <message>
        <source>Suspicious objects</source>
        <translation>Suspicious objects</translation>
    </message>
    <message>
        <source>Adware</source>
        <translation>Adware</translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation>Dialers</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Jokes</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Riskware</translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation>Hacktools</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Cure</translation>
    </message>
    <message>
        <source>Cure; if incurable, quarantine</source>
        <translation>Cure; if incurable, quarantine</translation>
    </message>
    <message>
        <source>Cure; if incurable, delete</source>
        <translation>Cure; if incurable, delete</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Quarantine</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>No action</translation>
    </message>
    <message>
        <source>Cured</source>
        <translation>Cured</translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation>Quarantined</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Reported</source>
        <translation>Reported</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignored</translation>
    </message>
    <message>
        <source>Curing…</source>
        <translation>Curing…</translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <source>Reporting…</source>
        <translation>Reporting…</translation>
    </message>
    <message>
        <source>Ignoring…</source>
        <translation>Ignoring…</translation>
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
        <translation>Threat</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
</context>
<context>
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>No connection state</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Update is required</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Corvel Gate failed</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate is disabled</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Corvel Guard failed</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard is disabled</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Loading…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Disable Corvel Guard</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Enable Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Corvel Guard is starting…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Corvel Guard is stopping…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Disable Corvel Gate</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Enable Corvel Gate</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Corvel Gate is starting…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Corvel Gate is stopping…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (custom settings)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>Updating… %1%</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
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
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Open %1</translation>
    </message>
</context>
</TS>
