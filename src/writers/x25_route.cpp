#include "groups/x25_route.h"

#include <algorithm>
#include <map>

#include "writers/record_writer.h"
#include "writers/x25_route_order.h"

namespace tellurin {
namespace {

using Route = X25_ROUTE_RECORD;

/// Counting those that serve every link.
constexpr size_t most_sna_routes_per_link = 7;

class RouteWriter : public RecordWriter<Route> {
public:
    RouteWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : RecordWriter(change, section, x25_route::group, {.most_records = X25_ROUTE_BLOCK::capacity}) {}

private:
    std::vector<ProfileName>& provisional_routes() const { return change().memory.provisional_routes; }

    /// A default route that this run has added counts as new for the first group that defines it. That is how a
    /// recording, which has no ORDER lines, rebuilds its order.
    bool replaces_default() const {
        const auto& routes = provisional_routes();
        return stored() && std::find(routes.begin(), routes.end(), draft.name) != routes.end();
    }
    bool is_new() const { return !stored() || replaces_default(); }

    void delete_definition() override {
        const auto name = ProfileName::padded(name_key().bytes());
        REMOVE_X25_ROUTE(*this, name);
        if (!failed()) std::erase(provisional_routes(), name);
    }

    void check() override {
        require(draft.link_name, "LINK_NAME");
        require(draft.call_user_data, "CALL_USER_DATA");
        if (draft.remote_sna_entry_type != YesNo::Yes) return;
        if (is_new() || stored()->remote_sna_entry_type != YesNo::Yes || stored()->link_name != draft.link_name) {
            check_sna_limit();
        }
    }

    /// Once any link has its fill, no SNA route is taken for another one either.
    void check_sna_limit() {
        const auto routes = config().read_records<Route>({any_value, YesNoWord(YesNo::Yes)});
        if (!succeeded(routes, "LINK_NAME")) return;
        std::map<std::string_view, size_t> per_link;
        size_t on_every_link = 0;
        size_t on_busiest_link = 0;
        for (const Route& route : *routes) {
            const bool is_this_route = route.name == draft.name;
            if (route.link_name == Route::any_link) {
                if (!is_this_route) ++on_every_link;
            } else if (!is_this_route || !replaces_default()) {
                on_busiest_link = std::max(on_busiest_link, ++per_link[route.link_name.view()]);
            }
        }
        if (on_busiest_link + on_every_link >= most_sna_routes_per_link) {
            fail(Msg::TooManySnaRoutes, "LINK_NAME", draft.link_name.trimmed());
        }
    }

    /// An existing route keeps its place, whatever ORDER says.
    void write_draft() override {
        draft.header.mark_user_defined();
        if (!is_new()) return RecordWriter::write_draft();
        POSITION_X25_ROUTE(*this, draft, stored() ? WriteMode::Replace : WriteMode::Add);
        if (!failed()) std::erase(provisional_routes(), draft.name);
    }
};

}  // namespace

void APPLY_X25_ROUTE(ProfileChange& change, const RESPONSE_SECTION& section) {
    // An edit of its own, because a default route that cannot be added is no fault of the group.
    ProfileEdit preparation(change, section);
    if (UPDATE_X25_ROUTE_BLOCK(preparation)) RouteWriter(change, section).apply();
}

}  // namespace tellurin
