#include <tellurin/nodedef2.h>

#include "formats/emulator_records.h"
#include "formats/session_records.h"
#include "formats/verbs.h"
#include "verify/steps.h"

namespace tellurin::verify {
namespace {

using Session = EMULATOR_SESSION_RECORD;

constexpr std::chrono::milliseconds lock_wait{100};

/// In a session's `RecordHeader::state`, which any other write clears.
constexpr uint8_t verified_mark = 1;

struct KeyboardType {
    ItemType item;
    std::string_view label;
};

constexpr KeyboardType at_keyboard{ItemType::AtKeyboard, "AT"};
constexpr KeyboardType enhanced_keyboard{ItemType::EnhancedKeyboard, "Enhanced"};

struct KindFeature {
    SessionKind kind;
    uint8_t feature;
};

constexpr KindFeature kind_features[] = {
    {SessionKind::Host5250, application_feature::sessions_5250},
    {SessionKind::Host3270ByTerminal, application_feature::sessions_3270_by_terminal},
    {SessionKind::Host3270ByNau, application_feature::sessions_3270_by_nau},
};

std::string_view emulator_of(const Session& session) {
    return session.kind == SessionKind::Host5250 ? "5250" : "3270";
}

bool is_qualified(const QualifiedName& partner) {
    return partner.view().find('.') != std::string_view::npos;
}

void report_failure(VerifyLog& log, const ProfileStatus& status) {
    if (status.failed_with(ProfileCode::SystemFailure)) {
        log.ISSUE_VERIFY_MESSAGE(Ovk::ComponentFailed, {"PROFSVC"});
        log.REPORT_PROFILE_FAILURE(status);
    } else {
        log.ISSUE_VERIFY_MESSAGE(Ovk::ProfileRequestRefused);
    }
}

/// A lock on a type or on one session, given up at the end of the scope if it was had.
class Lock {
public:
    Lock(Context& context, TypeCode type, std::string name = {})
        : context_(context),
          type_(type),
          name_(std::move(name)),
          status_(context.profile.lock(type, name_, lock_wait)) {}
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() {
        if (!is_held()) return;
        if (const auto released = context_.profile.unlock(type_, name_); !released)
            report_failure(context_.log, released);
    }

    bool is_held() const { return static_cast<bool>(status_); }

    /// Says why when it is not held.
    bool is_held_or_report() const {
        if (is_held()) return true;
        if (!status_.failed_with(ProfileCode::LockTimedOut)) {
            report_failure(context_.log, status_);
        } else if (name_.empty()) {
            context_.log.ISSUE_VERIFY_MESSAGE(Ovk::ConfigLocked, {context_.config_name});
        } else {
            context_.log.ISSUE_VERIFY_MESSAGE(Ovk::SessionLocked, {context_.config_name, name_});
        }
        return false;
    }

private:
    Context& context_;
    TypeCode type_;
    std::string name_;
    ProfileStatus status_;
};

class SessionCheck {
public:
    SessionCheck(Context& context, const Session& session) : context_(context), session_(session) {}

    void run() {
        check_keyboard(session_.at_keyboard_name, at_keyboard, enhanced_keyboard);
        check_keyboard(session_.enhanced_keyboard_name, enhanced_keyboard, at_keyboard);
        check_color();
        if (session_.kind == SessionKind::Host5250) {
            check_5250_connection();
        } else {
            check_file_transfer();
        }
    }

private:
    void issue(Ovk message, const Inserts& inserts = {}) { context_.log.ISSUE_VERIFY_MESSAGE(message, inserts); }

    /// Nothing when that cannot be told, which is reported.
    std::optional<bool> has_keyboard(ItemType type, const ProfileName& name) {
        ProfileBlock block;
        const auto read = context_.profile.read_instance(type, name.view(), 0, block);
        if (read || read.failed_with(ProfileCode::Missing)) return static_cast<bool>(read);
        report_failure(context_.log, read);
        return std::nullopt;
    }

