// The vector-state clearing must leave the program able to run on a processor without AVX: the instruction
// runs only when the processor has it, and no other code of the platform layer is built for AVX.
#include "platform/NumericWork.h"
#include "platform/VectorState.h"

#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// XGETBV with ECX = 1 reports which state components are in use; bit 2 is the upper halves of the registers.
bool CanReadStateInUse()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) && (eax & 4) != 0;
}

bool UpperHalvesInUse()
{
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & 4) != 0;
}

// Sets every bit of ymm1 (free across a call) in a function not built for AVX, which gets no vzeroupper.
[[gnu::noinline]] void DirtyUpperHalves() { asm volatile("vcmpps $15, %ymm1, %ymm1, %ymm1"); }

TEST(VectorStateTest, ClearsTheUpperHalvesOnlyWhenTheProcessorHasAvx)
{
    if (!CanReadStateInUse())
        GTEST_SKIP() << "this processor cannot report its vector state";
    DirtyUpperHalves();
    platform::ClearUpperVectorStateIf(false);
    const bool keptWithoutAvx = UpperHalvesInUse();
    DirtyUpperHalves();
    platform::ClearUpperVectorStateIf(true);
    const bool keptWithAvx = UpperHalvesInUse();
    DirtyUpperHalves();
    platform::ClearUpperVectorState();
    const bool keptByTheProgramsCall = UpperHalvesInUse();

    EXPECT_TRUE(keptWithoutAvx) << "the instruction ran though the processor was said to lack AVX";
    EXPECT_FALSE(keptWithAvx);
    EXPECT_FALSE(keptByTheProgramsCall);
}

// A stretch of numeric work starts clean, and so does its rest after other work dirtied the halves inside it.
TEST(VectorStateTest, NumericWorkStartsAndResumesWithTheUpperHalvesClear)
{
    if (!CanReadStateInUse())
        GTEST_SKIP() << "this processor cannot report its vector state";
    DirtyUpperHalves();
    const platform::NumericWork fit;
    const bool dirtyAtStart = UpperHalvesInUse();
    {
        const platform::NumericWork::Interruption painting;
        DirtyUpperHalves();
    }
    const bool dirtyAfterTheInterruption = UpperHalvesInUse();

    EXPECT_FALSE(dirtyAtStart);
    EXPECT_FALSE(dirtyAfterTheInterruption);
}

// The names of the platform layer's functions in this executable that hold an instruction of the VEX or EVEX
// encodings (every AVX instruction), and how many platform functions were looked at.
struct AvxUse {
    std::set<std::string> functions;
    int scanned = 0;
};

AvxUse PlatformFunctionsUsingAvx()
{
    AvxUse use;
    const std::string command =
        "objdump -d -C --no-show-raw-insn '" + std::filesystem::read_symlink("/proc/self/exe").string() + "' 2>/dev/null";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return use;
    std::string function;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
        const std::string line(buffer);
        const size_t open = line.find(" <");
        if (open != std::string::npos && line.rfind(">:\n") == line.size() - 3) {
            function = line.substr(open + 2, line.size() - open - 5);
            use.scanned += function.starts_with("platform::") ? 1 : 0;
            continue;
        }
        const size_t tab = line.find('\t');
        if (!function.starts_with("platform::") || tab == std::string::npos)
            continue;
        const std::string instruction = line.substr(tab + 1);
        if (instruction.starts_with('v') || instruction.find("%ymm") != std::string::npos ||
            instruction.find("%zmm") != std::string::npos)
            use.functions.insert(function);
    }
    return use;
}

TEST(VectorStateTest, OnlyTheClearingFunctionIsBuiltForAvx)
{
    const AvxUse use = PlatformFunctionsUsingAvx();
    if (use.scanned == 0)
        GTEST_SKIP() << "no disassembler at hand";
    EXPECT_GT(use.scanned, 20);
    EXPECT_EQ(use.functions, std::set<std::string>{"platform::(anonymous namespace)::ZeroUpperHalves()"});
}

} // namespace

#endif
