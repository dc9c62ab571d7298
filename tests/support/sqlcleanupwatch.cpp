// Preloaded into a program (LD_PRELOAD): tells on standard error on which
// thread Qt Sql registers the clean-up of its driver registry, which it does
// at the registry's first use. A program whose readers make that first use on
// their threads can have it registered twice, and then spins at exit; one
// that prepares Qt Sql on its main thread registers it there, once:
//
//   sqlcleanupwatch: Qt Sql's clean-up registered on the main thread
//   sqlcleanupwatch: Qt Sql's clean-up registered on thread "ThreatsThread"
//
// Qt Sql reaches qAddPostRoutine through its link table, so this definition,
// loaded first, comes before Qt Core's, which it then calls.
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using AddPostRoutine = void (*)(QtCleanUpFunction);

bool fromQtSql(QtCleanUpFunction function)
{
    Dl_info info;
    return ::dladdr(reinterpret_cast<void*>(function), &info) != 0 && info.dli_fname
           && std::strstr(info.dli_fname, "libQt5Sql") != nullptr;
}

} // namespace

void qAddPostRoutine(QtCleanUpFunction function)
{
    static const auto qtCore = reinterpret_cast<AddPostRoutine>(::dlsym(RTLD_NEXT, "_Z15qAddPostRoutinePFvvE"));
    if (fromQtSql(function)) {
        if (::syscall(SYS_gettid) == ::getpid()) {
            std::fprintf(stderr, "sqlcleanupwatch: Qt Sql's clean-up registered on the main thread\n");
        } else {
            char name[32] = "?";
            ::pthread_getname_np(::pthread_self(), name, sizeof name);
            std::fprintf(stderr, "sqlcleanupwatch: Qt Sql's clean-up registered on thread \"%s\"\n", name);
        }
    }
    if (!qtCore) {
        std::fprintf(stderr, "sqlcleanupwatch: Qt Core's qAddPostRoutine not found\n");
        std::abort();
    }
    qtCore(function);
}
