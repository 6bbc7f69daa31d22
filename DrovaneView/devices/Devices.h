#pragma once

#include "devices/AnswerSupervision.h"
#include "devices/LampCheck.h"
#include "devices/Limiter.h"
#include "devices/LinkStartup.h"
#include "devices/Presets.h"
#include "devices/PumpDownload.h"
#include "devices/ValvePanel.h"

namespace dv::devices {

/// Builds the floor's objects. Hand a class the members that it uses, not the whole.
struct Devices {
    struct Ground {
        Hardware& hardware;
        BoardLibrary& board;
        Configuration& config;
        const Settings& settings;
        const RunState& runState;
        const Clock& clock;
        Operator& user;
        ErrorLog& errors;
        Commands& commands;
        DeviceStates& deviceStates;
        DisplayValues& displays;
        security::Protocol& protocol;
        security::Administration& administration;
    };

    /// Opens nothing and sends nothing.
    explicit Devices(const Ground& ground);

    /// At start-up, with the text of BoardLibrary::get_version, before anything is sent.
    void TakeBoardVersion(const QString& text);
    /// Every TickInterval, from before the links are connected: lines, answers, the next command and pulses.
    /// The status poll, `answers.AskStatus()`, has its own timer.
    void Tick();
    /// Carries out a switch that RunQueries::Defer has held back. It makes no records: those were made at the request.
    void SwitchNow(const Switching& switching);

    BoardVersions versions;
    SwitchStates switches;
    RunLink runLink;
    OperationProgress progress;
    Ports ports;
    LinkStartup links;
    CommandRing ring;
    Pumps pumps;
    PumpDownload download;
    InterfaceStatus status;
    SendScheduler scheduler;
    AnswerSupervision answers;
    Valves valves;
    ValvePanel valvePanel;
    Outputs outputs;
    Limiter limiter;
    SetPoints setPoints;
    Detector detector;
    LampCheck lamp;
    Presets presets;
};

} // namespace dv::devices
