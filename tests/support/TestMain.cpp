#include "common/Paths.h"
#include "common/ui/Look.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    QApplication::setApplicationName(dv::StandardExeName);
    QApplication::setFont(QFont("DejaVu Sans", 9));
    dv::ApplyLook();
    return RUN_ALL_TESTS();
}
