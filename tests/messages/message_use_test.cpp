// Holds the message sources and the code to each other: what the code reports has a text, and each text is reported.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "base/text.h"
#include "support/sandbox.h"

namespace tellurin {
namespace {

namespace fs = std::filesystem;
using tellurin::testing::source_file;

/// Numbers from here up are internal events: they have no text and are reported through message 35.
constexpr int first_internal_event = 7000;

/// A source may say that nothing reports a text, by a comment line just above it that holds these words.
constexpr std::string_view not_reported_mark = "Never reported";

struct Entry {
    int number = 0;
    std::string name;
    bool is_data = false;  ///< no severity letter: a log name, a recorded comment or another text used as it stands
    bool has_text = false;
    bool marked_not_reported = false;
};

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::vector<Entry> read_sources(const std::string& directory) {
    std::vector<Entry> entries;
    for (const auto& file : fs::directory_iterator(source_file("data/messages/" + directory))) {
        if (file.path().extension() != ".txt") continue;
        std::istringstream lines(read_file(file.path()));
        bool marked = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with('#')) {
                marked = marked || line.find(not_reported_mark) != std::string::npos;
            } else if (!line.empty() && line[0] != ' ') {
                Entry entry;
                std::istringstream heading(line);
                std::string number;
                heading >> number >> entry.name;
                entry.is_data = std::isdigit(static_cast<unsigned char>(number.back())) != 0;
                entry.number = std::stoi(number);
                entry.marked_not_reported = marked;
                entries.push_back(entry);
                marked = false;
            } else if (!trim(line).empty() && !entries.empty()) {
                entries.back().has_text = true;
            }
        }
    }
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.number < b.number; });
    return entries;
}

/// The code of the product, file by file.
const std::vector<std::string>& code_files() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all;
        for (const auto* tree : {"src", "include"}) {
            for (const auto& file : fs::recursive_directory_iterator(source_file(tree))) {
                const auto extension = file.path().extension();
                if (extension == ".cpp" || extension == ".h") all.push_back(read_file(file.path()));
            }
        }
        return all;
    }();
    return files;
}

/// The enumerators of `enumeration` that the code names, and those named where a later form is chosen by an offset.
struct Use {
    std::set<std::string> named;
    std::set<std::string> with_forms;
};

bool is_name_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

Use use_of(const std::string& enumeration) {
    Use use;
    const std::string qualifier = enumeration + "::";
    for (const std::string& code : code_files()) {
        const bool chooses_forms = code.find("form_of(") != std::string::npos;
        for (size_t at = code.find(qualifier); at != std::string::npos; at = code.find(qualifier, at + 1)) {
            if (at > 0 && is_name_character(code[at - 1])) continue;
            size_t end = at + qualifier.size();
            while (end < code.size() && is_name_character(code[end])) ++end;
            const std::string name = code.substr(at + qualifier.size(), end - at - qualifier.size());
            use.named.insert(name);
            if (chooses_forms) use.with_forms.insert(name);
        }
    }
    return use;
}

struct Catalog {
    const char* directory;
    const char* enumeration;
};

constexpr Catalog catalogs[] = {
    {"wib", "Msg"}, {"apn", "Apn"}, {"ovkbind", "Ovk"}, {"msghoard", "Hoard"}, {"weftdlg", "Weft"},
};

TEST(MessageSources, GiveATextToEveryMessageTheCodeReports) {
    for (const auto& [directory, enumeration] : catalogs) {
        const Use use = use_of(enumeration);
        for (const Entry& entry : read_sources(directory)) {
            if (!use.named.contains(entry.name) || entry.number >= first_internal_event) continue;
            EXPECT_TRUE(entry.has_text) << enumeration << "::" << entry.name << " is reported but has no text";
        }
    }
}

/// Several forms of one message have consecutive numbers: the code names the first and adds the form, at most this.
constexpr int last_form = 11;

// A text a little after one named where forms are chosen counts as one of its forms. A text that serves as data is
// used where the code names it.
TEST(MessageSources, HaveNoTextThatNothingReportsOrUses) {
    for (const auto& [directory, enumeration] : catalogs) {
        const Use use = use_of(enumeration);
        int first_form = -last_form - 1;
        for (const Entry& entry : read_sources(directory)) {
            if (use.named.contains(entry.name)) {
                if (use.with_forms.contains(entry.name)) first_form = entry.number;
                continue;
            }
            const bool is_form = !entry.is_data && entry.number - first_form <= last_form;
            if (!entry.has_text || entry.marked_not_reported || is_form) continue;
            ADD_FAILURE() << enumeration << "::" << entry.name << " (" << entry.number << ") has a text that nothing "
                          << "reports or uses; report it, or say above it in its source why it is never reported";
        }
    }
}

/// The runtime's message members, "DWLD0075" to their texts' first words, with whether a comment marks them.
std::map<std::string, bool> runtime_texts() {
    std::map<std::string, bool> texts;
    for (const auto* source : {"data/panels/runtime.txt", "data/panels/built_in.txt"}) {
        std::istringstream lines(read_file(source_file(source)));
        std::string member;
        bool marked = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("messages ")) {
                member = line.substr(9);
            } else if (line.starts_with('#')) {
                marked = marked || line.find(not_reported_mark) != std::string::npos;
            } else if (line.starts_with('|') && !member.empty() && line.size() >= 5) {
                texts[concat(member, line.substr(1, 4))] = marked;
                marked = false;
            } else {
                member.clear();
            }
        }
    }
    return texts;
}

TEST(MessageSources, MatchTheRuntimesMessagesToItsCode) {
    const auto texts = runtime_texts();
    const std::string identifiers = read_file(source_file("src/panel/message_ids.h"));
    const std::regex constant("constexpr Id ([a-z_]+) = \"(DWL[DM][0-9]{4})\"");
    std::set<std::string> known;
    const std::set<std::string> used = use_of("message").named;
    for (std::sregex_iterator it(identifiers.begin(), identifiers.end(), constant), end; it != end; ++it) {
        const std::string name = (*it)[1];
        const std::string id = (*it)[2];
        known.insert(id);
        EXPECT_TRUE(texts.contains(id) || texts.contains("DWLM" + id.substr(4))) << id << " has no text";
        EXPECT_TRUE(used.contains(name)) << "nothing reports " << id;
    }
    for (const auto& [id, marked] : texts) {
        EXPECT_TRUE(known.contains(id) || marked) << id << " has a text that nothing reports";
    }
}

}  // namespace
}  // namespace tellurin
