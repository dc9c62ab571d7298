<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AuthCommandLine</name>
    <message>
        <source>To elevate privilegies</source>
        <translation>To elevate privilegies</translation>
    </message>
    <message>
        <source>Connect to central protection server.</source>
        <translation>Connect to central protection server.</translation>
    </message>
    <message>
        <source>Text in authentication window</source>
        <translation>Text in authentication window</translation>
    </message>
</context>
<context>
    <name>AuthWayDialog</name>
    <message>
        <source>Authentication</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>Invalid user credentials or the user does not have required privileges.</source>
        <translation>Invalid user credentials or the user does not have required privileges.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Enter administrator login and password</translation>
    </message>
    <message>
        <source>You can enter the login and password of either any member of an administrators group or the superuser (root).</source>
        <translation>You can enter the login and password of either any member of an administrators group or the superuser (root).</translation>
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
    <name>CXConnectDialog</name>
    <message>
        <source>Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.</translation>
    </message>
    <message>
        <source>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</translation>
    </message>
    <message>
        <source>Enable central protection</source>
        <translation>Enable central protection</translation>
    </message>
    <message>
        <source>Set manually</source>
        <translation>Set manually</translation>
    </message>
    <message>
        <source>Detect automatically</source>
        <translation>Detect automatically</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Configuration file path</source>
        <translation>Configuration file path</translation>
    </message>
    <message>
        <source>Cannot connect to the central protection server.</source>
        <translation>Cannot connect to the central protection server.</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Invalid certificate</source>
        <translation>Invalid certificate</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Disconnecting</translation>
    </message>
    <message>
        <source>Choose configuration file</source>
        <translation>Choose configuration file</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg);;All files (*)</source>
        <translation>Configuration files (*.cfg);;All files (*)</translation>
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
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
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
        <translation>Error</translation>
    </message>
    <message>
        <source>Elevation of privileges is impossible</source>
        <translation>Elevation of privileges is impossible</translation>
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
</TS>
