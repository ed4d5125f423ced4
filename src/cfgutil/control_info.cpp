#include "cfgutil/control_info.h"

#include <algorithm>

#include "base/dbcs.h"
#include "cfgutil/sub_records.h"

using namespace tellurin;

namespace {

/// The host's number for storage that has no room left.
constexpr uint16_t no_room = 311;

/// Empty for an empty text.
ByteBuffer description_record(std::string_view text) {
    text = whole_characters(text, max_description_length);
    if (text.empty()) return {};
    const SubRecordHead head{static_cast<uint8_t>(sizeof head + text.size()), SubRecordHead::description_kind};
    ByteBuffer record;
    append(record, bytes_of(head));
    append(record, text_bytes(text));
    return record;
}

/// The other sub-records in their order, then the description, then as much free space as there was.
ByteBuffer rebuilt_sub_records(const VERB_HEADER& source, std::optional<std::string_view> description) {
    ByteView rest = sub_record_area(source);
    const ByteView old_description = find_description(rest);
    ByteBuffer area;
    for (ByteView record; !(record = take_sub_record(rest)).empty();) {
        if (!is_description(record)) append(area, record);
    }
    if (!description) {
        append(area, old_description);
    } else if (!description->starts_with(' ')) {
        append(area, description_record(*description));
    }
    area.resize(area.size() + rest.size());
    return area;
}

void fill(ByteSpan target, ByteView source) {
    std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
}

/// For a description as long as the one that the verb has, or none where it has none.
void rewrite_description(VERB_HEADER& header, std::optional<std::string_view> description) {
    const ByteSpan area = sub_record_area(header);
    const ByteView old_description = find_description(area);
    if (!description || old_description.empty()) return;
    fill(area.subspan(static_cast<size_t>(old_description.data() - area.data())), description_record(*description));
}

}  // namespace

VERB_HEADER* CONTROL_INFO::allocate(size_t total_length, Allocation allocation) {
    VERB_HEADER* header = try_allocate(total_length);
    if (!header) return refuse_storage(allocation);
    host_result = 0;
    return header;
}

VERB_HEADER* CONTROL_INFO::refuse_storage(Allocation allocation) {
    host_result = no_room;
    if (allocation == Allocation::Parsing) {
        parsing_error(Apn::VerbStorageFull, {no_room});
        parse.stopped = true;
    } else {
        error(Apn::VerbStorageFull, {no_room});
    }
    return nullptr;
}

VERB_HEADER* CONTROL_INFO::make_verb(Opcode opcode, size_t fixed_length, std::string_view description,
                                     Allocation allocation) {
    const ByteBuffer sub_records = description_record(description);
    const size_t total_length = fixed_length + sub_records.size();
    VERB_HEADER* header = allocate(total_length, allocation);
    if (!header) return nullptr;
    label_verb(*header, opcode, static_cast<uint16_t>(fixed_length), static_cast<uint16_t>(total_length));
    fill(sub_record_area(*header), sub_records);
    return header;
}

VERB_HEADER* CONTROL_INFO::make_from(const FixedPart& fixed_part, std::string_view description, Allocation allocation) {
    if (!fixed_part) return refuse_storage(allocation);
    const Opcode opcode = load_padded<LittleEndian<Opcode>>(*fixed_part);
    VERB_HEADER* header = make_verb(opcode, fixed_part->size(), description, allocation);
    if (header) fill(fixed_bytes(*header), *fixed_part);
    return header;
}

VERB_HEADER* CONTROL_INFO::duplicate(const VERB_HEADER& source) {
    VERB_HEADER* copy = allocate(source.total_length);
    if (!copy) return nullptr;
    *copy = source;
    copy->next = nullptr;
    fill(body_bytes(*copy), body_bytes(source));
    return copy;
}

