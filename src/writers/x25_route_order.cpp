#include "writers/x25_route_order.h"

#include <algorithm>

#include "config/x25_route_block.h"
#include "groups/x25_route.h"

namespace tellurin {
namespace {

using Route = X25_ROUTE_RECORD;

constexpr CfgError damaged{Msg::RouteOrderDamaged};

/// The block is written before a record is added or deleted, with that route as the pending one. So wherever a change
/// is cut short, the only disagreement left is a pending name without a record.
class RouteOrder {
public:
    static CfgResult<RouteOrder> read(CfgFile& config) { return RouteOrder(config, TRY(READ_X25_ROUTE_BLOCK(config))); }

    /// Reads an order that has as many names as there are routes.
    static CfgResult<RouteOrder> read_checked(CfgFile& config) {
        RouteOrder order = TRY(read(config));
        TRY(order.CHECK_X25_ROUTE_COUNT());
        return order;
    }

    size_t size() const { return block_.entry_count; }

    /// For a route that has a record.
    CfgResult<size_t> index_of(const ProfileName& name) const {
        const auto index =
            static_cast<size_t>(std::find(block_.entries, block_.entries + size(), name) - block_.entries);
        if (index == size()) return damaged;
        return index;
    }

    /// Is tried only once for a configuration, so that deleted routes do not come back.
    CfgResult<> INIT_X25_ROUTE_ORDER(const CfgFile& defaults, std::vector<ProfileName>& added) {
        if (block_.order_initialised == 1) return {};
        block_.order_initialised = 1;
        TRY(write());
        for (const ProfileName& name : DEFAULT_X25_ROUTES) {
            Route route = TRY(defaults.read<Route>(name));
            route.header.flags = RecordHeader::user_defined;
            TRY(APPEND_X25_ROUTE(route));
            added.push_back(name);
        }
        return {};
    }

    CfgResult<> APPEND_X25_ROUTE(const Route& route) {
        if (size() == X25_ROUTE_BLOCK::capacity) return CfgError{Msg::TooManyDefinitions};
        block_.pending_index = block_.entry_count;
        block_.entries[size()] = route.name;
        block_.entry_count += 1;
        TRY(write());
        const auto added = config_.WRITE_CFG_RECORD(Route::type, route.name, WriteMode::Add, bytes_of(route));
        if (!added) ignore_failure(CHECK_X25_ROUTE_COUNT());
        return added;
    }

    CfgResult<> DELETE_X25_ROUTE_ENTRY(size_t index) {
        block_.pending_index = static_cast<uint16_t>(index);
        TRY(write());
        TRY(config_.DELETE_CFG_RECORD(Route::type, block_.entries[index]));
        return DROP_X25_ROUTE_ENTRY();
    }

    /// Puts an entry in front of the one that is now at `place`; `size()` is the end.
    CfgResult<> move(size_t index, size_t place) {
        ProfileName* const entry = block_.entries + index;
        ProfileName* const target = block_.entries + place;
        if (target == entry || target == entry + 1) return {};
        target < entry ? std::rotate(target, entry, entry + 1) : std::rotate(entry, entry + 1, target);
        return write();
    }

private:
    RouteOrder(CfgFile& config, const X25_ROUTE_BLOCK& block) : config_(config), block_(block) {}

    CfgResult<> write() { return write_x25_route_block(config_, block_); }

    /// Finishes a change that was cut short. Any other disagreement is damage, and is left as it is.
    CfgResult<> CHECK_X25_ROUTE_COUNT() {
        const size_t records = TRY(config_.count_records(Route::type));
        if (size() == records) return {};
        if (size() != records + 1 || block_.pending_index >= size()) return damaged;
        const auto pending = config_.read<Route>(block_.entries[block_.pending_index]);
        if (pending) return damaged;
        if (!pending.error().is_missing()) return pending.error();
        return DROP_X25_ROUTE_ENTRY();
    }

