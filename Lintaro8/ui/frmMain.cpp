#include "Lintaro8/ui/frmMain.h"

#include "Lintaro8/ui/ChannelObject.h"
#include "Lintaro8/ui/DeskPicture.h"

#include <QCloseEvent>
#include <QMessageBox>

namespace dv::lintaro {
namespace {

constexpr const char* WarningTitle = "Lintaro";
constexpr const char* ProgramTitle = "Lintaro8";

QMessageBox::StandardButton Ask(QWidget* window, const QString& question)
{
    return QMessageBox::question(window, ProgramTitle, question,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

} // namespace

frmMain::frmMain(formats::Path file)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settingsFile(std::move(file)), assignment(ChannelAssignment::ReadChannelAssignment(settingsFile))
{
    setObjectName("frmMain");
    setWindowTitle(" DrovaneView Lintaro for KATRO 8 & KATRO Mini");
    setFixedSize(DeskPictureSize());
    for (int tile = 1; tile <= TileCount; ++tile)
        AddTile(tile);
    PlaceChannelTiles();
    setFocus();
}

void frmMain::AddTile(int tile)
{
    auto* object = tiles.emplace_back(new ChannelObject(tile, this));
    connect(object, &ChannelObject::Dragged, this, &frmMain::ShowTarget);
    connect(object, &ChannelObject::Dropped, this, [this, tile](std::optional<int> channel) {
        assignment.MoveTile(tile, channel);
        PlaceChannelTiles();
        ShowTarget(std::nullopt);
    });
}

void frmMain::PlaceChannelTiles()
{
    for (int tile = 1; tile <= TileCount; ++tile)
        tiles[tile - 1]->MoveTo(assignment.PlaceOf(tile));
}

void frmMain::ShowTarget(std::optional<int> channel)
{
    targetChannel = channel;
    update();
}

void frmMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintDesk(painter, assignment, targetChannel);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    event->setAccepted(MayEnd());
}

bool frmMain::MayEnd()
{
    if (!CheckChannels())
        return Ask(this, "Lintaro could not be saved, finish anyway?") == QMessageBox::Yes;
    const auto answer = Ask(this, "Do You want to Save Lintaro to IniFile?");
    return answer == QMessageBox::Yes ? Save() : answer == QMessageBox::No;
}

bool frmMain::CheckChannels()
{
    const std::optional<int> undefined = assignment.FirstUndefined();
    if (undefined)
        QMessageBox::warning(this, WarningTitle, QString("Channel %1 is undefined !").arg(*undefined));
    return !undefined;
}

bool frmMain::Save()
{
    const Status written = assignment.WriteChannelAssignment(settingsFile);
    if (!written) {
        QMessageBox::warning(this, WarningTitle,
                             QString("The channels could not be saved to %1 (%2).")
                                 .arg(settingsFile.c_str(), QString::fromStdString(written.Error().Description)));
    }
    return static_cast<bool>(written);
}

} // namespace dv::lintaro
