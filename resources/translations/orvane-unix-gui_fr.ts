<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Orvane Virus-Finding Engine:</source>
        <translation>Moteur de recherche de virus Orvane :</translation>
    </message>
    <message>
        <source>© Orvanix. All rights reserved.</source>
        <translation>© Orvanix. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Protection of Linux workstations against viruses and other threats.</source>
        <translation>Protection des postes de travail Linux contre les virus et autres menaces.</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>Dernière mise à jour :</translation>
    </message>
    <message>
        <source>Virus databases release time:</source>
        <translation>Date de publication des bases virales :</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Bases virales</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>non disponible</translation>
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
    <name>CorvelGuardWidget</name>
    <message>
        <source>Corvel Guard</source>
        <translation>Corvel Guard</translation>
    </message>
    <message>
        <source>Checks files on their creation or modification and blocks malicious programs.</source>
        <translation>Vérifie les fichiers lors de leur création ou modification et bloque les programmes malveillants.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Vitesse moyenne d&apos;analyse (fichiers par s)</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Menaces</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Neutralisées</translation>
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
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Déposez les fichiers ici</translation>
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
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Déposez les fichiers ici</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Arrêt…</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Paramètres personnalisés</translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation>Mise à jour…</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Échec de la mise à jour !</translation>
    </message>
    <message>
        <source>Update is required!</source>
        <translation>Mise à jour nécessaire !</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Dernière mise à jour</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Bases virales</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>non disponible</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Date de publication des bases virales</translation>
    </message>
</context>
<context>
    <name>DetectedThreatsWidget</name>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Mise à jour de la liste, veuillez patienter…</translation>
    </message>
    <message>
        <source>No threats detected</source>
        <translation>Aucune menace détectée</translation>
    </message>
    <message>
        <source>It is recommended that all these threats be neutralized</source>
        <translation>Il est recommandé de neutraliser toutes ces menaces</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutraliser</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Désinfecter</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Quarantaine</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Threat List</source>
        <translation>Liste des menaces</translation>
    </message>
    <message>
        <source>Threats not yet neutralized: </source>
        <translation>Menaces non encore neutralisées : </translation>
    </message>
    <message>
        <source>All detected threats are neutralized</source>
        <translation>Toutes les menaces détectées sont neutralisées</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Voulez-vous vraiment supprimer ce fichier ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Voulez-vous vraiment supprimer ces fichiers ?</translation>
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
    <name>ExclusionModel</name>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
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
            <numerusform>%n objet sélectionné</numerusform>
            <numerusform>%n objets sélectionnés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileHistoryModel</name>
    <message>
        <source>Recent Places</source>
        <translation>Emplacements récents</translation>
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
        <translation>Contrôle les connexions réseau et bloque le transfert d&apos;objets malveillants.</translation>
    </message>
    <message>
        <source>Average scan speed (files per sec.)</source>
        <translation>Vitesse moyenne d&apos;analyse (fichiers par s)</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Vérifiés</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Bloqués</translation>
    </message>
    <message>
        <source>Corvel Gate is running with server or manual settings</source>
        <translation>Corvel Gate fonctionne avec des paramètres du serveur ou manuels</translation>
    </message>
</context>
<context>
    <name>GateExclusionsDialog</name>
    <message>
        <source>Black and white lists of websites</source>
        <translation>Listes noires et blanches de sites web</translation>
    </message>
    <message>
        <source>You can use white and black lists to allow or block access to specified websites. Files will be scanned for viruses and malicious programs regardless of whether or not they are registered in the white list.</source>
        <translation>Les listes blanches et noires permettent d&apos;autoriser ou de bloquer l&apos;accès à des sites web précis. Les fichiers sont analysés à la recherche de virus et de programmes malveillants, qu&apos;ils figurent ou non dans la liste blanche.</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Bloquer</translation>
    </message>
    <message>
        <source>White list</source>
        <translation>Liste blanche</translation>
    </message>
    <message>
        <source>Black list</source>
        <translation>Liste noire</translation>
    </message>
    <message>
        <source>Address is in the black list. Are you sure you want to move it to the white list?</source>
        <translation>L&apos;adresse figure dans la liste noire. Voulez-vous vraiment la déplacer dans la liste blanche ?</translation>
    </message>
    <message>
        <source>Address is in the white list. Are you sure you want to move it to the black list?</source>
        <translation>L&apos;adresse figure dans la liste blanche. Voulez-vous vraiment la déplacer dans la liste noire ?</translation>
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
        <translation>Sélectionnez les applications dont les connexions réseau ne doivent pas être analysées</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Sélectionner des objets</translation>
    </message>
