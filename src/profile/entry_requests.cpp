/*
 * Carries out profile requests, from opening a file to reading, writing, listing and locking its
 * entries. serve() wraps the work in trace calls; take_turns() obtains a Turn and, for a lock that
 * must wait, gives it up and tries again; dispatch() checks the handle and fields and picks the
 * routine. Entry and header routines come from a table and run only once the session admits them.
 * Results travel up as Outcome<Done>, and serve() alone turns them into return and system codes.
 * The request block is also output: routines write names, lengths and counts back to it.
 */
#include <algorithm>

#include "base/dbcs.h"
#include "host/country.h"
#include "profile/diagnostics.h"
#include "profile/requests.h"
#include "profile/row_list.h"

namespace tellurin::profile {
namespace {

/// A request that has been carried out.
struct Done {
    ProfileCode code = ProfileCode::Ok;
    uint8_t reason = 0;
};

// The order decides which fault is told when there are several: function, type, handle, data,
// count. The type of an open, close or header request isn't looked at.
Outcome<> check_fields(const PROFILE_REQUEST& request) {
    const auto function = request.function;
    if (function < PROFILE_OPEN || function > PROFILE_UNLOCK) return Failure{ProfileCode::UnknownFunction};
    const bool names_entries = function >= PROFILE_READ && function <= PROFILE_LIST;
    const bool names_lock = function == PROFILE_LOCK || function == PROFILE_UNLOCK;
    const bool moves_data = function == PROFILE_READ || function == PROFILE_WRITE || function == PROFILE_READ_HEADER ||
                            function == PROFILE_WRITE_HEADER;

    if (names_entries && (request.type < PROFILE_FIRST_TYPE || request.type > PROFILE_LAST_TYPE)) {
        return bad_field(PROFILE_FIELD_TYPE);
    }
    if (names_lock && request.type > PROFILE_TYPE_WHOLE) return bad_field(PROFILE_FIELD_TYPE);
    if (!request.handle) return bad_field(PROFILE_FIELD_HANDLE);
    if (moves_data && !request.data) return bad_field(PROFILE_FIELD_DATA);
    if (function == PROFILE_READ && !request.count) return bad_field(PROFILE_FIELD_INSTANCE_COUNT);
    return {};
}

// Opening

Outcome<OpenMode> open_mode(uint16_t flags) {
    const bool exclusive = flags & PROFILE_OPEN_EXCLUSIVE_UPDATE;
    const bool shared = flags & PROFILE_OPEN_SHARED_UPDATE;
    if (exclusive && shared) return Failure{ProfileCode::ModeConflict};
    return exclusive ? OpenMode::ExclusiveUpdate : shared ? OpenMode::SharedUpdate : OpenMode::Read;
}

// Without a level from the caller, just the current one will do. Otherwise the caller's field is
// overwritten with the level found, even if the open is then refused, and the flags must allow the
// way the two differ: a file below the level asked for needs PROFILE_LEVEL_LOWER. Setting both the
// lower and the higher flag refuses every file, an equal one included.
bool CHECK_PROFILE_LEVEL(PROFILE_LEVEL found, const PROFILE_REQUEST& request) {
    if (!request.level) return found == current_profile_level;
    const auto order = found <=> std::exchange(*request.level, found);
    const unsigned outcome = std::is_lt(order)   ? PROFILE_LEVEL_LOWER
                             : std::is_gt(order) ? PROFILE_LEVEL_HIGHER
                                                 : PROFILE_LEVEL_EQUAL;
    const bool both_directions = (request.flags & PROFILE_LEVEL_LOWER) && (request.flags & PROFILE_LEVEL_HIGHER);
    return (request.flags & outcome) && !both_directions;
}

Outcome<Done> open(Turn& turn, PROFILE_REQUEST& request) {
    // Taken one character past the limit, so that a name that is too long shows by its size
    // instead of being cut to fit.
    const std::string path(bounded_text(request.name, PROFILE_MAX_FILE_NAME + 1));
    if (path.size() > PROFILE_MAX_FILE_NAME) return bad_field(PROFILE_FIELD_FILE_NAME_LENGTH);
    TRY(check_fields(request));
    DBCS_INIT();
    // A name that needs no change is not written to: it may well be a literal.
    if (const std::string upper = DBCS_STRUPR(path); upper != path) upper.copy(request.name, upper.size());

    const Handle handle = TRY(turn.GAVOPEN(path, TRY(open_mode(request.flags))));
    const PROFILE_HEADER header = handle.profile.store.directory().header;
    if (!CHECK_PROFILE_LEVEL(header.level, request)) {
        // The file is already open here and must be given back. A failure of the close is dropped
        // so that the caller learns of the wrong level.
        ignore_failure(turn.GAVCLOSE(handle));
        return Failure{ProfileCode::WrongLevel};
    }
    *request.handle = handle.number();
    return Done{.reason = header.status()};
}

// Entries and the header

EntryId entry_id(const Session& session, const PROFILE_REQUEST& request) {
    const uint16_t instance = has_short_layout(session.slot.level) ? request.instance & 0xFF : request.instance;
    return {request.type, entry_name(request.name), instance};
}

// Cuts the length to one block and stores it back, so the caller sees what was used: a length of
// 600 becomes 512.
ByteSpan data_of(PROFILE_REQUEST& request) {
    request.length = std::min<uint16_t>(request.length, profile_block_size);
    return {static_cast<uint8_t*>(request.data), request.length};
}

Outcome<Done> GAVREADP(const Session& session, PROFILE_REQUEST& request) {
    const EntryId id = entry_id(session, request);
    const auto entry = TRY(session.store.read(id, data_of(request)));
    // The instance count and description belong to the base entry, so reading an instance leaves
    // the caller's fields for them alone. The count pointer was checked with the other fields; the
    // description is optional.
    if (id.instance == 0) {
        *request.count = entry.instance_count;
        if (request.description) entry.description.view().copy(request.description, EntryDescription::size());
    }
    return Done{};
}

/// For the caller's block: a copy that lasts until this thread asks for the next.
char* lend_name(const EntryName& name) {
    thread_local char lent[EntryName::size() + 1];
    name.view().copy(lent, name.size());
    return lent;
}

// The number the store gave the instance goes back through the count field. For a blank name the
// request is pointed at a lent copy of the base's name as the store reports it; the caller's own
// buffer isn't written.
Outcome<> add_instance(const Session& session, PROFILE_REQUEST& request, const EntryWrite& write) {
    const EntryId base{request.type, entry_name(request.name)};
    const uint16_t number = TRY(session.store.add_instance(base, write));
    if (request.count) *request.count = number;
    if (base.name.is_blank()) request.name = lend_name(TRY(session.store.find(base)).name);
    return {};
}

// If several flags are set, replacing wins over creating, and creating over adding an instance.
// With none of them the store is not written and the reply still carries the session's status. A
// description is taken for a create or a described replace; a plain replace and an added instance
// leave it out.
Outcome<Done> GAVWRITP(const Session& session, PROFILE_REQUEST& request) {
    const EntryId id = entry_id(session, request);
    EntryWrite write{.data = data_of(request), .marks_change = !(request.flags & PROFILE_UNMARKED)};
    const auto take_description = [&] {
        if (request.description)
            write.description = EntryDescription::padded({request.description, EntryDescription::size()});
    };

    if (request.flags & (PROFILE_REPLACE | PROFILE_REPLACE_DESCRIBED)) {
        if (request.flags & PROFILE_REPLACE_DESCRIBED) take_description();
        TRY(session.store.replace(id, write));
    } else if (request.flags & PROFILE_CREATE) {
        take_description();
        TRY(session.store.create(id, write));
    } else if (request.flags & PROFILE_ADD_INSTANCE) {
        TRY(add_instance(session, request, write));
    }
    return Done{.reason = session.status()};
}

Outcome<Done> GAVDELP(const Session& session, PROFILE_REQUEST& request) {
    TRY(session.store.remove(entry_id(session, request)));
    return Done{.reason = session.status()};
}

// NUL takes precedence if both separator flags are set.
RowFormat row_format(uint16_t flags) {
    using Separator = RowFormat::Separator;
    const auto separator = (flags & PROFILE_LIST_NUL)   ? Separator::Nul
                           : (flags & PROFILE_LIST_TAB) ? Separator::Tab
                                                        : Separator::None;
    return {EntryName::size(), (flags & PROFILE_LIST_DESCRIPTIONS) != 0, separator};
}

// The type has passed check_fields(), so it can index the array. Hidden entries are left out of
// both list and count unless asked for. If the type has no entries, the caller's list pointer
// isn't touched; if it has some but all are hidden, it becomes null.
Outcome<Done> GAVLISTP(const Session& session, PROFILE_REQUEST& request) {
    const Directory& directory = session.store.directory();
    const Families& families = directory.types[request.type];
    RowList rows(row_format(request.flags));
    for (const auto& [name, family] : families) {
        const auto entry = directory.entry(family.base);
        if (entry.state != EntryState::Hidden || (request.flags & PROFILE_LIST_HIDDEN))
            rows.add(name, &entry.description);
    }

    // Zeroed first so that a failed allocation leaves a count of 0; the real count is written once
    // the list exists.
    if (request.count) *request.count = 0;
    if (request.list && !families.empty() && !(request.flags & PROFILE_LIST_COUNT_ONLY)) {
        rows.sort(RowList::BlankKeys::Collated);
        *request.list = rows.size() != 0 ? rows.to_buffer(request.instance & 0xFF) : nullptr;
        if (rows.size() != 0 && !*request.list) return system_failure(Place::Allocate, host::Error::NotEnoughMemory);
    }
    if (request.count) *request.count = static_cast<uint16_t>(rows.size());
    return Done{};
}

Outcome<Done> GAVHEAD(const Session& session, PROFILE_REQUEST& request) {
    // Spans a full header whatever length the request gives, so the caller's buffer must hold that
    // much.
    const ByteSpan header(static_cast<uint8_t*>(request.data), sizeof(PROFILE_HEADER));
    TRY(request.function == PROFILE_READ_HEADER ? session.store.read_header(header)
                                                : session.store.write_header(load_padded<PROFILE_HEADER>(header)));
    return Done{};
}

struct Procedure {
    uint8_t function;
    Intent intent;
    Outcome<Done> (*run)(const Session&, PROFILE_REQUEST&);
};

// Open, close, lock and unlock are missing here because dispatch() handles them itself. The intent
// serves twice: anything but Read needs a handle opened for update, and admit() is asked with it.
constexpr Procedure procedures[] = {
    {PROFILE_READ, Intent::Read, GAVREADP},       {PROFILE_WRITE, Intent::Write, GAVWRITP},
    {PROFILE_DELETE, Intent::Delete, GAVDELP},    {PROFILE_LIST, Intent::Read, GAVLISTP},
    {PROFILE_READ_HEADER, Intent::Read, GAVHEAD}, {PROFILE_WRITE_HEADER, Intent::WriteHeader, GAVHEAD},
};

const Procedure* procedure_for(uint8_t function) {
    for (const Procedure& procedure : procedures) {
        if (procedure.function == function) return &procedure;
    }
    return nullptr;
}

// Admission comes before the procedure, so a refused request changes nothing in the store. Header
// requests get their type set here, as the caller's is not checked for them. Success under a lock
// replaces the code but keeps the procedure's reason.
Outcome<Done> run(const Procedure& procedure, const Session& session, PROFILE_REQUEST& request) {
    if (procedure.run == GAVHEAD) request.type = PROFILE_TYPE_HEADER;
    const auto name = EntryName::padded(bounded_text(request.name, EntryName::size()));
    const bool under_lock = TRY(session.admit(request.type, name, procedure.intent));
    Done done = TRY(procedure.run(session, request));
    if (under_lock) done.code = ProfileCode::DoneUnderLock;
    return done;
}

// Locks

LockName lock_name(const Session& session, const PROFILE_REQUEST& request) {
    return LockName::of_key(request.type, bounded_text(request.name, PROFILE_MAX_LOCK_NAME), session.slot.level);
}

// Locks are for handles in shared update mode; others are refused before the lock table is asked.
Outcome<> lock(const Session& session, const PROFILE_REQUEST& request) {
    if (session.slot.mode() != OpenMode::SharedUpdate) return bad_field(PROFILE_FIELD_NOT_SHARED);
    return session.slot.locks.GAVLOCK(lock_name(session, request), session.caller, request.transfer);
}

Outcome<> unlock(Turn& turn, const Session& session, const PROFILE_REQUEST& request) {
    // Noted before the release, after which the lock table may no longer tell that the whole
    // profile was locked. Waiters are told only if the release succeeded.
    const uint8_t released = session.slot.locks.is_wholly_locked() ? uint8_t{PROFILE_TYPE_WHOLE} : request.type;
    TRY(session.slot.locks.GAVULOCK(lock_name(session, request), session.caller));
    turn.table().announce_release(released);
    return {};
}

// The dispatcher

Outcome<Done> dispatch(Turn& turn, PROFILE_REQUEST& request) {
    char* const blank_name = fresh_blank_name();
    if (!request.name) request.name = blank_name;
    if (request.function == PROFILE_OPEN) return open(turn, request);
    // check_fields() is certain to fail here, if not for an earlier field then for the missing
    // handle, so the handle can be followed below.
    if (!request.handle) TRY(check_fields(request));

    const auto handle = turn.find(*request.handle);
    const Procedure* const procedure = procedure_for(request.function);
    const bool changes = procedure && procedure->intent != Intent::Read;
    // Tested ahead of the other fields: a write through a handle opened for reading gives
    // BadHandle even if its type is wrong too.
    if (!handle || (changes && !handle->for_update)) return Failure{ProfileCode::BadHandle};
    TRY(check_fields(request));

    const Session session = turn.session(*handle);
    if (procedure) return run(*procedure, session, request);
    if (request.function == PROFILE_CLOSE) {
        TRY(turn.GAVCLOSE(*handle));
    } else {
        // check_fields() has refused codes outside the known range, and the branches above took
        // the others, so what isn't a lock is an unlock.
        TRY(request.function == PROFILE_LOCK ? lock(session, request) : unlock(turn, session, request));
    }
    return Done{};
}

/// A lock request that has to wait gives up its turn, and starts afresh after each release of a lock of its type.
Outcome<Done> take_turns(Services& services, PROFILE_REQUEST& request) {
    TRY(Turn::prepare(services));
    for (;;) {
        std::optional<Turn> turn(std::in_place, services, 'P', request.function);
        const auto outcome = dispatch(*turn, request);
        // A timeout of 0 means not to wait: the first refusal is the answer.
        if (outcome || outcome.error().code != ProfileCode::LockTimedOut || request.timeout == 0) return outcome;

        const host::SharedWord& releases = turn->table().releases[request.type];
        // Read while the turn is still held. A release between giving up the turn and starting to
        // wait then differs from this value and ends the wait, where a later reading would miss
        // it.
        const uint32_t seen = releases.value;
        turn.reset();
        // A negative timeout waits without limit. When time runs out, the caller gets the refusal
        // of the lock; other failures of the wait are reported as their own.
        const auto woken =
            releases.wait_for_change(seen, request.timeout < 0 ? host::forever : host::Duration(request.timeout));
        if (woken.failed_with(host::Error::Timeout)) return outcome;
        TRY(at(Place::LockWait, woken));
    }
}

}  // namespace

// The return code must be cleared before the first trace, which prints it, and set before the
// second, which shows the result. Both it and the system code are written on success and on
// failure, so no value from an earlier request remains.
void serve(Services& services, PROFILE_REQUEST& request) {
    *request.return_code = {};
    trace(request, Moment::Entry);
    const auto outcome = take_turns(services, request);
    if (outcome) {
        *request.return_code = {to_number(outcome->code), outcome->reason};
        request.system_code = 0;
    } else {
        *request.return_code = {to_number(outcome.error().code), outcome.error().reason};
        request.system_code = outcome.error().system_code();
        REPORT_SERVICE_ERROR(outcome.error(), request.function);
    }
    trace(request, Moment::Exit);
}

}  // namespace tellurin::profile
