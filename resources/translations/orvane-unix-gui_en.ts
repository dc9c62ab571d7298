<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Orvane Virus-Finding Engine:</source>
        <translation>Orvane Virus-Finding Engine:</translation>
    </message>
    <message>
        <source>© Orvanix. All rights reserved.</source>
        <translation>© Orvanix. All rights reserved.</translation>
    </message>
    <message>
        <source>Protection of Linux workstations against viruses and other threats.</source>
        <translation>Protection of Linux workstations against viruses and other threats.</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>Last update:</translation>
    </message>
    <message>
        <source>Virus databases release time:</source>
        <translation>Virus databases release time:</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Virus databases</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>not available</translation>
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
    <name>CorvelGuardWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Checks files on their creation or modification and blocks malicious programs.</source>
        <translation>Checks files on their creation or modification and blocks malicious programs.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Average scan speed (files per sec.)</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Threats</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Neutralized</translation>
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
        <translation>Update</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Drop files here</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>Not running</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Starting…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Custom settings</translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation>Updating…</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Update failed!</translation>
    </message>
    <message>
        <source>Update is required!</source>
        <translation>Update is required!</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Last update</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Virus databases</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Virus databases release time</translation>
    </message>
</context>
<context>
    <name>DetectedThreatsWidget</name>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Updating the list, please wait…</translation>
    </message>
    <message>
        <source>No threats detected</source>
        <translation>No threats detected</translation>
    </message>
    <message>
        <source>It is recommended that all these threats be neutralized</source>
        <translation>It is recommended that all these threats be neutralized</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutralize</translation>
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
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Threat List</source>
        <translation>Threat List</translation>
    </message>
    <message>
        <source>Threats not yet neutralized: </source>
        <translation>Threats not yet neutralized: </translation>
    </message>
    <message>
        <source>All detected threats are neutralized</source>
        <translation>All detected threats are neutralized</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Are you sure you want to delete this file?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Are you sure you want to delete these files?</translation>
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
    <name>ExclusionModel</name>
    <message>
        <source>Path</source>
        <translation>Path</translation>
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
    <name>GateDWidget</name>
    <message>
        <source>Corvel Gate</source>
        <translation>Corvel Gate</translation>
    </message>
    <message>
        <source>Controls network connections and blocks transferring of malicious objects.</source>
        <translation>Controls network connections and blocks transferring of malicious objects.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Average scan speed (files per sec.)</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>Corvel Gate is running with server or manual settings</source>
        <translation>Corvel Gate is running with server or manual settings</translation>
    </message>
</context>
<context>
    <name>GateExclusionsDialog</name>
    <message>
        <source>Black and white lists of websites</source>
        <translation>Black and white lists of websites</translation>
    </message>
    <message>
        <source>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</source>
        <translation>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>White list</source>
        <translation>White list</translation>
    </message>
    <message>
        <source>Black list</source>
        <translation>Black list</translation>
    </message>
    <message>
        <source>Address is in the black list. Are you sure you want to move it to the white list?</source>
        <translation>Address is in the black list. Are you sure you want to move it to the white list?</translation>
    </message>
    <message>
        <source>Address is in the white list. Are you sure you want to move it to the black list?</source>
        <translation>Address is in the white list. Are you sure you want to move it to the black list?</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsDialog</name>
    <message>
        <source>Applications</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>Select applications whose network connections to be excluded from scanning</source>
        <translation>Select applications whose network connections to be excluded from scanning</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Select objects</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsModel</name>
    <message>
        <source>Executable path</source>
        <translation>Executable path</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>Forum</translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation>Technical support</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>%1 - central protection mode</source>
        <translation>%1 - central protection mode</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Are you sure you want to exit?</translation>
    </message>
    <message>
        <source>Exit the program</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>Cannot start the scheduled scan: Scanner is not available.</source>
        <translation>Cannot start the scheduled scan: Scanner is not available.</translation>
    </message>
    <message>
        <source>All the active scan tasks will be terminated.</source>
        <translation>All the active scan tasks will be terminated.</translation>
    </message>
    <message>
        <source>Some of the threats are not neutralized.</source>
        <translation>Some of the threats are not neutralized.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Scans</translation>
    </message>
    <message>
        <source>Cannot start scanning: %1</source>
        <translation>Cannot start scanning: %1</translation>
    </message>
