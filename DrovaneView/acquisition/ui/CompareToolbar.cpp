#include "acquisition/ui/CompareToolbar.h"

#include "common/ui/Widgets.h"
#include "integration/Comparison.h"

namespace dv::acquisition {

CompareToolbar::CompareToolbar(const Services& services, integration::Comparison& comparison, QWidget& history)
    : ResultToolbar("ToolbarCompare", services, comparison.CompareView)
{
    Operator& user = services.User;
    Add({"OpenResultFiles", "Open Resultfiles", "result-open"}, [this, &comparison] {
        ChooseResultFiles(FileRequest::Purpose::OpenSeveral, FolderOf::Compare,
                          [&comparison](const QStringList& paths) { comparison.OpenResultFiles(paths); });
    });
    AddChannels("Channel", "UserChannel", [&](int channel, bool) { comparison.ShowChannel(channel); });
    AddCheck(
        {"ChromatogramOffset", "Chromatogram Offset", "chromatogram-offset"},
        [&] { return comparison.CompareOffsetMode(); }, [&](bool on) { comparison.SetOffsetMode(on); });
    AddCheck(
        {"History", "Chromatogram History", "compare-history"}, [&] { return history.isVisible(); },
        [&](bool on) {
            if (!on)
                history.hide();
            else if (comparison.CompareFileCount() > 0)
                BringUp(history);
            else
                user.Beep();
        });
    Follow(history);
    addSeparator();
    Add({"PrintResultFiles", "Print Resultfiles", "document-print"},
        [&, this] { comparison.CompareFileCount() > 0 ? emit PrintRequested() : user.Beep(); });
    connect(&comparison, &integration::Comparison::Changed, this, &CompareToolbar::ShowState);
}

} // namespace dv::acquisition
