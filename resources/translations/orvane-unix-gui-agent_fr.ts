<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Agent</name>
    <message>
        <source>To disable Corvel Guard, enter administrator login and password</source>
        <translation>Pour désactiver Corvel Guard, saisissez l’identifiant et le mot de passe d’un administrateur</translation>
    </message>
    <message>
        <source>To disable Corvel Gate, enter administrator login and password</source>
        <translation>Pour désactiver Corvel Gate, saisissez l’identifiant et le mot de passe d’un administrateur</translation>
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
    <name>CustomChooseWidget</name>
    <message>
        <source>Drop files here</source>
        <translation>Déposez les fichiers ici</translation>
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
    <name>NotificationsAggregator</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… et %n autre</numerusform>
            <numerusform>… et %n autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsManager</name>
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
        <source>cure</source>
        <translation>désinfecter</translation>
    </message>
    <message>
        <source>cured</source>
        <translation>désinfecté</translation>
    </message>
    <message>
        <source>move to quarantine</source>
        <translation>mettre en quarantaine</translation>
    </message>
    <message>
        <source>moved to quarantine</source>
        <translation>mis en quarantaine</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>supprimer</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>supprimé</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>ignorer</translation>
    </message>
    <message>
        <source>ignored</source>
        <translation>ignoré</translation>
    </message>
    <message>
        <source>Object: %1

Threat: %2</source>
        <translation>Objet : %1

Menace : %2</translation>
    </message>
    <message>
        <source>repacked</source>
        <translation>réempaqueté</translation>
    </message>
    <message>
        <source>rejected</source>
        <translation>rejeté</translation>
    </message>
    <message>
        <source>discarded</source>
        <translation>supprimé</translation>
    </message>
    <message>
        <source>quarantined</source>
        <translation>mis en quarantaine</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>bloqué</translation>
    </message>
    <message>
        <source>Threat &apos;%1&apos; detected</source>
        <translation>Menace « %1 » détectée</translation>
    </message>
    <message>
        <source>Unwanted URL detected</source>
        <translation>URL indésirable détectée</translation>
    </message>
    <message>
        <source>Spam</source>
        <translation>Spam</translation>
    </message>
    <message>
        <source>Security policies violated</source>
        <translation>Règles de sécurité enfreintes</translation>
    </message>
    <message>
        <source>Threats</source>
        <translation>Menaces</translation>
    </message>
    <message>
        <source>Threats detected: %1
 -neutralized: %2
 -unable to neutralize: %3</source>
        <translation>Menaces détectées : %1
 – neutralisées : %2
 – impossibles à neutraliser : %3</translation>
    </message>
    <message>
        <source>Scan tasks in progress: %1</source>
        <translation>Tâches d&apos;analyse en cours : %1</translation>
    </message>
    <message>
        <source>%1 of your computer has started by anti-virus network administrator.</source>
        <translation>%1 de votre ordinateur a été lancée par l&apos;administrateur du réseau antivirus.</translation>
    </message>
    <message>
        <source>Scan of your computer has started by a schedule defined by anti-virus network administrator.</source>
        <translation>L&apos;analyse de votre ordinateur a été lancée selon une planification définie par l&apos;administrateur du réseau antivirus.</translation>
    </message>
    <message>
        <source>Antivirus scan</source>
        <translation>Analyse antivirus</translation>
    </message>
    <message>
        <source>Anti-virus network administrator has started scan of your computer.</source>
        <translation>L&apos;administrateur du réseau antivirus a lancé l&apos;analyse de votre ordinateur.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>%1 de votre ordinateur demandée par l&apos;administrateur du réseau antivirus s&apos;est terminée avec succès.</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has completed successfully.</source>
        <translation>L&apos;analyse de votre ordinateur planifiée par l&apos;administrateur du réseau antivirus s&apos;est terminée avec succès.</translation>
    </message>
    <message>
        <source>%1 of your computer by a task of anti-virus network administrator has terminated due to error: %2</source>
        <translation>%1 de votre ordinateur demandée par l&apos;administrateur du réseau antivirus s&apos;est arrêtée sur une erreur : %2</translation>
    </message>
    <message>
        <source>Scan of your computer by a schedule defined by anti-virus network administrator has terminated due to error: %1</source>
        <translation>L&apos;analyse de votre ordinateur planifiée par l&apos;administrateur du réseau antivirus s&apos;est arrêtée sur une erreur : %1</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has completed successfully.</source>
        <translation>L&apos;analyse de votre ordinateur demandée par l&apos;administrateur du réseau antivirus s&apos;est terminée avec succès.</translation>
    </message>
    <message>
        <source>Scan of your computer by a task of anti-virus network administrator has terminated due to error: %1.</source>
        <translation>L&apos;analyse de votre ordinateur demandée par l&apos;administrateur du réseau antivirus s&apos;est arrêtée sur une erreur : %1.</translation>
    </message>
    <message>
        <source>Threat detected</source>
        <translation>Menace détectée</translation>
    </message>
    <message>
        <source>Neutralization failed</source>
        <translation>Échec de la neutralisation</translation>
    </message>
    <message>
        <source>Failed action: %1</source>
        <translation>Action en échec : %1</translation>
    </message>
    <message>
        <source>Threat neutralized</source>
        <translation>Menace neutralisée</translation>
    </message>
    <message>
        <source>The object %1</source>
        <translation>Objet %1</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Nouvelle version disponible</translation>
    </message>
    <message>
        <source>We recommend that you upgrade the product to version %1.</source>
        <translation>Nous vous recommandons de mettre à niveau le produit vers la version %1.</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Updating is complete.</source>
        <translation>La mise à jour est terminée.</translation>
    </message>
    <message>
        <source>Updating failed</source>
        <translation>Échec de la mise à jour</translation>
    </message>
    <message>
        <source>Virus databases outdated</source>
        <translation>Bases virales obsolètes</translation>
    </message>
    <message>
        <source>Last update: %1.

