// NODEDEF's entries for verbs and their lists.
#include <tellurin/nodedef.h>

#include <new>

#include "cfgutil/c_arguments.h"
#include "cfgutil/control_info.h"
#include "cfgutil/conversions.h"
#include "cfgutil/verb_defaults.h"
#include "cfgutil/verb_services.h"

using namespace tellurin;

namespace {

// Each list number from a caller has to pass this test before it becomes a VerbList; it covers a
// null control as well.
bool is_list(const CONTROL_INFO* control, uint16_t list) {
    return control && list < verb_list_count;
}

// Positions count from 1, so the size of a list is also the position of its last verb.
VERB_HEADER* verb_at(CONTROL_INFO* control, uint16_t list, size_t position) {
    return is_list(control, list) ? control->at(VerbList{list}, position) : nullptr;
}

/// For an entry that makes a verb and returns its body.
template <class Body>
void* verb_entry(Body&& body) {
    // The null that stands for failure passes through the conversion as null, so the caller gets
    // either a body or null.
    return VERB_HEADER_TO_VERB(guarded_entry<VERB_HEADER*>(nullptr, body));
}

// Null means that no description was given, which differs from an empty one. A leading blank makes
// the description empty by writing a nul into the caller's own buffer: " abc" becomes "". The
// buffer must therefore be writable.
std::optional<std::string_view> given_description(char* description) {
    if (!description) return std::nullopt;
    if (*description == ' ') *description = '\0';
    return description;
}

// A fixed size of 0 makes no verb here. CREATE_APPN_VERB uses this path when there is no model to
// copy.
VERB_HEADER* make_default_verb(CONTROL_INFO& control, Opcode opcode, uint16_t link_kind, uint16_t fixed_size,
                               std::string_view description) {
    VERB_HEADER* header = fixed_size == 0 ? nullptr : control.make_verb(opcode, fixed_size, description);
    if (!header) return nullptr;
    // What lies behind the fixed part is the sub-record area: a total length of 60 with a fixed
    // size of 40 leaves 20.
    BUILD_DEFAULT_VERB_RECORD(*header, fixed_size, static_cast<uint16_t>(header->total_length - fixed_size));
    // The link kind comes after the defaults, which would otherwise overwrite what it sets. It
    // needs the whole structure, so a shorter fixed part goes without it.
    if (opcode == Opcode::LogicalLink && fixed_size >= sizeof(LOGICAL_LINK_VERB)) {
        apply_link_kind(body_of<LOGICAL_LINK_VERB>(*header), link_kind, control);
    }
    return header;
}

// The result is 0 whether or not the report could be made; the parsing entries pass it on.
uint16_t report_at_line(CONTROL_INFO& control, MessageType type, const char* text, uint16_t message, uint16_t count,
                        const char* const* inserts) {
    guarded_host_entry([&] { control.report_at_line(type, Apn{message}, c_inserts(count, inserts), text); });
    return 0;
}

void report_at_verb(CONTROL_INFO& control, MessageType type, const char* text, uint16_t message, uint16_t token,
                    uint16_t count, const char* const* inserts) {
    guarded_host_entry([&] {
        // With no keyword function set, the token's number stands in for its word.
        const std::string word = control.parse.keyword ? concat(control.parse.keyword(token)) : concat(token);
        control.report_at_verb(type, word, Apn{message}, c_inserts(count, inserts), text);
    });
}

/// Only the low byte of the length counts: a length of 256 changes nothing.
uint16_t change_password(void (*change)(ByteSpan), void* field, uint16_t length) {
    // Whole 16-bit words are changed: a length of 7 gives 3 words, so 6 bytes change and the last
    // one stays. The result is the count of words, not bytes.
    const auto words = static_cast<uint16_t>(static_cast<uint8_t>(length) / sizeof(Le16));
    change(c_field(field, words * sizeof(Le16)));
    return words;
}

SnaName c_name(const char* field) {
    return SnaName::padded(c_field_text(field, SnaName::size()));
}

}  // namespace

// On failure the caller's pointer is null. The message is then shown by the display_flags
// argument, because there is no control block to take them from, and it is not logged.
uint16_t INITIALIZE_CONTROL_INFO(CONTROL_INFO** control, uint16_t display_flags, uint16_t segments) {
    if (!control) return NODEDEF_NO_MEMORY;
    *control = new (std::nothrow) CONTROL_INFO(display_flags, segments);
    if (*control) return NODEDEF_OK;
    guarded_host_entry(
        [&] { display_message(MessageType::Error, Apn::OutOfMemory, {out_of_memory}, display_flags, Logging::Off); });
    return NODEDEF_NO_MEMORY;
}

uint16_t FREE_CONTROL_INFO(CONTROL_INFO* control) {
    delete control;
    return 0;
}

VERB_HEADER* GET_VERB_STORAGE(uint16_t size, CONTROL_INFO* control, uint16_t parsing) {
    if (!control) return nullptr;
    // The caller's size includes the header, while allocate is given only what follows it. A size
    // no larger than the header asks for 0 bytes instead of wrapping round to a huge number.
    const size_t total_length = size > VERB_HEADER_SIZE ? size - VERB_HEADER_SIZE : 0;
    return guarded_entry<VERB_HEADER*>(
        nullptr, [&] { return control->allocate(total_length, parsing ? Allocation::Parsing : Allocation::Plain); });
}