</context>
<context>
    <name>ManualCXConnectionWidget</name>
    <message>
        <source>Server address</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Server certificate file</source>
        <translation>Server certificate file</translation>
    </message>
    <message>
        <source>Authentication (optional)</source>
        <translation>Authentication (optional)</translation>
    </message>
    <message>
        <source>Connect workstation as &quot;newbie&quot;</source>
        <translation>Connect workstation as &quot;newbie&quot;</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>Workstation ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Cannot read the certificate file %1.</source>
        <translation>Cannot read the certificate file %1.</translation>
    </message>
    <message>
        <source>The certificate file %1 is larger than 1 MiB.</source>
        <translation>The certificate file %1 is larger than 1 MiB.</translation>
    </message>
    <message>
        <source>Choose certificate</source>
        <translation>Choose certificate</translation>
    </message>
    <message>
        <source>Certificate files (*.pem);;All files (*)</source>
        <translation>Certificate files (*.pem);;All files (*)</translation>
    </message>
</context>
<context>
    <name>MonitorPage</name>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Starting…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>Your computer is not fully protected. It is recommended to enable the component.</source>
        <translation>Your computer is not fully protected. It is recommended to enable the component.</translation>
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
        <translation>Choose the action:</translation>
    </message>
    <message>
        <source>There is a threat with no neutralize action specified.</source>
        <translation>There is a threat with no neutralize action specified.</translation>
    </message>
    <message numerus="yes">
        <source>There are %n threats with no neutralize action specified.</source>
        <translation>
            <numerusform>There is %n threat with no neutralize action specified.</numerusform>
            <numerusform>There are %n threats with no neutralize action specified.</numerusform>
        </translation>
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
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Select objects</translation>
    </message>
</context>
<context>
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>PrivilegesWidget</name>
    <message>
        <source>Click the lock to get administrative privileges</source>
        <translation>Click the lock to get administrative privileges</translation>
    </message>
    <message>
        <source>Click the lock to cancel administrative privileges</source>
        <translation>Click the lock to cancel administrative privileges</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</source>
        <translation>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Enter administrator login and password</translation>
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
        <translation>Proxy server settings</translation>
    </message>
    <message>
        <source>Use proxy server</source>
        <translation>Use proxy server</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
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
    <name>QuarantineWidget</name>
    <message>
        <source>Quarantine</source>
        <translation>Quarantine</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Restore to…</source>
        <translation>Restore to…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Rescan</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Quarantine is empty</source>
        <translation>Quarantine is empty</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Updating the list, please wait…</translation>
    </message>
    <message>
        <source>Restore to</source>
        <translation>Restore to</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Are you sure you want to delete this file?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Are you sure you want to delete these files?</translation>
    </message>
    <message>
        <source>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</source>
        <translation>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</translation>
    </message>
    <message>
        <source>%1
The directory cannot be found. Nothing was restored.</source>
        <translation>%1
The directory cannot be found. Nothing was restored.</translation>
    </message>
</context>
<context>
    <name>ScanExclusionsDialog</name>
    <message>
        <source>Files and directories</source>
        <translation>Files and directories</translation>
    </message>
    <message>
        <source>Select files and directories to be excluded from scanning</source>
        <translation>Select files and directories to be excluded from scanning</translation>
    </message>
</context>
<context>
    <name>ScanInfoWidget</name>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutralize</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
    <name>ScanWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Drop files here</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Express scan</translation>
    </message>
    <message>
        <source>Scan of critical system objects</source>
        <translation>Scan of critical system objects</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Full scan</translation>
    </message>
    <message>
        <source>Scan of all accessible files and directories</source>
        <translation>Scan of all accessible files and directories</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Custom scan</translation>
    </message>
    <message>
        <source>Select or drag and drop here objects for scan.</source>
        <translation>Select or drag and drop here objects for scan.</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Select objects</translation>
    </message>
