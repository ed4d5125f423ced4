/*
 * Applies one response section to settings that are spread over the workstation item, the service
 * item and the configuration header. Loading brings them together in one draft, and writing puts
 * them back one after the other, once the ACDI marker has been dealt with.
 */
#include "groups/workstation.h"

#include "formats/acdi_items.h"
#include "writers/group_writer.h"

namespace tellurin {
namespace {

constexpr std::string_view acdi_api = "USE_ACDI_API";

class WorkstationWriter : public GroupWriter<workstation::Settings> {
public:
    WorkstationWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, workstation::fields, CopyRule::Ignored) {}

private:
    void load_draft() override {
        item_ = start(draft.item);
        services_ = start(draft.services);
        if (const auto header = config().read_header(); succeeded(header))
            draft.features = header->workstation_features;
    }

    void write_draft() override {
        // The marker is touched only if the section names USE_ACDI_API. A failure up to this point
        // keeps the items and the header from being written.
        if (section().has(acdi_api)) draft.has_acdi_marker ? add_acdi_marker() : remove_acdi_marker();
        if (failed()) return;
        write(draft.item, item_);
        write(draft.services, services_);
        write_features();
    }

    void add_acdi_marker() {
        ACDI_PORT_ITEM marker{};
        const auto origin = start(marker, {ACDI_PORT_ITEM::api_marker_name, {}, ACDI_PORT_ITEM::default_name});
        marker.name = ACDI_PORT_ITEM::api_marker_name;
        // A marker that is there already is left as it is.
        if (origin.is_new() && !failed()) write(marker, origin, acdi_api);
    }

    void remove_acdi_marker() {
        const auto deleted = config().delete_entry(ACDI_PORT_ITEM::type, ACDI_PORT_ITEM::api_marker_name);
        // A marker that is already missing is the result wanted, so only other errors count.
        if (!deleted && !deleted.error().is_missing()) succeeded(deleted, acdi_api);
    }

    /// The header is read afresh, because the writes before this one have changed it.
    void write_features() {
        auto header = config().read_header();
        if (!succeeded(header)) return;
        header->workstation_features = draft.features;
        succeeded(config().write_header(*header));
    }

    // Filled in by load_draft and needed again by `write`.
    Origin<WORKSTATION_ITEM> item_;
    Origin<SERVICE_LOAD_ITEM> services_;
};

}  // namespace

void APPLY_WORKSTATION(ProfileChange& change, const RESPONSE_SECTION& section) {
    WorkstationWriter(change, section).apply();
}

}  // namespace tellurin