VERB_HEADER* CONTROL_INFO::copy_verb(const VERB_HEADER& source, size_t fixed_length,
                                     std::optional<std::string_view> description) {
    if (fixed_length == 0) fixed_length = source.fixed_length;
    const ByteBuffer sub_records = rebuilt_sub_records(source, description);
    VERB_HEADER* copy = allocate(fixed_length + sub_records.size());
    if (!copy) return nullptr;

    *copy = source;
    copy->next = nullptr;
    copy->fixed_length = static_cast<uint16_t>(fixed_length);
    copy->total_length = static_cast<uint16_t>(fixed_length + sub_records.size());
    fill(fixed_bytes(*copy), fixed_bytes(source));
    fill(sub_record_area(*copy), sub_records);
    return copy;
}

VERB_HEADER* CONTROL_INFO::rebuild_verb(VERB_HEADER& header, size_t fixed_length,
                                        std::optional<std::string_view> description) {
    const ByteBuffer sub_records = rebuilt_sub_records(header, description);
    const bool same_fixed_length = fixed_length == 0 || fixed_length == header.fixed_length;
    VERB_HEADER* rebuilt = &header;
    if (same_fixed_length && sub_records.size() == sub_record_area(header).size()) {
        rewrite_description(header, description);
    } else {
        rebuilt = copy_verb(header, fixed_length, description);
        if (!rebuilt) return nullptr;
        replace(header, *rebuilt);
    }
    if (opcode_of(*rebuilt) == Opcode::Mode && rebuilt->change_state == VERB_STATE_DEFAULT) {
        rebuilt->change_state = VERB_STATE_CHANGED;
    }
    return rebuilt;
}

VERB_HEADER* CONTROL_INFO::refill(VERB_HEADER& header, const FixedPart& fixed_part) {
    if (!fixed_part) return refuse_storage(Allocation::Plain);
    VERB_HEADER* rebuilt = rebuild_verb(header, fixed_part->size(), std::nullopt);
    if (rebuilt) fill(fixed_bytes(*rebuilt), *fixed_part);
    return rebuilt;
}

void CONTROL_INFO::report(MessageType type, Apn message, const Inserts& inserts) const {
    display_message(type, message, inserts, display_flags);
}

void CONTROL_INFO::information(Apn message, const Inserts& inserts) const {
    report(MessageType::Information, message, inserts);
}

void CONTROL_INFO::warning(Apn message, const Inserts& inserts) const {
    report(MessageType::Warning, message, inserts);
}

void CONTROL_INFO::error(Apn message, const Inserts& inserts) const {
    report(MessageType::Error, message, inserts);
}

void CONTROL_INFO::severe_error(Apn message, const Inserts& inserts) const {
    report(MessageType::Severe, message, inserts);
}

void CONTROL_INFO::summary(Apn message, const Inserts& inserts) const {
    report(MessageType::Summary, message, inserts);
}

void CONTROL_INFO::parsing_error(Apn message, const Inserts& inserts) {
    report_at_line(MessageType::Error, message, inserts);
}

void CONTROL_INFO::severe_parsing_error(Apn message, const Inserts& inserts) {
    report_at_line(MessageType::Severe, message, inserts);
}

void CONTROL_INFO::verb_error(std::string_view verb_word, Apn message, const Inserts& inserts) {
    report_at_verb(MessageType::Error, verb_word, message, inserts);
}

void CONTROL_INFO::verb_warning(std::string_view verb_word, Apn message, const Inserts& inserts) {
    report_at_verb(MessageType::Warning, verb_word, message, inserts);
}

void CONTROL_INFO::report_at_line(MessageType type, Apn message, const Inserts& inserts, const char* text) {
    error(Apn::ErrorAtLine, {parse.line});
    display_message(type, message, inserts, display_flags, Logging::On, text);
    parse.clean = false;
}

void CONTROL_INFO::report_at_verb(MessageType type, std::string_view verb_word, Apn message, const Inserts& inserts,
                                  const char* text) {
    const bool is_warning = type == MessageType::Warning;
    report(type, is_warning ? Apn::WarningInStatement : Apn::ErrorInStatement, {verb_word, parse.verb_line});
    display_message(type, message, inserts, display_flags, Logging::On, text);
    if (is_warning) {
        warning_seen = true;
    } else {
        parse.clean = false;
    }
}
