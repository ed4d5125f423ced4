/*
 * Applies the definition of an X.25 link, which is stored as a link record and an adapter record
 * under the same name. Loading brings in both and remembers where they came from, so that later
 * steps can tell new values from kept ones. The permanent channel range is then taken from the
 * stored circuits, the draft is checked as a whole, and the link is written before its adapter. A
 * deletion covers both records and the link's permanent circuits.
 */
#include "groups/x25_link.h"

#include <algorithm>

#include "writers/group_writer.h"
#include "writers/x25_channels.h"
#include "writers/x25_route_order.h"

namespace tellurin {
namespace {

using x25_link::Adapter;
using x25_link::Link;

constexpr size_t most_links = 8;

// An automatic call unit has no use for one way of starting the link, and allows only one mode of operation.
constexpr uint16_t init_mode_without_calling = 2;
constexpr uint16_t operation_mode_for_calling = 1;

// The ISDN classes that do not go together.
constexpr uint16_t lowest_service_class = 1;
constexpr uint16_t highest_notification_class = 3;

/// A size whose range is narrower on some links.
struct NarrowedSize {
    // `size` points to a member of the link, so check_sizes can go through different fields in one
    // loop. The upper limit is passed to it separately, because it is the same for a whole table.
    std::string_view subkeyword;
    Le16 Link::*size;
    int least;
};

constexpr NarrowedSize frame_windows[] = {{"WINDOW_SIZE", &Link::window_size, 1}};

// clang-format off
constexpr NarrowedSize packet_sizes[] = {
    {"SVC_DEFAULT_INCOMING_PKT", &Link::svc_default_incoming_pkt, 16},
    {"SVC_MAX_INCOMING_PKT",     &Link::svc_max_incoming_pkt,     128},
    {"SVC_DEFAULT_OUTGOING_PKT", &Link::svc_default_outgoing_pkt, 16},
    {"SVC_MAX_OUTGOING_PKT",     &Link::svc_max_outgoing_pkt,     128},
    {"PVC_DEFAULT_INCOMING_PKT", &Link::pvc_default_incoming_pkt, 16},
    {"PVC_DEFAULT_OUTGOING_PKT", &Link::pvc_default_outgoing_pkt, 16},
};

constexpr NarrowedSize packet_windows[] = {
    {"SVC_DEFAULT_INCOMING_WINDOW", &Link::svc_default_incoming_window, 1},
    {"SVC_MAX_INCOMING_WINDOW",     &Link::svc_max_incoming_window,     2},
    {"SVC_DEFAULT_OUTGOING_WINDOW", &Link::svc_default_outgoing_window, 1},
    {"SVC_MAX_OUTGOING_WINDOW",     &Link::svc_max_outgoing_window,     2},
    {"PVC_DEFAULT_INCOMING_WINDOW", &Link::pvc_default_incoming_window, 1},
    {"PVC_DEFAULT_OUTGOING_WINDOW", &Link::pvc_default_outgoing_window, 1},
};
// clang-format on

CfgResult<bool> FIND_X25_LINK_BY_ADDRESS(const CfgFile& config, const X25Address& address) {
    // A read error goes back to the caller, so false means that the links were read and none has
    // the address. The link being changed is among them, which is why the caller asks only if its
    // address is new.
    const auto links = TRY(config.read_records<Link>());
    return std::any_of(links.begin(), links.end(), [&](const Link& link) { return link.local_address == address; });
}

class LinkWriter : public GroupWriter<x25_link::Definition> {
public:
    LinkWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, x25_link::fields, CopyRule::Allowed) {}

private:
    /// The link's permanent circuits go with it, and so does whatever is left of a link that is gone already.
    void delete_definition() override {
        // The result is not looked at, so that the adapter and the circuits are removed even if
        // the link could not be.
        erase(Link::type, name_key());
        const auto deleted = config().delete_entry(Adapter::type, name_key());
        // An adapter that is already gone is no error here.
        if (!deleted && !deleted.error().is_missing()) succeeded(deleted);

        const auto circuits = config().LIST_CFG_RECORDS(X25_PVC_RECORD::type, {name_key()});
        if (!succeeded(circuits)) return;
        // The list was narrowed by the link's name, but each circuit is erased under its own key.
        for (const std::string& circuit : *circuits) erase(X25_PVC_RECORD::type, circuit);
    }

    void load_draft() override {
        link_ = start(draft.link, {name_key(), copy_key(), Link::default_name});
        // A COPY that has been refused for the link is not refused again for its adapter.
        adapter_ = start(draft.adapter, {name_key(), failed() ? FieldValue() : copy_key(), Adapter::default_name});

        // A link that exists already takes no further place, so only a new one is held to the
        // limit.
        if (link_.is_new()) limit_count(Link::type, most_links);
        // Half a pair is only reported. write_draft later stores both records and so completes it.
        if (link_.is_new() && !adapter_.is_new()) report(Msg::AdapterWithoutLink);
        if (!link_.is_new() && adapter_.is_new()) report(Msg::LinkWithoutAdapter);
    }

    /// A copy does not get the circuits of its source, and keeps those that it has.
    void prepare() override {
        const auto circuits = config().read_records<X25_PVC_RECORD>({draft.link.name});
        // Replaces the range that came with a copy. If this link has circuits on channels 1 to 3,
        // it gets low 1 and count 3, whatever the source had. If the circuits cannot be read, the
        // range stays as it is.
        if (succeeded(circuits)) set_pvc_range(draft.link, *circuits);
    }

