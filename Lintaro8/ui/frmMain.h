#pragma once

#include "Lintaro8/ChannelAssignment.h"

#include <QWidget>
#include <vector>

namespace dv::lintaro {

class ChannelObject;

/// The program's one window. It reads the settings file when it is made, and offers to write it when it is closed.
class frmMain : public QWidget {
    Q_OBJECT

public:
    explicit frmMain(formats::Path settingsFile);

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddTile(int tile);
    void PlaceChannelTiles();
    void ShowTarget(std::optional<int> channel);

    bool MayEnd();
    bool CheckChannels();
    bool Save();

    const formats::Path settingsFile;
    ChannelAssignment assignment;
    std::vector<ChannelObject*> tiles;
    std::optional<int> targetChannel;
};

} // namespace dv::lintaro
