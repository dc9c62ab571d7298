/*
 * Checks how operating system errors, exceptions and protobuf enum values become ov::ErrorCode
 * values and readable text, and how cf_read_all behaves on real pipes. The mapping tests hand a
 * boost error code or an exception to cf_proto_error_code, where whatever has no counterpart ends
 * at EC_UNEXPECTED_ERROR. The text tests cover cf_what and the enum lookups in both directions.
 * The read tests use the same mapping to judge the error code that cf_read_all fills in. The
 * signal counter at the top serves only the interrupted read, whose handler runs on a second
 * thread.
 */
#include "core/framework/cf_file.h"
#include "core/framework/cf_proto_enum_cast.h"
#include "core/framework/cf_proto_error.h"
#include "tests/support/subprocess.h"

#include "application.pb.h"

#include <boost/filesystem/exception.hpp>

#include <QTest>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// Lets the enum travel in a QVariant, which addColumn and QFETCH rely on. The macro specialises a
// Qt template, so it has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(ov::ErrorCode)

namespace {

// Separates two rules: the error code goes by the base class, so this still counts as
// EC_NO_MEMORY, while cf_what replaces only the text of a plain std::bad_alloc and keeps this one.
struct DerivedBadAlloc : std::bad_alloc
{
    const char* what() const noexcept override { return "derived allocation failure"; }
};

// A runtime_error whose text we choose, as a boost exception would carry it.
std::runtime_error textError(const char* text)
{
    return std::runtime_error(text);
}

// Atomic because the handler raises it on the reader thread while the test thread polls it.
std::atomic<int> handledSignals{0};

// A handler must be installed at all: by default SIGUSR2 ends the process, and an ignored signal
// would not interrupt the read. It does no more than an atomic increment, since little else is
// allowed in a signal handler.
void countingHandler(int)
{
    ++handledSignals;
}


} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the table from which the
// slot of the same name is run once per row.
class tst_Framework : public QObject
{
    Q_OBJECT

private slots:
    void osErrorsToErrorCode_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<ov::ErrorCode>("expected");
        QTest::newRow("success") << 0 << ov::EC_OK;
        QTest::newRow("EACCES") << EACCES << ov::EC_PERMISSION_DENIED;
        QTest::newRow("EPERM") << EPERM << ov::EC_PERMISSION_DENIED;
        QTest::newRow("ENOENT") << ENOENT << ov::EC_NO_SUCH_ENTRY;
        QTest::newRow("ENOTDIR") << ENOTDIR << ov::EC_NOT_A_DIRECTORY;
        QTest::newRow("EROFS") << EROFS << ov::EC_READ_ONLY_FS;
        QTest::newRow("EINVAL") << EINVAL << ov::EC_INVALID_ARGUMENT;
        QTest::newRow("EEXIST") << EEXIST << ov::EC_FILE_EXISTS;
        QTest::newRow("EADDRINUSE") << EADDRINUSE << ov::EC_NAME_ALREADY_IN_USE;
        QTest::newRow("EXDEV") << EXDEV << ov::EC_CROSS_DEVICE_LINK;
        QTest::newRow("ENOMEM") << ENOMEM << ov::EC_NO_MEMORY;
        // EC_IO_ERROR exists in the enum, yet the errno EIO is expected at the fallback, like
        // EBUSY.
        QTest::newRow("EIO is not IO error") << EIO << ov::EC_UNEXPECTED_ERROR;
        QTest::newRow("EBUSY") << EBUSY << ov::EC_UNEXPECTED_ERROR;
    }
    void osErrorsToErrorCode()
    {
        QFETCH(int, err);
        QFETCH(ov::ErrorCode, expected);
        // The system and the portable (generic) category must agree.
        QCOMPARE(cf_proto_error_code(boost::system::error_code(err, boost::system::system_category())), expected);
        QCOMPARE(cf_proto_error_code(boost::system::error_code(err, boost::system::generic_category())), expected);
    }

    void ownCategory()
    {
        QCOMPARE(QString::fromLatin1(cf_proto_error_category().name()), QStringLiteral("ov.Error"));
        QCOMPARE(QString::fromStdString(ov::make_error_code(ov::EC_NOT_A_REGULAR_FILE).message()),
                 QStringLiteral("Not a regular file"));
        // A number without a listed text gives the category's name and the number, negative ones
        // included.
        QCOMPARE(QString::fromStdString(cf_proto_error_category().message(14)), QStringLiteral("ov.Error 14"));
        QCOMPARE(QString::fromStdString(cf_proto_error_category().message(-3)), QStringLiteral("ov.Error -3"));
        // An error_code is true when its value is not zero, so EC_OK has to stay 0 for success to
        // read as "no error".
        QVERIFY(!ov::make_error_code(ov::EC_OK));
        QVERIFY(bool(ov::make_error_code(ov::EC_IO_ERROR)));
        // A listed value of our category maps to itself, an unlisted one to the fallback.
        QCOMPARE(cf_proto_error_code(ov::make_error_code(ov::EC_IO_ERROR)), ov::EC_IO_ERROR);
        QCOMPARE(cf_proto_error_code(ov::make_error_code(ov::ErrorCode(14))), ov::EC_UNEXPECTED_ERROR);
    }

    void exceptionsToErrorCode()
    {
        QCOMPARE(cf_proto_error_code(cf_proto_exception_t(ov::EC_FILE_WAS_CHANGED, "x")), ov::EC_FILE_WAS_CHANGED);
        QCOMPARE(cf_proto_error_code(cf_proto_exception_t(ov::ErrorCode(14), "x")), ov::EC_UNEXPECTED_ERROR);
        QCOMPARE(cf_proto_error_code(std::bad_alloc()), ov::EC_NO_MEMORY);
        QCOMPARE(cf_proto_error_code(DerivedBadAlloc()), ov::EC_NO_MEMORY);
        QCOMPARE(cf_proto_error_code(std::logic_error("x")), ov::EC_UNEXPECTED_ERROR);
        // Exceptions that carry an error_code are judged by that code: ENOENT inside gives
        // EC_NO_SUCH_ENTRY, where the logic_error above, carrying none, gets the fallback.
        const boost::filesystem::filesystem_error fsError(
            "stat", "/nope", boost::system::error_code(ENOENT, boost::system::system_category()));
        QCOMPARE(cf_proto_error_code(fsError), ov::EC_NO_SUCH_ENTRY);
        const boost::system::system_error systemError(boost::system::error_code(EACCES, boost::system::generic_category()), "x");
        QCOMPARE(cf_proto_error_code(systemError), ov::EC_PERMISSION_DENIED);
    }

    void whatRewritesPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("directory iterator construct") << "boost::filesystem::directory_iterator::construct: Permission denied: \"/root\""
                                                      << "opendir: Permission denied: \"/root\"";
        // Only construct turns into opendir; other iterator members lose the class name and keep
        // their own.
        QTest::newRow("directory iterator other") << "boost::filesystem::directory_iterator::increment: x"
                                                  << "increment: x";
        QTest::newRow("namespaces removed") << "boost::filesystem::status: Permission denied" << "status: Permission denied";
        // Only "boost::" goes, as the next colon, after bad_thing, is not doubled.
        QTest::newRow("single colon stops the prefix") << "boost::bad_thing: oops" << "bad_thing: oops";
        // The prefix counts only from the very first character.
        QTest::newRow("leading blank") << " boost::filesystem::x" << " boost::filesystem::x";
        QTest::newRow("no prefix") << "plain text" << "plain text";
        // Removing the prefix would leave nothing, so the text stays whole.
        QTest::newRow("prefix only") << "boost::system::" << "boost::system::";
    }
    void whatRewritesPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::string bytes = text.toStdString();
        // The temporary exception lives to the end of the full expression, so fromLatin1 copies
        // the text while its source still exists.
        QCOMPARE(QString::fromLatin1(cf_what(textError(bytes.c_str()))), expected);
    }

    void whatOfBadAlloc()
    {
        QCOMPARE(QString::fromLatin1(cf_what(std::bad_alloc())), QStringLiteral("Not enough memory"));
        QCOMPARE(QString::fromLatin1(cf_what(DerivedBadAlloc())), QStringLiteral("derived allocation failure"));
    }

    void enumTexts()
    {
        QCOMPARE(QString::fromStdString(cf_proto_enum_text(ov::ErrorCode(31))), QStringLiteral("Unexpected EOF"));
        QCOMPARE(QString::fromStdString(cf_proto_enum_text(ov::ErrorCode(14))), QStringLiteral("14"));
        // The lookup ignores case and accepts the display text as well as the identifier, as
        // "app_generic" shows below; a trailing blank is not trimmed and finds nothing.
        const auto* found = cf_proto_enum_find(ov::ErrorCode_descriptor(), "unexpected eof");
        QVERIFY(found);
        QCOMPARE(found->number(), int(ov::EC_UNEXPECTED_EOF));
        found = cf_proto_enum_find(ov::Application_descriptor(), "lInUxGuI");
        QVERIFY(found);
        QCOMPARE(found->number(), int(ov::APP_LINUX_GUI));
        QVERIFY(!cf_proto_enum_find(ov::Application_descriptor(), "LinuxGUI "));
        QCOMPARE(cf_proto_enum_find(ov::Application_descriptor(), "app_generic")->number(), int(ov::APP_GENERIC));
    }

    void readAllExactLength()
    {
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        char buffer[4] = {0, 0, 0, 0};

        // A count of 0 reports nothing.
        boost::system::error_code code;
        // The pipe is empty and its write end open. A read of 0 bytes also returns 0, which must
        // not be taken for the end of the stream.
        cf_read_all(fds[0], buffer, 0, code);
        QVERIFY(!code);

        // The stream ends after 2 of 4 bytes: the 2 bytes stay, EOF is reported.
        QCOMPARE(::write(fds[1], "ab", 2), ssize_t(2));
        ::close(fds[1]);
        cf_read_all(fds[0], buffer, 4, code);
        QCOMPARE(cf_proto_error_code(code), ov::EC_UNEXPECTED_EOF);
        QCOMPARE(QString::fromStdString(code.message()), QStringLiteral("Unexpected EOF"));
        QCOMPARE(QByteArray(buffer, 2), QByteArray("ab"));
        ::close(fds[0]);

        // Drops the EOF left from above, so that the value checked next can only come from this
        // call.
        code.clear();
        cf_read_all(-1, buffer, 4, code);
        QCOMPARE(code.value(), EBADF);
    }

    void readAllRetriesInterruptedRead()
    {
        // A handler without SA_RESTART makes the blocked read fail with EINTR.
        struct sigaction action = {}, previous = {};
        action.sa_handler = countingHandler;
        sigemptyset(&action.sa_mask);
        QCOMPARE(::sigaction(SIGUSR2, &action, &previous), 0);

        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        // The kernel's thread id, which processState takes, whereas pthread_kill needs the pthread
        // handle. 0 means the reader has not started yet.
        std::atomic<pid_t> readerTid{0};
        boost::system::error_code code;
        char buffer[4] = {};
        std::thread reader([&] {
            readerTid = pid_t(::syscall(SYS_gettid));
            cf_read_all(fds[0], buffer, 4, code);
        });
        QTRY_VERIFY(readerTid != 0);
        // Each signal reaches the reader blocked in read() (asleep with
        // nothing else to wait for), and the next one waits until it has
        // gone back there.
        handledSignals = 0;
        for (int i = 0; i < 5; ++i) {
            QTRY_COMPARE(orvtest::processState(readerTid), 'S');
            pthread_kill(reader.native_handle(), SIGUSR2);
            // Pending signals of the same number merge into one, so each must be counted before
            // the next is sent; otherwise five sends could count fewer.
            QTRY_COMPARE(handledSignals.load(), i + 1);
        }
        // Waits until the reader is blocked again after the fifth signal, so the data meets a
        // resumed read.
        QTRY_COMPARE(orvtest::processState(readerTid), 'S');
        QCOMPARE(::write(fds[1], "wxyz", 4), ssize_t(4));
        // The reader writes code and buffer without a lock; they may be looked at only after the
        // join.
        reader.join();
        QVERIFY(!code);
        QCOMPARE(QByteArray(buffer, 4), QByteArray("wxyz"));
        ::close(fds[0]);
        ::close(fds[1]);
        ::sigaction(SIGUSR2, &previous, nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_Framework)
#include "tst_framework.moc"
