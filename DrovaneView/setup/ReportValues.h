#pragma once

#include "common/InstrumentRecords.h"

/// How the configuration report words each record.
namespace dv::setup {

QString InterfaceValue(const SerialDeviceConfig& device);
QString DispenserValue(const DispenserConfig& dispenser);
QString ValveValue(const ValveConfig& valve);
QString ControlInputValue(int input);

QString LimiterActivationValue(const LimiterSettings& limiter);
QString LimiterOutputValue(const LimiterSettings& limiter);
QString LimitValue(const LimiterSettings& limiter);

/// `withPosition`: the run writes the collector's position behind the text.
QString AnnotationTextValue(const QString& name, const AnnotationEntry& entry, bool withPosition);
QString AnnotationDeviceValue(const AnnotationEntry& entry);
QString StepDeviceValue(const AnnotationEntry& entry);

/// Empty for an entry that delays nothing.
QString DeadTimeValue(const DeadTimeEntry& entry);

} // namespace dv::setup
