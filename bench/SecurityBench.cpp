#include "security/ui/frmUserAdmin.h"
#include "support/SecurityRig.h"
#include "support/Windows.h"

#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace dv::security {
namespace {

constexpr int LongTrail = 100'000;

std::unique_ptr<test::SecurityRig> RigWithEntries(std::int64_t count)
{
    auto rig = std::make_unique<test::SecurityRig>();
    const formats::Path path = rig->scratch / "UserAdministration.cfg";
    UsersFile file(path);
    std::ignore = file.Load();
    for (std::int64_t made = 0; made < count; ++made)
        std::ignore = file.Append({"Marie", rig->clock.Now(), "Access to manual device control granted."});
    rig->administration.LoadAdministration();
    return rig;
}

test::SecurityRig& RigWithLongTrail()
{
    static const auto rig = RigWithEntries(LongTrail);
    return *rig;
}

void AppendToAShortTrail(benchmark::State& state)
{
    const auto rig = RigWithEntries(1);
    for (auto _ : state)
        rig->administration.AppendAuditTrail("Manual Autozero");
}
BENCHMARK(AppendToAShortTrail)->Unit(benchmark::kMicrosecond)->Iterations(200);

void AppendToALongTrail(benchmark::State& state)
{
    test::SecurityRig& rig = RigWithLongTrail();
    for (auto _ : state)
        rig.administration.AppendAuditTrail("Manual Autozero");
}
BENCHMARK(AppendToALongTrail)->Unit(benchmark::kMicrosecond)->Iterations(200);

void LoadALongTrail(benchmark::State& state)
{
    test::SecurityRig& rig = RigWithLongTrail();
    for (auto _ : state)
        rig.administration.LoadAdministration();
}
BENCHMARK(LoadALongTrail)->Unit(benchmark::kMillisecond);

/// Every login does this once.
void SaveALongTrail(benchmark::State& state)
{
    test::SecurityRig& rig = RigWithLongTrail();
    for (auto _ : state)
        rig.administration.SaveAdministration();
}
BENCHMARK(SaveALongTrail)->Unit(benchmark::kMillisecond);

void OpenTheViewerOnALongTrail(benchmark::State& state)
{
    test::SecurityRig& rig = RigWithLongTrail();
    for (auto _ : state) {
        frmUserAdmin window(rig.administration, rig.userManagement, rig.login, rig.settings, rig.config, rig.folder,
                            rig.clock, rig.user, rig.printer, rig.errors);
        window.show();
        test::Find<QTabWidget>(window, "tabAdministration").setCurrentIndex(1);
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(OpenTheViewerOnALongTrail)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dv::security

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
