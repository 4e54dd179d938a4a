// The main of a benchmark program that draws windows: an offscreen application (unless a platform is named),
// the program's resources and its first pattern font, then the registered benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/program/resources_init.h"

namespace qv2::bench {

inline int RunWindowBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitResources();
    LoadPatternFonts();
    SelectFont(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qv2::bench