    /// A record that cannot be read is reported as that, and not as missing.
    template <class Record>
    bool is_missing(const ProfileName& name) {
        const auto read = context_.profile.read_record<Record>(Record::type, name);
        if (read.failed_with(RecordCode::Missing)) return true;
        if (!read) context_.report_failed_read(read);
        return false;
    }

    void check_keyboard(const ProfileName& name, KeyboardType expected, KeyboardType other) {
        if (name.trimmed().empty() || has_keyboard(expected.item, name) != false) return;
        const auto is_of_other_type = has_keyboard(other.item, name);
        if (is_of_other_type == true) {
            issue(Ovk::KeyboardOfOtherType, {expected.label, emulator_of(session_), session_.letter, other.label});
        } else if (is_of_other_type == false) {
            issue(Ovk::KeyboardMissing, {expected.label, name.trimmed(), emulator_of(session_), session_.letter});
        }
    }

    void check_color() {
        if (session_.kind == SessionKind::Host5250 && session_.session_type == SessionType::Printer) return;
        if (!is_missing<EMULATOR_COLOR_RECORD>(session_.color_name)) return;
        issue(Ovk::ColorSetMissing, {session_.color_name.trimmed(), emulator_of(session_), session_.letter});
    }

    void check_file_transfer() {
        if (session_.ft_name.trimmed().empty() || !is_missing<FILE_TRANSFER_RECORD>(session_.ft_name)) return;
        issue(Ovk::FileTransferMissing, {session_.ft_name.trimmed(), session_.letter});
    }

    void check_5250_connection() {
        if (context_.node) {
            const auto partner = resolve_partner();
            if (!FIND_MODE_NAME(session_.mode_name.chars, nullptr, context_.node)) {
                issue(Ovk::SessionModeMissing, {session_.mode_name.trimmed()});
            }
            if (partner && session_.host_type == SessionHostType::As400) check_link_to(*partner);
        }
        if (session_.session_type == SessionType::Printer && session_.host_type == SessionHostType::Sys36) {
            check_subconsole();
        }
        check_local_lu();
    }

    /// The partner's name with its network.
    std::optional<QualifiedName> resolve_partner() {
        if (is_qualified(session_.partner_lu)) return session_.partner_lu;
        const void* verb = FIND_PLU_ALIAS(session_.partner_lu.chars, nullptr, context_.node);
        if (verb) return static_cast<const PARTNER_LU_VERB*>(verb)->fq_partner_lu_name;
        issue(Ovk::PartnerAliasMissing, {session_.partner_lu.trimmed(), session_.letter});
        return std::nullopt;
    }

    const LOGICAL_LINK_VERB* find_link_to(const QualifiedName& partner) const {
        const auto* location =
            static_cast<const PARTNER_LU_LOCATION_VERB*>(FIND_PLOC_PLU_NAME(partner.chars, nullptr, context_.node));
        if (!location) return nullptr;
        return static_cast<const LOGICAL_LINK_VERB*>(
            FIND_ADJACENT_CP_NAME(location->fq_owning_cp_name.chars, nullptr, context_.node));
    }

    void check_link_to(const QualifiedName& partner) {
        const LOGICAL_LINK_VERB* link = find_link_to(partner);
        if (!link || link->dlc_name != context_.dlc_names.sdlc) return;
        const auto adapter = context_.try_read<SDLC_DLC_RECORD>(link->adapter_number);
        const bool adapter_frees_links = adapter && adapter->free_link == YesNo::Yes;
        if (link->limited_resource == LimitedResource::Yes ||
            (link->limited_resource == LimitedResource::NotSet && adapter_frees_links)) {
            issue(Ovk::SessionLinkIsFreed);
        }
    }

    void check_subconsole() {
        if (!session_.has_subconsole()) return;
        const auto console = context_.profile.read_record<Session>(Session::type, session_.subconsole_id.chars[0]);
        if (!console && !console.failed_with(RecordCode::Missing)) return context_.report_failed_read(console);
        if (console && console->session_type == SessionType::Display && console->host_type == SessionHostType::Sys36)
            return;
        issue(Ovk::SubconsoleUnusable, {session_.long_session_name.trimmed(), session_.subconsole_id.trimmed()});
    }

