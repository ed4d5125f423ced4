/*
 * Turns a wish for recording, either a list of words parted by blanks or none at all, into the
 * settings and group sections that steer the run. Each wanted group becomes a section whose slots
 * completed() fills in. Both builders finish by putting the profile groups first, since until then
 * the sections stand in the order of the words or of the keyword table.
 */
#include "recorder/record_list.h"

#include <algorithm>

#include "base/text.h"
#include "response/reporter.h"

namespace tellurin {
namespace {

constexpr std::string_view all_settings_word = "INSTALL";
constexpr std::string_view all_groups_word = "CONFIG";

void ask_for_all_subkeywords(RESPONSE_SECTION& request) {
    // try_emplace leaves a slot that is already there untouched, so a NAME given in the request
    // survives.
    for (const SUBKEYWORD_ROW& row : keyword_row(request.group).subkeywords) request.slots.try_emplace(row.slot);
}

void add_recordable_settings(RESPONSE_SETTINGS& settings) {
    using enum KeywordId;
    for (const KEYWORD_ROW& row : keyword_rows()) {
        if (is_between(row.id, WorkstationType, InstallFolders)) settings.numbers[row.id] = 0;
        if (row.id == Target || is_between(row.id, SystemMaxDumps, DisplayMessages)) settings.texts[row.id] = "";
    }
}

void ADD_ALL_RECORD_SECTIONS(RecordPool& wanted) {
    for (const KEYWORD_ROW& row : keyword_rows()) {
        if (is_group(row.id)) wanted.sections.push_back(INIT_RECORD_SECTION(row.id));
    }
    wanted.put_profile_groups_first();
}

}  // namespace

RESPONSE_SECTION INIT_RECORD_SECTION(KeywordId group) {
    return completed({group});
}

RecordPool BUILD_FULL_RECORD_LIST() {
    RecordPool wanted;
    add_recordable_settings(wanted.settings);
    ADD_ALL_RECORD_SECTIONS(wanted);
    return wanted;
}

RecordResult BUILD_RECORD_LIST(std::string_view list, RecordPool& wanted) {
    auto words = split(list, ' ');
    // Repeated blanks leave empty words. With those gone, a list of blanks alone fails before
    // anything is added to `wanted`.
    std::erase(words, "");
    if (words.empty()) return RecordResult::Failed;
    if (std::erase(words, all_settings_word) != 0) add_recordable_settings(wanted.settings);
    // Once all groups are added, further group words are still checked but add no second section.
    const bool has_all_groups = std::erase(words, all_groups_word) != 0;
    if (has_all_groups) ADD_ALL_RECORD_SECTIONS(wanted);

    RecordResult result = RecordResult::Done;
    for (const auto word : words) {
        const KeywordId id = LOOKUP_KEYWORD(word);
        if (!is_group(id)) {
            REPORT_MESSAGE(id == KeywordId::Unknown ? Msg::UnknownKeywordToRecord : Msg::KeywordNotRecordable, {word});
            result = RecordResult::Warnings;
        } else if (!has_all_groups) {
            wanted.sections.push_back(INIT_RECORD_SECTION(id));
        }
    }
    wanted.put_profile_groups_first();
    return result;
}

RESPONSE_SECTION completed(RESPONSE_SECTION request) {
    // NAME does not count as a subkeyword. A request with nothing but NAME = A has one slot, and
    // since 1 > 1 is false it gets all the subkeywords of its group.
    const bool lists_subkeywords = request.slots.size() > (request.name() ? 1 : 0);
    if (!lists_subkeywords && request.name() != "") ask_for_all_subkeywords(request);
    if (takes_name(request.group)) request.slots.try_emplace(name_slot);
    return request;
}

}  // namespace tellurin
