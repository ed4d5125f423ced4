// Applies many node groups in one run. Finding a definition must not be a walk of its list: 8,000 groups may cost
// 12 times what 1,000 do at most.
#include <benchmark/benchmark.h>

#include "base/text.h"
#include "writers/node_change.h"

namespace tellurin {
namespace {

/// A group with a name made from a number, and one value to change.
struct Kind {
    KeywordId group;
    std::string (*name)(size_t number);
    std::string_view subkeyword;
    std::vector<int> indexes = {};
};

const Kind kinds[] = {
    {KeywordId::LocalLu, [](size_t number) { return concat('L', decimal(number, 7)); }, "NAU_ADDRESS"},
    {KeywordId::CnosPluAlias, [](size_t number) { return concat("LU,P", decimal(number, 7), ",M"); }, "AUTO_ACTIVATE"},
    {KeywordId::GatewayWorkstation,
     [](size_t number) { return concat('W', decimal(number, 7), ",SDLC"); },
     "WORKSTATION_LU.*.NAU_ADDRESS_AT_HOST",
     {1}},
};

/// Of every four groups, two add a definition, one copies one and one changes one.
std::vector<RESPONSE_SECTION> sections_of(const Kind& kind, size_t count) {
    const Slot value_slot = slot_of(kind.group, kind.subkeyword).value();
    std::vector<RESPONSE_SECTION> sections(count, {kind.group});
    for (size_t i = 0; i < count; ++i) {
        sections[i].set(name_slot, kind.name(i % 4 == 3 ? i - 1 : i));
        sections[i].set(value_slot, concat(i % 255), kind.indexes);
        if (i % 4 == 2) sections[i].copy_source = kind.name(i - 1);
    }
    return sections;
}

void apply_groups(benchmark::State& state) {
    const Kind& kind = kinds[static_cast<size_t>(state.range(0))];
    const auto sections = sections_of(kind, static_cast<size_t>(state.range(1)));
    state.SetLabel(std::string(keyword_name(kind.group)));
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

BENCHMARK(apply_groups)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kinds) - 1, 1), {1000, 8000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tellurin
