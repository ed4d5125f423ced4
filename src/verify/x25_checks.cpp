#include "verify/steps.h"

namespace tellurin::verify {
namespace {

constexpr unsigned max_circuits = 128;

/// The call user data of the two kinds of incoming SNA call.
constexpr std::string_view sna_call_data[] = {"C3", "CB"};

class X25Check {
public:
    explicit X25Check(Context& context) : context_(context), x25_(context.x25) {}

    void run() {
        for (const auto& link : x25_.links) check_link(link);
        for (const auto& entry : x25_.directory) check_entry(entry);
        for (const auto& route : x25_.routes) check_route(route);
        for (const auto& dlc : x25_.dlcs) check_dlc(dlc);
    }

private:
    /// All that these messages insert is names.
    template <class... Names>
    void issue(Ovk message, const Names&... names) {
        context_.log.ISSUE_VERIFY_MESSAGE(message, {names.trimmed()...});
    }

    void check_link(const X25_LINK_RECORD& link) {
        std::vector<const X25_PVC_RECORD*> pvcs;
        for (const auto& pvc : x25_.pvcs) {
            if (pvc.link_name == link.name) pvcs.push_back(&pvc);
        }

        const unsigned circuits = link.number_pvc + link.svc_count();
        if (circuits > max_circuits) issue(Ovk::TooManyCircuits, link.name);
        if (link.local_address.is_blank()) issue(Ovk::LinkAddressNotGiven, link.name);
        if (circuits == 0) issue(Ovk::NoCircuits, link.name);
        if (pvcs.size() != link.number_pvc) issue(Ovk::PvcCountWrong, link.name);
        if (link.adapter_class == X25AdapterClass::Isdn) {
            context_.directories.CHECK_INCOMING_DIRECTORY_ENTRY(link.name, link.isdn_incoming_dir);
            context_.directories.CHECK_OUTGOING_DIRECTORY_ENTRY(link.name, link.isdn_outgoing_dir);
        }
        check_pvcs(link, pvcs);
    }

    void check_pvcs(const X25_LINK_RECORD& link, const std::vector<const X25_PVC_RECORD*>& pvcs) {
        bool dlc_needs_reporting = !x25_.has_dlc(link.name);
        for (const X25_PVC_RECORD* pvc : pvcs) {
            const int place = pvc->logical_channel_number - link.low_pvc_number;
            if (link.number_pvc != 0 && (place < 0 || place >= link.number_pvc)) {
                issue(Ovk::PvcChannelOutOfRange, pvc->name, link.name);
            }
            if (pvc->sna_entry_type == YesNo::Yes && std::exchange(dlc_needs_reporting, false)) {
                issue(Ovk::SnaPvcWithoutDlc, pvc->name, link.name);
            }
        }
    }

    void check_entry(const X25_DIRECTORY_RECORD& entry) {
        const X25_LINK_RECORD* link = find_named(x25_.links, entry.link_name);
        if (entry.kind == X25DirectoryKind::Remote) {
            if (!link) issue(Ovk::DirectoryLinkMissing, entry.link_name, entry.name);
            if (entry.circuit == X25Circuit::Permanent) check_pvc_of(entry);
        } else if (entry.kind == X25DirectoryKind::Local) {
            check_local_addresses(entry);
        }
        if (entry.sna_entry_type == YesNo::Yes && !x25_.has_dlc(entry.link_name)) {
            issue(Ovk::SnaEntryWithoutDlc, entry.link_name, entry.name);
        }
        if (!link) return;
        if (entry.circuit == X25Circuit::Switched && entry.remote_address == link->local_address) {
            issue(Ovk::EntryCallsItself, link->name, entry.name, entry.remote_address);
        }
        note_used(*link);
    }

    void check_local_addresses(const X25_DIRECTORY_RECORD& entry) {
        using Address = X25_LOCAL_ADDRESS_RECORD;
        const auto rows = context_.log.require(context_.profile.list_records(Address::type, {.fields = {entry.name}}));
        for (const Address& address : context_.read_all<Address>(rows)) {
            if (!find_named(x25_.links, address.link_name))
                issue(Ovk::DirectoryLinkMissing, address.link_name, entry.name);
        }
    }

    void check_pvc_of(const X25_DIRECTORY_RECORD& entry) {
        const X25_PVC_RECORD* pvc = find_named(x25_.pvcs, entry.pvc_name);
        if (!pvc) return issue(Ovk::DirectoryPvcMissing, entry.pvc_name, entry.name);
        if (pvc->link_name != entry.link_name) issue(Ovk::PvcOnOtherLink, pvc->name, entry.name, entry.link_name);
        if (pvc->sna_entry_type.get() != entry.sna_entry_type) issue(Ovk::PvcUsageDiffers, entry.name, pvc->name);
    }

    /// A link whose adapter cannot be read, or lies in no slot that we know, goes unnoted.
    void note_used(const X25_LINK_RECORD& link) {
        using Adapter = X25_LINK_ADAPTER_RECORD;
        const auto adapter = context_.profile.read_record<Adapter>(Adapter::type, link.adapter_name);
        const uint16_t slot = adapter->adapter_slot_number;
        if (adapter && slot >= 1 && slot <= Adapter::slot_count) x25_.used_links[slot - 1] = link.name;
    }

    void check_route(const X25_ROUTE_RECORD& route) {
        if (route.link_name == route.any_link || find_named(x25_.links, route.link_name)) return;
        issue(Ovk::RouteLinkMissing, route.link_name, route.name);
    }

    void check_dlc(const X25_DLC_RECORD& dlc) {
        const X25_LINK_RECORD* link = find_named(x25_.links, dlc.name);
        if (!link) return issue(Ovk::DlcLinkMissing, dlc.name, dlc.name);
        const auto is_routed = [&](std::string_view call_data) { return has_sna_route(*link, call_data); };
        if (link->svc_count() != 0 && !std::all_of(std::begin(sna_call_data), std::end(sna_call_data), is_routed)) {
            issue(Ovk::SnaRoutesMissing, link->name);
        }
    }

    bool has_sna_route(const X25_LINK_RECORD& link, std::string_view call_data) const {
        return std::any_of(x25_.routes.begin(), x25_.routes.end(), [&](const X25_ROUTE_RECORD& route) {
            return (route.link_name == route.any_link || route.link_name == link.name) &&
                   route.remote_sna_entry_type == YesNo::Yes && route.call_user_data.trimmed() == call_data;
        });
    }

    Context& context_;
    X25Definitions& x25_;
};

}  // namespace

void VERIFY_X25(Context& context) {
    context.log.enter(Module::X25);
    X25Definitions& x25 = context.x25;
    x25.links = context.read_all<X25_LINK_RECORD>();
    x25.pvcs = context.read_all<X25_PVC_RECORD>(context.log.require(context.profile.list_records(RecordType::X25Pvc)));
    x25.directory = context.read_all<X25_DIRECTORY_RECORD>();
    x25.routes = context.read_all<X25_ROUTE_RECORD>();
    x25.dlcs = context.read_all<X25_DLC_RECORD>();

    set_flag(context.header.network_features, network_feature::x25, !x25.links.empty());
    X25Check(context).run();
}

}  // namespace tellurin::verify
