<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AuthCommandLine</name>
    <message>
        <source>To elevate privilegies</source>
        <translation>Pour élever les privilèges</translation>
    </message>
    <message>
        <source>Connect to central protection server.</source>
        <translation>Se connecter au serveur de protection centralisée.</translation>
    </message>
    <message>
        <source>Text in authentication window</source>
        <translation>Texte de la fenêtre d&apos;authentification</translation>
    </message>
</context>
<context>
    <name>AuthWayDialog</name>
    <message>
        <source>Authentication</source>
        <translation>Authentification</translation>
    </message>
    <message>
        <source>Invalid user credentials or the user does not have required privileges.</source>
        <translation>Identifiants non valides, ou l&apos;utilisateur ne dispose pas des privilèges requis.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Saisissez l&apos;identifiant et le mot de passe d&apos;un administrateur</translation>
    </message>
    <message>
        <source>You can enter the login and password of either any member of an administrators group or the superuser (root).</source>
        <translation>Vous pouvez saisir l&apos;identifiant et le mot de passe de tout membre d&apos;un groupe d&apos;administrateurs ou du superutilisateur (root).</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
</context>
<context>
    <name>CXConnectDialog</name>
    <message>
        <source>Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Fichier de configuration non valide. Contactez l&apos;administrateur de votre réseau antivirus pour obtenir un fichier valide.</translation>
    </message>
    <message>
        <source>The configuration file is larger than 1 MiB. Please contact administrator of your anti-virus network to get a valid file.</source>
        <translation>Le fichier de configuration dépasse 1 Mio. Contactez l&apos;administrateur de votre réseau antivirus pour obtenir un fichier valide.</translation>
    </message>
    <message>
        <source>Enable central protection</source>
        <translation>Activer la protection centralisée</translation>
    </message>
    <message>
        <source>Set manually</source>
        <translation>Définir manuellement</translation>
    </message>
    <message>
        <source>Detect automatically</source>
        <translation>Détecter automatiquement</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Charger depuis un fichier</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Configuration file path</source>
        <translation>Chemin du fichier de configuration</translation>
    </message>
    <message>
        <source>Cannot connect to the central protection server.</source>
        <translation>Impossible de se connecter au serveur de protection centralisée.</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Invalid certificate</source>
        <translation>Certificat non valide</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Déconnexion en cours</translation>
    </message>
    <message>
        <source>Choose configuration file</source>
        <translation>Choisir le fichier de configuration</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg);;All files (*)</source>
        <translation>Fichiers de configuration (*.cfg);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>CheckableListModel</name>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>CustomCalendarWidget</name>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>DropIndicator</name>
    <message>
        <source>Scanner is not available</source>
        <translation>Le scanner n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>Drag files here or click to select</source>
        <translation>Glissez des fichiers ici ou cliquez pour les sélectionner</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>Error on monitor channel.</source>
        <translation>Erreur sur le canal de surveillance.</translation>
    </message>
    <message>
        <source>Operation is already in progress.</source>
        <translation>L&apos;opération est déjà en cours.</translation>
    </message>
    <message>
        <source>Operation is in pending state.</source>
        <translation>L&apos;opération est en attente.</translation>
    </message>
    <message>
        <source>Interrupted by user.</source>
        <translation>Interrompu par l&apos;utilisateur.</translation>
    </message>
    <message>
        <source>Operation canceled.</source>
        <translation>Opération annulée.</translation>
    </message>
    <message>
        <source>IPC link disconnected.</source>
        <translation>Liaison IPC interrompue.</translation>
    </message>
    <message>
        <source>Invalid IPC message size.</source>
        <translation>Taille de message IPC non valide.</translation>
    </message>
    <message>
        <source>Invalid IPC message format.</source>
        <translation>Format de message IPC non valide.</translation>
    </message>
    <message>
        <source>Not ready.</source>
        <translation>Pas prêt.</translation>
    </message>
    <message>
        <source>Component is not installed.</source>
        <translation>Le composant n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>Unexpected IPC message.</source>
        <translation>Message IPC inattendu.</translation>
    </message>
    <message>
        <source>Path must be absolute.</source>
        <translation>Le chemin doit être absolu.</translation>
    </message>
    <message>
        <source>Not enough memory to compelete operation.</source>
        <translation>Mémoire insuffisante pour terminer l&apos;opération.</translation>
    </message>
    <message>
        <source>IO error.</source>
        <translation>Erreur d&apos;entrée/sortie.</translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation>Fichier ou répertoire introuvable.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permission refusée.</translation>
    </message>
    <message>
        <source>Not a directrory.</source>
        <translation>Ce n&apos;est pas un répertoire.</translation>
    </message>
    <message>
        <source>Data file corrupted.</source>
        <translation>Fichier de données endommagé.</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>Le fichier existe déjà.</translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation>Système de fichiers en lecture seule.</translation>
    </message>
    <message>
        <source>Network error.</source>
        <translation>Erreur réseau.</translation>
    </message>
    <message>
        <source>Not a drive.</source>
        <translation>Ce n&apos;est pas un lecteur.</translation>
    </message>
    <message>
        <source>Unexpected EOF.</source>
        <translation>Fin de fichier inattendue.</translation>
    </message>
    <message>
        <source>File was changed.</source>
        <translation>Le fichier a été modifié.</translation>
    </message>
    <message>
        <source>Virus base corrupted.</source>
        <translation>Base virale endommagée.</translation>
    </message>
    <message>
        <source>Non-supported virus database version.</source>
        <translation>Version de base virale non prise en charge.</translation>
    </message>
    <message>
        <source>Empty virus database.</source>
        <translation>Base virale vide.</translation>
    </message>
    <message>
        <source>Object cannot be cured.</source>
        <translation>L&apos;objet ne peut pas être désinfecté.</translation>
    </message>
    <message>
        <source>Non-supported virus database combination.</source>
        <translation>Combinaison de bases virales non prise en charge.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Argument non valide.</translation>
    </message>
    <message>
        <source>Invalid operation.</source>
        <translation>Opération non valide.</translation>
    </message>
    <message>
        <source>Superuser privileges required.</source>
        <translation>Privilèges de superutilisateur requis.</translation>
    </message>
    <message>
        <source>Not allowed in central protection mode.</source>
        <translation>Non autorisé en mode de protection centralisée.</translation>
    </message>
    <message>
        <source>Non-supported OS.</source>
        <translation>Système d&apos;exploitation non pris en charge.</translation>
    </message>
    <message>
        <source>Feature not implemented.</source>
        <translation>Fonction non implémentée.</translation>
    </message>
    <message>
        <source>Unknown option.</source>
        <translation>Option inconnue.</translation>
    </message>
    <message>
        <source>Unknown section.</source>
        <translation>Section inconnue.</translation>
    </message>
    <message>
        <source>Invalid option value.</source>
        <translation>Valeur d&apos;option non valide.</translation>
    </message>
    <message>
        <source>Invalid state.</source>
        <translation>État non valide.</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>Enregistrement introuvable.</translation>
    </message>
    <message>
        <source>Record is in process now.</source>
        <translation>L&apos;enregistrement est en cours de traitement.</translation>
    </message>
    <message>
        <source>File has already been quarantined.</source>
        <translation>Le fichier a déjà été mis en quarantaine.</translation>
    </message>
    <message>
        <source>Invalid ORL file.</source>
        <translation>Fichier ORL non valide.</translation>
    </message>
    <message>
        <source>Invalid LST file.</source>
        <translation>Fichier LST non valide.</translation>
    </message>
    <message>
        <source>Invalid compressed file.</source>
        <translation>Fichier compressé non valide.</translation>
    </message>
    <message>
        <source>Proxy authentication error.</source>
        <translation>Erreur d&apos;authentification auprès du proxy.</translation>
    </message>
    <message>
        <source>No update servers available.</source>
        <translation>Aucun serveur de mise à jour disponible.</translation>
    </message>
    <message>
        <source>Network operation timed out.</source>
        <translation>Délai de l&apos;opération réseau dépassé.</translation>
    </message>
    <message>
        <source>Invalid checksum.</source>
        <translation>Somme de contrôle non valide.</translation>
    </message>
    <message>
        <source>Invalid configuration.</source>
        <translation>Configuration non valide.</translation>
    </message>
    <message>
        <source>Invalid executable file.</source>
        <translation>Fichier exécutable non valide.</translation>
    </message>
    <message>
        <source>Core engine is not available.</source>
        <translation>Le moteur principal n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>No virus databases.</source>
        <translation>Aucune base virale.</translation>
    </message>
    <message>
        <source>Process terminated by signal.</source>
        <translation>Processus arrêté par un signal.</translation>
    </message>
    <message>
        <source>Unexpected process termination.</source>
        <translation>Arrêt inattendu du processus.</translation>
    </message>
    <message>
        <source>Incompatible software detected.</source>
        <translation>Logiciel incompatible détecté.</translation>
    </message>
    <message>
        <source>No web resource databases.</source>
        <translation>Aucune base de ressources web.</translation>
    </message>
    <message>
        <source>Linux kernel module for Corvel Guard is not available.</source>
        <translation>Le module du noyau Linux de Corvel Guard n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>GateD is not available.</source>
        <translation>GateD n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>ScanEngine is not available.</source>
        <translation>ScanEngine n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>Scanner is not available.</source>
        <translation>Le scanner n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>Firewall is not available.</source>
        <translation>Le pare-feu n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>NetCheck is not available.</source>
        <translation>NetCheck n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Erreur inattendue.</translation>
    </message>
    <message>
        <source>Error x%1. %2</source>
        <translation>Erreur x%1. %2</translation>
    </message>
    <message>
        <source>Invalid certificate.</source>
        <translation>Certificat non valide.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <source>Rejected by server.</source>
        <translation>Rejeté par le serveur.</translation>
    </message>
    <message>
        <source>Account expired.</source>
        <translation>Compte expiré.</translation>
    </message>
    <message>
        <source>Workstation is blocked.</source>
        <translation>Le poste de travail est bloqué.</translation>
    </message>
    <message>
        <source>Workstation has already been logged in.</source>
        <translation>Le poste de travail est déjà connecté.</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>Une erreur inconnue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>ManualCXConnectionWidget</name>
    <message>
        <source>Server address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Server certificate file</source>
        <translation>Fichier de certificat du serveur</translation>
    </message>
    <message>
        <source>Authentication (optional)</source>
        <translation>Authentification (facultatif)</translation>
    </message>
    <message>
        <source>Connect workstation as &quot;newbie&quot;</source>
        <translation>Connecter le poste de travail en tant que « nouveau venu »</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>Identifiant du poste de travail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Cannot read the certificate file %1.</source>
        <translation>Impossible de lire le fichier de certificat %1.</translation>
    </message>
    <message>
        <source>The certificate file %1 is larger than 1 MiB.</source>
        <translation>Le fichier de certificat %1 dépasse 1 Mio.</translation>
    </message>
    <message>
        <source>Choose certificate</source>
        <translation>Choisir un certificat</translation>
    </message>
    <message>
        <source>Certificate files (*.pem);;All files (*)</source>
        <translation>Fichiers de certificat (*.pem);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>PathsListWidget</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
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
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Elevation of privileges is impossible</source>
        <translation>Impossible d&apos;élever les privilèges</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file can be written again.</source>
        <translation>Impossible d&apos;écrire les paramètres dans le fichier %1 : %2. Les modifications sont conservées et seront écrites dès que le fichier pourra l&apos;être à nouveau.</translation>
    </message>
    <message>
        <source>the cause could not be told</source>
        <translation>la cause n&apos;a pas pu être déterminée</translation>
    </message>
    <message>
        <source>another program holds its lock %1</source>
        <translation>un autre programme détient son fichier de verrouillage %1</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO)</source>
        <translation>%1 est un tube nommé (FIFO)</translation>
    </message>
    <message>
        <source>%1 is a device</source>
        <translation>%1 est un périphérique</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file</source>
        <translation>%1 est un lien vers %2, qui n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is another user&apos;s link to %2</source>
        <translation>%1 est un lien d&apos;un autre utilisateur vers %2</translation>
    </message>
    <message>
        <source>%1 is a link to %2, a file of another user</source>
        <translation>%1 est un lien vers %2, un fichier d&apos;un autre utilisateur</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>le répertoire %1 appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation>d&apos;autres utilisateurs peuvent modifier le répertoire %1</translation>
    </message>
    <message>
        <source>%1 names the folder %2 with &quot;.&quot; or &quot;..&quot; parts</source>
        <translation>%1 désigne le répertoire %2 avec des éléments « . » ou « .. »</translation>
    </message>
    <message>
        <source>%1 is a file of another user</source>
        <translation>%1 est un fichier d&apos;un autre utilisateur</translation>
    </message>