    void check_local_lu() {
        const auto common = context_.profile.read_base_record<EMULATOR_COMMON_RECORD>(Session::type);
        if (!common) return context_.report_failed_read(common);
        if (common->local_lu.trimmed().empty()) return issue(Ovk::LocalLuNotGiven);

        constexpr uint16_t without_node_alias = 0;
        constexpr uint16_t as_pattern = 1;
        if (context_.node &&
            !FIND_LLU_ALIAS(common->local_lu.chars, without_node_alias, nullptr, as_pattern, context_.node)) {
            issue(Ovk::LocalLuMissing, {common->local_lu.trimmed()});
        }
    }

    Context& context_;
    const Session& session_;
};

void mark_verified(Context& context, Session session) {
    session.header.state = verified_mark;
    const auto written =
        context.profile.replace_record(Session::type, session.letter, bytes_of(session), {.keep_state = true});
    if (written.failed_with(RecordCode::ReadFailed) || written.failed_with(RecordCode::WriteFailed)) {
        context.log.ISSUE_VERIFY_MESSAGE(Ovk::ConfigUnwritable, {context.config_name});
    } else if (!written) {
        context.log.ISSUE_VERIFY_MESSAGE(Ovk::ProfileRequestRefused);
    }
}

void check_session(Context& context, const std::string& key) {
    const size_t earlier_messages = context.log.message_count();
    const auto session = context.try_read<Session>(key);
    if (!session) return;
    SessionCheck(context, *session).run();
    if (context.log.message_count() == earlier_messages) mark_verified(context, *session);
}

bool is_still_verified(Context& context, const std::string& key) {
    const auto session = context.profile.read_record<Session>(Session::type, key);
    if (session.failed_with(RecordCode::Missing)) {
        context.log.ISSUE_VERIFY_MESSAGE(Ovk::SessionVanished, {key, context.config_name});
    } else if (session.failed_with(RecordCode::BadHandle)) {
        context.log.ISSUE_VERIFY_MESSAGE(Ovk::ProfileHandleLost, {hex(context.profile.number(), 4)});
    } else if (!session) {
        context.report_failed_read(session);
    }
    return session && session->header.state == verified_mark;
}

void note_session_kinds(Context& context) {
    for (const auto& [kind, feature] : kind_features) {
        const auto count = context.profile.count_records(Session::type, {.fields = {any_value, kind}});
        if (!count) context.report_failed_list(count);
        set_flag(context.header.application_features, feature, *count != 0);
    }
}

/// Sessions that were locked one at a time may have been changed since they were checked.
void sum_up_after_single_locks(Context& context) {
    const Lock sessions(context, Session::type);
    const Lock header(context, PROFILE_TYPE_HEADER);
    if (!sessions.is_held_or_report() || !header.is_held_or_report()) return;

    bool all_verified = true;
    for (const ListRow& row : context.try_list(Session::type)) all_verified &= is_still_verified(context, row.key);
    if (all_verified) note_session_kinds(context);
}

}  // namespace

void VERIFY_EMULATOR_PROFILES(Context& context) {
    context.log.enter(Module::Sessions);
    const size_t earlier_messages = context.log.message_count();
    const Lock all_sessions(context, Session::type);

    for (const ListRow& row : context.try_list(Session::type)) {
        if (all_sessions.is_held()) {
            check_session(context, row.key);
            continue;
        }
        if (const Lock session(context, Session::type, row.key); session.is_held_or_report())
            check_session(context, row.key);
    }
    if (context.log.message_count() != earlier_messages) return;

    if (!all_sessions.is_held()) {
        sum_up_after_single_locks(context);
    } else if (const Lock header(context, PROFILE_TYPE_HEADER); header.is_held_or_report()) {
        note_session_kinds(context);
    }
}

}  // namespace tellurin::verify