</context>
<context>
    <name>GateProcExclusionsModel</name>
    <message>
        <source>Executable path</source>
        <translation>Chemin de l&apos;exécutable</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>Forum</translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation>Support technique</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>%1 - central protection mode</source>
        <translation>%1 - mode de protection centralisée</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Voulez-vous vraiment quitter ?</translation>
    </message>
    <message>
        <source>Exit the program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Cannot start the scheduled scan: Scanner is not available.</source>
        <translation>Impossible de lancer l&apos;analyse planifiée : le scanner n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>All the active scan tasks will be terminated.</source>
        <translation>Toutes les tâches d&apos;analyse en cours seront arrêtées.</translation>
    </message>
    <message>
        <source>Some of the threats are not neutralized.</source>
        <translation>Certaines menaces ne sont pas neutralisées.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Analyses</translation>
    </message>
    <message>
        <source>Cannot start scanning: %1</source>
        <translation>Impossible de lancer l&apos;analyse : %1</translation>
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
    <name>MonitorPage</name>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Arrêt…</translation>
    </message>
    <message>
        <source>Your computer is not fully protected. It is recommended to enable the component.</source>
        <translation>Votre ordinateur n&apos;est pas entièrement protégé. Il est recommandé d&apos;activer le composant.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>NeutralizeActionDialog</name>
    <message>
        <source>Choose the action:</source>
        <translation>Choisissez l&apos;action :</translation>
    </message>
    <message>
        <source>There is a threat with no neutralize action specified.</source>
        <translation>Aucune action de neutralisation n&apos;est indiquée pour une menace.</translation>
    </message>
    <message numerus="yes">
        <source>There are %n threats with no neutralize action specified.</source>
        <translation>
            <numerusform>Aucune action de neutralisation n&apos;est indiquée pour %n menace.</numerusform>
            <numerusform>Aucune action de neutralisation n&apos;est indiquée pour %n menaces.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ObjectChooseDialog</name>
    <message>
        <source>Select objects</source>
        <translation>Sélectionner des objets</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>Répertoire parent</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Vue en liste</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Vue détaillée</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Afficher les fichiers cachés</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>Nom de l&apos;objet :</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>%1
Directory cannot be opened.
Please verify that the specified name is correct.</source>
        <translation>%1
Impossible d&apos;ouvrir le répertoire.
Vérifiez que le nom indiqué est correct.</translation>
    </message>
</context>
<context>
    <name>ObjectChooseWildcardDialog</name>
    <message>
        <source>Select files and directories</source>
        <translation>Sélectionner des fichiers et des répertoires</translation>
    </message>
    <message>
        <source>Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. Use semicolon to separate the paths.</source>
        <translation>Indiquez des chemins (les caractères génériques * et ? sont autorisés) ou cliquez sur Parcourir pour sélectionner des fichiers et des répertoires. Séparez les chemins par des points-virgules.</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Paths specified: %1</source>
        <translation>Chemins indiqués : %1</translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Seuls les chemins absolus sont autorisés. Le chemin n° %1 n&apos;est pas valide : « %2 ».</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Sélectionner des objets</translation>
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
    <name>PrivilegesWidget</name>
    <message>
        <source>Click the lock to get administrative privileges</source>
        <translation>Cliquez sur le cadenas pour obtenir les droits d&apos;administrateur</translation>
    </message>
    <message>
        <source>Click the lock to cancel administrative privileges</source>
        <translation>Cliquez sur le cadenas pour renoncer aux droits d&apos;administrateur</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>There are active scan tasks that require administrative privileges. Stop the tasks or wait for them to be completed.</source>
        <translation>Des tâches d&apos;analyse en cours nécessitent les droits d&apos;administrateur. Arrêtez-les ou attendez qu&apos;elles se terminent.</translation>
    </message>
    <message>
        <source>Enter administrator login and password</source>
        <translation>Saisissez l&apos;identifiant et le mot de passe d&apos;un administrateur</translation>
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
        <translation>Paramètres du serveur proxy</translation>
    </message>
    <message>
        <source>Use proxy server</source>
        <translation>Utiliser un serveur proxy</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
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
    <name>QObject</name>
    <message>
        <source>Infected archive</source>
        <translation>Archive infectée</translation>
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
        <translation>Outil en ligne de commande</translation>
    </message>
    <message>
        <source>Central protection agent</source>
        <translation>Agent de protection centralisée</translation>
    </message>
    <message>
        <source>%1 (Failed - %2)</source>
        <translation>%1 (Échec – %2)</translation>
    </message>
    <message>
        <source>%1 (Success)</source>
        <translation>%1 (Réussi)</translation>
    </message>
    <message>
        <source>infected with</source>
        <translation>infecté par</translation>
    </message>
    <message>
        <source>infected with modification of</source>
        <translation>infecté par une variante de</translation>
    </message>
    <message>
        <source>probably infected with</source>
        <translation>probablement infecté par</translation>
    </message>
    <message>
        <source>contains an advertising software</source>
        <translation>contient un logiciel publicitaire</translation>
    </message>
    <message>
        <source>contains a dialer program</source>
        <translation>contient un composeur</translation>
    </message>
    <message>
        <source>contains a joke (hoax) program</source>
        <translation>contient un programme canular</translation>
    </message>
    <message>
        <source>contains a potentially dangerous software</source>
        <translation>contient un logiciel potentiellement dangereux</translation>
    </message>
    <message>
        <source>contains an intrusion tool</source>
        <translation>contient un outil d&apos;intrusion</translation>
    </message>
    <message>
        <source>Path is not absolute.</source>
        <translation>Le chemin n&apos;est pas absolu.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Fichier introuvable.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>File is not block device.</source>
        <translation>Le fichier n&apos;est pas un périphérique bloc.</translation>
    </message>
    <message>
        <source>Path too long.</source>
        <translation>Chemin trop long.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permission refusée.</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>Erreur de lecture.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Erreur d&apos;écriture.</translation>
    </message>
    <message>
        <source>File size too big.</source>
        <translation>Fichier trop volumineux.</translation>
    </message>
    <message>
        <source>Unpacking error.</source>
        <translation>Erreur de décompression.</translation>
    </message>
    <message>
        <source>Password protected.</source>
        <translation>Protégé par mot de passe.</translation>
    </message>
    <message>
        <source>Archive CRC error.</source>
        <translation>Erreur CRC de l&apos;archive.</translation>
    </message>
    <message>
        <source>Bad archive header.</source>
        <translation>En-tête d&apos;archive incorrect.</translation>
    </message>
    <message>
        <source>Not enough memory to process archive.</source>
        <translation>Mémoire insuffisante pour traiter l&apos;archive.</translation>
    </message>
    <message>
        <source>Incomplete archive.</source>
        <translation>Archive incomplète.</translation>
    </message>
    <message>
        <source>Cannot be cured.</source>
        <translation>Impossible à désinfecter.</translation>
    </message>
    <message>
        <source>Packer nesting limit reached.</source>
        <translation>Limite d&apos;imbrication des compresseurs atteinte.</translation>
    </message>
    <message>
        <source>Archive nesting limit reached.</source>
        <translation>Limite d&apos;imbrication des archives atteinte.</translation>
    </message>
    <message>
        <source>Mail nesting limit reached.</source>
        <translation>Limite d&apos;imbrication des messages atteinte.</translation>
    </message>
    <message>
        <source>Container nesting limit reached.</source>
        <translation>Limite d&apos;imbrication des conteneurs atteinte.</translation>
    </message>
    <message>
        <source>Compression rate limit reached.</source>
        <translation>Limite du taux de compression atteinte.</translation>
    </message>
    <message>
        <source>Scan timeout.</source>
        <translation>Délai d&apos;analyse dépassé.</translation>
    </message>
    <message>
        <source>Engine crash detected.</source>
        <translation>Plantage du moteur détecté.</translation>
    </message>
    <message>
        <source>Engine hang-up detected.</source>
        <translation>Blocage du moteur détecté.</translation>
    </message>
    <message>
        <source>Engine internal error.</source>
        <translation>Erreur interne du moteur.</translation>
    </message>
    <message>
        <source>Non-supported disk.</source>
        <translation>Disque non pris en charge.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Erreur inattendue.</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Désinfecter</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Quarantaine</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Signaler</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Analyser à nouveau</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation>%1 o</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation>Suppression…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>Restauration…</translation>
    </message>
    <message>
        <source>Rescanning…</source>
        <translation>Nouvelle analyse…</translation>
    </message>
    <message>
        <source>Deleting failed</source>
        <translation>Échec de la suppression</translation>
    </message>
    <message>
        <source>Restoring failed</source>
        <translation>Échec de la restauration</translation>
    </message>
    <message>
        <source>Not a threat</source>
        <translation>Pas une menace</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
