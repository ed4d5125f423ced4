// Local LUs, partner LUs and where the partners are.
#include "nodedef/checks/checks.h"

namespace tellurin::nodedef {
namespace {

// Checks local LUs, partner LUs and the locations of partners, mostly by requiring that a name,
// alias or address is not held elsewhere. LocationCheck handles one location, in which a name can
// play three roles: located LU, owner and serving node. It first settles the serving node and then
// compares each given name with earlier verbs that use it in another role. It edits the verb in
// place, because a serving node is removed when the local node is not a network node, and the
// later steps must see that removal.
class LocationCheck {
public:
    // Members are initialised in the order of their declaration, so location_ must stay declared
    // ahead of the three members that are built from it.
    explicit LocationCheck(Verification& v)
        : v_(v),
          location_(v.in_place<Location>()),
          name_(located_name(location_)),
          owner_(location_.fq_owning_cp_name),
          server_(location_.fq_serving_nn_cp_name) {}

    void run() {
        // A node may be its own server if it is also its own owner. With name and server both
        // NETA.LU1, owner NETA.LU1 passes and owner NETA.CP1 is an error.
        if (is_named() && same_name(name_, server_) && !same_name(name_, owner_)) {
            v_.error(Finding::LuServesItself, Apn::LocatedLuIsItsServer, name_);
        }
        if (v_.on_network_node()) {
            check_serving_node();
        } else if (is_given(server_)) {
            drop_serving_node();
        }
        if (is_named()) check_name();
        if (is_given(owner_)) check_owner();
        // The server is tested again here, after drop_serving_node may have reset it, so a dropped
        // name is not checked further.
        if (is_given(server_)) check_server();
    }

private:
    using Location = PARTNER_LU_LOCATION_VERB;

    bool is_named() const { return is_given(location_.partner_lu_name); }

    /// A message about a location is followed by its form for one without a name.
    static Apn form_for(const Location& location, Apn message) {
        return form_of(message, !is_given(location.partner_lu_name));
    }

    // The location in about selects the form and supplies the name. It can be an earlier verb
    // rather than the one being checked. Its name is added after the caller's inserts, so the
    // message texts depend on that order.
    void error(Finding finding, Apn message, const Location& about, InsertList inserts = {}) {
        if (is_given(about.partner_lu_name)) inserts.add(located_name(about));
        v_.error(finding, form_for(about, message), inserts);
    }

    void check_serving_node() {
        const bool names_this_node = same_name(server_, v_.node().fq_cp_name);
        // With local_node_nn_server set, the server may be blank or this node, and another name
        // means two servers. With it clear, the name must be given and must differ from this node.
        if (location_.local_node_nn_server) {
            if (is_given(server_) && !names_this_node) error(Finding::ServingNode, Apn::TwoServers, location_);
        } else if (!is_given(server_)) {
            error(Finding::ServingNode, Apn::NoServer, location_);
        } else if (names_this_node) {
            error(Finding::ServingNode, Apn::OwnServerDenied, location_);
        }
    }

    void drop_serving_node() {
        v_.warning(form_for(location_, Apn::ServerDropped), is_named() ? InsertList().add(name_) : InsertList());
        // The lookup entry is removed while server_ still holds the name; after the reset below
        // there would be no key to remove it by. Leaving the entry would let other checks find a
        // serving node that the verb no longer names.
        v_.lookups.forget(names::serving_node, server_.view(), *v_.verb);
        server_ = {};
    }

    void check_name() {
        v_.require_unique(names::located_lu, name_, Finding::NameInUse, Apn::LocationDefinedTwice);
        const bool owns_itself = same_name(name_, owner_);
        // An earlier location names this LU as its owner. That is accepted if this LU owns itself,
        // since an owner may not be owned by another node.
        if (const auto* owned = v_.earlier(names::owning_cp, name_).as<Location>(); owned && !owns_itself) {
            error(Finding::NameInUse, Apn::OwnerIsOwned, *owned, InsertList().add(name_));
        }
        const auto* served = v_.earlier(names::serving_node, name_).as<Location>();
        // An LU that serves an earlier location must own itself and must not have another server.
        // If NETA.CP1 owns itself but is served by NETA.NN2, it fails; with a blank server it
        // passes.
        if (served && (!owns_itself || is_served_by_other(location_, name_))) {
            error(Finding::NameInUse, Apn::ServerIsServed, *served, InsertList().add(name_));
        }
        v_.require_free(name_, {{Holder::Lu3270, Apn::LocatedIs3270Lu}});
    }

    void check_owner() {
        // This is the reverse of the test in check_name: here the owner was located first and is
        // now used as an owner. Together the two catch the conflict in either order of definition.
        const auto* located = v_.earlier(names::located_lu, owner_).as<Location>();
        if (located && is_owned_by_other(*located)) {
            error(Finding::NameInUse, Apn::OwnerIsOwned, location_, InsertList().add(located_name(*located)));
        }
        // Locations with the same owner must agree on the server: NETA.CP1 cannot be served by
        // NETA.NN1 in one and NETA.NN2 in another. The result of as is used without a null test,
        // so what is filed under names::owning_cp has to be a location.
        const auto has_other_server = [this](const Found& found) {
            return !same_name(found.as<Location>()->fq_serving_nn_cp_name, server_);
        };
        if (v_.lookups.find(names::owning_cp, owner_, v_.verb, has_other_server)) {
            v_.error(Finding::NameInUse, Apn::OwnerHasTwoServers, owner_);
        }
        // Here the owner has a server other than itself, so it may not be named as a serving node
        // as well.
        if (is_served_by_other(location_, owner_) && v_.lookups.find(names::serving_node, owner_)) {
            v_.error(Finding::NameInUse, Apn::OwnerIsServerAndServed, owner_);
        }
        if (v_.lookups.find(names::lu_3270, owner_)) {
            v_.location_error(location_, Apn::OwnerIs3270Lu, Apn::OwnerIs3270LuUnnamed, field_text(owner_));
        }
    }

