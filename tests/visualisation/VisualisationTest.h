#pragma once

#include "common/ConfigurationStore.h"
#include "support/DeviceRig.h"
#include "support/Windows.h"
#include "visualisation/ui/Visualisation.h"

#include <QTest>

namespace dv::test {

/// The floor with the shipped catalogue, and the sample diagram shown at 100 %.
struct VisualisationTest : DeviceRig, testing::Test {
    VisualisationTest()
    {
        std::filesystem::copy(BuiltProgramFolder() / "Visualisation", scratch / "Visualisation",
                              std::filesystem::copy_options::recursive);
        EXPECT_TRUE(vis.store.LoadVisualisation(config.VisualisationFile));
        vis.window.show();
    }

    bool Load(const QByteArray& layout)
    {
        return vis.store.LoadVisualisation(Write(visualisation::LayoutFolder + "Test.vis", layout));
    }

    const std::vector<visualisation::DeviceEntry>& Entries() const { return vis.store.Model().DeviceEntries; }
    const visualisation::SceneItem& Item(const QString& key, int slot = 0) const
    {
        return *vis.scene.Item({vis.store.Model().Find(key).value(), slot});
    }

    QWidget& Canvas() const { return Find(vis.window, "picDiagram"); }
    QPoint Middle(const visualisation::SceneItem& item) const
    {
        return (item.Bounds().center() * Canvas().width() / vis.scene.Size().width()).toPoint();
    }
    /// What is painted where the object lies, at 100 %.
    QImage Look(const QString& key) const { return Canvas().grab(Item(key).Bounds().toRect()).toImage(); }
    void ClickOn(const visualisation::SceneItem& item, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(&Canvas(), button, {}, Middle(item));
    }
    void DoubleClickOn(const visualisation::SceneItem& item) const
    {
        const QPoint at = Middle(item);
        QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(&Canvas(), Qt::LeftButton, {}, at);
    }

    const QString FractionValve = DeviceKey::Valve(2, 2);
    const dv::devices::Devices::Ground ground{hardware, board,    config,       settings, runState, clock,         user,
                                              errors,   commands, deviceStates, displays, protocol, administration};
    ConfigurationStore setupFile{config, settings, folder, board, user, errors};
    manualcontrol::ManualControl manual{ground, devices, setupFile, folder};
    visualisation::Visualisation vis{ground, devices, manual, folder,
                                     [](int channel) { return channel == 1 ? "412.50 mAU" : "18250 cps"; }};
};

} // namespace dv::test