</context>
<context>
    <name>QuarantineModel</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Menace</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Isolation Time</source>
        <translation>Date d&apos;isolement</translation>
    </message>
</context>
<context>
    <name>QuarantineWidget</name>
    <message>
        <source>Quarantine</source>
        <translation>Quarantaine</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Restore to…</source>
        <translation>Restaurer vers…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Analyser à nouveau</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Quarantine is empty</source>
        <translation>La quarantaine est vide</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Mise à jour de la liste, veuillez patienter…</translation>
    </message>
    <message>
        <source>Restore to</source>
        <translation>Restaurer vers</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file?</source>
        <translation>Voulez-vous vraiment supprimer ce fichier ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these files?</source>
        <translation>Voulez-vous vraiment supprimer ces fichiers ?</translation>
    </message>
    <message>
        <source>%1
Several directories are shown under this name: their names differ only in characters that cannot be displayed. Nothing was restored.
Rename one of them and choose again.</source>
        <translation>%1
Plusieurs répertoires s&apos;affichent sous ce nom : leurs noms ne diffèrent que par des caractères qui ne peuvent pas être affichés. Rien n&apos;a été restauré.
Renommez l&apos;un d&apos;eux et choisissez à nouveau.</translation>
    </message>
    <message>
        <source>%1
The directory cannot be found. Nothing was restored.</source>
        <translation>%1
Le répertoire est introuvable. Rien n&apos;a été restauré.</translation>
    </message>
</context>
<context>
    <name>ScanExclusionsDialog</name>
    <message>
        <source>Files and directories</source>
        <translation>Fichiers et répertoires</translation>
    </message>
    <message>
        <source>Select files and directories to be excluded from scanning</source>
        <translation>Sélectionnez les fichiers et répertoires à exclure de l&apos;analyse</translation>
    </message>
</context>
<context>
    <name>ScanInfoWidget</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Neutralize</source>
        <translation>Neutraliser</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ScanObjectsModel</name>
    <message>
        <source>Boot records of all disks</source>
        <translation>Secteurs d&apos;amorçage de tous les disques</translation>
    </message>
    <message>
        <source>System binaries and libraries</source>
        <translation>Binaires et bibliothèques du système</translation>
    </message>
    <message>
        <source>Directories with user files</source>
        <translation>Répertoires des fichiers utilisateur</translation>
    </message>
    <message>
        <source>Running processes</source>
        <translation>Processus en cours d&apos;exécution</translation>
    </message>
    <message>
        <source>Choose objects for scan in the list or drop here files chosen for scan. </source>
        <translation>Choisissez les objets à analyser dans la liste ou déposez ici les fichiers à analyser. </translation>
    </message>
