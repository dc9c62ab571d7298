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
