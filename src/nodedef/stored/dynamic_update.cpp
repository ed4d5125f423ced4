#include "nodedef/stored/dynamic_update.h"

#include <algorithm>

#include "formats/connection_records.h"
#include "formats/kernel_status.h"
#include "host/drives.h"
#include "host/module.h"
#include "host/process.h"
#include "host/shared_segment.h"
#include "nodedef/file_names.h"
#include "nodedef/insert_list.h"

namespace tellurin::nodedef {
namespace {

/// How the messages name a verb. The one about a refusal follows the one about a node that has stopped.
struct Subject {
    Apn node_stopped;
    InsertList names;
};

template <class Verb, class... Fields>
Subject subject(Apn message, const VERB_HEADER& verb, Fields Verb::*... fields) {
    return {message, InsertList().add(body_of<Verb>(verb).*fields...)};
}

template <class Verb, class Field>
Subject service_subject(Apn plain, Apn service, const VERB_HEADER& verb, Field Verb::*name) {
    const bool is_service = has_service_name(verb);
    return {is_service ? service : plain, InsertList().add_name((body_of<Verb>(verb).*name).view(), is_service)};
}

Subject location_subject(const PARTNER_LU_LOCATION_VERB& location) {
    if (location.wildcard_entry == WildcardEntry::Wildcard1) return {Apn::NodeStoppedAtWildcard1};
    return {location.wildcard_entry == WildcardEntry::No ? Apn::NodeStoppedAtLocation : Apn::NodeStoppedAtWildcard2,
            InsertList().add(location.partner_lu_name)};
}

Subject workstation_subject(const GATEWAY_WORKSTATION_VERB& station) {
    const auto shown = [](const SnaName& name) {
        return is_given(name) ? std::string(field_text(name)) : hoard_text(Hoard::NoName);
    };
    return {Apn::NodeStoppedAtWorkstation, InsertList().add(shown(station.workstation_name), shown(station.dlc_name))};
}

/// Nothing for the kinds of verb that a node takes only when it starts.
std::optional<Subject> subject_of(const VERB_HEADER& verb) {
    switch (opcode_of(verb)) {
    case Opcode::LocalLu: return subject(Apn::NodeStoppedAtLocalLu, verb, &LOCAL_LU_VERB::lu_alias);
    case Opcode::Tp: return service_subject(Apn::NodeStoppedAtTp, Apn::NodeStoppedAtServiceTp, verb, &TP_VERB::tp_name);
    case Opcode::LogicalLink: return subject(Apn::NodeStoppedAtLink, verb, &LOGICAL_LINK_VERB::link_name);
    case Opcode::PartnerLu: return subject(Apn::NodeStoppedAtPartnerLu, verb, &PARTNER_LU_VERB::fq_partner_lu_name);
    case Opcode::Cos: return subject(Apn::NodeStoppedAtCos, verb, &COS_VERB::cos_name);
    case Opcode::Mode: return subject(Apn::NodeStoppedAtMode, verb, &MODE_VERB::mode_name);
    case Opcode::PartnerLuLocation: return location_subject(body_of<PARTNER_LU_LOCATION_VERB>(verb));
    case Opcode::GatewayHost: return subject(Apn::NodeStoppedAtGatewayHost, verb, &GATEWAY_HOST_VERB::host_link_name);
    case Opcode::Lua: return subject(Apn::NodeStoppedAtLua, verb, &LUA_VERB::lu_name);
    case Opcode::GatewayWorkstation: return workstation_subject(body_of<GATEWAY_WORKSTATION_VERB>(verb));
    case Opcode::UserPassword: return subject(Apn::NodeStoppedAtUserPassword, verb, &USER_PASSWORD_VERB::user_id);
    case Opcode::SideInfo: return subject(Apn::NodeStoppedAtSideInfo, verb, &SIDE_INFO_VERB::sym_dest_name);
    case Opcode::LuLuPassword:
        return subject(Apn::NodeStoppedAtLuPassword, verb, &LU_LU_PASSWORD_VERB::lu_alias,
                       &LU_LU_PASSWORD_VERB::fq_partner_lu_name);
    case Opcode::Verb100:
        return service_subject(Apn::NodeStoppedAtVerb100, Apn::NodeStoppedAtServiceVerb100, verb, &VERB_100::name);
    case Opcode::Verb103:
        return service_subject(Apn::NodeStoppedAtVerb103, Apn::NodeStoppedAtServiceVerb103, verb, &VERB_103::name);
    case Opcode::Verb105:
        return service_subject(Apn::NodeStoppedAtVerb105, Apn::NodeStoppedAtServiceVerb105, verb, &VERB_105::name);
    default: return std::nullopt;
    }
}

/// The node has these of its own and lets nobody change them.
bool is_architected(const VERB_HEADER& verb) {
    if (opcode_of(verb) == Opcode::Mode)
        return same_name(body_of<MODE_VERB>(verb).mode_name.trimmed(), cp_service_mode_name);
    return opcode_of(verb) == Opcode::Cos &&
           std::any_of(std::begin(architected_cos_names), std::end(architected_cos_names), [&](std::string_view name) {
               return same_name(body_of<COS_VERB>(verb).cos_name.trimmed(), name);
           });
}

VerbKey& key_field(StoredVerb& verb) {
    return verb.opcode() == Opcode::Lua ? verb.as<LUA_VERB>().key : verb.as<VerbControl>().key;
}

/// The same for every spelling of a configuration's name.
std::optional<std::string> profile_path(std::string_view name) {
    const std::optional<std::string> profile = make_file_name(name, any_file_kind, FileKind::Cfg);
    if (!profile) return std::nullopt;
    return upper_cased(host::full_path(*profile).value_or(*profile));
}

}  // namespace

DynamicUpdate::DynamicUpdate(std::string_view file_name, const VerbKey& key, CONTROL_INFO& control)
    : control_(control), key_(key) {
    if (!node_uses(file_name)) return;
    appc_ = bind("APPC", "APPC", Apn::AppcModuleMissing, Apn::AppcEntryMissing);
    if (appc_ && !control.verbs<SIDE_INFO_VERB>().empty()) {
        cpic_ = bind("CPIC", "ICMSSI", Apn::CpicModuleMissing, Apn::CpicEntryMissing);
    }
}

bool DynamicUpdate::node_uses(std::string_view file_name) {
    const auto segment = host::SharedSegment::open(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    if (!segment) {
        fail(Apn::ProductNotRunning);
        return false;
    }
    const KERNEL_STATUS_SEGMENT status = segment->as<KERNEL_STATUS_SEGMENT>();
    const std::string_view directory = status.active_directory().substr(0, status.config_directory_length);
    if (!(status.node_flags & KERNEL_STATUS_SEGMENT::NodeRunning)) {
        fail(Apn::NodeNotRunning);
    } else if (profile_path(concat(trim_right(directory), status.active_name())) != profile_path(file_name)) {
        fail(Apn::OtherConfigurationActive);
    }
    return all_applied_;
}

node::VerbEntry* DynamicUpdate::bind(std::string_view module, std::string_view entry, Apn no_module, Apn no_entry) {
    const auto loaded = host::Module::load(module);
    const host::Result<node::VerbEntry*> found = loaded ? loaded->entry<node::VerbEntry>(entry) : loaded.error();
    if (found) return *found;
    control_.host_result = host::code_of(found);
    fail(loaded ? no_entry : no_module, {found.error()});
    return nullptr;
}

void DynamicUpdate::apply(VERB_HEADER& verb, StoredVerb& stored) {
    node::VerbEntry*& entry = stored.opcode() == Opcode::SideInfo ? cpic_ : appc_;
    if (!appc_ || !entry || is_architected(verb)) return;
    std::optional<Subject> subject = subject_of(verb);
    if (!subject) return;

    key_field(stored) = key_;
    entry(stored.body.data());
    key_field(stored) = {};

    const VerbStatus answer = stored.as<VerbStatus>();
    body_of<VerbStatus>(verb) = answer;
    if (answer.primary_code == node::not_running) {
        fail(subject->node_stopped, subject->names.inserts());
        entry = nullptr;
    } else if (answer.primary_code != 0) {
        subject->names.add(hex_bytes(bytes_of(answer.primary_code)), hex_bytes(bytes_of(answer.secondary_code)));
        fail(form_of(subject->node_stopped, 1), subject->names.inserts());
    }
}

void DynamicUpdate::tell_clients() const {
    const PROFILE_SUMMARY_RECORD* summary = control_.verbs<PROFILE_SUMMARY_RECORD>().first();
    if (appc_ && summary && summary->is_server != 0)
        ignore_failure(host::Process::start("LIVEPUSH.EXE", {}, {.detached = true}));
}

void DynamicUpdate::fail(Apn message, const Inserts& inserts) {
    control_.error(message, inserts);
    all_applied_ = false;
}

}  // namespace tellurin::nodedef
