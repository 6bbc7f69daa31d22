#pragma once

#include "acquisition/DataSystem.h"
#include "devices/SystemHardware.h"
#include "integration/ResultIntegrator.h"
#include "mainwindow/Ground.h"
#include "mainwindow/Timers.h"
#include "manualcontrol/ManualControl.h"
#include "results/ResultReader.h"
#include "results/ResultWriter.h"
#include "run/RunEngine.h"
#include "run/SyringeDispensers.h"

namespace dv::mainwindow {

/// Everything that drives the instrument and records a run, built once the configuration is known. It has no window,
/// and nothing is sent until it is told to.
struct Instrument {
    Instrument(Ground& ground, const Environment& environment, run::StartPrompts& prompts);

    /// Opens the ports, links and the listener, and brings the devices into a known state. `then` follows when the
    /// links have connected or failed and the interfaces are initialised; the presets and the valves' commands are
    /// still going out by then, ahead of anything queued later.
    void Connect(Timers& timers, std::function<void()> then);
    /// Acquisition, the run loop, the inputs, the status poll, dispensers and solvent supply.
    void StartTimers(Timers& timers);
    /// The first step of the shut-down. It does not stop the pumps.
    void Disconnect();

private:
    Ground& ground;
    quint16 controlPort;
    devices::SystemHardware systemHardware;

public:
    const devices::Devices::Ground deviceGround;
    devices::Devices devices;
    manualcontrol::ManualControl manual;

    results::RunSnapshot snapshot;
    results::ResultWriter writer;
    results::ResultReader reader;
    integration::ResultIntegrator integrator;
    acquisition::DataSystem data;

    run::SyringeDispensers dispensers;
    run::RunEngine engine;
    ExternalControl externalControl;
    ExternalDataSystem externalDataSystem;
};

} // namespace dv::mainwindow
