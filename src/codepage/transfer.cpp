/*
 * Converts file transfer data between a workstation and a host code page, block by block.
 * prepare() reads the transfer command and settles the pages and the kind of conversion;
 * translate() is then called for the blocks. Single bytes go through a table from RECODER, runs of
 * double-byte characters through the TRNSDT procedure, and shift characters mark the runs on the
 * host's side. The stream holds what must survive between calls: input that ends in half a
 * character, output that did not fit, and the shift state.
 */
#include "codepage/transfer.h"

#include <algorithm>

#include "codepage/transfer_texts.h"
#include "host/country.h"
#include "host/environment.h"
#include "host/module.h"
#include "probe/probe.h"

namespace tellurin::codepage {
namespace {

constexpr char workstation_shift_out = '\x1E';
constexpr char workstation_shift_in = '\x1F';

/// There are no built-in tables for the single-byte halves of the double-byte pages.
uint16_t single_byte_half(uint16_t page) {
    constexpr uint16_t workstation_half = 850;
    constexpr uint16_t host_half = 37;
    const auto* mixed = double_byte_page(page);
    return !mixed ? page : mixed->side == Side::Host ? host_half : workstation_half;
}

bool holds(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [text](auto word) { return DBCS_STRSTR(text, word) != npos; });
}

/// A transfer program asks, with a variable of this prefix, for the converter's data to be on DPATH during a call.
class ConverterPath {
public:
    ConverterPath() {
        const auto variables = host::variables();
        // The variables are sorted by name, so the first one not below the prefix has it if any
        // does.
        const auto first = variables.lower_bound(placeholder);
        if (first == variables.end() || !first->first.starts_with(placeholder)) return;
        saved_ = variables.at("DPATH");
        host::set_variable("DPATH", R"(C:\VNT;C:\VNT\SYSDATA)");
    }
    // Puts back the old DPATH on every way out of convert(), including the early returns after an
    // error.
    ~ConverterPath() {
        if (saved_) host::set_variable("DPATH", *saved_);
    }

private:
    static constexpr std::string_view placeholder = "OVKFTPIP";
    std::optional<std::string> saved_;
};

}  // namespace

FT_PREPARATION Transfer::prepare(std::string_view command, uint16_t host_page, uint16_t pc_page) {
    DBCS_INIT();
    // The command counts up to its first null. For this kind of transfer the state of an earlier
    // preparation is left untouched.
    if (holds(command.substr(std::min(command.find('\0'), command.size())), {"(XMODEM)"})) return preparation(0);

    host_page_ = host_page;
    pc_page_ = pc_page;
    // Single-byte is the starting point and also stays in force after the failures below: they
    // leave work_ empty and set the message, but the caller is still told that conversion takes
    // place.
    conversion_ = FT_SINGLE_BYTE;
    work_.reset();
    stream_.reset();
    error_.system_code = error_.message = 0;

    const auto* process_page = double_byte_page(host::code_page());
    const size_t opening = DBCS_STRCHR(command, options_opening);
    if (!process_page || process_page->side != Side::Workstation) {
        fail(FT_NOT_DOUBLE_BYTE);
    } else if (opening == npos) {
        fail(FT_NO_OPTIONS);
    } else {
        const std::string_view options = command.substr(opening);
        // Double-byte conversion needs partner pages: a process page of 932 goes with host page
        // 930, but with 37 the conversion stays single-byte. The option words are sought as parts
        // of the text, so " S" fits any option that begins with S after a blank.
        work_ = {
            .double_byte = are_partners(process_page, double_byte_page(host_page)),
            .explicit_shifts = holds(options, {" S", "(S", "[S", "NOSO"}),
            .keep_case =
                holds(options, {"USER"}) || starts_with_ignoring_case(host::variable("KOJDFUSER").value_or(""), "YES"),
            .lead_bytes = host::lead_byte_ranges(),
        };
        if (work_->double_byte) conversion_ = FT_DOUBLE_BYTE;
    }
    return preparation(1);
}

