#include "Lintaro8/ui/frmMain.h"
#include "common/ui/Look.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    dv::ApplyLook();
    const dv::formats::Path programFolder = QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    dv::lintaro::frmMain window(programFolder / "DrovaneView.ini");
    window.show();
    return QApplication::exec();
}
