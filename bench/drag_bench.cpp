// One step of a vertex drag on the sample's character of ten polygons: the session moves the
// vertex and the core redraws its 256 x 256 character layer; against clearing the layer alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/main_form.h"
#include "bench_fixtures.h"
#include "bench_summary.h"
#include "model/character_drawing.h"
#include "model/view_interaction.h"
#include "rom/crc32.h"
#include "sample/sample_figures.h"

namespace {

constexpr int DraggedVertex = 3;

// Draws what the session says into a layer, as the window does, without the widgets.
class TLayerView : public TNullView {
public:
    const TViewInteraction* Interaction = nullptr;
    void ShowCharacter(int N) override { DrawCharacter(N); }
    void DrawCharacter(int) override {
        benchmark::DoNotOptimize(Interaction->ViewLayer().Pixels());
    }
};

void Baseline_ClearLayer(benchmark::State& State) {
    TPicture layer(ViewSize, ViewSize);
    for (auto _ : State) {
        layer.Fill(RasterWhite);
        benchmark::DoNotOptimize(layer.Pixels());
    }
}
BENCHMARK(Baseline_ClearLayer)->Name("Baseline/ClearLayer");

// A pointer move of a vertex drag, back and forth by one pixel.
void StartDragAndMove(benchmark::State& State, TViewInteraction& Session) {
    Session.Document().SetCurrentCharacter(SampleTenPolygonCharacter);
    if (Session.Document().Current().PolygonsCount != 10)
        State.SkipWithError("not ten polygons");
    Session.MouseDown(TPressTarget::OnMarker(DraggedVertex), TMouseButton::Left, {}, 2, 2);
    int step = 1;
    for (auto _ : State) {
        Session.MouseMove(TPressTarget::OnMarker(DraggedVertex), {}, step, 0);
        step = -step;
    }
    Session.MouseUp();
}

void DragStep(benchmark::State& State) {
    TLayerView view;
    TCharacterDocument document(view);
    TViewInteraction session(document);
    view.Interaction = &session;
    document.OpenImage(BuildSampleRom(), "sample.smc");
    StartDragAndMove(State, session);
}
BENCHMARK(DragStep)->Name("DragStep/10Polygons");

// Its two halves: the session's move with no drawing, and the renderer alone.
void DragStepSessionOnly(benchmark::State& State) {
    TNullView view;
    TCharacterDocument document(view);
    TViewInteraction session(document);
    document.OpenImage(BuildSampleRom(), "sample.smc");
    StartDragAndMove(State, session);
}
BENCHMARK(DragStepSessionOnly)->Name("Part/DragStepSessionOnly");

void RendererOnly(benchmark::State& State) {
    const TCharacter character = SampleCharacters(false)[SampleTenPolygonCharacter];
    TPicture layer(ViewSize, ViewSize);
    for (auto _ : State) {
        DrawCharacterLayer(layer, character);
        benchmark::DoNotOptimize(layer.Pixels());
    }
}
BENCHMARK(RendererOnly)->Name("Part/RendererOnly");

// The same step in the real window (offscreen): the layer is also composed over the grid
// picture and the markers are moved. Painting happens later, in the event loop.
void DragStepWindow(benchmark::State& State) {
    TTempFile file("polychar-drag-bench.smc", BuildSampleRom());
    TForm1 form;
    if (!form.OpenFile(QString::fromStdString(file.Path())))
        State.SkipWithError("cannot open");
    StartDragAndMove(State, form.Interaction());
}
BENCHMARK(DragStepWindow)->Name("DragStep/10Polygons/Window");

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildCRC32Table();
    return RunBenchmarksWithSummary(argc, argv,
                                    {{"DragStep/10Polygons", "Baseline/ClearLayer", 4},
                                     {"DragStep/10Polygons/Window", "Baseline/ClearLayer", 0},
                                     {"Part/DragStepSessionOnly", "Baseline/ClearLayer", 0},
                                     {"Part/RendererOnly", "Baseline/ClearLayer", 0}});
}