</context>
<context>
    <name>SrvMessagesFilterWidget</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
</context>
<context>
    <name>SrvMessagesModel</name>
    <message>
        <source>Station</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Message subject</source>
        <translation>Objet du message</translation>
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
        <translation>Catégorie inconnue</translation>
    </message>
    <message>
        <source>Administrator authorization failed</source>
        <translation>Échec de l&apos;autorisation de l&apos;administrateur</translation>
    </message>
    <message>
        <source>Station approved by administrator</source>
        <translation>Poste approuvé par l&apos;administrateur</translation>
    </message>
    <message>
        <source>Station automatically approved</source>
        <translation>Poste approuvé automatiquement</translation>
    </message>
    <message>
        <source>Station is waiting for approval</source>
        <translation>Le poste attend une approbation</translation>
    </message>
    <message>
        <source>Cannot create the station account</source>
        <translation>Impossible de créer le compte du poste</translation>
    </message>
    <message>
        <source>Connection terminated abnormally</source>
        <translation>Connexion interrompue de manière anormale</translation>
    </message>
    <message>
        <source>Security threat detected</source>
        <translation>Menace de sécurité détectée</translation>
    </message>
    <message>
        <source>Installation on station failed</source>
        <translation>Échec de l&apos;installation sur le poste</translation>
    </message>
    <message>
        <source>Installation on station successfully completed</source>
        <translation>Installation sur le poste terminée avec succès</translation>
    </message>
    <message>
        <source>Not enough free space on disk</source>
        <translation>Espace disque insuffisant</translation>
    </message>
    <message>
        <source>Limitation on stations in the group is approaching</source>
        <translation>La limite de postes du groupe est presque atteinte</translation>
    </message>
    <message>
        <source>Station automatically rejected</source>
        <translation>Poste rejeté automatiquement</translation>
    </message>
    <message>
        <source>Station has not connected to the Server for a long time</source>
        <translation>Le poste ne s&apos;est pas connecté au serveur depuis longtemps</translation>
    </message>
    <message>
        <source>Scan error</source>
        <translation>Erreur d&apos;analyse</translation>
    </message>
    <message>
        <source>Station rejected by administrator</source>
        <translation>Poste rejeté par l&apos;administrateur</translation>
    </message>
    <message>
        <source>Update of repository product is frozen</source>
        <translation>La mise à jour du produit du référentiel est gelée</translation>
    </message>
    <message>
        <source>Repository product is up-to-date</source>
        <translation>Le produit du référentiel est à jour</translation>
    </message>
    <message>
        <source>Repository product is updated</source>
        <translation>Le produit du référentiel a été mis à jour</translation>
    </message>
    <message>
        <source>Repository product cannot be updated</source>
        <translation>Impossible de mettre à jour le produit du référentiel</translation>
    </message>
    <message>
        <source>Station already logged in</source>
        <translation>Poste déjà connecté</translation>
    </message>
    <message>
        <source>Station authorization failed</source>
        <translation>Échec de l&apos;autorisation du poste</translation>
    </message>
    <message>
        <source>Scan statistics</source>
        <translation>Statistiques d&apos;analyse</translation>
    </message>
    <message>
        <source>Limitation on online stations is reached</source>
        <translation>Limite de postes en ligne atteinte</translation>
    </message>
    <message>
        <source>Unknown administrator</source>
        <translation>Administrateur inconnu</translation>
    </message>
    <message>
        <source>Unknown station</source>
        <translation>Poste inconnu</translation>
    </message>
    <message>
        <source>Critical error of station update</source>
        <translation>Erreur critique de mise à jour du poste</translation>
    </message>
    <message>
        <source>Station reboot required to apply updates</source>
        <translation>Redémarrage du poste requis pour appliquer les mises à jour</translation>
    </message>
    <message>
        <source>Server log write error</source>
        <translation>Erreur d&apos;écriture du journal du serveur</translation>
    </message>
    <message>
        <source>Server log rotation error</source>
        <translation>Erreur de rotation du journal du serveur</translation>
    </message>
    <message>
        <source>Test message</source>
        <translation>Message de test</translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation>Rapport statistique</translation>
    </message>
    <message>
        <source>Epidemic in the network</source>
        <translation>Épidémie sur le réseau</translation>
    </message>
    <message>
        <source>Neighbor Server has not connected for a long time</source>
        <translation>Le serveur voisin ne s&apos;est pas connecté depuis longtemps</translation>
    </message>
    <message>
        <source>Update of repository product is started</source>
        <translation>La mise à jour du produit du référentiel a commencé</translation>
    </message>
    <message>
        <source>Station reboot required</source>
        <translation>Redémarrage du poste requis</translation>
    </message>
    <message>
        <source>Device blocked</source>
        <translation>Périphérique bloqué</translation>
    </message>
    <message>
        <source>Report of Preventive protection</source>
        <translation>Rapport de la protection préventive</translation>
    </message>
    <message>
        <source>Summary report of Preventive protection</source>
        <translation>Rapport de synthèse de la protection préventive</translation>
    </message>
    <message>
        <source>Security threat detected by known hashes of threats</source>
        <translation>Menace de sécurité détectée par les hachages de menaces connus</translation>
    </message>
    <message>
        <source>Scan error at threat detection by known hashes of threats</source>
        <translation>Erreur d&apos;analyse lors de la détection par les hachages de menaces connus</translation>
    </message>
    <message>
        <source>Report of Preventive protection on threats detection by known hashes of threats</source>
        <translation>Rapport de la protection préventive sur les détections par les hachages de menaces connus</translation>
    </message>
    <message>
        <source>Large number of abnormally terminated connections detected</source>
        <translation>Grand nombre de connexions interrompues anormalement détecté</translation>
    </message>
    <message>
        <source>Application Control blocked the process</source>
        <translation>Le contrôle des applications a bloqué le processus</translation>
    </message>
    <message>
        <source>Application Control blocked the process from the known hashes of threats list</source>
        <translation>Le contrôle des applications a bloqué un processus de la liste des hachages de menaces connus</translation>
    </message>
    <message>
        <source>Large number of blocks by the Application Control detected</source>
        <translation>Grand nombre de blocages par le contrôle des applications détecté</translation>
    </message>
    <message>
        <source>Repository update already running</source>
        <translation>La mise à jour du référentiel est déjà en cours</translation>
    </message>
    <message>
        <source>Server status</source>
        <translation>État du serveur</translation>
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
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutraliser</translation>
    </message>
</context>
</TS>
