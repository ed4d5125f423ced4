#include "netini/text_profile.h"

#include <tellurin/keyini.h>

#include <algorithm>

#include "host/country.h"
#include "host/file.h"
#include "netini/profile_text.h"

namespace tellurin::netini {
namespace {

constexpr size_t max_file_size = 65535;

auto find_named(auto& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& item) { return same_name(item.name, name); });
}

template <class Item>
Item& find_or_append(std::list<Item>& list, std::string_view name) {
    const auto found = find_named(list, name);
    return found != list.end() ? *found : list.emplace_back(Item{std::string(name)});
}

Result<std::string, Failure> READ_PROFILE_FILE(const host::File& file) {
    const auto info = file.info();
    if (!info) return Failure{PROT_SIZE_UNKNOWN};
    if (info->size == 0) return Failure{PROT_FILE_EMPTY};
    if (info->size > max_file_size) return Failure{PROT_FILE_TOO_LARGE};

    auto text = file.read_all();
    if (!text) return Failure{PROT_READ_FAILED};
    if (text->size() < info->size) return Failure{PROT_READ_SHORT};
    return *std::move(text);
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
    static const auto weights = host::collating_table();
    const auto weight = [](char c) { return weights[static_cast<uint8_t>(c)]; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i += character_at(a, i).size()) {
        const bool same = is_lead_byte(a[i]) ? a.substr(i, 2) == b.substr(i, 2) : weight(a[i]) == weight(b[i]);
        if (!same) return false;
    }
    return true;
}

Result<PROT_PROFILE, Failure> PROT_PROFILE::open(std::string_view file_name) {
    DBCS_INIT();
    PROT_PROFILE profile;
    profile.file_name_ = file_name;
    if (const auto file = host::File::open(file_name)) {
        const std::string text = TRY(READ_PROFILE_FILE(*file));
        profile.sections_ = TRY(PARSE_PROFILE_TEXT(text));
    } else if (file.error() != host::Error::OpenFailed) {
        return Failure{host::code_of(file)};
    }
    profile.set("PROT_MAN", "DRIVERNAME", "PROTMAN$");
    return profile;
}

const PROT_SECTION* PROT_PROFILE::find(std::string_view section) const {
    const auto found = find_named(sections_, section);
    return found == sections_.end() ? nullptr : &*found;
}

const std::string* PROT_PROFILE::find(std::string_view section, std::string_view keyword) const {
    const PROT_SECTION* owner = find(section);
    if (!owner) return nullptr;
    const auto found = find_named(owner->keywords, keyword);
    return found == owner->keywords.end() ? nullptr : &found->value;
}

void PROT_PROFILE::set(std::string_view section, std::string_view keyword, std::string_view value) {
    find_or_append(find_or_append(sections_, section).keywords, keyword).value = value;
}

void PROT_PROFILE::erase(std::string_view section) {
    if (const auto found = find_named(sections_, section); found != sections_.end()) sections_.erase(found);
}

void PROT_PROFILE::erase(std::string_view section, std::string_view keyword) {
    const auto owner = find_named(sections_, section);
    if (owner == sections_.end()) return;
    if (const auto found = find_named(owner->keywords, keyword); found != owner->keywords.end()) {
        owner->keywords.erase(found);
    }
    if (owner->keywords.empty()) sections_.erase(owner);
}

Result<void, Failure> PROT_PROFILE::WRITE_PROFILE_FILE() const {
    if (!file_name_) return {};
    const std::string text = FORMAT_PROFILE_TEXT(sections_);
    if (text.size() > max_file_size) return Failure{PROT_WRITE_FAILED};

    auto replacement = host::Replacement::begin(*file_name_);
    if (!replacement) return Failure{PROT_CREATE_FAILED};
    if (!replacement->file().write(text)) return Failure{PROT_WRITE_FAILED};
    if (!replacement->commit()) return Failure{PROT_CLOSE_FAILED};
    return {};
}

}  // namespace tellurin::netini