</context>
<context>
    <name>ScanWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Déposez les fichiers ici</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Analyse rapide</translation>
    </message>
    <message>
        <source>Scan of critical system objects</source>
        <translation>Analyse des objets système critiques</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Analyse complète</translation>
    </message>
    <message>
        <source>Scan of all accessible files and directories</source>
        <translation>Analyse de tous les fichiers et répertoires accessibles</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Analyse personnalisée</translation>
    </message>
    <message>
        <source>Select or drag and drop here objects for scan.</source>
        <translation>Sélectionnez les objets à analyser ou glissez-les ici.</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Sélectionner des objets</translation>
    </message>
</context>
<context>
    <name>ScannerView</name>
    <message>
        <source>Threats</source>
        <translation>Menaces</translation>
    </message>
    <message>
        <source>Neutralized</source>
        <translation>Neutralisées</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignorés</translation>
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
        <translation>Type d&apos;analyse inconnu</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Analyse rapide</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Analyse complète</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Analyse personnalisée</translation>
    </message>
    <message>
        <source>Scheduled scan</source>
        <translation>Analyse planifiée</translation>
    </message>
    <message>
        <source>Initiated by %1</source>
        <translation>Lancée par %1</translation>
    </message>
    <message>
        <source>%1 waiting for start</source>
        <translation>%1 en attente de démarrage</translation>
    </message>
    <message>
        <source>%1 - %2%</source>
        <translation>%1 – %2 %</translation>
    </message>
    <message>
        <source>%1 started…</source>
        <translation>%1 démarrée…</translation>
    </message>
    <message>
        <source>%1 - summarizing…</source>
        <translation>%1 – synthèse…</translation>
    </message>
    <message>
        <source>%1 aborted</source>
        <translation>%1 interrompue</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 arrêtée</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 en échec</translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation>%1 terminée</translation>
    </message>
</context>
<context>
    <name>SchedulerDialog</name>
    <message>
        <source>Select or drag and drop here objects for scheduled scan.</source>
        <translation>Sélectionnez les objets de l&apos;analyse planifiée ou glissez-les ici.</translation>
    </message>
    <message>
        <source>Select objects</source>
        <translation>Sélectionner des objets</translation>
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
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 jours</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 jours</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 mois</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Toute la période</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Maintenant</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation>Serveurs :</translation>
    </message>
    <message>
        <source>Stations:</source>
        <translation>Postes :</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Catégories :</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Période :</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Filtre : par défaut (tous les messages du jour)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Filtre : personnalisé (défini par l&apos;utilisateur)</translation>
    </message>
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
    <name>SrvMessagesWidget</name>
    <message>
        <source>Server Messages</source>
        <translation>Messages du serveur</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Mark selected as read</source>
        <translation>Marquer la sélection comme lue</translation>
    </message>
    <message>
        <source>Clear message database</source>
        <translation>Vider la base des messages</translation>
    </message>
    <message>
        <source>Filter: Default (All today&apos;s messages)</source>
        <translation>Filtre : par défaut (tous les messages du jour)</translation>
    </message>
    <message>
        <source>Filter: Custom (Specified by user)</source>
        <translation>Filtre : personnalisé (défini par l&apos;utilisateur)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>There are no server messages</source>
        <translation>Aucun message du serveur</translation>
    </message>
    <message>
        <source>Updating the list, please wait…</source>
        <translation>Mise à jour de la liste, veuillez patienter…</translation>
    </message>
    <message>
        <source>No message is selected</source>
        <translation>Aucun message sélectionné</translation>
    </message>
    <message numerus="yes">
        <source>%n messages are selected</source>
        <translation>
            <numerusform>%n message sélectionné</numerusform>
            <numerusform>%n messages sélectionnés</numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to delete message?</source>
        <translation>Voulez-vous vraiment supprimer le message ?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n messages?</source>
        <translation>
            <numerusform>Voulez-vous vraiment supprimer %n message ?</numerusform>
            <numerusform>Voulez-vous vraiment supprimer %n messages ?</numerusform>
        </translation>
    </message>
    <message>
        <source>If you delete a message, it is permanently lost.</source>
        <translation>Un message supprimé est définitivement perdu.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>If you clear the database, all stored messages are permanently lost.</source>
        <translation>Si vous videz la base, tous les messages enregistrés sont définitivement perdus.</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the message database?</source>
        <translation>Voulez-vous vraiment vider la base des messages ?</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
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
<context>
    <name>ThreatAction</name>
    <message>
        <source>Infected objects</source>
        <translation>Objets infectés</translation>
    </message>
    <message>
        <source>Incurable objects</source>
        <translation>Objets non désinfectables</translation>
    </message>
    <message>
        <source>Suspicious objects</source>
        <translation>Objets suspects</translation>
    </message>
    <message>
        <source>Adware</source>
        <translation>Logiciels publicitaires</translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation>Composeurs</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Canulars</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Logiciels à risque</translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation>Outils de piratage</translation>
    </message>
    <message>
        <source>Cure</source>
        <translation>Désinfecter</translation>
    </message>
    <message>
        <source>Cure; if incurable, quarantine</source>
        <translation>Désinfecter, sinon mettre en quarantaine</translation>
    </message>
    <message>
        <source>Cure; if incurable, delete</source>
        <translation>Désinfecter, sinon supprimer</translation>
    </message>
    <message>
        <source>Quarantine</source>
        <translation>Quarantaine</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Signaler</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>Aucune action</translation>
    </message>
    <message>
        <source>Cured</source>
        <translation>Désinfecté</translation>
    </message>
    <message>
        <source>Quarantined</source>
        <translation>En quarantaine</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Supprimé</translation>
    </message>
    <message>
        <source>Reported</source>
        <translation>Signalé</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <source>Curing…</source>
        <translation>Désinfection…</translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Déplacement…</translation>
    </message>
    <message>
        <source>Reporting…</source>
        <translation>Signalement…</translation>
    </message>
    <message>
        <source>Ignoring…</source>
        <translation>Ignorance…</translation>
    </message>
