#include "tests/support/environment.h"

#include <QThreadPool>
#include <QtGlobal>

namespace orvtest {

void setEnv(const char* name, const QByteArray& value)
{
    QThreadPool::globalInstance()->waitForDone();
    qputenv(name, value);
}

void unsetEnv(const char* name)
{
    QThreadPool::globalInstance()->waitForDone();
    qunsetenv(name);
}

} // namespace orvtest