    void check() override {
        require(draft.link.local_address, "LOCAL_ADDRESS");
        draft.is_isdn() ? check_isdn_connections() : check_auto_call();
        // Either class may be used with other values; only notification class 3 together with
        // service class 1 is refused.
        if (draft.link.isdn_notification_class == highest_notification_class &&
            draft.link.isdn_service_class == lowest_service_class) {
            fail(Msg::IsdnClassesConflict, "ISDN_NOTIFICATION_CLASS");
        }
        // Relies on `prepare`, which has already set the permanent range that the others are
        // compared with.
        for (const Msg fault : channel_range_faults(draft.link)) fail(fault);
        check_defaults_against_maxima();
        check_narrowed_ranges();
        check_uniqueness();
    }

    void check_isdn_connections() {
        const Link& link = draft.link;
        if (link.isdn_perm_connection == YesNo::Yes && link.isdn_perm_connection_name.is_blank()) {
            // Ends the ISDN checks, so the directories are not looked at until the permanent
            // connection has a name.
            return fail(Msg::PermanentConnectionUnnamed, "ISDN_PERM_CONNECTION_NAME");
        }
        const bool can_call = !link.isdn_outgoing_dir.is_blank();
        const bool can_answer = !link.isdn_incoming_dir.is_blank();
        // Circuits for one direction need the directory for that direction, and the message names
        // both the missing value and the count that calls for it.
        if (link.number_outonly_svc > 0 && !can_call) {
            fail(Msg::IsdnDirectoryNeeded, "ISDN_OUTGOING_DIR", "NUMBER_OUTONLY_SVC");
        }
        if (link.number_inonly_svc > 0 && !can_answer) {
            fail(Msg::IsdnDirectoryNeeded, "ISDN_INCOMING_DIR", "NUMBER_INONLY_SVC");
        }
        // Either directory will do for two-way circuits: two of them with only an incoming
        // directory pass.
        if (link.number_2way_svc > 0 && !can_call && !can_answer) fail(Msg::EitherIsdnDirectoryNeeded);
    }

    void check_auto_call() {
        if (draft.link.auto_call_unit != YesNo::Yes) return;
        if (draft.link.init_link_mode == init_mode_without_calling) fail(Msg::AutoCallConflict);
        // Changes the draft in the middle of the checks: a link with an automatic call unit is
        // stored with mode 1, whatever was given.
        draft.link.operation_mode = operation_mode_for_calling;
    }

    void check_defaults_against_maxima() {
        const Link& link = draft.link;
        // Incoming and outgoing sizes share one message, so it appears once even if both defaults
        // are too large.
        if (link.svc_default_incoming_pkt > link.svc_max_incoming_pkt ||
            link.svc_default_outgoing_pkt > link.svc_max_outgoing_pkt) {
            fail(Msg::DefaultPacketAboveMaximum);
        }
        if (link.svc_default_incoming_window > link.svc_max_incoming_window ||
            link.svc_default_outgoing_window > link.svc_max_outgoing_window) {
            fail(Msg::DefaultWindowAboveMaximum);
        }
    }

    void check_narrowed_ranges() {
        if (draft.link.frame_seq_mod == X25Modulo::Of8) {
            check_sizes(frame_windows, x25::largest_modulo_8_window, "while FRAME_SEQ_MOD is 1");
        }
        if (draft.link.ccitt_comp == X25Edition::Earlier) {
            check_sizes(packet_sizes, x25::largest_earlier_packet, "while CCITT_COMP is 1");
        }
        // Frames and packets are numbered separately. FRAME_SEQ_MOD narrows only the link's own
        // window and PKT_SEQ_MOD only the packet windows, though the upper limit is the same.
        if (draft.link.pkt_seq_mod == X25Modulo::Of8) {
            check_sizes(packet_windows, x25::largest_modulo_8_window, "while PKT_SEQ_MOD is 1");
        }
    }

    /// `why` names the value that narrows the ranges.
    void check_sizes(std::span<const NarrowedSize> sizes, int most, std::string_view why) {
        for (const auto& [subkeyword, size, least] : sizes) {
            // Both ends belong to the range. A SVC_MAX_INCOMING_PKT of 64 fails because its least
            // value is 128, and the message then says " of 128 to" the limit, followed by the
            // reason.
            if (draft.link.*size < least || draft.link.*size > most) {
                fail(Msg::OutOfRange, subkeyword, concat(" of ", least, " to ", most, ' ', why));
            }
        }
    }

    /// A link that keeps its slot or its address does not compete with itself.
    void check_uniqueness() {
        const Le16 slot = draft.adapter.adapter_slot_number;
        if (adapter_.is_new() || adapter_.stored->adapter_slot_number != slot) {
            refuse_if_any(Adapter::type, {slot}, Msg::ValueInUse, "ADAPTER_SLOT_NUMBER");
        }
        if (link_.is_new() || link_.stored->local_address != draft.link.local_address) {
            // The address is compared by reading the links, while the slot above is found through
            // a filter.
            const auto taken = FIND_X25_LINK_BY_ADDRESS(config(), draft.link.local_address);
            if (succeeded(taken) && *taken) fail(Msg::ValueInUse, "LOCAL_ADDRESS");
        }
    }

    void write_draft() override {
        draft.link.header.mark_user_defined();
        draft.adapter.header.mark_user_defined();
        // If the link cannot be stored, its adapter is not stored either, and the route block is
        // left alone.
        if (!write(draft.link, link_)) return;
        write(draft.adapter, adapter_);
        UPDATE_X25_ROUTE_BLOCK(*this);
    }

    // Both are set by load_draft, and must be there before check_uniqueness and write_draft use
    // them.
    Origin<Link> link_;
    Origin<Adapter> adapter_;
};

}  // namespace

void APPLY_X25_LINK(ProfileChange& change, const RESPONSE_SECTION& section) {
    LinkWriter(change, section).apply();
}

}  // namespace tellurin