// The result holds pointers instead of copies. The error is a member of this object, which
// therefore has to outlive the caller's use of it, and its contents change with later failures.
FT_PREPARATION Transfer::preparation(uint16_t converts) const {
    FT_PREPARATION result{.converts = converts, .conversion = conversion_, .error = &error_};
    if (work_) {
        result.lead_bytes = reinterpret_cast<const uint8_t*>(work_->lead_bytes.data());
        result.lead_bytes_length = static_cast<uint16_t>(work_->lead_bytes.size() * sizeof(LeadByteRange));
    }
    return result;
}

const FT_ERROR_INFO* Transfer::fail(FT_MESSAGE message, uint16_t system_code) {
    error_.message = message;
    error_.system_code = system_code;
    return &error_;
}

FT_TRANSLATION Transfer::translate(const Block& block) {
    if (const Step converted = convert(block); !converted) {
        // An error gives up the stream along with its unread and unwritten bytes, so the next
        // block starts afresh.
        stream_.reset();
        return {.state = FT_TRANSLATION_ERROR, .error = converted.error()};
    }
    std::string& unwritten = stream_->unwritten;
    // If 300 bytes are waiting and the output takes 256, the other 44 stay for the next call and
    // the state is FT_OUTPUT_FULL.
    const size_t length = unwritten.copy(block.output.data(), block.output.size());
    unwritten.erase(0, length);

    // Waiting output is reported ahead of left-over input, as the caller has to make room first.
    const FT_STATE state = !unwritten.empty()         ? FT_OUTPUT_FULL
                           : !stream_->unread.empty() ? FT_INPUT_LEFT_OVER
                                                      : FT_COMPLETE;
    // After the last block the stream lives on until its output is drained; dropping it sooner
    // would lose the rest.
    if (block.is_last && state == FT_COMPLETE) stream_.reset();
    return {state == FT_COMPLETE, static_cast<uint16_t>(length), static_cast<uint16_t>(state), &error_};
}

Transfer::Step Transfer::load_converter() {
    if (converter_) return {};
    const auto module = host::Module::load("TRNSCALL");
    if (!probe::succeeded(module, "load", "TRNSCALL")) return fail(FT_NO_MODULE, host::code_of(module));
    const auto entry = module->entry<decltype(TRNSDT)>("TRNSDT");
    if (!probe::succeeded(entry, "find", "TRNSDT")) return fail(FT_NO_PROCEDURE, host::code_of(entry));
    converter_ = *entry;
    return {};
}

Transfer::Step Transfer::begin_stream(Side to) {
    // prepare() has to come first, as it sets the conversion and both pages.
    if (conversion_ == 0) return fail(FT_NO_WORK_BLOCK);
    uint16_t source = single_byte_half(pc_page_);
    uint16_t target = single_byte_half(host_page_);
    if (to == Side::Workstation) std::swap(source, target);

    Stream stream{.to = to};
    uint8_t result = RECODE_OK;
    RECODER(source, target, stream.table.data(), RECODE_ONE_TO_ONE, 0, &result);
    if (result != RECODE_OK) return fail(FT_NOT_TRANSLATABLE, result);
    stream_ = std::move(stream);
    return {};
}

Transfer::Step Transfer::convert(const Block& block) {
    TRY(load_converter());
    // A change of direction starts a new stream with a table for the opposite way, and whatever
    // the old stream still held is dropped.
    if (!stream_ || stream_->to != block.to) TRY(begin_stream(block.to));

    const ConverterPath converter_path;
    const bool upper_case = block.upper_case && !(work_ && work_->keep_case);
    // Bytes left from the previous block go in front, so that a character split between two blocks
    // is whole again. The direction's function takes what it converts off the front of the view,
    // and the remainder is saved as the new unread.
    const std::string all = concat(stream_->unread, block.input);
    std::string_view input = all;
    TRY(block.to == Side::Host ? to_host(input, upper_case) : to_workstation(input, upper_case));
    stream_->unread = input;

    if (!block.is_last) return {};
    // The data ends in half a character.
    if (!input.empty()) return fail(FT_NOT_TRANSLATABLE);
    // Closes a double-byte run that is still open, so that the host's data does not end shifted
    // out.
    if (block.to == Side::Host) shift(false);
    return {};
}

