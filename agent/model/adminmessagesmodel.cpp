#include "agent/model/adminmessagesmodel.h"

#include "core/logging.h"
#include "core/savefile.h"
#include "core/settingsplace.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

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
    // Run as root on a way that another user can change (a user's HOME
    // kept), the folder is not used at all: nothing read, written, made or
    // removed there.
    const orv::SettingsPlace place = orv::examineOwnFolder(QFile::encodeName(m_dataLocation));
    m_usable = !place.why;
    if (!m_usable)
        orv::sayOwnPlaceRefused(m_dataLocation, place);
    else
        load();
}

AdminMessagesModel::~AdminMessagesModel()
{
    // The pictures serve this run's notices only. Only the agent's own
    // folder is emptied: a link at its name is left, and one inside it is
    // removed as a link, never followed.
    if (m_usable)
        orv::removeOwnFolder(QFile::encodeName(imagesPath()));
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
    // Only a regular file is read: a named pipe there would hold the
    // agent's start for good.
    orv::SettingsPlace refused;
    const int fd = orv::openOwnFileToRead(QFile::encodeName(storePath()), &refused);
    if (fd < 0) {
        if (refused.why)
            orv::sayOwnPlaceRefused(storePath(), refused);
        else if (errno != ENOENT)
            qCWarning(lcCx).noquote() << "Cannot read the admin messages store" << storePath() << ":"
                                      << qt_error_string(errno);
        return;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    qCDebug(lcCx).noquote() << "Admin messages store file:" << storePath();
    QString error;
    if (!AdminMessageStore::read(&file, &m_entries, &error))
        qCWarning(lcCx).noquote() << "Admin messages store" << storePath()
                                  << QStringLiteral("is damaged (%1); starting with an empty list").arg(error);
}

bool AdminMessagesModel::save() const
{
    // Written whole and then renamed over the old one: an agent that dies
    // midway leaves the previous list, not half of one. On a first run the
    // data location may not exist yet.
    if (!m_usable)
        return false;
    orv::SettingsPlace refused;
    if (!orv::makeOwnFolder(QFile::encodeName(m_dataLocation), 0700, &refused)) {
        if (refused.why)
            orv::sayOwnPlaceRefused(m_dataLocation, refused);
        else
            qCWarning(lcCx).noquote() << "Cannot make the agent's data folder" << m_dataLocation << ":"
                                      << qt_error_string(errno);
        return false;
    }
    // Not put in the place of what is not a file there (a named pipe, a
    // device), nor written through another user's link.
    const orv::SettingsPlace place = orv::examineSettingsPlace(QFile::encodeName(storePath()));
    if (!place.writable) {
        orv::sayOwnPlaceRefused(storePath(), place);
        return false;
    }
    QString error;
    if (orv::saveFileWhole(storePath(), AdminMessageStore::bytes(m_entries), &error))
        return true;
    qCWarning(lcCx).noquote() << "Cannot write the admin messages store" << storePath() << ":" << error;
    return false;
}

QString AdminMessagesModel::savePicture(qint32 time, const std::string& bytes)
{
    if (bytes.empty() || !m_usable)
        return QString();
    // The folder itself, not what a link at its name leads to: it is
    // emptied at the end.
    const QString folder = imagesPath();
    orv::SettingsPlace refused;
    const int opened = orv::openOwnFolder(QFile::encodeName(folder), 0700, &refused);
    if (opened < 0) {
        if (refused.why)
            orv::sayOwnPlaceRefused(folder, refused);
        else
            qCWarning(lcCx).noquote() << "Cannot make the folder" << folder
                                      << "for the pictures of administrator messages:" << qt_error_string(errno);
        return QString();
    }
    ::close(opened);
    // A name that no picture of this run has: six letters or digits.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString path;
    for (int attempt = 0; attempt < 64 && (path.isEmpty() || QFileInfo(path).exists() || QFileInfo(path).isSymLink());
         ++attempt) {
        QString name = QStringLiteral("image-");
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        path = QDir(folder).filePath(name);
    }
    QString error;
    if (!orv::saveFileWhole(path, QByteArray(bytes.data(), int(bytes.size())), &error,
                            QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qCWarning(lcCx).noquote() << "Cannot save the picture of an administrator message" << path << ":" << error;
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
                orv::removeOwnFile(QFile::encodeName(picture.value()));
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
