/*
 * Drives response text through the configuration code against profile files on disk and checks
 * what comes back. start_over lays down a new profile, apply and apply_and_verify change it, and
 * the record methods turn it back into response text. The names, the state and the log are shared
 * between calls, and the log holds only the latest operation's output. start_over has to run
 * first, since the others work on the files it creates.
 */
#include "support/group_bench.h"

#include <map>

#include "base/drive_path.h"
#include "change/group_application.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/files.h"
#include "recorder/group_recording.h"
#include "recorder/record_list.h"
#include "response/response_parser.h"
#include "response/response_syntax.h"

namespace tellurin::testing {
namespace {

constexpr std::string_view product_directory = R"(C:\TLLIB)";
constexpr std::string_view verify_log = R"(C:\TLLIB\VERIFY.LOG)";

// Expects a clean parse, but a failure doesn't stop the test: the pool is returned as it stands.
// Callers that use .sections directly rely on the temporary pool living until their call ends.
RecordPool parsed(std::string_view text, bool recording = false) {
    RecordPool pool;
    EXPECT_EQ(parse_response_text("TEST.RSP", std::string(text), pool, {recording}), ParseResult::Clean) << text;
    return pool;
}

void copy_shipped(std::initializer_list<std::string_view> files, std::string_view directory) {
    for (const auto file : files) {
        // A shipped file that can't be read is skipped without a failure.
        if (const auto data = host::read_data_file(file)) put(join_path(directory, file), *data);
    }
}

// Item and record types share one number range, split at PROFILE_FIRST_RECORD_TYPE.
EntryType type_of(uint8_t number) {
    if (number < PROFILE_FIRST_RECORD_TYPE) return static_cast<ItemType>(number);
    return static_cast<RecordType>(number);
}

}  // namespace

// Builds a group from lines parted by semicolons: keyword K with "A = 1;B = 2" gives "K = (", the
// two lines and ")". A value therefore can't contain a semicolon.
std::string group(std::string_view keyword, std::string_view lines) {
    std::string text = concat(keyword, " = (\n");
    for (const auto line : split(lines, ';')) text += concat(line, '\n');
    return text + ")\n";
}

void GroupBench::start_over(WorkstationLevel level) {
    // Unlike copy_shipped, this throws if the template is missing, because nothing can run without
    // a profile.
    put(names.file(".CFG"), host::read_data_file("OVKCFGT.DAT").value());
    // These files may not exist yet, so a failed delete is fine.
    for (const auto extension : {".NDF", ".SEC", ".CF2"}) ignore_failure(host::delete_file(names.file(extension)));
    state = {};

    host::unset_variable("DPATH");
    copy_shipped({"OVKCFG.DAT", "OVKACDI.DAT"}, names.directory);
    copy_shipped({"LUPROF.DAT", "VERBKEYS.CTL"}, product_directory);
    put(concat(product_directory, "\\TL.INI"), "");
    for (const auto variable : {"PATH", "DPATH"}) host::set_variable(variable, product_directory);
    EXPECT_TRUE(host::enter_directory(names.directory));

    auto item = stored<WORKSTATION_ITEM>();
    // The level goes into both the stored item and names, keeping the two in agreement.
    item.level = names.level = level;
    replace("", item);
}

// Applies the sections without verifying them and returns the messages.
Messages GroupBench::apply(std::string_view text) {
    KeywordErrors errors;
    WriterMemory memory;
    CfgFile config = open();
    const bool went_on = apply_sections(config, names, errors, memory, parsed(text).sections);
    const Log reported = take_log();
    log = reported.text;
    EXPECT_TRUE(went_on) << log;
    return reported.messages;
}

StepResult GroupBench::apply_and_verify(std::string_view text) {
    // Emptied first, so that what is added to the log comes from this run alone.
    put(verify_log, "");
    const StepResult result = APPLY_RESPONSE_GROUPS(state, names, parsed(text).sections);
    log = take_log().text + contents(verify_log);
    return result;
}

std::string GroupBench::record_requests(const RecordPool& wanted) {
    RecordingOutput output;
    const RecordResult result = record_groups(output, names.file(""), wanted.sections);
    log = take_log().text;
    EXPECT_EQ(result, RecordResult::Done) << log;
    std::string text = output.text();
    // Leaves plain line feeds, so recordings compare equal to text written in tests.
    std::erase(text, '\r');
    return text;
}

std::string GroupBench::record_model(std::string_view model) {
    return record_requests(parsed(model, true));
}

std::string GroupBench::record(std::string_view keywords) {
    RecordPool wanted;
    EXPECT_EQ(BUILD_RECORD_LIST(keywords, wanted), RecordResult::Done) << keywords;
    return record_requests(wanted);
}

std::vector<RecordedGroup> GroupBench::recorded(std::string_view keyword) {
    std::vector<RecordedGroup> groups;
    const std::string text = record(keyword);
    for (const auto line_text : split_lines(text)) {
        const SourceLine line = classify_line(line_text);
        if (line.kind == EntryKind::Group) groups.emplace_back();
        // Values go to the latest group, so a group line must come before the first value.
        if (line.kind == EntryKind::Value) groups.back()[line.name] = line.value;
    }
    return groups;
}

void GroupBench::expect_refusals(std::initializer_list<GroupCase> cases) {
    for (const auto& [text, messages] : cases) {
        // Taken anew for each case, so one case that changes the profile does not fail those after
        // it.
        const std::string before = contents(names.file(".CFG"));
        EXPECT_EQ(apply(text), messages) << text << log;
        // Comparing inside EXPECT_TRUE keeps the binary profile out of the failure output.
        EXPECT_TRUE(contents(names.file(".CFG")) == before) << text << "changed the profile";
    }
}

std::map<std::string, std::string> GroupBench::stored_entries() const {
    const CfgFile config = open();
    std::map<std::string, std::string> entries;
    // PROFILE_LAST_TYPE must stay below 255, or the eight-bit counter would wrap and never end the
    // loop.
    for (uint8_t number = 1; number <= PROFILE_LAST_TYPE; ++number) {
        for (const std::string& key : config.list_entries(type_of(number)).value_or({})) {
            const ByteBuffer bytes = config.read_entry(type_of(number), key, sizeof(RecordHeader)).value();
            // Leaves the header out, so only the contents are compared.
            entries[concat(number, ' ', key)] = hex_bytes(ByteView(bytes).subspan(sizeof(RecordHeader)));
        }
    }
    return entries;
}

void GroupBench::expect_replay(std::string_view keywords) {
    const std::string recording = record(keywords);
    const auto entries = stored_entries();
    // Has to be read before start_over replaces the profile.
    const bool was_verified = open().read_header()->status() == 0;
    start_over(names.level);
    EXPECT_EQ(apply(recording), Messages{}) << log;
    if (was_verified) {
        // The empty text brings no new groups; this only verifies what was applied, and a warning
        // still passes.
        EXPECT_LE(apply_and_verify(""), StepResult::Warning) << log;
    }
    EXPECT_EQ(record(keywords), recording);
    // Compares the stored bytes too, which catches differences that the recorded text doesn't
    // show.
    EXPECT_THAT(stored_entries(), ::testing::ContainerEq(entries));
}

}  // namespace tellurin::testing
