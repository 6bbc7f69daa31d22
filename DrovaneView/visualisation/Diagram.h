#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace dv::visualisation {

inline constexpr int MaxEntries = 200;
inline constexpr int MaxObjectsPerEntry = 5;
/// Of one ObjectClass.
inline constexpr int MaxControls = 200;

/// Catalogue numbers that mean the same in every catalogue.
inline constexpr int NotificationKind = 37, InformationKind = 40, ValueLabel2Kind = 45;

enum class ObjectClass { Picture, ValueLabel, NotificationLabel, InformationDisplay };

enum class VisualisationDeviceType {
    Other,
    Valve,
    DigitalInput,
    DigitalOutput,
    CollectorStep = 5,
    CollectorHome,
    DetectorAutozero,
    Value,
    HeaterReady,
    DispenserValve,
    PumpStatus,
    SystemPreset,
    VirtualSwitch,
    SetTemperature,
    SetVoltage,
    Value2,
    ZeroCalibrationFailed,
    LawsonBoardInitialisationFailed,
};

struct LabelStyle {
    /// Lines are separated by CR LF.
    QString Text;
    bool Border = true;
    QColor ForeColor = Qt::black;
    QString FontName = "Arial";
    /// Points at 100 %.
    int FontSize = 9;
    bool Bold = false;
    bool Italic = false;
    bool Opaque = true;

    bool operator==(const LabelStyle&) const = default;
};

struct DiagramObject {
    /// Its number among the objects of its class. Reading drops an object whose number and kind are taken.
    int ControlIndex = 0;
    /// Its catalogue number.
    int ObjectKind = 0;
    /// The upper left corner at 100 %, in the file's twips: a place between two pixels survives a save.
    QPoint Position;
    /// The bitmap cell that shows state 1 in the object's orientation.
    int CellOffset = 0;
    /// Of a notification label or the information display.
    LabelStyle Style;

    bool operator==(const DiagramObject&) const = default;
};

/// A device key and the objects bound to it.
struct DeviceEntry {
    QString Key;
    std::vector<DiagramObject> Objects;
    /// The sample caption that gives a value label its width.
    QString ValueText;

    // What ClassifyDeviceEntry derives from the key.
    VisualisationDeviceType DeviceType = VisualisationDeviceType::Other;
    int DeviceNumber = 0;
    QString DisplayName;
    /// 0 for a value that is not in the value list.
    int ValueIndex = 0;
    QColor ValueColor = Qt::green;

    bool ShowsValue() const;
    ObjectClass ClassOf(const DiagramObject& object) const;
    bool operator==(const DeviceEntry&) const = default;
};

/// An object's place in the diagram, counted from 0. It holds until the diagram changes.
struct ObjectRef {
    int Entry = 0;
    int Slot = 0;

    bool operator==(const ObjectRef&) const = default;
};

struct Diagram {
    QString BackgroundFile;
    std::vector<DeviceEntry> DeviceEntries;

    /// The first entry with exactly this key.
    std::optional<int> Find(const QString& key) const;
    int Count(ObjectClass objectClass) const;

    /// Gives the entry one more object, with a control index of its own.
    void Add(int entry, DiagramObject object);
    /// Makes the object the entry's only one.
    void Replace(int entry, DiagramObject object);
    /// A text label goes alone while its entry has other objects; anything else takes its entry along.
    void Delete(ObjectRef which);

    bool operator==(const Diagram&) const = default;
};

} // namespace dv::visualisation