    CfgResult<> DROP_X25_ROUTE_ENTRY() {
        ProfileName* const pending = block_.entries + block_.pending_index;
        std::copy(pending + 1, block_.entries + size(), pending);
        block_.entry_count -= 1;
        return write();
    }

    CfgFile& config_;
    X25_ROUTE_BLOCK block_;
};

/// A value of ORDER: a word, and perhaps the name of another route.
struct OrderValue {
    explicit OrderValue(std::string_view value) {
        const size_t blank = value.find_first_of(" \t");
        word = DBCS_STRUPR(value.substr(0, blank));
        if (blank != npos) reference = DBCS_STRUPR(value.substr(blank + 1));
    }

    bool is_absolute() const { return word.empty() || word == "FIRST" || word == "LAST"; }
    bool is_relative() const { return word == "BEFORE" || word == "AFTER"; }

    /// The index of the entry that the route is to stand in front of.
    size_t place(size_t reference_index, size_t entry_count) const {
        if (word == "FIRST") return 0;
        if (word == "BEFORE") return reference_index;
        return word == "AFTER" ? reference_index + 1 : entry_count;
    }

    std::string word;
    std::string reference;
};

/// The index of the route that ORDER names, or 0 when it rightly names none.
CfgResult<size_t> find_reference(const OrderValue& value, const Route& route, const CfgFile& config,
                                 const RouteOrder& order) {
    if (!value.is_absolute() && !value.is_relative()) return CfgError{Msg::OrderWordUnknown};
    if (value.reference.empty() && value.is_relative()) return CfgError{Msg::OrderNeedsRoute};
    if (value.reference.empty()) return size_t{0};

    const auto key = key_of_name<Route>(x25_route::fields, value.reference);
    if (!key) return CfgError{Msg::OrderRouteInvalid};
    const auto other = config.read<Route>(*key);
    if (other ? other->name == route.name : other.error().is_missing()) return CfgError{Msg::OrderRouteMissing};
    return order.index_of(TRY(other).name);
}

CfgResult<> store_and_place(CfgFile& config, const Route& route, WriteMode mode, const OrderValue& value) {
    RouteOrder order = TRY(RouteOrder::read_checked(config));
    const size_t place = value.place(TRY(find_reference(value, route, config, order)), order.size());
    const size_t index = mode == WriteMode::Add ? order.size() : TRY(order.index_of(route.name));
    TRY(mode == WriteMode::Add ? order.APPEND_X25_ROUTE(route)
                               : config.WRITE_CFG_RECORD(Route::type, route.name, mode, bytes_of(route)));
    return order.move(index, place);
}

CfgResult<> remove_route(CfgFile& config, const ProfileName& name) {
    const auto route = config.read<Route>(name);
    if (!route) return route.error().is_missing() ? CfgError{Msg::NothingToDelete} : route.error();
    RouteOrder order = TRY(RouteOrder::read_checked(config));
    return order.DELETE_X25_ROUTE_ENTRY(TRY(order.index_of(name)));
}

}  // namespace

bool UPDATE_X25_ROUTE_BLOCK(ProfileEdit& edit) {
    auto order = RouteOrder::read(edit.config());
    if (!edit.succeeded(order)) return false;
    edit.succeeded(order->INIT_X25_ROUTE_ORDER(*edit.change().defaults, edit.change().memory.provisional_routes));
    return true;
}

void POSITION_X25_ROUTE(ProfileEdit& edit, const Route& route, WriteMode mode) {
    const OrderValue value(edit.section().value("ORDER").value_or(""));
    const auto placed = store_and_place(edit.config(), route, mode, value);
    if (placed) return;
    const Msg message = placed.error().message;
    if (message == Msg::OrderRouteInvalid || message == Msg::OrderRouteMissing) {
        edit.fail(message, {}, value.reference);
    } else {
        edit.succeeded(placed);
    }
}

void REMOVE_X25_ROUTE(ProfileEdit& edit, const ProfileName& name) {
    edit.succeeded(remove_route(edit.config(), name));
}

}  // namespace tellurin
