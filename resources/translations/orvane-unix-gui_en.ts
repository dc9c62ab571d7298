<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane Virus-Finding Engine:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© Orvanix. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protection of Linux workstations against viruses and other threats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virus databases release time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not available</source>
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
    <name>DeskWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update is required!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virus databases release time</source>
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
    <name>MainWindow</name>
    <message>
        <source>Cannot write the settings to the file %1: Permission denied.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - central protection mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit the program</source>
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
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivilegesWidget</name>
    <message>
        <source>Click the lock to get administrative privileges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click the lock to cancel administrative privileges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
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
    <name>ToolsWidget</name>
    <message>
        <source>Main</source>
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
        <source>Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclusions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
