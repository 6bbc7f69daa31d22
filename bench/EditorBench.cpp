#include "editor/ui/frmTTEditor.h"
#include "support/SecurityRig.h"
#include "support/Windows.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace dv::editor {
namespace {

/// The editor with as many lines as a method can have.
struct FullEditor : test::SecurityRig {
    FullEditor()
    {
        window.Open();
        Method full = window.Document().Current();
        for (int line = 0; line < formats::MaxLines; ++line) {
            full.Lines.push_back(method::MakeLine(static_cast<float>(line), method::TimeTableFunction::ValvePosition,
                                                  method::ValveLine{1, 1 + line % 2}));
        }
        window.Document().Load({.Method = full}, {});
    }

    frmTTEditor window{config, settings, folder, clock, user, errors, commands, administration};
};

void SelectALineAndRepaint(benchmark::State& state)
{
    FullEditor editor;
    for (int line = 0; auto _ : state) {
        editor.window.Document().SelectLine(line = (line + 97) % formats::MaxLines);
        benchmark::DoNotOptimize(editor.window.grab());
    }
}
BENCHMARK(SelectALineAndRepaint)->Unit(benchmark::kMillisecond);

void OverwriteALineAndRepaint(benchmark::State& state)
{
    FullEditor editor;
    for (auto _ : state) {
        test::Click(editor.window, "cmdOverwriteFunction(0)");
        benchmark::DoNotOptimize(editor.window.grab());
    }
}
BENCHMARK(OverwriteALineAndRepaint)->Unit(benchmark::kMillisecond);

void DragABarAndRepaint(benchmark::State& state)
{
    FullEditor editor;
    for (const char* key : {"TTGrafic", "TTGrafic", "SingleMoving"})
        test::Click(editor.window, key);
    editor.window.grab();
    QWidget& picture = test::Find(editor.window, "picEditor");
    const QPoint bar(picture.width() / 2, picture.height() * 3 / 4);
    for (auto _ : state) {
        test::Drag(picture, bar, bar + QPoint(40, 0));
        benchmark::DoNotOptimize(editor.window.grab());
    }
    if (!editor.window.Document().IsModified())
        state.SkipWithError("no bar was moved");
}
BENCHMARK(DragABarAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dv::editor

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
