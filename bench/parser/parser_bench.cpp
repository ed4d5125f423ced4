// Parses response files of many groups, lines and indexed values. The cost of a line must not grow with the size of
// the file: `per_line` of the largest file may be twice that of the smallest at most.
#include <benchmark/benchmark.h>

#include "../scratch_root.h"
#include "base/text.h"
#include "host/files.h"
#include "response/response_parser.h"

namespace tellurin {
namespace {

constexpr std::string_view path = R"(C:\BIG.RSP)";

/// Each block is two groups, two pass-through lines and one setting; each gateway value has two levels of indexes.
std::string response_text(int64_t blocks) {
    std::string text;
    for (int64_t i = 0; i < blocks; ++i) {
        text +=
            concat("* block ", i, "\nLOCAL_LU = (\n NAME = L", decimal(static_cast<uint64_t>(i), 7), "\n LU_ALIAS = A",
                   i % 1000, "\n NAU_ADDRESS = ", i % 254 + 1, "\n COMMENT = (\n  text\n )\n)\n",
                   "GATEWAY_HOST = (\n NAME = H", i % 100, "\n LU_POOL.", i % 254 + 1, ".NAU_RANGE.", i % 253 + 1,
                   " = 2,9\n)\nCOPY = A", i, " B", i, "\nCONFIGSYSLINE = SET X=", i, "\nTLUSERCFG = C", i % 10, "\n");
    }
    return text;
}

/// One group whose nested value has as many lines as the file has blocks.
std::string one_long_group(int64_t blocks) {
    std::string text = "LOCAL_LU = (\n NAME = LONG\n COMMENT = (\n";
    for (int64_t i = 0; i < blocks * 10; ++i) text += concat("  word", i, '\n');
    return text + " )\n)\n";
}

template <std::string (*make_text)(int64_t)>
void parse_response_file(benchmark::State& state) {
    const ScratchRoot root;
    const std::string text = make_text(state.range(0));
    if (!host::write_file(path, text)) return state.SkipWithError("cannot write the response file");
    const auto lines = static_cast<double>(split_lines(text).size());
    for (auto _ : state) {
        RecordPool pool;
        const ParseResult result = PARSE_RESPONSE_FILE(path, pool);
        if (result != ParseResult::Clean) return state.SkipWithError("the parse did not go as planned");
        benchmark::DoNotOptimize(pool);
    }
    state.counters["per_line"] = {lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
    state.SetComplexityN(state.range(0));
}

BENCHMARK(parse_response_file<response_text>)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(parse_response_file<one_long_group>)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace tellurin
