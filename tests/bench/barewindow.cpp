// The yardstick of the start-up and memory benchmarks: a bare Qt Widgets
// window of the same build (compiler, flags, Qt), which says when it first
// painted, the way orvane-gui does with GUI debug lines on.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>

#include <cstdio>

namespace {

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
            std::fputs("Main window painted\n", stderr);
            std::fflush(stderr);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
