<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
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
    <name>CorvelGuardWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks files on their creation or modification and blocks malicious programs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutralized</source>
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
    <name>DetectedThreatsWidget</name>
    <message>
        <source>Updating the list, please wait…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No threats detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is recommended that all these threats be neutralized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutralize</source>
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
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threats not yet neutralized: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All detected threats are neutralized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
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
    <name>ExclusionModel</name>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanner</source>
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
    <name>GateDWidget</name>
    <message>
        <source>Corvel Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls network connections and blocks transferring of malicious objects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvel Gate is running with server or manual settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GateExclusionsDialog</name>
    <message>
        <source>Black and white lists of websites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address is in the black list. Are you sure you want to move it to the white list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address is in the white list. Are you sure you want to move it to the black list?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsDialog</name>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select applications whose network connections to be excluded from scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsModel</name>
    <message>
        <source>Executable path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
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
    <message>
        <source>Cannot start the scheduled scan: Scanner is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All the active scan tasks will be terminated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of the threats are not neutralized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start scanning: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManualCXConnectionWidget</name>
    <message>
        <source>Server address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server certificate file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect workstation as &quot;newbie&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the certificate file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The certificate file %1 is larger than 1 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate files (*.pem);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MonitorPage</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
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
        <source>Your computer is not fully protected. It is recommended to enable the component.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NeutralizeActionDialog</name>
    <message>
        <source>Choose the action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a threat with no neutralize action specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>There are %n threats with no neutralize action specified.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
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
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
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
    <name>ProxyDialog</name>
    <message>
        <source>Proxy server settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use proxy server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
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
    <name>QuarantineWidget</name>
    <message>
        <source>Quarantine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
The directory cannot be found. Nothing was restored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanExclusionsDialog</name>
    <message>
        <source>Files and directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select files and directories to be excluded from scanning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanInfoWidget</name>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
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
    <name>ScanWidget</name>
    <message>
        <source>Drop files here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan of critical system objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan of all accessible files and directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select or drag and drop here objects for scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScannerView</name>
    <message>
        <source>Threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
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
    <name>SchedulerDialog</name>
    <message>
        <source>Select or drag and drop here objects for scheduled scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select objects</source>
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
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation type="unfinished"></translation>
    </message>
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
    <name>SrvMessagesWidget</name>
    <message>
        <source>Server Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark selected as read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear message database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no server messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No message is selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n messages are selected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to delete message?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n messages?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>If you delete a message, it is permanently lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you clear the database, all stored messages are permanently lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to clear the message database?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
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
    <name>ThreatDetailsDialog</name>
    <message>
        <source>%1 - infected archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - archive: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task status: waiting for start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task status: in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task status: summarizing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task status: aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task status: stopped by a user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task status: Failed - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task status: completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no files to scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the report to file. Please specify another directory and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat: Infected archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected by module: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of detection: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owner: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last action: %1; Result: Failed - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last action: %1; Result: Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected threats: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan type: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initiator: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Started at: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ended at: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ended at: -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threats: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutralized: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total scanned: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped objects: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (not detected anymore)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - archive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threat: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not detected anymore)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infected archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isolated: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarantine type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last action: %1; Result: No threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origin path: </source>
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
    <name>ToolsCXDisconnectDialog</name>
    <message>
        <source>Disable central protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to disable central protection mode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsCXWidget</name>
    <message>
        <source>Not limited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable central protection mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>31104000000 msec</source>
        <comment>longest string</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum storage time for server messages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protection server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificates:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n msec</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>One sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>One min</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>One hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>One day</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected (offline)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for approval from anti-virus network administrator…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next attempt in %1 ms…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsCloudWidget</name>
    <message>
        <source>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The information obtained from your computer will not be used for your identification or to contact you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Orvane Cloud (recommended)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsCorvelAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing of these settings may slow down your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsCorvelWidget</name>
    <message>
        <source>Advanced…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsExclusionWidget</name>
    <message>
        <source>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select applications whose network connections must be excluded from scanning by Corvel Gate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and directories…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Websites…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsGateAdvancedsDialog</name>
    <message>
        <source>Block transferring data due to checking error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspicious</source>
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
        <source>Hacktools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File checking options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit maximum time to scan one file to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block transferring the following objects:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning optimization:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsGateWidget</name>
    <message>
        <source>Block URLs listed due to a notice from copyright owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block non-recommended websites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adult content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gambling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drugs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cryptocurrency mining pools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrorism</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obscene language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Social networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymizers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check web traffic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check FTP traffic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check incoming emails for threats and spam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check outgoing emails for threats and spam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block other website categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File checking options…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network activity monitoring:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access blocking options:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsMainWidget</name>
    <message>
        <source>Use sound alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show popup notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use notification status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you experience issues after changing the application settings, restore the default settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to reset settings to default values?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsNetworkWidget</name>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check traffic transferred via secure SSL/TLS connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Orvane certificate…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate export error: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsScannerAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsScannerWidget</name>
    <message>
        <source>Automatically apply actions to threats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsSchedulerWidget</name>
    <message>
        <source>Mo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Su</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled scan is not allowed for central protection mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run a scheduled scanning</source>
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
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects to scan (%1)…</source>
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
<context>
    <name>UpdateSettingsWidget</name>
    <message>
        <source>Every 30 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 8 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy server…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 31104000000 msec</source>
        <comment>longest string</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Every %n msec</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Every sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Every %n sec</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Every min</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Every %n min</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Update is running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update is not required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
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
        <source>%1 is downloading and installing updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Managed by administrator of your anti-virus network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files of %1 (%2 of %3)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virus databases release time</source>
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
    <name>VirusActionsWidget</name>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