We recommend that you download last updates.</source>
        <translation>Dernière mise à jour : %1.

Nous vous recommandons de télécharger les dernières mises à jour.</translation>
    </message>
    <message>
        <source>Release date: %1.

We recommend that you update virus databases.</source>
        <translation>Date de publication : %1.

Nous vous recommandons de mettre à jour les bases virales.</translation>
    </message>
    <message>
        <source>No virus databases</source>
        <translation>Aucune base virale</translation>
    </message>
    <message>
        <source>We recommend that you download and install virus databases.</source>
        <translation>Nous vous recommandons de télécharger et d&apos;installer les bases virales.</translation>
    </message>
    <message>
        <source>See %1 to upgrade</source>
        <translation>Voir %1 pour la mise à niveau</translation>
    </message>
    <message>
        <source>Update available %1</source>
        <translation>Mise à jour disponible : %1</translation>
    </message>
    <message>
        <source>Anti-virus network message</source>
        <translation>Message du réseau antivirus</translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation>Connexion au serveur</translation>
    </message>
    <message>
        <source>%1 is connected to central protection server at %2.</source>
        <translation>%1 est connecté au serveur de protection centralisée à l&apos;adresse %2.</translation>
    </message>
    <message>
        <source>Server disconnection</source>
        <translation>Déconnexion du serveur</translation>
    </message>
    <message>
        <source>%1 is disconnected from central protection server at %2.</source>
        <translation>%1 est déconnecté du serveur de protection centralisée à l&apos;adresse %2.</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>Connection to central protection server at %1 failed.</source>
        <translation>La connexion au serveur de protection centralisée à l&apos;adresse %1 a échoué.</translation>
    </message>
    <message>
        <source>Download of object has blocked.</source>
        <translation>Le téléchargement d&apos;un objet a été bloqué.</translation>
    </message>
    <message>
        <source>Reason: Resource from &apos;%1&apos; category.</source>
        <translation>Raison : ressource de la catégorie « %1 ».</translation>
    </message>
    <message>
        <source>Reason: Threat &apos;%1&apos; detected.</source>
        <translation>Raison : menace « %1 » détectée.</translation>
    </message>
    <message>
        <source>URL: %1</source>
        <translation>URL : %1</translation>
    </message>
    <message>
        <source>Network protection</source>
        <translation>Protection réseau</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>An email message is %1.

Reason: %2.

From: %3
To: %4</source>
        <translation>Un message électronique a été %1.

Raison : %2.

De : %3
À : %4</translation>
    </message>
    <message>
        <source>Email checking</source>
        <translation>Vérification des messages</translation>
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
        <source>Select objects</source>
        <translation>Sélectionner des objets</translation>
    </message>
    <message>
        <source>Only absolute paths are allowed. The path #%1 is invalid: &quot;%2&quot;.</source>
        <translation>Seuls les chemins absolus sont autorisés. Le chemin n° %1 n&apos;est pas valide : « %2 ».</translation>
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
    <name>TrayIconGnome</name>
    <message>
        <source>No connection state</source>
        <translation>Pas de connexion</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Update is required</source>
        <translation>Mise à jour nécessaire</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Échec de la mise à jour</translation>
    </message>
    <message>
        <source>Corvel Gate failed</source>
        <translation>Corvel Gate est en échec</translation>
    </message>
    <message>
        <source>Corvel Gate is disabled</source>
        <translation>Corvel Gate est désactivé</translation>
    </message>
    <message>
        <source>Corvel Guard failed</source>
        <translation>Corvel Guard est en échec</translation>
    </message>
    <message>
        <source>Corvel Guard is disabled</source>
        <translation>Corvel Guard est désactivé</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
</context>
<context>
    <name>TrayIconManager</name>
    <message>
        <source>Disable Corvel Guard</source>
        <translation>Désactiver Corvel Guard</translation>
    </message>
    <message>
        <source>Enable Corvel Guard</source>
        <translation>Activer Corvel Guard</translation>
    </message>
    <message>
        <source>Corvel Guard is starting…</source>
        <translation>Démarrage de Corvel Guard…</translation>
    </message>
    <message>
        <source>Corvel Guard is stopping…</source>
        <translation>Arrêt de Corvel Guard…</translation>
    </message>
    <message>
        <source>Disable Corvel Gate</source>
        <translation>Désactiver Corvel Gate</translation>
    </message>
    <message>
        <source>Enable Corvel Gate</source>
        <translation>Activer Corvel Gate</translation>
    </message>
    <message>
        <source>Corvel Gate is starting…</source>
        <translation>Démarrage de Corvel Gate…</translation>
    </message>
    <message>
        <source>Corvel Gate is stopping…</source>
        <translation>Arrêt de Corvel Gate…</translation>
    </message>
    <message>
        <source>Corvel Gate (custom settings)</source>
        <translation>Corvel Gate (paramètres personnalisés)</translation>
    </message>
    <message>
        <source>Updating… %1%</source>
        <translation>Mise à jour… %1 %</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
</context>
<context>
    <name>TrayIconQt</name>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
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
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Ouvrir %1</translation>
    </message>
</context>
</TS>
