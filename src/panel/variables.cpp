#include "panel/variables.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "host/clock.h"
#include "host/country.h"
#include "host/environment.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr std::string_view generated_names[] = {"ZDAY", "ZDAT", "ZMON", "ZTIM", "ZYER", "ZMSG"};
constexpr std::string_view default_exit_name = "*";
constexpr Code defined_already = DWL_NOT_FOUND;

// What each variable is charged against ZVPL, beside its value.
constexpr size_t record_size = 18;
constexpr size_t slot_size = 24;

size_t size_of(const VARIABLE_ENTRY& variable) {
    return variable.is_array ? 2 * slot_size : slot_size;
}

template <class Entries>
auto find_named(Entries& entries, std::string_view name) -> decltype(entries.data()) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](auto& entry) { return entry.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

template <class Entries>
bool erase_named(Entries& entries, std::string_view name) {
    return std::erase_if(entries, [&](auto& entry) { return entry.name == name; }) > 0;
}

/// A copy, because an exit routine may change the pools while its entry is in use.
std::optional<VARIABLE_ENTRY> copy_of(const VARIABLE_ENTRY* entry) {
    return entry ? std::optional(*entry) : std::nullopt;
}

bool searches(Pool asked, Pool pool) {
    return asked == pool || asked == Pool::Any;
}

std::string two_digits(int number) {
    return decimal(static_cast<uint64_t>(number % 100), 2);
}

std::string date_text(const host::DateTime& now, const host::Country& country) {
    const char separator = country.date_separator;
    const auto [first, second, third] = country.in_date_order(now.day, now.month, now.year);
    return concat(two_digits(first), separator, two_digits(second), separator, two_digits(third));
}

}  // namespace

std::optional<Pool> pool_of(char letter) {
    return std::string_view("FSPAE").find(letter) != std::string_view::npos ? std::optional(Pool{letter})
                                                                            : std::nullopt;
}

bool is_generated(std::string_view name) {
    return std::find(std::begin(generated_names), std::end(generated_names), name) != std::end(generated_names);
}

void Variables::set_limits(size_t bytes, size_t exit_names) {
    room_ = bytes;
    most_exit_names_ = exit_names;
}

size_t Variables::bytes_used() const {
    size_t used = 0;
    for (const FunctionPool& pool : function_pools_) {
        for (const VARIABLE_ENTRY& variable : pool) used += size_of(variable);
    }
    const auto add = [&used](const ValuePool& pool) {
        for (const NamedValue& record : pool) used += record_size + record.value.size();
    };
    std::for_each(shared_pools_.begin(), shared_pools_.end(), add);
    add(profile_);
    return used;
}

std::optional<VARIABLE_ENTRY> Variables::exit_name(std::string_view name) const {
    return copy_of(find_named(exit_names_, name));
}

std::optional<VARIABLE_ENTRY> Variables::definition_for(std::string_view name) const {
    if (const auto* variable = find_named(function_pools_.back(), name)) return *variable;
    if (auto served = exit_name(name)) return served;
    return copy_of(find_named(function_pools_.back(), default_exit_name));
}

auto Variables::find_defined(const std::string& name, Pool pool) const -> std::optional<Defined> {
    if (searches(pool, Pool::Function)) {
        if (const auto* variable = find_named(function_pools_.back(), name)) return Defined{*variable};
        if (requester.convention == DWL_INTERPRETER) {
            if (auto variable = find_in_interpreter(requester, name)) return Defined{*variable};
        }
        auto fallback = requester.uses_descriptors() ? std::nullopt
                                                     : copy_of(find_named(function_pools_.back(), default_exit_name));
        if (fallback && fallback->is_served()) {
            // It stands in for the single values that it knows. Its answer is kept, as the exit is asked only once.
            fallback->is_array = false;
            if (Value value = read_defined(*fallback, name); value.code == DWL_DONE) {
                return Defined{*fallback, std::move(value)};
            }
        }
    }
    const auto served = pool == Pool::Function ? std::nullopt : exit_name(name);
    return served ? std::optional(Defined{*served}) : std::nullopt;
}

Value Variables::read_defined(const VARIABLE_ENTRY& variable, const std::string& name) const {
    if (variable.is_array) return {is_an_array};
    if (!variable.is_served()) return read_storage(variable, converter());
    return TRANSFER_DEFINED_VARIABLE(variable, {DWL_FETCH, name, "", longest_value}, converter());
}

std::string Variables::generate(std::string_view name) {
    if (name == "ZMSG") return std::exchange(message_, {}).text;
    const host::DateTime now = host::local_time();
    const host::Country country = host::country();
    if (name == "ZDAT") return date_text(now, country);
    if (name != "ZTIM") return two_digits(name == "ZDAY" ? now.day : name == "ZMON" ? now.month : now.year);
    const char separator = country.time_separator;
    return concat(two_digits(now.hour), separator, two_digits(now.minute), separator, two_digits(now.second));
}