    void check_server() {
        const auto* located = v_.earlier(names::located_lu, server_).as<Location>();
        // A server that has its own location must be its own owner there, and its server must be
        // blank or itself.
        if (located && (is_owned_by_other(*located) || is_served_by_other(*located, server_))) {
            error(Finding::NameInUse, Apn::ServerIsServed, location_, InsertList().add(located_name(*located)));
        }
        if (v_.lookups.find(names::lu_3270, server_)) {
            v_.location_error(location_, Apn::ServerIs3270Lu, Apn::ServerIs3270LuUnnamed, field_text(server_));
        }
    }

    static bool is_owned_by_other(const Location& location) {
        return !same_name(located_name(location), location.fq_owning_cp_name);
    }

    static bool is_served_by_other(const Location& location, const QualifiedName& node) {
        // A blank server counts as not served by another node. The owner test above makes no such
        // exception.
        return is_given(location.fq_serving_nn_cp_name) && !same_name(location.fq_serving_nn_cp_name, node);
    }

    Verification& v_;
    Location& location_;
    const QualifiedName name_;
    const QualifiedName& owner_;
    // This refers into the verb and is not const, because drop_serving_node resets the field
    // through it. name_ is a copy instead.
    QualifiedName& server_;
};

}  // namespace

void check(Verification& v, const LOCAL_LU_VERB& lu) {
    // A NAU address of zero marks an independent LU, which skips both the host link test and the
    // address test at the end.
    const bool is_dependent = lu.nau_address != 0;
    if (is_dependent && is_given(lu.host_link_name))
        v.require_host_link(lu.host_link_name, Apn::LuLinkMissing, lu.lu_name);
    v.require_unique(names::local_alias, lu.lu_alias, Finding::AliasInUse, Apn::LuAliasInUse);
    if (v.lookups.find(names::plain_lua, lu.lu_alias)) v.error(Finding::AliasInUse, Apn::LuAliasIsLua, lu.lu_alias);
    v.require_free(v.lookups.qualified(lu.lu_name), {
                                                        {Holder::AdjacentCp, Apn::LuIsAdjacentCp},
                                                        {Holder::LocalLu, Apn::LuDefinedTwice, Apn::LuIs3270Lu},
                                                        {Holder::Lua, Apn::LuIsLua},
                                                        {Holder::WorkstationLu, Apn::LuIsWorkstationLu},
                                                        {Holder::PartnerLu, Apn::LuIsPartnerLu},
                                                        {Holder::LocatedLu, Apn::LuIsLocated},
                                                        {Holder::OwningCp, Apn::LuIsOwner, Apn::LuIsWildcardOwner},
                                                        {Holder::ServingNode, Apn::LuIsServer, Apn::LuIsWildcardServer},
                                                    });
    if (!is_dependent) return;
    // The address is looked up together with its host link, so the key is the pair and not the
    // number alone.
    v.require_free(Nau{lu.nau_address, lu.host_link_name}, &lu.lu_name,
                   {
                       {NauHolder::LocalLu, Apn::LuNauOfLocalLu},
                       {NauHolder::Lu3270, Apn::LuNauOf3270Lu},
                       {NauHolder::Lua, Apn::LuNauOfLua},
                       {NauHolder::WorkstationLu, Apn::LuNauOfWorkstationLu},
                       {NauHolder::Pool, Apn::LuNauOfPool},
                   });
}

void check(Verification& v, const PartnerLu& partner) {
    const PARTNER_LU_VERB& lu = partner.head;
    if (is_given(lu.partner_lu_alias)) {
        v.require_unique(names::partner_alias, lu.partner_lu_alias, Finding::AliasInUse, Apn::PartnerAliasInUse);
        // Additional aliases are looked at only when the main alias is given.
        for (const SnaName& alias : partner.additional_aliases) {
            v.require_unique(names::partner_alias, alias, Finding::AliasInUse, Apn::PartnerAliasInUse);
        }
    }
    v.require_unique(names::uninterpreted_name, lu.partner_lu_uninterpreted_name, Finding::UninterpretedNameInUse,
                     Apn::UninterpretedNameInUse);
    v.require_free(lu.fq_partner_lu_name, {
                                              {Holder::PartnerLu, Apn::PartnerDefinedTwice},
                                              {Holder::Lu3270, Apn::PartnerIs3270Lu},
                                          });
}

// The parameter has no name because LocationCheck fetches the verb from v itself, in a form it can
// change.
void check(Verification& v, const PARTNER_LU_LOCATION_VERB&) {
    LocationCheck(v).run();
}

}  // namespace tellurin::nodedef