</context>
<context>
    <name>ScannerView</name>
    <message>
        <source>Threats</source>
        <translation>Threats</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Neutralized</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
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
    <name>SchedulerDialog</name>
    <message>
        <source>Select or drag and drop here objects for scheduled scan.</source>
        <translation>Select or drag and drop here objects for scheduled scan.</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Select objects</translation>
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
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 months</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>All time</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation>Servers:</translation>
    </message>
    <message>
        <source>Stations:</source>
        <translation>Stations:</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Categories:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Filter: Default (All today&apos;s messages)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Filter: Custom (Specified by user)</translation>
    </message>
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
    <name>SrvMessagesWidget</name>
    <message>
        <source>Server Messages</source>
        <translation>Server Messages</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>Mark selected as read</source>
        <translation>Mark selected as read</translation>
    </message>
    <message>
        <source>Clear message database</source>
        <translation>Clear message database</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Filter: Default (All today&apos;s messages)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Filter: Custom (Specified by user)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>There are no server messages</source>
        <translation>There are no server messages</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Updating the list, please wait…</translation>
    </message>
    <message>
        <source>No message is selected</source>
        <translation>No message is selected</translation>
    </message>
    <message numerus="yes">
        <source>%n messages are selected</source>
        <translation>
            <numerusform>%n message is selected</numerusform>
            <numerusform>%n messages are selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to delete message?</source>
        <translation>Are you sure you want to delete message?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n messages?</source>
        <translation>
            <numerusform>Are you sure you want to delete %n message?</numerusform>
            <numerusform>Are you sure you want to delete %n messages?</numerusform>
        </translation>
    </message>
    <message>
        <source>If you delete a message, it is permanently lost.</source>
        <translation>If you delete a message, it is permanently lost.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>If you clear the database, all stored messages are permanently lost.</source>
        <translation>If you clear the database, all stored messages are permanently lost.</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the message database?</source>
        <translation>Are you sure you want to clear the message database?</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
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
    <name>ThreatDetailsDialog</name>
    <message>
        <source>%1 - infected archive</source>
        <translation>%1 - infected archive</translation>
    </message>
    <message>
        <source>%1 - archive: %2</source>
        <translation>%1 - archive: %2</translation>
    </message>
    <message>
        <source>Task status: waiting for start</source>
        <translation>Task status: waiting for start</translation>
    </message>
    <message>
        <source>Task status: in progress</source>
        <translation>Task status: in progress</translation>
    </message>
    <message>
        <source>Task status: summarizing…</source>
        <translation>Task status: summarizing…</translation>
    </message>
    <message>
        <source>Task status: aborted</source>
        <translation>Task status: aborted</translation>
    </message>
    <message>
        <source>Task status: stopped by a user</source>
        <translation>Task status: stopped by a user</translation>
    </message>
    <message>
        <source>Task status: Failed - %1</source>
        <translation>Task status: Failed - %1</translation>
    </message>
    <message>
        <source>Task status: completed</source>
        <translation>Task status: completed</translation>
    </message>
    <message>
        <source>There are no files to scan</source>
        <translation>There are no files to scan</translation>
    </message>
    <message>
        <source>Cannot save the report to file. Please specify another directory and try again.</source>
        <translation>Cannot save the report to file. Please specify another directory and try again.</translation>
    </message>
    <message>
        <source>Threat: Infected archive</source>
        <translation>Threat: Infected archive</translation>
    </message>
    <message>
        <source>Threat: </source>
        <translation>Threat: </translation>
    </message>
    <message>
        <source>Detected by module: </source>
        <translation>Detected by module: </translation>
    </message>
    <message>
        <source>Time of detection: </source>
        <translation>Time of detection: </translation>
    </message>
    <message>
        <source>Object name: </source>
        <translation>Object name: </translation>
    </message>
    <message>
        <source>Owner: </source>
        <translation>Owner: </translation>
    </message>
    <message>
        <source>Modified: </source>
        <translation>Modified: </translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Size: %1</translation>
    </message>
    <message>
        <source>Path: </source>
        <translation>Path: </translation>
    </message>
    <message>
        <source>Last action: %1; Result: Failed - %2</source>
        <translation>Last action: %1; Result: Failed - %2</translation>
    </message>
    <message>
        <source>Last action: %1; Result: Success</source>
        <translation>Last action: %1; Result: Success</translation>
    </message>
    <message>
        <source>Detected threats: </source>
        <translation>Detected threats: </translation>
    </message>
    <message>
        <source>Scan type: </source>
        <translation>Scan type: </translation>
    </message>
    <message>
        <source>Initiator: </source>
        <translation>Initiator: </translation>
    </message>
    <message>
        <source>Started at: </source>
        <translation>Started at: </translation>
    </message>
    <message>
        <source>Ended at: </source>
        <translation>Ended at: </translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Elapsed time: %1</translation>
    </message>
    <message>
        <source>Ended at: -</source>
        <translation>Ended at: -</translation>
    </message>
    <message>
        <source>Threats: </source>
        <translation>Threats: </translation>
    </message>
    <message>
        <source>Neutralized: </source>
        <translation>Neutralized: </translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Skipped: </translation>
    </message>
    <message>
        <source>Total scanned: </source>
        <translation>Total scanned: </translation>
    </message>
    <message>
        <source>Skipped objects: </source>
        <translation>Skipped objects: </translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source> (not detected anymore)</source>
        <translation> (not detected anymore)</translation>
    </message>
    <message>
        <source>%1 - archive:</source>
        <translation>%1 - archive:</translation>
    </message>
    <message>
        <source>Threat: %1 %2</source>
        <translation>Threat: %1 %2</translation>
    </message>
    <message>
        <source>(not detected anymore)</source>
        <translation>(not detected anymore)</translation>
    </message>
    <message>
        <source>Infected archive</source>
        <translation>Infected archive</translation>
    </message>
    <message>
        <source>Isolated: %1</source>
        <translation>Isolated: %1</translation>
    </message>
    <message>
        <source>Quarantine type: %1</source>
        <translation>Quarantine type: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Last action: %1; Result: No threats</source>
        <translation>Last action: %1; Result: No threats</translation>
    </message>
    <message>
        <source>Origin path: </source>
        <translation>Origin path: </translation>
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
    <name>ToolsCXDisconnectDialog</name>
    <message>
        <source>Disable central protection</source>
        <translation>Disable central protection</translation>
    </message>
    <message>
        <source>Are you sure you want to disable central protection mode?</source>
        <translation>Are you sure you want to disable central protection mode?</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Disconnecting</translation>
    </message>
