#pragma once

/// The classes of the floors below that this floor's headers only refer to.
namespace dv {
class BoardLibrary;
class Commands;
class DeviceStates;
class DisplayValues;
class ErrorLog;
class Operator;
class ProgramFolder;
struct Configuration;
struct RunState;
struct Settings;
} // namespace dv

namespace dv::security {
class Administration;
class Protocol;
} // namespace dv::security

namespace dv::devices {
class Detector;
class Limiter;
class OperationProgress;
class Outputs;
class PumpDownload;
class Pumps;
class SetPoints;
class Valves;
struct Devices;
struct SwitchStates;
} // namespace dv::devices

namespace dv::results {
class ResultWriter;
struct RunSnapshot;
} // namespace dv::results

namespace dv::acquisition {
class Acquisition;
class AnalysisChannels;
class DataSystem;
class PeakDetection;
} // namespace dv::acquisition
