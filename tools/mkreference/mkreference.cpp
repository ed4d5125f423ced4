// Writes, or checks, the tables of the keyword groups that end docs/response-file.md.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "base/text.h"
#include "generator_files/generator_files.h"
#include "groups/levels.h"
#include "groups/value_words.h"
#include "host/drives.h"
#include "host/files.h"
#include "reference.h"
#include "shipped_profiles.h"

namespace tellurin::reference {
namespace {

constexpr std::string_view marker = "<!-- The rest of this page is written by `make reference`. -->\n";

std::string as_code(std::string_view text) {
    std::string code = "`";
    // A bar would end the table cell, even within code, so it is escaped.
    for (const char c : text) code += c == '|' ? "\\|" : std::string(1, c);
    return code + '`';
}

void add_sentence(std::string& text, std::string_view sentence) {
    if (!sentence.empty()) text += concat(text.empty() ? "" : " ", sentence);
}

/// A row whose rules are code, and have no words of their own, must have a note that tells them. For the texts of a
/// node the page tells them once.
bool needs_note(KeywordId group, const Row& row) {
    // Without rules there is nothing to print for the values, so only a list of names can do
    // without a note.
    if (!row.rules) return !row.is_list;
    if (!row.rules->words.empty()) return false;
    // Narrowed rules of a node group are let through because the page explains them once for all
    // node groups.
    return row.rules->form == Codec::Form::Custom || (row.rules->is_narrowed && !is_node_group(group));
}

std::string values_in_cell(const Row& row) {
    if (row.is_list) return "list of names";
    if (!row.rules) return {};
    std::string words = values_in_words(*row.rules);
    // A value type without words stops the run, so the page cannot get an empty cell unnoticed.
    // The message names the type, character class and form that need words.
    if (words.empty()) {
        throw std::logic_error(concat("value type ", row.rules->conversion.type, " with character class ",
                                      row.rules->conversion.value_class.characters, " of form ", row.rules->form,
                                      " has no words"));
    }
    return words;
}

std::string values_cell(KeywordId group, const Row& row, const Note& note) {
    std::string cell = values_in_cell(row);
    const Countries countries = row.rules ? row.rules->conversion.countries : Countries::All;
    // The full stop is added only when a sentence follows: a cell with just its values has none. A
    // dagger needs no test here, because section refuses a marked row without a note.
    if (!cell.empty() && (!note.text.empty() || countries != Countries::All)) cell += '.';
    if (needs_note(group, row)) add_sentence(cell, "†");
    add_sentence(cell, note.text);
    if (countries == Countries::SingleByte) add_sentence(cell, "Single-byte only.");
    if (countries == Countries::DoubleByte) add_sentence(cell, "Double-byte only.");
    return cell;
}

std::string default_cell(const SUBKEYWORD_ROW& subkeyword, const Row& row, const Note& note) {
    // A start given in the note replaces whatever the profile holds.
    if (!note.start.empty()) return std::string(note.start);
    // A dash stands for the name itself, for a missing start and for one that is only blanks.
    if (subkeyword.slot == name_slot || !row.start || trim(*row.start).empty()) return "-";
    // The profile stores these as digits, so "1" is shown as Y and anything else as N.
    if (row.rules && row.rules->conversion.type == ValueType::YesNo) return *row.start == "1" ? "`Y`" : "`N`";
    return as_code(trim(*row.start));
}

std::string introduction(const KEYWORD_ROW& group) {
    std::string text = is_node_group(group.id) ? "Node group." : "Profile group.";
    // A result from level_refusal means that the group is not allowed at that level.
    if (level_refusal(group.id, WorkstationLevel::Client)) add_sentence(text, "Not on a client.");
    if (level_refusal(group.id, WorkstationLevel::Standalone)) add_sentence(text, "Not on a standalone workstation.");
    if (const auto limit = GET_WILDCARD_LIMIT(group.id)) add_sentence(text, concat("Each `*` is 1 to ", limit, '.'));
    add_sentence(text, note_on(group.name));
    return text;
}

std::string section(const KEYWORD_ROW& group, const Profile& defaults) {
    std::string text = concat("\n### ", group.name, "\n\n", introduction(group),
                              "\n\n| Subkeyword | Values | Default |\n|---|---|---|\n");
    for (const SUBKEYWORD_ROW& subkeyword : group.subkeywords) {
        const Row row = row_of(group.id, subkeyword.name, defaults);
        const Note note = note_on(group.name, subkeyword.name);
        // Fails the run rather than print a dagger with nothing to explain it, so a new rule
        // cannot be added without its note.
        if (needs_note(group.id, row) && note.text.empty()) {
            throw std::logic_error(
                concat(group.name, ' ', subkeyword.name,
                       " has rules of its own: add a note in tools/mkreference/notes.cpp, then run `make reference`"));
        }
        text += concat("| ", as_code(subkeyword.name), " | ", values_cell(group.id, row, note), " | ",
                       default_cell(subkeyword, row, note), " |\n");
    }
    return text;
}

std::string all_sections(const Profile& defaults) {
    std::vector<KEYWORD_ROW> groups;
    for (const KEYWORD_ROW& row : keyword_rows()) {
        if (is_group(row.id)) groups.push_back(row);
    }
    // Sorting by id makes the page independent of the order of the keyword table, so that check
    // does not fail when only that order changes.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

    std::string contents;
    std::string sections;
    for (const KEYWORD_ROW& group : groups) {
        // The link is the group's name in small letters, to match the anchor made from its
        // heading. Links and sections come from the same loop and so keep the same order.
        contents += concat(contents.empty() ? "\n" : ",\n", '[', group.name, "](#", to_lower(group.name), ')');
        sections += section(group, defaults);
    }
    return concat(contents, ".\n", sections);
}

/// The other keywords are described by hand, so all that can be checked is that none is forgotten.
void check_other_keywords(std::string_view handwritten) {
    for (const KEYWORD_ROW& row : keyword_rows()) {
        // The name is searched for with its backquotes, so a longer keyword that contains it does
        // not count as its description.
        if (is_group(row.id) || handwritten.find(as_code(row.name)) != std::string_view::npos) continue;
        throw std::runtime_error(concat("the page does not describe ", row.name));
    }
}

/// Profile services read only files, and only below a root.
Profile open_defaults(const std::string& root) {
    constexpr const char* path = R"(C:\OVKCFG.DAT)";
    // The directory stands for drive C: below the root and has to exist before the profile is
    // written there.
    std::filesystem::create_directories(root + "/C");
    host::use_root(root);
    host::write_file(path, shipped_profiles().defaults.bytes()).value();
    return Profile::open(path).value();
}

// Keeps the page up to the marker as it is and builds the rest anew. The comparison covers the
// whole result, so an edit by hand below the marker also counts as out of date.
void run(bool writes, const std::string& path, const std::string& root) {
    const auto page = host::read_native_file(path);
    const size_t end = page ? page->find(marker) : std::string::npos;
    // A page that cannot be read ends here too, with the same message as one without the marker.
    if (end == std::string::npos) throw std::runtime_error(concat(path, " lacks the line ", marker));
    const std::string handwritten = page->substr(0, end);
    // Only the part above the marker is searched, so the generated tables cannot stand in for a
    // description.
    check_other_keywords(handwritten);

    const std::string wanted = concat(handwritten, marker, all_sections(open_defaults(root)));
    // A page that is already right is not written again, in either mode.
    if (wanted == *page) return;
    if (!writes) throw std::runtime_error(path + " is out of date; run `make reference` and commit the result");
    generator::write_file(path, wanted);
}

}  // namespace
}  // namespace tellurin::reference

int main(int argc, char** argv) {
    // With a wrong number of arguments the action stays empty and falls into the usage message,
    // without reading argv[1].
    const std::string_view action = argc == 4 ? argv[1] : "";
    if (action != "write" && action != "check") {
        std::cerr << "usage: mkreference write|check PAGE SCRATCH-DIRECTORY\n";
        // Wrong usage returns 2 and a failed run 1, so a caller can tell them apart.
        return 2;
    }
    try {
        tellurin::reference::run(action == "write", argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "mkreference: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
