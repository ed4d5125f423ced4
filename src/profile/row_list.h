// The lists of fixed-width rows that both services hand to their callers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/profile_header.h"

namespace tellurin::profile {

struct RowFormat {
    enum class Separator { None, Tab, Nul };

    size_t key_length;
    bool with_description;
    Separator separator;

    size_t width() const;
};

class RowList {
public:
    explicit RowList(RowFormat format) : format_(format) {}

    /// Without a description all that follows the key is blank, if the format has one.
    void add(std::string_view key, const EntryDescription* description);
    size_t size() const { return rows_.size(); }

    enum class BlankKeys { Collated, AsTheyAre };
    /// Into the country's collating order; rows that weigh the same keep their order.
    void sort(BlankKeys blank_keys);

    /// The rows behind `reserved_rows` blank ones, for the caller to free(); null when there is no memory.
    char* to_buffer(size_t reserved_rows) const;

private:
    RowFormat format_;
    std::vector<std::string> rows_;
};

}  // namespace tellurin::profile
