#include "visualisation/DiagramStore.h"

#include "common/Text.h"
#include "visualisation/DeviceKeys.h"
#include "visualisation/LayoutFile.h"
#include "visualisation/ValueList.h"

namespace dv::visualisation {
namespace {

Failure In(const QString& path, const Failure& failure)
{
    return FailureOf(FileNameOf(path) + ": " + ToQString(failure.Description));
}

} // namespace

DiagramStore::DiagramStore(const ProgramFolder& folder, Configuration& config, const Settings& settings, Operator& user,
                           ErrorLog& errors)
    : folder(folder), config(config), settings(settings), user(user), errors(errors)
{}

bool DiagramStore::LoadVisualisation(const QString& name)
{
    const QString title = FileNameOf(TrimNul(name));
    if (const Status loaded = Load(title); !loaded) {
        config.VisualisationFile = fileName;
        errors.Report("Error while loading Visualisation !", "ModVisualisation - LoadVisualisation", loaded.Error(),
                      ErrorTitle);
        return false;
    }
    if (title.isEmpty())
        return false;
    SetFileName(title);
    Announce(true);
    return true;
}

Status DiagramStore::Load(const QString& name)
{
    const auto catalogueBytes = formats::ReadFile(ToPath(folder.File(CatalogueFile)), formats::LargestTextFile);
    if (!catalogueBytes)
        return catalogueBytes.Error();
    const Result<Catalogue> objects = DecodeCatalogue(*catalogueBytes);
    if (!objects)
        return In(CatalogueFile, objects.Error());
    // Without a diagram to spare, the editor gets its catalogue whatever becomes of the layout.
    if (name.isEmpty() || diagram.DeviceEntries.empty())
        catalogue = *objects;
    if (name.isEmpty())
        return {};

    const auto bytes = formats::ReadFile(ToPath(folder.File(LayoutFolder + name)), formats::LargestTextFile);
    if (!bytes)
        return bytes.Error();
    const Result<Diagram> layout = DecodeLayout(*bytes, *objects, config, settings);
    if (!layout)
        return In(name, layout.Error());
    catalogue = *objects;
    diagram = *layout;
    return {};
}

void DiagramStore::SaveVisualisation()
{
    const FileRequest request{
        FileRequest::Purpose::Save, "Save Visualisation", LayoutFilter, folder.File(LayoutFolder), fileName, "vis"};
    user.ChooseFile(request, this, [this](const QString& chosen) {
        const QString name = FileNameOf(chosen);
        if (name.isEmpty() || name.toUpper() == "*.VIS")
            return;
        // The dialog has asked only about the folder that it showed, which need not be the one written to.
        const QFileInfo target(folder.File(LayoutFolder + name));
        if (target.exists() && target != QFileInfo(chosen))
            user.Confirm({"Replace the Visualisation \"" + name + "\" ?", Severity::Question, "Save Visualisation"},
                         this, [this, name] { Save(name); });
        else
            Save(name);
    });
}

void DiagramStore::Save(const QString& name)
{
    const Status written =
        formats::ReplaceFile(ToPath(folder.File(LayoutFolder + name)), EncodeLayout(diagram).toStdString());
    if (!written)
        return errors.Report("Error while saving Visualisation !", "ModVisualisation - SaveVisualisation",
                             written.Error(), ErrorTitle);
    SetFileName(name);
    VisualisationChanged = false;
    Announce(false);
}

void DiagramStore::ClearVisualisation()
{
    diagram = {};
    SetFileName({});
    Announce(true);
}

void DiagramStore::SetBackground(const QString& file)
{
    diagram.BackgroundFile = FileNameOf(file);
    VisualisationChanged = true;
    Announce(true);
}

void DiagramStore::Edit(const std::function<void(Diagram&)>& change)
{
    change(diagram);
    VisualisationChanged = true;
    Announce(false);
}

void DiagramStore::Reclassify()
{
    // Whether a key can be classified does not depend on the configuration.
    for (DeviceEntry& entry : diagram.DeviceEntries)
        std::ignore = ClassifyDeviceEntry(entry, config, settings);
    Announce(false);
}

void DiagramStore::SetValueColor(int entry, const QColor& colour)
{
    DeviceEntry& coloured = diagram.DeviceEntries[entry];
    coloured.ValueColor = colour;
    if (coloured.ValueIndex > 0)
        StoreColour(LiveValues()[coloured.ValueIndex - 1], colour, config);
    emit ValueColorChanged(entry);
}

void DiagramStore::SetFileName(const QString& name)
{
    config.VisualisationFile = fileName = name;
}

void DiagramStore::Announce(bool newDiagram)
{
    ++revision;
    emit Changed(newDiagram);
}

} // namespace dv::visualisation