uint16_t FREE_VERB_STORAGE(VERB_HEADER* header, uint16_t, CONTROL_INFO*) {
    if (!header) return to_number(host::Error::InvalidParameter);
    // The lists that own the verb are found from its header, so the last two arguments play no
    // part.
    VerbLists::owner_of(*header).erase(*header);
    return 0;
}

uint16_t FREE_VERB_LIST(uint16_t list, CONTROL_INFO* control) {
    if (is_list(control, list)) control->clear(VerbList{list});
    return 0;
}

// Returns the segment limit of the control block, or 0 when there is no block.
uint16_t FREE_ALL_VERB_STORAGE(CONTROL_INFO* control) {
    if (!control) return 0;
    control->clear();
    return control->segment_limit();
}

// Null tells the caller that nothing was queued; ADD_APPN_VERB relies on this to decide whether to
// report a position.
VERB_HEADER* ENQUEUE_VERB(VERB_HEADER* header, uint16_t list, CONTROL_INFO* control) {
    return header && is_list(control, list) ? &control->append(*header, VerbList{list}) : nullptr;
}

void DEQUEUE_VERB(VERB_HEADER* header, uint16_t list, CONTROL_INFO* control) {
    if (header && is_list(control, list)) control->unlink(*header, VerbList{list});
}

VERB_HEADER* GET_FIRST_VERB(uint16_t list, CONTROL_INFO* control) {
    return is_list(control, list) ? control->verbs(VerbList{list}).first() : nullptr;
}

VERB_HEADER* GET_NEXT_VERB(VERB_HEADER* header) {
    return header ? VerbRange<VERB_HEADER>(header->next, false).first() : nullptr;
}

// Callers hold either the header or the body behind it, and this and VERB_TO_VERB_HEADER convert
// between the two. Both pass null through, so calls can be chained without a test in between.
void* VERB_HEADER_TO_VERB(VERB_HEADER* header) {
    return header ? &body_of<uint8_t>(*header) : nullptr;
}

// The pointer must be the start of a body with its header directly in front; nothing here can
// check that.
VERB_HEADER* VERB_TO_VERB_HEADER(void* verb) {
    return verb ? &header_of(*static_cast<uint8_t*>(verb)) : nullptr;
}

void* GET_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t position) {
    return VERB_HEADER_TO_VERB(verb_at(control, list, position));
}

void* FIRST_APPN_VERB(CONTROL_INFO* control, uint16_t list) {
    return GET_APPN_VERB(control, list, 1);
}

// Follows the next pointer itself, not a VerbRange as GET_NEXT_VERB does. A verb marked as deleted
// but still linked is returned like any other, and VERB_DELETED tells them apart.
void* NEXT_APPN_VERB(void* verb) {
    return verb ? VERB_HEADER_TO_VERB(VERB_TO_VERB_HEADER(verb)->next) : nullptr;
}

void* LAST_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t* count) {
    const size_t size = is_list(control, list) ? control->size(VerbList{list}) : 0;
    // The count is stored even for a null control or a bad list number, as 0.
    put_if_wanted(count, size);
    return VERB_HEADER_TO_VERB(verb_at(control, list, size));
}

// Since positions count from 1, the 0 returned for a null verb or a bad list is not a position.
uint16_t QUERY_VERB_INDEX(CONTROL_INFO* control, uint16_t list, void* verb) {
    if (!verb || !is_list(control, list)) return 0;
    return static_cast<uint16_t>(control->position_of(VerbList{list}, *VERB_TO_VERB_HEADER(verb)));
}

// Returns the length without the nul, at most max_description_length, so a buffer needs one byte
// more than that. With a null buffer only the length is found, which is how
// QUERY_VERB_DESCRIPTION_SIZE works.
uint16_t QUERY_VERB_DESCRIPTION(void* verb, char* buffer) {
    if (!verb) return 0;
    const std::string_view description = description_in(*VERB_TO_VERB_HEADER(verb)).substr(0, max_description_length);
    if (buffer) put_c_text(buffer, description);
    return static_cast<uint16_t>(description.size());
}

uint16_t QUERY_VERB_DESCRIPTION_SIZE(void* verb) {
    return QUERY_VERB_DESCRIPTION(verb, nullptr);
}

// source is 0 for a verb made from defaults, or the position of a verb to copy; opcode and
// link_kind count only in the first case. A null description becomes an empty one for a default
// verb, but goes to copy_verb as not given. The new verb is not put into the list here:
// ADD_APPN_VERB does that.
void* CREATE_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t source, uint16_t opcode, uint16_t link_kind,
                       uint16_t fixed_size, char* description) {
    if (!control) return nullptr;
    return verb_entry([&]() -> VERB_HEADER* {
        const auto text = given_description(description);
        if (source == 0) return make_default_verb(*control, Opcode{opcode}, link_kind, fixed_size, text.value_or(""));
        const VERB_HEADER* model = verb_at(control, list, source);
        VERB_HEADER* copy = model ? control->copy_verb(*model, fixed_size, text) : nullptr;
        if (copy && opcode_of(*copy) == Opcode::Mode) copy->change_state = VERB_STATE_NEW;
        return copy;
    });
}

