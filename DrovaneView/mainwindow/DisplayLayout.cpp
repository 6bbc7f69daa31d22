#include "mainwindow/DisplayLayout.h"

#include "common/Text.h"

namespace dv::mainwindow {

std::vector<Band> StoredBands(const Configuration& config)
{
    const auto items = std::span(config.DisplayTable).subspan(1, DisplayCount);
    std::vector<Band> bands;
    for (int position = 1;; ++position) {
        const auto item =
            std::ranges::find_if(items, [=](const DisplayItem& it) { return it.Shown && it.Position == position; });
        if (item == items.end())
            return bands;
        bands.push_back({static_cast<Display>(item - items.begin() + 1), item->NewRow && position > 1, item->Width});
    }
}

void StoreDisplayLayout(Configuration& config, const std::vector<Band>& bands)
{
    for (DisplayItem& item : config.DisplayTable)
        item.Shown = item.NewRow = false;
    int position = 0;
    for (const Band& band : bands) {
        DisplayItem& item = EntryOf(config, band.Item);
        item.Shown = true;
        item.ItemIndex = static_cast<int>(band.Item);
        item.Position = item.BandIndex = ++position;
        item.NewRow = band.NewRow && position > 1;
        item.Width = band.Width;
    }
}

int MinimumWidth(Display item)
{
    switch (item) {
    case Display::SolventA:
    case Display::SolventB:
    case Display::SolventC:
    case Display::SolventD: return 1170 / TwipsPerPixel;
    case Display::PumpStatus:
    case Display::Volume:
    case Display::CollectorPos: return 1215 / TwipsPerPixel;
    case Display::ElapsedTime:
    case Display::Flowrate:
    case Display::Pressure: return 1320 / TwipsPerPixel;
    case Display::VialNo: return 810 / TwipsPerPixel;
    case Display::FractionLimit: return 3315 / TwipsPerPixel;
    case Display::ValveControl: return 3675 / TwipsPerPixel;
    default: return 1455 / TwipsPerPixel;
    }
}

void ToggleDisplayItem(Configuration& config, Display item)
{
    std::vector<Band> bands = StoredBands(config);
    if (std::erase_if(bands, [item](const Band& band) { return band.Item == item; }) == 0)
        bands.push_back({item, false, MinimumWidth(item)});
    StoreDisplayLayout(config, bands);
}

} // namespace dv::mainwindow