</context>
<context>
    <name>ThreatDetailsDialog</name>
    <message>
        <source>%1 - infected archive</source>
        <translation>%1 – archive infectée</translation>
    </message>
    <message>
        <source>%1 - archive: %2</source>
        <translation>%1 – archive : %2</translation>
    </message>
    <message>
        <source>Task status: waiting for start</source>
        <translation>État de la tâche : en attente de démarrage</translation>
    </message>
    <message>
        <source>Task status: in progress</source>
        <translation>État de la tâche : en cours</translation>
    </message>
    <message>
        <source>Task status: summarizing…</source>
        <translation>État de la tâche : synthèse…</translation>
    </message>
    <message>
        <source>Task status: aborted</source>
        <translation>État de la tâche : interrompue</translation>
    </message>
    <message>
        <source>Task status: stopped by a user</source>
        <translation>État de la tâche : arrêtée par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Task status: Failed - %1</source>
        <translation>État de la tâche : échec – %1</translation>
    </message>
    <message>
        <source>Task status: completed</source>
        <translation>État de la tâche : terminée</translation>
    </message>
    <message>
        <source>There are no files to scan</source>
        <translation>Aucun fichier à analyser</translation>
    </message>
    <message>
        <source>Cannot save the report to file. Please specify another directory and try again.</source>
        <translation>Impossible d&apos;enregistrer le rapport dans un fichier. Indiquez un autre répertoire et réessayez.</translation>
    </message>
    <message>
        <source>Threat: Infected archive</source>
        <translation>Menace : archive infectée</translation>
    </message>
    <message>
        <source>Threat: </source>
        <translation>Menace : </translation>
    </message>
    <message>
        <source>Detected by module: </source>
        <translation>Détectée par le module : </translation>
    </message>
    <message>
        <source>Time of detection: </source>
        <translation>Heure de détection : </translation>
    </message>
    <message>
        <source>Object name: </source>
        <translation>Nom de l&apos;objet : </translation>
    </message>
    <message>
        <source>Owner: </source>
        <translation>Propriétaire : </translation>
    </message>
    <message>
        <source>Modified: </source>
        <translation>Modifié : </translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Taille : %1</translation>
    </message>
    <message>
        <source>Path: </source>
        <translation>Chemin : </translation>
    </message>
    <message>
        <source>Last action: %1; Result: Failed - %2</source>
        <translation>Dernière action : %1 ; résultat : échec – %2</translation>
    </message>
    <message>
        <source>Last action: %1; Result: Success</source>
        <translation>Dernière action : %1 ; résultat : réussi</translation>
    </message>
    <message>
        <source>Detected threats: </source>
        <translation>Menaces détectées : </translation>
    </message>
    <message>
        <source>Scan type: </source>
        <translation>Type d&apos;analyse : </translation>
    </message>
    <message>
        <source>Initiator: </source>
        <translation>Initiateur : </translation>
    </message>
    <message>
        <source>Started at: </source>
        <translation>Début : </translation>
    </message>
    <message>
        <source>Ended at: </source>
        <translation>Fin : </translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Durée : %1</translation>
    </message>
    <message>
        <source>Ended at: -</source>
        <translation>Fin : -</translation>
    </message>
    <message>
        <source>Threats: </source>
        <translation>Menaces : </translation>
    </message>
    <message>
        <source>Neutralized: </source>
        <translation>Neutralisées : </translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Ignorés : </translation>
    </message>
    <message>
        <source>Total scanned: </source>
        <translation>Total analysé : </translation>
    </message>
    <message>
        <source>Skipped objects: </source>
        <translation>Objets ignorés : </translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source> (not detected anymore)</source>
        <translation> (n&apos;est plus détectée)</translation>
    </message>
    <message>
        <source>%1 - archive:</source>
        <translation>%1 – archive :</translation>
    </message>
    <message>
        <source>Threat: %1 %2</source>
        <translation>Menace : %1 %2</translation>
    </message>
    <message>
        <source>(not detected anymore)</source>
        <translation>(n&apos;est plus détectée)</translation>
    </message>
    <message>
        <source>Infected archive</source>
        <translation>Archive infectée</translation>
    </message>
    <message>
        <source>Isolated: %1</source>
        <translation>Isolé : %1</translation>
    </message>
    <message>
        <source>Quarantine type: %1</source>
        <translation>Type de quarantaine : %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Last action: %1; Result: No threats</source>
        <translation>Dernière action : %1 ; résultat : aucune menace</translation>
    </message>
    <message>
        <source>Origin path: </source>
        <translation>Chemin d&apos;origine : </translation>
    </message>
</context>
<context>
    <name>ThreatsModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Threat</source>
        <translation>Menace</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
