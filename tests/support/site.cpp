/*
 * Drives TLSETUP and CAPTURE in the sandbox and turns their results into values that tests can
 * compare. `apply` puts the installation keywords before a test's lines and hands them to `setup`,
 * which writes the response file, runs the program and joins its outcome with the log. `record`
 * and `recorded` read the configuration back through CAPTURE, while `stored_records` reads the
 * profile directly. `expect_clean_run_and_replay` ties these together: it applies, records,
 * empties the drive, applies the recording and compares both views.
 */
#include "support/site.h"

#include <map>

#include "base/text.h"
#include "formats/acdi_items.h"
#include "formats/profile_contents.h"
#include "host/environment.h"
#include "host/files.h"
#include "profile/client.h"

namespace tellurin::testing {
namespace {

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::ContainsRegex;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::Not;

/// As it starts a line, or for an internal event as it stands in one.
std::string mark_of(Msg message) {
    // Messages from 7000 on are looked for as "condition" and the message, not by an identifier
    // with a colon.
    constexpr uint16_t first_internal_event = 7000;
    if (to_number(message) >= first_internal_event) return concat("condition ", message);
    return message_id(message).text() + ':';
}

// Both parts must hold, and only `output` is searched; text in `errors` does not count.
Matcher<const RunReport&> ends_with(Matcher<int> status, Matcher<std::string> output) {
    return AllOf(Field("status", &RunReport::status, status), Field("output", &RunReport::output, output));
}

/// By type and key; a base record has no key. The items count too, but for the keyboards, of which a recording has only
/// the names.
std::map<std::string, std::string> stored_records(std::string_view path) {
    const Profile profile = Profile::open(path).value();
    // Dropping the leading `RecordHeader` bytes keeps differences in the headers out of the
    // comparison.
    const auto fields = [](const auto& record) { return hex_bytes(bytes_of(record).subspan(sizeof(RecordHeader))); };
    std::map<std::string, std::string> records;
    for (uint8_t number = PROFILE_FIRST_RECORD_TYPE; number <= PROFILE_LAST_TYPE; ++number) {
        const auto type = static_cast<RecordType>(number);
        const auto base = profile.read_base_record<ProfileBlock>(type);
        // A type without a base record is passed over together with its list.
        if (!base) continue;
        records[concat(number)] = fields(*base);
        const auto rows = profile.list_records(type, {.with_protected = true}).value();
        for (const ListRow& row : rows) {
            records[concat(number, ' ', row.key)] = fields(profile.read_record<ProfileBlock>(type, row.key).value());
        }
    }
    using enum ItemType;
    for (const ItemType type : {ServiceLoad, LanDlc, Workstation, AcdiPort, AcdiModem}) {
        const auto rows = profile.list_entries(type, WithHidden::Yes).value();
        for (const ListRow& row : rows) {
            // The longest of these items.
            const auto item = profile.read_entry<ACDI_MODEM_ITEM>(type, row.key).value();
            records[concat(type, ' ', row.key)] = fields(item);
        }
    }
    // Two empty maps would compare as equal, so a profile that yields nothing has to fail here.
    EXPECT_FALSE(records.empty());
    return records;
}

}  // namespace

bool RunReport::logged(Msg message) const {
    return log.find(mark_of(message)) != std::string::npos;
}

bool RunReport::printed(std::string_view identifier) const {
    return output.find(identifier) != std::string::npos;
}

// GoogleTest calls this when a matcher fails. The log is left out, so look at `log` itself when
// the output does not explain a failure.
void PrintTo(const RunReport& report, std::ostream* stream) {
    *stream << "exit status " << report.status << ", after printing\n" << report.output << report.errors;
}

Matcher<const RunReport&> Succeeds() {
    // Four digits, W or E and a colon mark a warning or error: "WIB0134E:" fails the match, while
    // the information message "WIB0108I:" does not.
    return ends_with(0, Not(ContainsRegex("[0-9]{4}[WE]:")));
}

Matcher<const RunReport&> WarnsWith(Msg message) {
    return WarnsWith(mark_of(message));
}

Matcher<const RunReport&> WarnsWith(std::string identifier) {
    // Status 0 or 1 counts as filed and 3 or 4 as refused, so a run that ends with 2 satisfies
    // neither matcher.
    return ends_with(AnyOf(0, 1), HasSubstr(identifier));
}

Matcher<const RunReport&> IsRefusedWith(Msg message) {
    return IsRefusedWith(mark_of(message));
}

Matcher<const RunReport&> IsRefusedWith(std::string identifier) {
    return ends_with(AnyOf(3, 4), HasSubstr(identifier));
}

RunReport Site::setup(std::string_view text, std::vector<std::string> options, const host::Variables& variables) const {
    const std::string log = scratch_directory() + "/run.log";
    // The added line end completes the last line, so callers may end their text with a bare ")".
    put(response_file, concat(text, '\n'));
    options.insert(options.end(), {"--no-window", "--log", log, response_file});
    Outcome outcome = run("TLSETUP", options, variables);
    // A run that leaves no log gives an empty `log`, not a failure.
    return {std::move(outcome), host::read_native_file(log).value_or("")};
}

RunReport Site::apply(std::string_view lines, const host::Variables& variables) const {
    // The installed file decides, not a count of calls. `workstation` is therefore read only on an
    // empty root, and changing it later has no effect until `uninstall`.
    const std::string type = host::exists(R"(C:\TLLIB\TL.INI)")
                                 ? "TLUPDATETYPE = 3"
                                 : concat("TLUPDATETYPE = 1\nTLWORKSTATIONTYPE = ", workstation);
    return setup(concat(type, "\nTLUSERCFG = DEMO\n", lines), {}, variables);
}

std::string Site::record(std::string_view keywords) const {
    constexpr const char* file = R"(C:\RSP\RECORDED.RSP)";
    // The file is emptied first, so that an earlier recording cannot pass for this one.
    put(file, "");
    std::vector<std::string> arguments = {configuration, "/O", file, "/K"};
    for (const std::string_view keyword : split(keywords, ' ')) arguments.emplace_back(keyword);
    const Outcome outcome = run("CAPTURE", arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.output << outcome.errors;

    std::string text = contents(file);
    // Without carriage returns, line tests such as `ends_with(" = (")` and literals with a plain
    // line feed work.
    std::erase(text, '\r');
    return text;
}

std::vector<RecordedGroup> Site::recorded(std::string_view keyword) const {
    const std::string text = record(keyword);
    std::vector<RecordedGroup> groups;
    for (const std::string_view line : split_lines(text)) {
        const size_t equals = line.find(" = ");
        // The whole line must match, so the keyword has to be spelled as CAPTURE writes it.
        if (line == concat(keyword, " = (")) {
            groups.emplace_back();
        } else if (!groups.empty() && line.starts_with(' ') && equals != std::string_view::npos) {
            // A line "     COMMENT = Looks up prices" gives the key "COMMENT" and the value after
            // the three characters " = ". Blanks that pad a value stay in it.
            groups.back()[std::string(trim(line.substr(0, equals)))] = line.substr(equals + 3);
        }
    }
    return groups;
}

std::string Site::included(std::string_view name) {
    const std::string path = concat(R"(C:\RSP\)", name);
    put(path, host::read_native_file(source_file(concat("tests/responses/", name))).value());
    // The line end lets callers join several of these with +.
    return concat("INCLUDE = ", path, '\n');
}

void Site::expect_clean_run_and_replay(std::string_view lines, std::string_view keywords) const {
    ASSERT_THAT(apply(lines), Succeeds());
    const std::string profile = concat(configuration, ".CFG");
    // The recording and the records must be taken before `uninstall` removes the profile they come
    // from.
    const std::string recording = record(keywords);
    const auto records = stored_records(profile);
    uninstall();
    ASSERT_THAT(apply(recording), Succeeds());
    EXPECT_EQ(record(keywords), recording);
    // This also finds differences in stored values that the recording does not show.
    EXPECT_THAT(stored_records(profile), ::testing::ContainerEq(records));
}

void Site::uninstall() {
    clear_drive();
    for (const char* name : {"PATH", "DPATH"}) ASSERT_TRUE(host::save_setting(name, ""));
}

std::map<std::string, std::string> Site::filed() {
    std::map<std::string, std::string> files;
    for (const char* extension : {".CFG", ".NDF", ".SEC", ".CF2"}) {
        const std::string path = concat(configuration, extension);
        // A file that does not exist has no entry, which tells it from an empty one.
        if (host::exists(path)) files[extension] = contents(path);
    }
    return files;
}

}  // namespace tellurin::testing
