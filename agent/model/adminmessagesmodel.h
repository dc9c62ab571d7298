#pragma once

#include "agent/model/adminmessagestore.h"

#include "message.pb.h"

#include <google/protobuf/repeated_field.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// The messages that the central protection server's administrator sends to
// this computer's user, each shown once. The central-protection agent hands
// them over in batches, and repeats them; a message is new unless one of the
// last five shown has the same time (the low 32 bits of its acquisition
// time) and the same text. Those five live across runs in the store file
// "admin_messages" of the agent's data location; each new message's picture
// is saved under "admin_images" for the desktop notice, and that folder goes
// when the model does (its own entries only: a link there is never
// followed). Run as root, the data location is used only on a way that no
// other user can change. Lives on the GUI thread.
class AdminMessagesModel : public QObject
{
    Q_OBJECT

public:
    // The messages remembered, newest first.
    static constexpr int kShownCount = 5;
    using Entry = AdminMessageEntry;

    // `dataLocation` empty: the agent's writable data location. The store is
    // read here.
    explicit AdminMessagesModel(QObject* parent = nullptr, const QString& dataLocation = QString());
    // Removes the pictures of this run.
    ~AdminMessagesModel() override;

    const QList<Entry>& entries() const { return m_entries; }
    QString storePath() const;
    QString imagesPath() const;

public slots:
    // One batch from the central-protection link.
    void updateAdminMessages(const google::protobuf::RepeatedPtrField<ov::Message>& messages);

signals:
    // One new message; `imagePath` is its saved picture, or empty.
    void adminMessage(const QString& title, const QString& content, const QString& linkUrl, const QString& linkText,
                      const QString& imagePath);

private:
    void load();
    bool save() const;
    QString savePicture(qint32 time, const std::string& bytes);

    const QString m_dataLocation;
    // The data folder may be used (run as root: on a way that no other user
    // can change).
    bool m_usable = true;
    QList<Entry> m_entries;
    QMap<qint32, QString> m_pictures; // by time; this run's only
};