</context>
<context>
    <name>ToolsCXDisconnectDialog</name>
    <message>
        <source>Disable central protection</source>
        <translation>Désactiver la protection centralisée</translation>
    </message>
    <message>
        <source>Are you sure you want to disable central protection mode?</source>
        <translation>Voulez-vous vraiment désactiver le mode de protection centralisée ?</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Déconnexion en cours</translation>
    </message>
</context>
<context>
    <name>ToolsCXWidget</name>
    <message>
        <source>Not limited</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>One week</source>
        <translation>Une semaine</translation>
    </message>
    <message>
        <source>One month</source>
        <translation>Un mois</translation>
    </message>
    <message>
        <source>One year</source>
        <translation>Un an</translation>
    </message>
    <message>
        <source>Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus service of your IT provider and receive the protection parameters in compliance with your company security policies or recommended by your IT provider.</source>
        <translation>Le mode de protection centralisée permet de connecter %1 au réseau antivirus de votre entreprise ou au service antivirus de votre prestataire informatique, et de recevoir des paramètres de protection conformes aux règles de sécurité de votre entreprise ou recommandés par votre prestataire.</translation>
    </message>
    <message>
        <source>Enable central protection mode</source>
        <translation>Activer le mode de protection centralisée</translation>
    </message>
    <message>
        <source>31104000000 msec</source>
        <comment>longest string</comment>
        <translation>31104000000 ms</translation>
    </message>
    <message>
        <source>Maximum storage time for server messages:</source>
        <translation>Durée maximale de conservation des messages du serveur :</translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation>État de la connexion :</translation>
    </message>
    <message>
        <source>Protection server:</source>
        <translation>Serveur de protection :</translation>
    </message>
    <message>
        <source>Station ID:</source>
        <translation>Identifiant du poste :</translation>
    </message>
    <message>
        <source>Certificates:</source>
        <translation>Certificats :</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>One msec</source>
        <translation>Une milliseconde</translation>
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
        <translation>Une seconde</translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation>
            <numerusform>%n s</numerusform>
            <numerusform>%n s</numerusform>
        </translation>
    </message>
    <message>
        <source>One min</source>
        <translation>Une minute</translation>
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
        <translation>Une heure</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message>
        <source>One day</source>
        <translation>Un jour</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <translation>
            <numerusform>%n semaine</numerusform>
            <numerusform>%n semaines</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connected (offline)</source>
        <translation>Connecté (hors ligne)</translation>
    </message>
    <message>
        <source>In progress…</source>
        <translation>En cours…</translation>
    </message>
    <message>
        <source>Waiting for approval from anti-virus network administrator…</source>
        <translation>En attente de l&apos;approbation de l&apos;administrateur du réseau antivirus…</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Connecté.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Next attempt in %1 ms…</source>
        <translation>Prochaine tentative dans %1 ms…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
