// The benchmark programs' common end of main(): the library's arguments read, every benchmark run.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Runs the benchmarks the command line selects; 1 for an argument the library does not know.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
