// The pools of dialog variables.
#pragma once

#include <vector>

#include "panel/definition.h"
#include "panel/pending_message.h"
#include "panel/pool_file.h"

namespace tellurin::panel {

enum class Pool : char { Function = 'F', Shared = 'S', Profile = 'P', Any = 'A', Environment = 'E' };

std::optional<Pool> pool_of(char letter);

/// What comes off the end of a value that is read.
enum class Trim { BlanksAndZeros, Zeros, Nothing };

constexpr Code is_an_array = 2;
constexpr Code no_room = DWL_WARNING;

/// ZTIM and the others whose values are made as they are read.
bool is_generated(std::string_view name);

class Variables {
public:
    explicit Variables(PendingMessage& message) : message_(message) {}

    /// The room of all pools together (ZVPL), and the number of names that exit modules may serve (ZEXN).
    void set_limits(size_t bytes, size_t exit_names);

    Value GET_VARIABLE_VALUE(std::string_view name, Pool pool = Pool::Any, size_t room = longest_value,
                             Trim trim = Trim::BlanksAndZeros);
    Code SET_VARIABLE_VALUE(std::string_view name, std::string_view value, Pool pool = Pool::Any);
    Code VDELETE(std::string_view name, Pool pool);

    /// Empty when the variable has no value.
    std::string text(std::string_view name, Pool pool = Pool::Any);
    /// Untrimmed, for binary values.
    std::string bytes(std::string_view name);

    Code define(VARIABLE_ENTRY variable);
    /// What a transfer to that name reaches: its definition, an exit module or the default exit.
    std::optional<VARIABLE_ENTRY> definition_for(std::string_view name) const;
    std::optional<VARIABLE_ENTRY> exit_name(std::string_view name) const;
    Converter converter() const { return exit_name("FPCONV"); }
    /// Drops what lived in the storage of programs that have ended.
    void forget_ended_programs();

    void reset_function_pool() { function_pools_.back().clear(); }
    Code reset_shared_pool();

    /// A new pool hides the current one until it is dropped.
    void push_function_pool() { function_pools_.emplace_back(); }
    void drop_function_pool() { function_pools_.pop_back(); }
    void push_shared_pool() { shared_pools_.emplace_back(); }
    void drop_shared_pool() { shared_pools_.pop_back(); }

    const std::vector<NamedValue>& profile() const { return profile_; }
    /// Makes the records the profile pool, a later one of a name counting. False, with nothing changed, without room.
    bool replace_profile(const std::vector<NamedValue>& records);

    /// The program whose request is being served.
    Requester requester;

private:
    using ValuePool = std::vector<NamedValue>;
    using FunctionPool = std::vector<VARIABLE_ENTRY>;

    struct Defined {
        VARIABLE_ENTRY variable;
        /// The value, when finding the definition took a fetch.
        std::optional<Value> fetched;
    };

    /// The definition that serves the name in a search of that pool, if one does.
    std::optional<Defined> find_defined(const std::string& name, Pool pool) const;
    Value read_defined(const VARIABLE_ENTRY& variable, const std::string& name) const;
    Value read_pools(const std::string& name, Pool pool);
    std::string generate(std::string_view name);
    Code store(ValuePool& pool, const std::string& name, std::string_view value);
    size_t bytes_used() const;

    PendingMessage& message_;
    size_t room_ = SIZE_MAX;
    size_t most_exit_names_ = 0;
    std::vector<FunctionPool> function_pools_{1};
    std::vector<ValuePool> shared_pools_{1};
    ValuePool profile_;
    FunctionPool exit_names_;
};

}  // namespace tellurin::panel
