#pragma once

#include "integration/ui/frmIntegration.h"
#include "integration/ui/frmIntegrationTools.h"
#include "results/ResultRewriter.h"
#include "support/FakeBoard.h"
#include "support/SampleRuns.h"
#include "support/SecurityRig.h"
#include "support/Windows.h"

namespace dv::integration {

/// The integration window and its tools, worked with the mouse.
struct ReintegrationRig : test::SecurityRig {
    void Open(const test::SampleRun& sample)
    {
        window.resize(1100, 500);
        window.show();
        tools.Open();
        reintegration.Open(sample.Write(path), nullptr);
    }

    void Press(const QString& key) { test::Click(tools, key); }
    bool IsDown(const QString& key) const { return test::Find<QAction>(tools, key).isChecked(); }

    /// Near the top of the plot, clear of the name panel.
    QPoint At(float position) const
    {
        const results::ChartRange& shown = reintegration.IntegrationView.Shown;
        return chart.PixelOf({position, shown.ValueMin + 0.9f * shown.ValueSpan()});
    }
    void ClickAt(float position) { test::Drag(chart, At(position), At(position)); }
    void DragOver(float from, float to) { test::Drag(chart, At(from), At(to)); }

    /// Switches a manual tool on, clicks at each position and switches it off.
    void Apply(const QString& key, std::initializer_list<float> positions)
    {
        Press(key);
        for (const float position : positions)
            ClickAt(position);
        Press(key);
    }

    results::StoredRun Stored() const { return *results::ReadStoredRun(path); }
    QByteArray Bytes() const { return ReadBytes(path); }

    const QString path = folder.File("Run0001.rfp");
    test::FakeBoard board;
    results::ResultReader reader{user, errors};
    results::ResultRewriter rewriter{protocol, user, errors};
    ResultIntegrator integrator{settings, config, board, errors};
    Reintegration reintegration{reader, rewriter, integrator, board, administration, config, user, errors};
    frmIntegration window{reintegration, config, user, errors};
    frmIntegrationTools tools{reintegration, nullptr};
    results::ChartWidget& chart = test::Find<results::ChartWidget>(window, "picIntegration");
};

} // namespace dv::integration