void* ADD_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t* position, uint16_t opcode, uint16_t link_kind,
                    uint16_t fixed_size, char* description) {
    // position works both ways: it brings the source in and takes the new verb's place out. It
    // must be read before it is cleared, and it stays 0 on any failure.
    const uint16_t source = position ? *position : 0;
    put_if_wanted(position, 0);
    // The list is checked before anything is made, so that no verb is created that could not be
    // queued.
    if (!is_list(control, list)) return nullptr;
    void* verb = CREATE_APPN_VERB(control, list, source, opcode, link_kind, fixed_size, description);
    // The verb was appended, so the size of the list is its position: added to a list of three, it
    // gets 4.
    if (ENQUEUE_VERB(VERB_TO_VERB_HEADER(verb), list, control)) put_if_wanted(position, control->size(VerbList{list}));
    return verb;
}

void* COPY_APPN_VERB(CONTROL_INFO* control, uint16_t list, uint16_t position) {
    const VERB_HEADER* model = verb_at(control, list, position);
    return verb_entry([&] { return model ? control->duplicate(*model) : nullptr; });
}

void* CHANGE_VERB_SIZE(CONTROL_INFO* control, uint16_t list, uint16_t position, uint16_t fixed_size,
                       char* description) {
    VERB_HEADER* header = verb_at(control, list, position);
    return verb_entry(
        [&] { return header ? control->rebuild_verb(*header, fixed_size, given_description(description)) : nullptr; });
}

void* SET_VERB_DESCRIPTION(CONTROL_INFO* control, uint16_t list, uint16_t position, char* description) {
    // Null here asks for an empty description, while CHANGE_VERB_SIZE takes null as not given. The
    // text is a local array because the parameter is writable.
    char none[] = "";
    return CHANGE_VERB_SIZE(control, list, position, 0, description ? description : none);
}

uint16_t VERB_DELETED(void* verb) {
    return verb ? VERB_TO_VERB_HEADER(verb)->deleted : 0;
}

// Only marks the verb; REMOVE_DELETED_VERBS is the separate step that clears marked verbs from a
// list. The result is the header, not the body that was passed in.
VERB_HEADER* DELETE_APPN_VERB(void* verb) {
    VERB_HEADER* header = VERB_TO_VERB_HEADER(verb);
    if (header) mark_deleted(*header);
    return header;
}

void REMOVE_DELETED_VERBS(CONTROL_INFO* control, uint16_t list) {
    if (is_list(control, list)) control->remove_deleted(VerbList{list});
}

uint16_t ASCII_FILE_PARSING_CRIT(const char* text, uint16_t message, uint16_t insert_count, const char* const* inserts,
                                 CONTROL_INFO* control) {
    if (!control) return 0;
    return report_at_line(*control, MessageType::Severe, text, message, insert_count, inserts);
}

uint16_t ASCII_FILE_PARSING_ERROR(const char* text, uint16_t message, uint16_t insert_count, const char* const* inserts,
                                  CONTROL_INFO* control) {
    if (!control) return 0;
    return report_at_line(*control, MessageType::Error, text, message, insert_count, inserts);
}

void ASCII_FILE_VERB_ERROR(const char* text, uint16_t message, uint16_t verb_token, uint16_t insert_count,
                           const char* const* inserts, CONTROL_INFO* control) {
    if (control) report_at_verb(*control, MessageType::Error, text, message, verb_token, insert_count, inserts);
}

void ASCII_FILE_VERB_WARNING(const char* text, uint16_t message, uint16_t verb_token, uint16_t insert_count,
                             const char* const* inserts, CONTROL_INFO* control) {
    if (control) report_at_verb(*control, MessageType::Warning, text, message, verb_token, insert_count, inserts);
}

uint16_t MASK(void* field, uint16_t length) {
    return change_password(mask, field, length);
}

uint16_t UNMASK(void* field, uint16_t length) {
    return change_password(unmask, field, length);
}

uint16_t MASK2(void* field, uint16_t length) {
    return change_password(mask_key, field, length);
}

uint16_t IS_LAN_ADAPTER(const char* dlc_name, CONTROL_INFO* control) {
    return control && is_lan_adapter(c_name(dlc_name), *control);
}

// link_verb must point to a complete LOGICAL_LINK_VERB, since the cast cannot check it. Nothing is
// returned, so a failure inside the guarded entry does not reach the caller.
void COMPUTE_SNA_DEST_ADDR(void* link_verb, const char* dlc_name, uint8_t adapter_number, uint8_t address_length,
                           const void* address, CONTROL_INFO* control) {
    if (!link_verb || !control) return;
    guarded_host_entry([&] {
        set_link_destination(*static_cast<LOGICAL_LINK_VERB*>(link_verb), c_name(dlc_name), adapter_number,
                             text_bytes(c_field_text(address, address_length)), *control);
    });
}
