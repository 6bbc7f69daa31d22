#pragma once

#include "setup/ChannelTableModel.h"
#include "setup/ui/SetupPage.h"

class QTableView;

namespace dv::setup {

class ChannelsPage : public SetupPage {
public:
    explicit ChannelsPage(Configuration& config);

    void Fill() override { channels.Refresh(); }
    void CopyBack() override { channels.FillBlanks(); }
    void FinishTyping() override;

private:
    ChannelTableModel channels;
    QTableView* grid;
};

} // namespace dv::setup