</context>
<context>
    <name>ToolsCXWidget</name>
    <message>
        <source>Not limited</source>
        <translation>Not limited</translation>
    </message>
    <message>
        <source>One week</source>
        <translation>One week</translation>
    </message>
    <message>
        <source>One month</source>
        <translation>One month</translation>
    </message>
    <message>
        <source>One year</source>
        <translation>One year</translation>
    </message>
    <message>
        <source>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</source>
        <translation>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</translation>
    </message>
    <message>
        <source>Enable central protection mode</source>
        <translation>Enable central protection mode</translation>
    </message>
    <message>
        <source>31104000000 msec</source>
        <comment>longest string</comment>
        <translation>31104000000 msec</translation>
    </message>
    <message>
        <source>Maximum storage time for server messages:</source>
        <translation>Maximum storage time for server messages:</translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation>Connection status:</translation>
    </message>
    <message>
        <source>Protection server:</source>
        <translation>Protection server:</translation>
    </message>
    <message>
        <source>Station ID:</source>
        <translation>Station ID:</translation>
    </message>
    <message>
        <source>Certificates:</source>
        <translation>Certificates:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>One msec</source>
        <translation>One msec</translation>
    </message>
    <message numerus="yes">
        <source>%n msec</source>
        <translation>
            <numerusform>%n msec</numerusform>
            <numerusform>%n msec</numerusform>
        </translation>
    </message>
    <message>
        <source>One sec</source>
        <translation>One sec</translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation>
            <numerusform>%n sec</numerusform>
            <numerusform>%n sec</numerusform>
        </translation>
    </message>
    <message>
        <source>One min</source>
        <translation>One min</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>One hour</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message>
        <source>One day</source>
        <translation>One day</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <translation>
            <numerusform>%n week</numerusform>
            <numerusform>%n weeks</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Connected (offline)</source>
        <translation>Connected (offline)</translation>
    </message>
    <message>
        <source>In progress…</source>
        <translation>In progress…</translation>
    </message>
    <message>
        <source>Waiting for approval from anti-virus network administrator…</source>
        <translation>Waiting for approval from anti-virus network administrator…</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Connected.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Next attempt in %1 ms…</source>
        <translation>Next attempt in %1 ms…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>ToolsCloudWidget</name>
    <message>
        <source>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</source>
        <translation>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</translation>
    </message>
    <message>
        <source>The information obtained from your computer will not be used for your identification or to contact you.</source>
        <translation>The information obtained from your computer will not be used for your identification or to contact you.</translation>
    </message>
    <message>
        <source>Connect to Orvane Cloud (recommended)</source>
        <translation>Connect to Orvane Cloud (recommended)</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Archives (zip, rar, etc.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Email files (pst, tbb, etc.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Limit maximum time for scan one file to</translation>
    </message>
    <message>
        <source>Changing of these settings may slow down your computer.</source>
        <translation>Changing of these settings may slow down your computer.</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Scan contents of:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>sec.</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelWidget</name>
    <message>
        <source>Advanced…</source>
        <translation>Advanced…</translation>
    </message>
</context>
<context>
    <name>ToolsExclusionWidget</name>
    <message>
        <source>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</source>
        <translation>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</translation>
    </message>
    <message>
        <source>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</source>
        <translation>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</translation>
    </message>
    <message>
        <source>Select applications whose network connections must be excluded from scanning by Corvel Gate.</source>
        <translation>Select applications whose network connections must be excluded from scanning by Corvel Gate.</translation>
    </message>
    <message>
        <source>Files and directories…</source>
        <translation>Files and directories…</translation>
    </message>
    <message>
        <source>Websites…</source>
        <translation>Websites…</translation>
    </message>
    <message>
        <source>Applications…</source>
        <translation>Applications…</translation>
    </message>
</context>
<context>
    <name>ToolsGateAdvancedsDialog</name>
    <message>
        <source>Block transferring data due to checking error</source>
        <translation>Block transferring data due to checking error</translation>
    </message>
    <message>
        <source>Suspicious</source>
        <translation>Suspicious</translation>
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
        <source>Hacktools</source>
        <translation>Hacktools</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Riskware</translation>
    </message>
    <message>
        <source>File checking options</source>
        <translation>File checking options</translation>
    </message>
    <message>
        <source>Limit maximum time to scan one file to</source>
        <translation>Limit maximum time to scan one file to</translation>
    </message>
    <message>
        <source>Block transferring the following objects:</source>
        <translation>Block transferring the following objects:</translation>
    </message>
    <message>
        <source>Scanning optimization:</source>
        <translation>Scanning optimization:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>sec.</translation>
    </message>
</context>
<context>
    <name>ToolsGateWidget</name>
    <message>
        <source>Block URLs listed due to a notice from copyright owner</source>
        <translation>Block URLs listed due to a notice from copyright owner</translation>
    </message>
    <message>
        <source>Block non-recommended websites</source>
        <translation>Block non-recommended websites</translation>
    </message>
    <message>
        <source>Adult content</source>
        <translation>Adult content</translation>
    </message>
    <message>
        <source>Violence</source>
        <translation>Violence</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Weapons</translation>
    </message>
    <message>
        <source>Gambling</source>
        <translation>Gambling</translation>
    </message>
    <message>
        <source>Drugs</source>
        <translation>Drugs</translation>
    </message>
    <message>
        <source>Online games</source>
        <translation>Online games</translation>
    </message>
    <message>
        <source>Cryptocurrency mining pools</source>
        <translation>Cryptocurrency mining pools</translation>
    </message>
    <message>
        <source>Terrorism</source>
        <translation>Terrorism</translation>
    </message>
    <message>
        <source>Obscene language</source>
        <translation>Obscene language</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Social networks</source>
        <translation>Social networks</translation>
    </message>
    <message>
        <source>Anonymizers</source>
        <translation>Anonymizers</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Jobs</translation>
    </message>
    <message>
        <source>Check web traffic</source>
        <translation>Check web traffic</translation>
    </message>
    <message>
        <source>Check FTP traffic</source>
        <translation>Check FTP traffic</translation>
    </message>
    <message>
        <source>Check incoming emails for threats and spam</source>
        <translation>Check incoming emails for threats and spam</translation>
    </message>
    <message>
        <source>Check outgoing emails for threats and spam</source>
        <translation>Check outgoing emails for threats and spam</translation>
    </message>
    <message>
        <source>Block other website categories</source>
        <translation>Block other website categories</translation>
    </message>
    <message>
        <source>File checking options…</source>
        <translation>File checking options…</translation>
    </message>
    <message>
        <source>Network activity monitoring:</source>
        <translation>Network activity monitoring:</translation>
    </message>
    <message>
        <source>Access blocking options:</source>
        <translation>Access blocking options:</translation>
    </message>
</context>
<context>
    <name>ToolsMainWidget</name>
    <message>
        <source>Use sound alerts</source>
        <translation>Use sound alerts</translation>
    </message>
    <message>
        <source>Show popup notifications</source>
        <translation>Show popup notifications</translation>
    </message>
    <message>
        <source>Use notification status</source>
        <translation>Use notification status</translation>
    </message>
    <message>
        <source>If you experience issues after changing the application settings, restore the default settings.</source>
        <translation>If you experience issues after changing the application settings, restore the default settings.</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>Are you sure you want to reset settings to default values?</source>
        <translation>Are you sure you want to reset settings to default values?</translation>
    </message>
</context>
<context>
    <name>ToolsNetworkWidget</name>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Check traffic transferred via secure SSL/TLS connections</source>
        <translation>Check traffic transferred via secure SSL/TLS connections</translation>
    </message>
    <message>
        <source>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </source>
        <translation>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Save Orvane certificate…</source>
        <translation>Save Orvane certificate…</translation>
    </message>
    <message>
        <source>Certificate export error: </source>
        <translation>Certificate export error: </translation>
    </message>
</context>
<context>
    <name>ToolsScannerAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Archives (zip, rar, etc.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Email files (pst, tbb, etc.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Limit maximum time for scan one file to</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Scan contents of:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>sec.</translation>
    </message>
</context>
<context>
    <name>ToolsScannerWidget</name>
    <message>
        <source>Automatically apply actions to threats</source>
        <translation>Automatically apply actions to threats</translation>
    </message>
    <message>
        <source>Advanced…</source>
        <translation>Advanced…</translation>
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
        <translation>Tu</translation>
    </message>
    <message>
        <source>We</source>
        <translation>We</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Th</translation>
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
        <translation>Su</translation>
    </message>
    <message>
        <source>Scheduled scan is not allowed for central protection mode.</source>
        <translation>Scheduled scan is not allowed for central protection mode.</translation>
    </message>
    <message>
        <source>Run a scheduled scanning</source>
        <translation>Run a scheduled scanning</translation>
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
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Scanning type</source>
        <translation>Scanning type</translation>
    </message>
    <message>
        <source>Objects to scan (%1)…</source>
        <translation>Objects to scan (%1)…</translation>
    </message>
</context>
<context>
    <name>ToolsWidget</name>
    <message>
        <source>Main</source>
        <translation>Main</translation>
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
        <translation>Exclusions</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Scheduler</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Orvane Cloud</source>
        <translation>Orvane Cloud</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsWidget</name>
    <message>
        <source>Every 30 minutes</source>
        <translation>Every 30 minutes</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Every hour</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Every 4 hours</translation>
    </message>
    <message>
        <source>Every 8 hours</source>
        <translation>Every 8 hours</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>Proxy server…</source>
        <translation>Proxy server…</translation>
    </message>
    <message>
        <source>Download updates</source>
        <translation>Download updates</translation>
    </message>
    <message>
        <source>Every 31104000000 msec</source>
        <comment>longest string</comment>
        <translation>Every 31104000000 msec</translation>
    </message>
    <message>
        <source>Every msec</source>
        <translation>Every msec</translation>
    </message>
    <message numerus="yes">
        <source>Every %n msec</source>
        <translation>
            <numerusform>Every %n msec</numerusform>
            <numerusform>Every %n msec</numerusform>
        </translation>
    </message>
    <message>
        <source>Every sec</source>
        <translation>Every sec</translation>
    </message>
    <message numerus="yes">
        <source>Every %n sec</source>
        <translation>
            <numerusform>Every %n sec</numerusform>
            <numerusform>Every %n sec</numerusform>
        </translation>
    </message>
    <message>
        <source>Every min</source>
        <translation>Every min</translation>
    </message>
    <message numerus="yes">
        <source>Every %n min</source>
        <translation>
            <numerusform>Every %n min</numerusform>
            <numerusform>Every %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>Every %n hour</numerusform>
            <numerusform>Every %n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Every %n day</numerusform>
            <numerusform>Every %n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Update is running</source>
        <translation>Update is running</translation>
    </message>
    <message>
        <source>Interrupt</source>
        <translation>Interrupt</translation>
    </message>
    <message>
        <source>Update is not required</source>
        <translation>Update is not required</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Update error</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Update is required</translation>
    </message>
    <message>
        <source>Next update</source>
        <translation>Next update</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Download:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Current file:</translation>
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
        <translation>%1 is downloading and installing updates.</translation>
    </message>
    <message>
        <source>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</source>
        <translation>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</translation>
    </message>
    <message>
        <source>Managed by administrator of your anti-virus network</source>
        <translation>Managed by administrator of your anti-virus network</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>Preparing…</translation>
    </message>
    <message numerus="yes">
        <source>%n files of %1 (%2 of %3)</source>
        <translation>
            <numerusform>%n file of %1 (%2 of %3)</numerusform>
            <numerusform>%n files of %1 (%2 of %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Last update</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Virus databases release time</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Virus databases</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>not available</translation>
    </message>
</context>
<context>
    <name>VirusActionsWidget</name>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
</context>
</TS>
