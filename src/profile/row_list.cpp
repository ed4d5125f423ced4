#include "profile/row_list.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "base/text.h"
#include "host/country.h"

namespace tellurin::profile {
namespace {

std::string row_tail(const RowFormat& format, const EntryDescription& description) {
    using Separator = RowFormat::Separator;
    if (!format.with_description) return format.separator == Separator::None ? "" : concat('\0');
    if (format.separator == Separator::None) {
        return concat(std::string(listed_description_gap, ' '), description.view());
    }
    return concat(format.separator == Separator::Tab ? '\t' : '\0', description.view(), '\0');
}

}  // namespace

size_t RowFormat::width() const {
    return key_length + row_tail(*this, {}).size();
}

void RowList::add(std::string_view key, const EntryDescription* description) {
    if (format_.with_description && !description) {
        rows_.push_back(padded_to(key, format_.width()));
    } else {
        rows_.push_back(concat(key, row_tail(format_, description ? *description : EntryDescription())));
    }
}

void RowList::sort(BlankKeys blank_keys) {
    const auto weights = host::collating_table();
    std::multimap<std::string, std::string> by_weight;
    for (std::string& row : rows_) {
        std::string key = row.substr(0, format_.key_length);
        if (blank_keys == BlankKeys::Collated || key.front() != ' ') {
            for (char& c : key) c = static_cast<char>(weights[static_cast<uint8_t>(c)]);
        }
        by_weight.emplace(std::move(key), std::move(row));
    }
    rows_.clear();
    for (auto& [key, row] : by_weight) rows_.push_back(std::move(row));
}

char* RowList::to_buffer(size_t reserved_rows) const {
    const size_t width = format_.width();
    auto* const buffer = static_cast<char*>(std::malloc((reserved_rows + rows_.size()) * width));
    if (!buffer) return nullptr;
    char* next = std::fill_n(buffer, reserved_rows * width, ' ');
    for (const std::string& row : rows_) next = std::copy(row.begin(), row.end(), next);
    return buffer;
}

}  // namespace tellurin::profile
