/*
 * Applies definitions of permanent circuits and keeps the channel range of their link in step.
 * Storing a circuit therefore changes two records: the link is loaded and its range worked out
 * during the checks, but written only after the circuit. A deletion goes through the same steps
 * afterwards, with nothing in the circuit's place. The link and its origin are held in the writer
 * between these steps.
 */
#include "groups/x25_link_pvc.h"

#include "writers/record_writer.h"
#include "writers/x25_channels.h"
#include "writers/x25_route_order.h"

namespace tellurin {
namespace {

using Link = X25_LINK_RECORD;
using Pvc = X25_PVC_RECORD;

constexpr size_t most_circuits_per_link = 128;
constexpr std::string_view link_subkeyword = "LINK_NAME";

class PvcWriter : public RecordWriter<Pvc> {
public:
    PvcWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : RecordWriter(change, section, x25_link_pvc::group, {.marks_user_defined = true}) {}

private:
    void after_delete(const Pvc& deleted) override {
        // The link has to be loaded first, because `recount` looks up the circuits by its key. The
        // range is written only if both steps work.
        if (load_link(deleted.link_name) && recount(deleted.name, {})) UPDATE_X25_LINK_PVC_RANGE();
    }

    void check() override {
        if (find_link()) {
            // A circuit that is stored already is part of the link's count, so only a new one can
            // exceed the limit.
            if (!stored()) limit_count(Pvc::type, most_circuits_per_link, {draft.link_name});
            check_sizes();
        }
        // A channel belongs to one circuit within its link. A circuit that keeps its number would
        // find itself, so it is not looked up.
        if (!stored() || stored()->logical_channel_number != draft.logical_channel_number) {
            refuse_if_any(Pvc::type, {draft.link_name, draft.logical_channel_number}, Msg::ChannelInUse,
                          "LOGICAL_CHANNEL_NUMBER");
        }
        // Left until the other checks have passed, because it changes `link_` and needs a link
        // that was loaded.
        if (!failed()) recount(draft.name, draft);
    }

    void after_write() override {
        UPDATE_X25_LINK_PVC_RANGE();
        UPDATE_X25_ROUTE_BLOCK(*this);
    }

    bool find_link() {
        if (!require(draft.link_name, link_subkeyword)) return false;
        // Only one link is recounted, so a circuit that moved would leave the range of its former
        // link out of date.
        if (stored() && stored()->link_name != draft.link_name) {
            fail(Msg::PvcCannotMove, link_subkeyword);
            return false;
        }
        return load_link(draft.link_name);
    }

    bool load_link(const ProfileName& name) {
        auto entry = config().read_entry(Link::type, name, sizeof(Link));
        if (!entry && entry.error().is_missing()) {
            fail(Msg::LinkMissing, link_subkeyword, name.trimmed());
            return false;
        }
        if (!succeeded(entry, link_subkeyword)) return false;
        link_ = load_padded<Link>(*entry);
        // `link_` is read from the entry before the bytes are moved away. The origin keeps the
        // link as it was loaded, while `recount` changes `link_` itself.
        link_origin_ = {name, link_, std::move(*entry)};
        return true;
    }

    /// These are errors of the run, but the circuit is stored all the same.
    void check_sizes() {
        if (link_.ccitt_comp == X25Edition::Earlier) {
            constexpr auto most = x25::largest_earlier_packet;
            if (draft.incoming_pkt_size > most) report(Msg::PacketTooLargeForLink, "INCOMING_PKT_SIZE");
            if (draft.outgoing_pkt_size > most) report(Msg::PacketTooLargeForLink, "OUTGOING_PKT_SIZE");
        }
        if (link_.pkt_seq_mod == X25Modulo::Of8) {
            constexpr auto most = x25::largest_modulo_8_window;
            if (draft.outgoing_window_size > most) report(Msg::WindowTooLargeForLink, "OUTGOING_WINDOW_SIZE");
            if (draft.incoming_window_size > most) report(Msg::WindowTooLargeForLink, "INCOMING_WINDOW_SIZE");
        }
    }

    /// Works out and checks the link's range as it is with `successor`, or nothing, in place of the named circuit.
    /// False when its circuits cannot be read.
    bool recount(const ProfileName& name, const std::optional<Pvc>& successor) {
        auto circuits = config().read_records<Pvc>({link_origin_.key});
        if (!succeeded(circuits)) return false;
        // The stored form is dropped before the new one is added, so that a changed circuit counts
        // once. With circuits on 4 and 5, moving the second to 3 gives low 3 and count 2; deleting
        // the first instead gives low 5 and count 1.
        std::erase_if(*circuits, [&](const Pvc& circuit) { return circuit.name == name; });
        if (successor) circuits->push_back(*successor);
        set_pvc_range(link_, *circuits);
        // A range that does not fit is a failure but still returns true, so after_delete goes on
        // to write the link.
        if (const auto fault = pvc_range_fault(link_)) fail(*fault, link_subkeyword);
        return true;
    }

    /// Comes after the circuit's own write, so that the link never counts one that could not be stored.
    void UPDATE_X25_LINK_PVC_RANGE() { write(link_, link_origin_, link_subkeyword); }

    // Holds a loaded link only once load_link has returned true.
    Link link_{};
    Origin<Link> link_origin_;
};

}  // namespace

void APPLY_X25_LINK_PVC(ProfileChange& change, const RESPONSE_SECTION& section) {
    PvcWriter(change, section).apply();
}

}  // namespace tellurin
