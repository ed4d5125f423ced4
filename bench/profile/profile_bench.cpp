// Creates and then reads many entries, or records, in one open. The cost of one must not grow with their number:
// `per_entry` of the larger run may be twice that of the smaller at most.
#include <benchmark/benchmark.h>

#include "../scratch_root.h"
#include "base/text.h"
#include "host/files.h"
#include "profile/builder.h"
#include "profile/client.h"

namespace tellurin {
namespace {

constexpr std::string_view path = R"(C:\BENCH.CFG)";
constexpr uint8_t entry_type = 5;
constexpr uint8_t record_type = 41;

struct Entries {
    static bool create(const Profile& profile, const std::string& name, ByteView data) {
        return bool(profile.create_entry(entry_type, name, data));
    }
    static bool read(const Profile& profile, const std::string& name, ByteSpan data) {
        return bool(profile.read_entry(entry_type, name, data));
    }
};

struct Records {
    static bool create(const Profile& profile, const std::string& key, ByteView data) {
        return bool(profile.create_record(record_type, key, data));
    }
    static bool read(const Profile& profile, const std::string& key, ByteSpan data) {
        return bool(profile.read_record(record_type, key, data));
    }
};

template <class Kind>
void create_and_read(benchmark::State& state) {
    static const std::string empty = ProfileBuilder().add_record_set(record_type, {.record_length = 160}).bytes();
    const auto count = static_cast<uint64_t>(state.range(0));
    ProfileBlock data{};
    Profile profile;
    for (auto _ : state) {
        // The close, with its one flush, would only flatter the larger run.
        state.PauseTiming();
        bool sound = profile.close() && host::write_file(path, empty);
        profile = *Profile::open(path, ProfileMode::ExclusiveUpdate);
        state.ResumeTiming();

        for (uint64_t i = 0; i < count; ++i) sound = sound && Kind::create(profile, decimal(i, 8), data);
        for (uint64_t i = 0; i < count; ++i) sound = sound && Kind::read(profile, decimal(i, 8), data);
        if (!sound) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.counters["per_entry"] = {static_cast<double>(count),
                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

const ScratchRoot root;

BENCHMARK_TEMPLATE(create_and_read, Entries)->Arg(150)->Arg(1500)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(create_and_read, Records)->Arg(150)->Arg(1500)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tellurin
