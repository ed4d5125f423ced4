// Reads, verifies and writes a configuration of many local LUs. The run with 8,000 may take 12 times as long as the one
// with 1,000 at most; compare the CPU times, since each write also waits for the disk and the file clock.
#include <benchmark/benchmark.h>
#include <tellurin/nodedef2.h>

#include "../scratch_root.h"
#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"

namespace tellurin {
namespace {

constexpr const char* name = R"(C:\BENCH)";

bool install(std::string_view shipped_name, std::string_view path) {
    const auto contents = host::read_data_file(shipped_name);
    return contents && host::write_file(path, *contents);
}

bool prepare(uint64_t lu_count) {
    std::string text = "LOCAL_CP FQ_CP_NAME(NET.NODE) CP_ALIAS(HOME);\r\n";
    for (uint64_t i = 0; i < lu_count; ++i) text += concat("LOCAL_LU LU_NAME(LU", i, ") LU_ALIAS(A", i, ");\r\n");
    host::set_variable("DPATH", "C:\\");
    return install("LUPROF.DAT", R"(C:\LUPROF.DAT)") && install("VERBKEYS.CTL", R"(C:\VERBKEYS.CTL)") &&
           install("OVKCFGT.DAT", concat(name, ".CFG")) && host::write_file(concat(name, ".NDF"), text);
}

void read_verify_and_write(benchmark::State& state) {
    bool sound = prepare(static_cast<uint64_t>(state.range(0)));
    for (auto _ : state) {
        // The text is written last, so that the next round parses it again.
        CONTROL_INFO* info = nullptr;
        sound = sound &&
                VERIFY_NODE_CONFIGURATION(name, nullptr, nullptr, nullptr, 0, 1, 0, nullptr, nullptr, nullptr, &info,
                                          nullptr) == 0 &&
                UPDATE_NODE_CONFIGURATION(name, nullptr, 0, nullptr, info, nullptr) == 0 &&
                WRITE_ASCII_FILE(name, nullptr, 0, info) == 0;
        FREE_NODE_CONFIGURATION(1, info);
    }
    if (!sound) state.SkipWithError("a call failed");
}

const ScratchRoot root;

BENCHMARK(read_verify_and_write)->Arg(1000)->Arg(8000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tellurin