</context>
<context>
    <name>ToolsCloudWidget</name>
    <message>
        <source>You can connect to Orvane Cloud service to allow anti-virus components to use real-time information on threats. This information is stored and updated on Quillor servers. In turn, data about %1 operation on your computer will be automatically sent to Quillor servers.</source>
        <translation>Vous pouvez vous connecter au service Orvane Cloud pour permettre aux composants antivirus d&apos;utiliser des informations en temps réel sur les menaces. Ces informations sont stockées et mises à jour sur les serveurs de Quillor. En retour, des données sur le fonctionnement de %1 sur votre ordinateur seront envoyées automatiquement aux serveurs de Quillor.</translation>
    </message>
    <message>
        <source>The information obtained from your computer will not be used for your identification or to contact you.</source>
        <translation>Les informations obtenues de votre ordinateur ne seront pas utilisées pour vous identifier ni pour vous contacter.</translation>
    </message>
    <message>
        <source>Connect to Orvane Cloud (recommended)</source>
        <translation>Se connecter à Orvane Cloud (recommandé)</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Paramètres avancés</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Archives (zip, rar, etc.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Fichiers de messagerie (pst, tbb, etc.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Limiter la durée maximale d&apos;analyse d&apos;un fichier à</translation>
    </message>
    <message>
        <source>Changing of these settings may slow down your computer.</source>
        <translation>La modification de ces paramètres peut ralentir votre ordinateur.</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Analyser le contenu des :</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>ToolsCorvelWidget</name>
    <message>
        <source>Advanced…</source>
        <translation>Avancé…</translation>
    </message>
</context>
<context>
    <name>ToolsExclusionWidget</name>
    <message>
        <source>Select files and directories to be excluded from scanning by Scanner or Corvel Guard.</source>
        <translation>Sélectionnez les fichiers et répertoires à exclure de l&apos;analyse par le scanner ou par Corvel Guard.</translation>
    </message>
    <message>
        <source>Add websites to black or white list in order to manage access to them regardless of Corvel Gate settings.</source>
        <translation>Ajoutez des sites web à la liste noire ou blanche pour en gérer l&apos;accès indépendamment des paramètres de Corvel Gate.</translation>
    </message>
    <message>
        <source>Select applications whose network connections must be excluded from scanning by Corvel Gate.</source>
        <translation>Sélectionnez les applications dont les connexions réseau ne doivent pas être analysées par Corvel Gate.</translation>
    </message>
    <message>
        <source>Files and directories…</source>
        <translation>Fichiers et répertoires…</translation>
    </message>
    <message>
        <source>Websites…</source>
        <translation>Sites web…</translation>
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
        <translation>Bloquer le transfert des données en cas d&apos;erreur de vérification</translation>
    </message>
    <message>
        <source>Suspicious</source>
        <translation>Suspects</translation>
    </message>
    <message>
        <source>Adware</source>
        <translation>Logiciels publicitaires</translation>
    </message>
    <message>
        <source>Dialers</source>
        <translation>Composeurs</translation>
    </message>
    <message>
        <source>Jokes</source>
        <translation>Canulars</translation>
    </message>
    <message>
        <source>Hacktools</source>
        <translation>Outils de piratage</translation>
    </message>
    <message>
        <source>Riskware</source>
        <translation>Logiciels à risque</translation>
    </message>
    <message>
        <source>File checking options</source>
        <translation>Options de vérification des fichiers</translation>
    </message>
    <message>
        <source>Limit maximum time to scan one file to</source>
        <translation>Limiter la durée maximale d&apos;analyse d&apos;un fichier à</translation>
    </message>
    <message>
        <source>Block transferring the following objects:</source>
        <translation>Bloquer le transfert des objets suivants :</translation>
    </message>
    <message>
        <source>Scanning optimization:</source>
        <translation>Optimisation de l&apos;analyse :</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>ToolsGateWidget</name>
    <message>
        <source>Block URLs listed due to a notice from copyright owner</source>
        <translation>Bloquer les URL signalées par des ayants droit</translation>
    </message>
    <message>
        <source>Block non-recommended websites</source>
        <translation>Bloquer les sites non recommandés</translation>
    </message>
    <message>
        <source>Adult content</source>
        <translation>Contenu pour adultes</translation>
    </message>
    <message>
        <source>Violence</source>
        <translation>Violence</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Armes</translation>
    </message>
    <message>
        <source>Gambling</source>
        <translation>Jeux d&apos;argent</translation>
    </message>
    <message>
        <source>Drugs</source>
        <translation>Drogues</translation>
    </message>
    <message>
        <source>Online games</source>
        <translation>Jeux en ligne</translation>
    </message>
    <message>
        <source>Cryptocurrency mining pools</source>
        <translation>Pools de minage de cryptomonnaies</translation>
    </message>
    <message>
        <source>Terrorism</source>
        <translation>Terrorisme</translation>
    </message>
    <message>
        <source>Obscene language</source>
        <translation>Langage obscène</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Messageries instantanées</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Messagerie</translation>
    </message>
    <message>
        <source>Social networks</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>Anonymizers</source>
        <translation>Anonymiseurs</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Emploi</translation>
    </message>
    <message>
        <source>Check web traffic</source>
        <translation>Vérifier le trafic web</translation>
    </message>
    <message>
        <source>Check FTP traffic</source>
        <translation>Vérifier le trafic FTP</translation>
    </message>
    <message>
        <source>Check incoming emails for threats and spam</source>
        <translation>Vérifier les messages entrants (menaces et spam)</translation>
    </message>
    <message>
        <source>Check outgoing emails for threats and spam</source>
        <translation>Vérifier les messages sortants (menaces et spam)</translation>
    </message>
    <message>
        <source>Block other website categories</source>
        <translation>Bloquer d&apos;autres catégories de sites</translation>
    </message>
    <message>
        <source>File checking options…</source>
        <translation>Options de vérification des fichiers…</translation>
    </message>
    <message>
        <source>Network activity monitoring:</source>
        <translation>Surveillance de l&apos;activité réseau :</translation>
    </message>
    <message>
        <source>Access blocking options:</source>
        <translation>Options de blocage de l&apos;accès :</translation>
    </message>
</context>
<context>
    <name>ToolsMainWidget</name>
    <message>
        <source>Use sound alerts</source>
        <translation>Utiliser les alertes sonores</translation>
    </message>
    <message>
        <source>Show popup notifications</source>
        <translation>Afficher les notifications contextuelles</translation>
    </message>
    <message>
        <source>Use notification status</source>
        <translation>Utiliser l&apos;état des notifications</translation>
    </message>
    <message>
        <source>If you experience issues after changing the application settings, restore the default settings.</source>
        <translation>Si vous rencontrez des problèmes après avoir modifié les paramètres de l&apos;application, rétablissez les paramètres par défaut.</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Are you sure you want to reset settings to default values?</source>
        <translation>Voulez-vous vraiment rétablir les valeurs par défaut des paramètres ?</translation>
    </message>
</context>
<context>
    <name>ToolsNetworkWidget</name>
    <message>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Check traffic transferred via secure SSL/TLS connections</source>
        <translation>Vérifier le trafic transmis par des connexions sécurisées SSL/TLS</translation>
    </message>
    <message>
        <source>For correct checking of the traffic transferred via secure SSL/TLS connections, add Orvane certificate to the list of trusted certificates for applications that use secure connections (such as web browser and email client). </source>
        <translation>Pour vérifier correctement le trafic transmis par des connexions sécurisées SSL/TLS, ajoutez le certificat Orvane à la liste des certificats de confiance des applications qui utilisent des connexions sécurisées (navigateur web, client de messagerie, etc.). </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Save Orvane certificate…</source>
        <translation>Enregistrer le certificat Orvane…</translation>
    </message>
    <message>
        <source>Certificate export error: </source>
        <translation>Erreur d&apos;exportation du certificat : </translation>
    </message>
</context>
<context>
    <name>ToolsScannerAdvancedDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>Paramètres avancés</translation>
    </message>
    <message>
        <source>Archives (zip, rar, etc.)</source>
        <translation>Archives (zip, rar, etc.)</translation>
    </message>
    <message>
        <source>Email files (pst, tbb, etc.)</source>
        <translation>Fichiers de messagerie (pst, tbb, etc.)</translation>
    </message>
    <message>
        <source>Limit maximum time for scan one file to</source>
        <translation>Limiter la durée maximale d&apos;analyse d&apos;un fichier à</translation>
    </message>
    <message>
        <source>Scan contents of:</source>
        <translation>Analyser le contenu des :</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>ToolsScannerWidget</name>
    <message>
        <source>Automatically apply actions to threats</source>
        <translation>Appliquer automatiquement les actions aux menaces</translation>
    </message>
    <message>
        <source>Advanced…</source>
        <translation>Avancé…</translation>
    </message>
</context>
<context>
    <name>ToolsSchedulerWidget</name>
    <message>
        <source>Mo</source>
        <translation>Lu</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Je</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Ve</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Scheduled scan is not allowed for central protection mode.</source>
        <translation>L&apos;analyse planifiée n&apos;est pas autorisée en mode de protection centralisée.</translation>
    </message>
    <message>
        <source>Run a scheduled scanning</source>
        <translation>Exécuter une analyse planifiée</translation>
    </message>
    <message>
        <source>Express scan</source>
        <translation>Analyse rapide</translation>
    </message>
    <message>
        <source>Full scan</source>
        <translation>Analyse complète</translation>
    </message>
    <message>
        <source>Custom scan</source>
        <translation>Analyse personnalisée</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Scanning type</source>
        <translation>Type d&apos;analyse</translation>
    </message>
    <message>
        <source>Objects to scan (%1)…</source>
        <translation>Objets à analyser (%1)…</translation>
    </message>
</context>
<context>
    <name>ToolsWidget</name>
    <message>
        <source>Main</source>
        <translation>Général</translation>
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
        <translation>Planificateur</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Réseau</translation>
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
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsWidget</name>
    <message>
        <source>Every 30 minutes</source>
        <translation>Toutes les 30 minutes</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Toutes les heures</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Toutes les 4 heures</translation>
    </message>
    <message>
        <source>Every 8 hours</source>
        <translation>Toutes les 8 heures</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Proxy server…</source>
        <translation>Serveur proxy…</translation>
    </message>
    <message>
        <source>Download updates</source>
        <translation>Télécharger les mises à jour</translation>
    </message>
    <message>
        <source>Every 31104000000 msec</source>
        <comment>longest string</comment>
        <translation>Toutes les 31104000000 ms</translation>
    </message>
    <message>
        <source>Every msec</source>
        <translation>Toutes les millisecondes</translation>
    </message>
    <message numerus="yes">
        <source>Every %n msec</source>
        <translation>
            <numerusform>Toutes les %n ms</numerusform>
            <numerusform>Toutes les %n ms</numerusform>
        </translation>
    </message>
    <message>
        <source>Every sec</source>
        <translation>Toutes les secondes</translation>
    </message>
    <message numerus="yes">
        <source>Every %n sec</source>
        <translation>
            <numerusform>Toutes les %n s</numerusform>
            <numerusform>Toutes les %n s</numerusform>
        </translation>
    </message>
    <message>
        <source>Every min</source>
        <translation>Toutes les minutes</translation>
    </message>
    <message numerus="yes">
        <source>Every %n min</source>
        <translation>
            <numerusform>Toutes les %n min</numerusform>
            <numerusform>Toutes les %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>Toutes les %n heure</numerusform>
            <numerusform>Toutes les %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Tous les %n jour</numerusform>
            <numerusform>Tous les %n jours</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Update is running</source>
        <translation>Mise à jour en cours</translation>
    </message>
    <message>
        <source>Interrupt</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Update is not required</source>
        <translation>Aucune mise à jour nécessaire</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Erreur de mise à jour</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Mise à jour nécessaire</translation>
    </message>
    <message>
        <source>Next update</source>
        <translation>Prochaine mise à jour</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Téléchargement :</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Fichier en cours :</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation>%1 o</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 is downloading and installing updates.</source>
        <translation>%1 télécharge et installe les mises à jour.</translation>
    </message>
    <message>
        <source>Regular updates allows %1 to effectively detect and neutralize threats on your computer.</source>
        <translation>Des mises à jour régulières permettent à %1 de détecter et de neutraliser efficacement les menaces sur votre ordinateur.</translation>
    </message>
    <message>
        <source>Managed by administrator of your anti-virus network</source>
        <translation>Géré par l&apos;administrateur de votre réseau antivirus</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>Préparation…</translation>
    </message>
    <message numerus="yes">
        <source>%n files of %1 (%2 of %3)</source>
        <translation>
            <numerusform>%n fichier sur %1 (%2 sur %3)</numerusform>
            <numerusform>%n fichiers sur %1 (%2 sur %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Last update</source>
        <translation>Dernière mise à jour</translation>
    </message>
    <message>
        <source>Virus databases release time</source>
        <translation>Date de publication des bases virales</translation>
    </message>
    <message>
        <source>Virus databases</source>
        <translation>Bases virales</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>non disponible</translation>
    </message>
</context>
<context>
    <name>VirusActionsWidget</name>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
</context>
</TS>