Value Variables::read_pools(const std::string& name, Pool pool) {
    if (const auto* record = searches(pool, Pool::Shared) ? find_named(shared_pools_.back(), name) : nullptr) {
        return {DWL_DONE, is_generated(name) ? generate(name) : record->value};
    }
    const auto* record = searches(pool, Pool::Profile) ? find_named(profile_, name) : nullptr;
    return record ? Value{DWL_DONE, record->value} : Value{DWL_NOT_FOUND};
}

Value Variables::GET_VARIABLE_VALUE(std::string_view given_name, Pool pool, size_t room, Trim trim) {
    if (pool == Pool::Environment) {
        const auto value = host::variable(given_name);
        return value ? cut_to(*value, room) : Value{DWL_NOT_FOUND};
    }
    const std::string name = name_in(given_name);
    const auto defined = find_defined(name, pool);
    const Value value = !defined           ? read_pools(name, pool)
                        : defined->fetched ? *defined->fetched
                                           : read_defined(defined->variable, name);
    if (value.code != DWL_DONE) return {value.code};

    std::string_view text = value.text;
    if (defined && defined->variable.format == Format::Bits) trim = Trim::Nothing;
    if (trim == Trim::BlanksAndZeros) text = without_trailing_blanks(text);
    if (trim != Trim::Nothing) text = trim_right(text, std::string_view("\0", 1));
    return cut_to(text, room);
}

std::string Variables::text(std::string_view name, Pool pool) {
    return GET_VARIABLE_VALUE(name, pool).text;
}

std::string Variables::bytes(std::string_view name) {
    return GET_VARIABLE_VALUE(name, Pool::Any, longest_value, Trim::Nothing).text;
}

Code Variables::store(ValuePool& pool, const std::string& name, std::string_view value) {
    Value kept = cut_to(value, longest_value);
    NamedValue* record = find_named(pool, name);
    const size_t freed = record ? record_size + record->value.size() : 0;
    if (bytes_used() - freed + record_size + kept.text.size() > room_) return no_room;
    (record ? *record : pool.emplace_back(NamedValue{name})).value = std::move(kept.text);
    return kept.code;
}

Code Variables::SET_VARIABLE_VALUE(std::string_view given_name, std::string_view value, Pool pool) {
    const std::string name = name_in(given_name);
    if (pool == Pool::Environment || name.empty()) return DWL_SEVERE;
    if (const auto defined = find_defined(name, pool)) {
        const VARIABLE_ENTRY& variable = defined->variable;
        if (variable.is_array) return DWL_INVALID;
        if (!variable.is_served()) return write_storage(variable, value, converter());
        const Transfer transfer{DWL_STORE, name, std::string(value), static_cast<uint16_t>(value.size())};
        return TRANSFER_DEFINED_VARIABLE(variable, transfer, converter()).code;
    }
    if (pool == Pool::Function) return DWL_NOT_FOUND;
    ValuePool& shared = shared_pools_.back();
    const bool only_in_profile = !find_named(shared, name) && find_named(profile_, name);
    return store(pool == Pool::Profile || (pool == Pool::Any && only_in_profile) ? profile_ : shared, name, value);
}

Code Variables::VDELETE(std::string_view given_name, Pool pool) {
    const std::string name = name_in(given_name);
    const bool erased = (searches(pool, Pool::Function) && erase_named(function_pools_.back(), name)) ||
                        (searches(pool, Pool::Shared) && erase_named(shared_pools_.back(), name)) ||
                        (searches(pool, Pool::Profile) && erase_named(profile_, name));
    return erased ? DWL_DONE : DWL_NOT_FOUND;
}

Code Variables::define(VARIABLE_ENTRY variable) {
    const bool is_exit_name = variable.format == Format::ModuleRoutine;
    FunctionPool& pool = is_exit_name ? exit_names_ : function_pools_.back();
    if (find_named(function_pools_.back(), variable.name) || find_named(pool, variable.name)) return defined_already;
    if (is_exit_name ? pool.size() >= most_exit_names_ : bytes_used() + size_of(variable) > room_) return no_room;
    pool.push_back(std::move(variable));
    return DWL_DONE;
}

void Variables::forget_ended_programs() {
    const auto has_ended = [](const VARIABLE_ENTRY& variable) { return variable.owner.caller->has_ended(); };
    for (FunctionPool& pool : function_pools_) std::erase_if(pool, has_ended);
    std::erase_if(exit_names_, has_ended);
}

Code Variables::reset_shared_pool() {
    ValuePool& pool = shared_pools_.back();
    pool.clear();
    for (const auto name : generated_names) {
        if (const Code code = store(pool, std::string(name), "")) return code;
    }
    return store(pool, "Z", "");
}

bool Variables::replace_profile(const std::vector<NamedValue>& records) {
    ValuePool before = std::exchange(profile_, {});
    for (const auto& [name, value] : records) {
        if (store(profile_, name, value) == DWL_DONE) continue;
        profile_ = std::move(before);
        return false;
    }
    return true;
}

}  // namespace tellurin::panel
