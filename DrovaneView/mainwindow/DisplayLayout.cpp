#include "mainwindow/DisplayLayout.h"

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

void ToggleDisplayItem(Configuration& config, Display item)
{
    std::vector<Band> bands = StoredBands(config);
    if (std::erase_if(bands, [item](const Band& band) { return band.Item == item; }) == 0)
        bands.push_back({item});
    StoreDisplayLayout(config, bands);
}

} // namespace dv::mainwindow
