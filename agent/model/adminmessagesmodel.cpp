#include "agent/model/adminmessagesmodel.h"

#include "core/logging.h"
#include "core/savefile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString kStoreName = QStringLiteral("admin_messages");
const QString kImagesName = QStringLiteral("admin_images");

QString agentDataLocation(const QString& given)
{
    return given.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : given;
}

} // namespace

AdminMessagesModel::AdminMessagesModel(QObject* parent, const QString& dataLocation)
    : QObject(parent)
    , m_dataLocation(agentDataLocation(dataLocation))
{
    m_entries.reserve(kShownCount);
    load();
}

AdminMessagesModel::~AdminMessagesModel()
{
    // The pictures serve this run's notices only.
    QDir images(imagesPath());
    if (images.exists())
        images.removeRecursively();
}

QString AdminMessagesModel::storePath() const
{
    return QDir(m_dataLocation).filePath(kStoreName);
}

QString AdminMessagesModel::imagesPath() const
{
    return QDir(m_dataLocation).filePath(kImagesName);
}

void AdminMessagesModel::load()
{
    QFile file(storePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    qCDebug(lcCx).noquote() << "Admin messages store file:" << file.fileName();
    QString error;
    if (!AdminMessageStore::read(&file, &m_entries, &error))
        qCWarning(lcCx).noquote() << "Admin messages store" << file.fileName()
                                  << QStringLiteral("is damaged (%1); starting with an empty list").arg(error);
}

bool AdminMessagesModel::save() const
{
    // Written whole and then renamed over the old one: an agent that dies
    // midway leaves the previous list, not half of one. On a first run the
    // data location may not exist yet.
    QDir().mkpath(m_dataLocation);
    QString error;
    if (orv::saveFileWhole(storePath(), AdminMessageStore::bytes(m_entries), &error))
        return true;
    qCWarning(lcCx).noquote() << "Cannot write the admin messages store" << storePath() << ":" << error;
    return false;
}

QString AdminMessagesModel::savePicture(qint32 time, const std::string& bytes)
{
    if (bytes.empty())
        return QString();
    QString folder = imagesPath();
    if (!QDir().mkpath(folder)) {
        qCDebug(lcGui).noquote() << "Cannot create path " + QDir(m_dataLocation).absolutePath()
                + " to save image from admin message.";
        folder = m_dataLocation;
    }
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("image-XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const bool written = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    if (!written) {
        QFile::remove(path);
        return QString();
    }
    m_pictures.insert(time, path);
    return path;
}

void AdminMessagesModel::updateAdminMessages(const google::protobuf::RepeatedPtrField<ov::Message>& messages)
{
    bool anyNew = false;
    for (const ov::Message& message : messages) {
        // The low 32 bits, as the store has always kept them.
        const Entry entry{qint32(quint32(message.acquisition_time() & 0xffffffffu)),
                          QString::fromStdString(message.message())};
        if (m_entries.contains(entry))
            continue;
        while (m_entries.size() >= kShownCount) {
            const auto picture = m_pictures.constFind(m_entries.last().time);
            if (picture != m_pictures.constEnd())
                QFile::remove(picture.value());
            m_entries.removeLast();
        }
        m_entries.prepend(entry);
        anyNew = true;
        const QString imagePath = savePicture(entry.time, message.logotype_bmp_file());
        emit adminMessage(QString::fromStdString(message.logotype_text()), entry.text,
                          QString::fromStdString(message.link_url()), QString::fromStdString(message.link_text()),
                          imagePath);
    }
    if (anyNew)
        save(); // a failure keeps the last list on disk and says why
}
