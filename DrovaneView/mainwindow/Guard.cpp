#include "mainwindow/Guard.h"

#include "common/Text.h"

namespace dv::mainwindow {

void Guard::Report(const std::string& procedure, const std::string& description)
{
    if (reported.insert(procedure + description).second)
        errors.Report("Error while running " + ToQString(procedure) + " !", "frmMain - " + ToQString(procedure),
                      {description});
}

} // namespace dv::mainwindow
