// The yardstick of the start-up and memory benchmarks: a bare Qt Widgets
// window of the same build (compiler, flags, Qt), which says when it first
// painted, the way orvane-gui does with GUI debug lines on, and the
// start-up marks of the phases it shares with the programs (see
// core/startupmarks.h), on the monotonic clock.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>

#include <cstdio>
#include <cstring>
#include <time.h>

namespace {

// Constant-initialised: the first mark comes from a static initialiser.
char g_marks[512] = "Start-up marks:";

void mark(const char* phase)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const size_t used = std::strlen(g_marks);
    std::snprintf(g_marks + used, sizeof g_marks - used, " %s=%lld", phase,
                  static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
}

__attribute__((constructor(101))) void markLibrariesLoaded()
{
    mark("libraries");
}

class BareWindow : public QMainWindow
{
public:
    BareWindow() { setCentralWidget(new QLabel(QStringLiteral("Bare window"), this)); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            mark("painted");
            std::fputs("Main window painted\n", stderr);
            std::fprintf(stderr, "%s\n", g_marks);
            std::fflush(stderr);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    mark("main");
    QApplication app(argc, argv);
    mark("application");
    BareWindow window;
    window.resize(800, 600);
    window.show();
    mark("window");
    return app.exec();
}
