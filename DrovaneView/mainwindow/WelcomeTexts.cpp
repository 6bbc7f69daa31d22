#include "mainwindow/WelcomeTexts.h"

namespace dv::mainwindow {

QString LampStatistics(const devices::LampData& lamp)
{
    const auto duration = [](int hours, int minutes) { return QString("%1 h %2 m").arg(hours).arg(minutes); };
    const QString working = duration(lamp.DetectorHours, lamp.DetectorMinutes);
    switch (lamp.Kind) {
    case devices::DetectorGlpKind::Led:
        return "LED Quensa GLP Parameter: \rWorking Time        :  " + working +
               "\rPower Cycles        :  " + QString::number(lamp.LedPowerCycles) +
               "\rModule Working Time :  " + duration(lamp.DetectorModuleHours, lamp.DetectorModuleMinutes) + "\r";
    case devices::DetectorGlpKind::Uv:
        return "UV S3245 GLP Parameter: \rRuntime  :  " + working +
               "\rIgnitions  :  " + QString::number(lamp.UvLampIgnitions) +
               "\rEnergy     :  " + QString::number(lamp.UvLampEnergy) + " %";
    case devices::DetectorGlpKind::None: break;
    }
    return {};
}

QString ContactText(const Settings& settings)
{
    const QString serial = settings.SystemSerialNo.isEmpty() ? QString() : "\rSystem SN: " + settings.SystemSerialNo;
    return CompanySettings().Name +
           "\rFor service, please turn to the supplier of your module,\rwith the versions above and the file "
           "Errors.TXT." +
           serial;
}

} // namespace dv::mainwindow
