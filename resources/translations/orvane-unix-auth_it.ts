<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AuthCommandLine</name>
    <message>
        <source>To elevate privilegies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to central protection server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text in authentication window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthWayDialog</name>
    <message>
        <source>Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid user credentials or the user does not have required privileges.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can enter the login and password of either any member of an administrators group or the superuser (root).</source>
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
    <name>CXConnectDialog</name>
    <message>
        <source>Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable central protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration file path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot connect to the central protection server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose configuration file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration files (*.cfg);;All files (*)</source>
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
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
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
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation of privileges is impossible</source>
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
</TS>
