#pragma once

#include "common/Configuration.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "visualisation/Catalogue.h"

namespace dv::visualisation {

/// The diagram in use and the catalogue, with their files. It keeps the configuration's `VisualisationFile` and
/// reports its own failures, after which both diagram and file are as they were.
class DiagramStore : public QObject {
    Q_OBJECT
public:
    DiagramStore(const ProgramFolder& folder, Configuration& config, const Settings& settings, Operator& user,
                 ErrorLog& errors);

    /// Reads the catalogue and, unless the name is empty, that layout from the layout folder.
    bool LoadVisualisation(const QString& name);
    /// Asks for the name first.
    void SaveVisualisation();
    void ClearVisualisation();
    void SetBackground(const QString& file);
    void Edit(const std::function<void(Diagram&)>& change);
    /// Takes the names and colours of the configuration anew.
    void Reclassify();
    /// Also stores the colour where the configuration keeps that of the entry's value. It is no change to be saved.
    void SetValueColor(int entry, const QColor& colour);

    const Diagram& Model() const { return diagram; }
    const Catalogue& ObjectCatalogue() const { return catalogue; }
    /// Empty for an untitled diagram.
    const QString& FileName() const { return fileName; }
    /// Rises with every change: an ObjectRef that waited for an answer holds only while this is the same.
    int Revision() const { return revision; }

    bool VisualisationChanged = false;

signals:
    /// `newDiagram` when it is another diagram or background, which is shown at 100 %.
    void Changed(bool newDiagram);
    void ValueColorChanged(int entry);

private:
    Status Load(const QString& name);
    void Save(const QString& name);
    void SetFileName(const QString& name);
    void Announce(bool newDiagram);

    const ProgramFolder& folder;
    Configuration& config;
    const Settings& settings;
    Operator& user;
    ErrorLog& errors;
    Catalogue catalogue;
    Diagram diagram;
    QString fileName;
    int revision = 0;
};

inline const QString ErrorTitle = QStringLiteral("Visualisation Error");
inline const QString LayoutFilter = QStringLiteral("Visualisation File (*.vis)");

} // namespace dv::visualisation
