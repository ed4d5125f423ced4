// Applies many node groups in one run. Finding a definition must not be a walk of its list: 8,000 groups may cost
// 12 times what 1,000 do at most.
#include <benchmark/benchmark.h>

#include "base/text.h"
#include "writers/node_change.h"

namespace tellurin {
namespace {

/// Of every four groups, two add a definition, one copies one and one changes one.
std::vector<RESPONSE_SECTION> local_lus(size_t count) {
    const auto name = [](size_t number) { return concat('L', decimal(number, 7)); };
    std::vector<RESPONSE_SECTION> sections(count, {KeywordId::LocalLu});
    for (size_t i = 0; i < count; ++i) {
        sections[i].set(name_slot, name(i % 4 == 3 ? i - 1 : i));
        sections[i].set(slot_of(KeywordId::LocalLu, "NAU_ADDRESS").value(), concat(i % 255));
        if (i % 4 == 2) sections[i].copy_source = name(i - 1);
    }
    return sections;
}

void apply_groups(benchmark::State& state) {
    const auto sections = local_lus(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        CONTROL_INFO control;
        KeywordErrors errors;
        NodeChange change{control, errors};
        for (const RESPONSE_SECTION& section : sections) APPLY_NODE_SECTION(change, section);
        if (errors.worst() != StepResult::Ok) {
            state.SkipWithError("a group was refused");
            break;
        }
    }
    state.counters["per_group"] = {static_cast<double>(sections.size()),
                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

BENCHMARK(apply_groups)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tellurin
