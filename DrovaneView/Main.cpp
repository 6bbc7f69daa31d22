#include "common/ui/DialogOperator.h"
#include "common/ui/Look.h"
#include "common/ui/SystemPrinter.h"
#include "mainwindow/ui/Program.h"

#include <QApplication>
#include <QLockFile>
#include <QMessageBox>

#include <csignal>

namespace {

using namespace dv;

volatile std::sig_atomic_t quitSignalled = 0;

/// An error that escapes a window's handler is reported, and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!Guard)
            return QApplication::notify(receiver, event);
        bool handled = true;
        Guard->Run("Command", [&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }

    mainwindow::Guard* Guard = nullptr;
};

bool AnyBoxIsOpen()
{
    return std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* window) {
        return window->isVisible() && qobject_cast<QMessageBox*>(window);
    });
}

} // namespace

int main(int argc, char** argv)
{
    Application application(argc, argv);
    QApplication::setApplicationName(ExeNameOf(QApplication::applicationFilePath()));
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyLook();

    const QString appPath = QApplication::applicationDirPath();
    QLockFile instance(appPath + '/' + ExeName() + ".lock");
    instance.setStaleLockTime(0);
    if (!instance.tryLock() && instance.error() == QLockFile::LockFailedError) {
        QMessageBox::warning(nullptr, ExeName(), ExeName() + "is already running! Please terminate first");
        return 1;
    }
    QDir::setCurrent(appPath);

    const SystemClock clock;
    DialogOperator user;
    SystemPrinter printers(user);
    const bool ddeStart = QApplication::arguments().mid(1).join(' ').contains("-DDE", Qt::CaseInsensitive);
    mainwindow::Program program({appPath, clock, user, printers, !ddeStart});

    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, [](int) { quitSignalled = 1; });
    bool ended = false;
    QObject::connect(&program, &mainwindow::Program::Ended, [&] { ended = true; });

    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        if (quitSignalled && !ended) {
            quitSignalled = 0;
            program.Quit();
        }
        program.Tick();
        // A box that the shut-down has brought up says that a file could not be saved, and must be seen.
        if (ended && (quitSignalled || !AnyBoxIsOpen()))
            QApplication::exit();
    });
    beat.start(mainwindow::Timers::Beat);

    application.Guard = &program.ground.guard;
    program.Start();
    const int code = QApplication::exec();
    application.Guard = nullptr;
    return code;
}