// Without explicit shifts, the shift characters are put in here: "A", one double-byte character
// and "B" become A, 0x0E, the two converted bytes, 0x0F, B, so 4 bytes grow to 6. With explicit
// shifts, the text brings its own as 0x1E and 0x1F, and these are replaced by the host's.
Transfer::Step Transfer::to_host(std::string_view& input, bool upper_case) {
    const bool mixed = is_double_byte();
    const bool marks_runs = mixed && !work_->explicit_shifts;
    while (!input.empty()) {
        size_t run = 0;
        while (mixed && character_at(input, run).size() == 2) run += 2;
        if (run != 0) {
            if (marks_runs) shift(true);
            TRY(convert_run(input, run));
            // convert_run() may take less than the whole run, so the rest is measured again.
            continue;
        }

        const char byte = input[0];
        // The trail byte has not arrived yet. The lead byte stays in the input and waits for the
        // next block.
        if (mixed && is_lead_byte(byte)) break;
        input.remove_prefix(1);
        if (mixed && (byte == workstation_shift_out || byte == workstation_shift_in)) {
            shift(byte == workstation_shift_out);
        } else {
            shift(false);
            // Upper case is applied before the table here and after it in to_workstation(), since
            // in both cases it is the workstation's character that is changed.
            stream_->unwritten +=
                static_cast<char>(stream_->table[static_cast<uint8_t>(upper_case ? to_upper(byte) : byte)]);
        }
    }
    return {};
}

Transfer::Step Transfer::to_workstation(std::string_view& input, bool upper_case) {
    while (!input.empty()) {
        const char byte = input[0];
        if (is_double_byte() && (byte == shift_out || byte == shift_in)) {
            // Shift characters steer the conversion and are removed, unless explicit shifts ask
            // for the workstation's own in their place.
            stream_->shifted_out = byte == shift_out;
            if (work_->explicit_shifts) {
                stream_->unwritten += stream_->shifted_out ? workstation_shift_out : workstation_shift_in;
            }
            input.remove_prefix(1);
        } else if (stream_->shifted_out) {
            size_t run = 0;
            while (run + 1 < input.size() && input[run] != shift_in) run += 2;
            // One byte of a pair is left; it waits for its other half in the next block.
            if (run == 0) break;
            TRY(convert_run(input, run));
        } else {
            const auto translated = static_cast<char>(stream_->table[static_cast<uint8_t>(byte)]);
            stream_->unwritten += upper_case ? to_upper(translated) : translated;
            input.remove_prefix(1);
        }
    }
    return {};
}

Transfer::Step Transfer::convert_run(std::string_view& input, size_t length) {
    // The limit of 65534 fits the 16-bit length and is even, so a long run is not cut inside a
    // character.
    constexpr size_t longest_request = UINT16_MAX - 1;
    std::string run(input.substr(0, std::min(length, longest_request)));
    TRNSDT_REQUEST request{
        .size = sizeof request,
        .characters = static_cast<uint16_t>(run.size() / 2),
        .length = static_cast<uint16_t>(run.size()),
        .text = run.data(),
        .source_code_page = host::code_page(),
        .target_code_page = host_page_,
    };
    // The request is filled in for the way to the host; the other way exchanges the pages.
    if (stream_->to == Side::Workstation) std::swap(request.source_code_page, request.target_code_page);
    if (const uint16_t code = converter_(&request); code != TRNSDT_OK) return fail(FT_NOT_TRANSLATABLE, code);
    // The converter has replaced the text in place, at the same length. Input is taken off after
    // success alone.
    stream_->unwritten += run;
    input.remove_prefix(run.size());
    return {};
}

// Writes a shift character when the state changes and nothing otherwise, so callers may ask for
// the state they need before each character.
void Transfer::shift(bool out) {
    if (stream_->shifted_out != out) stream_->unwritten += out ? shift_out : shift_in;
    stream_->shifted_out = out;
}

}  // namespace tellurin::codepage
