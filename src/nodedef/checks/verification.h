// One verification of a node configuration, and the rules that several kinds of verb share.
#pragma once

#include <initializer_list>

#include "nodedef/insert_list.h"
#include "nodedef/lookup/searches.h"

namespace tellurin::nodedef {

/// The result of a verification names the kind of its last error.
enum class Finding : uint16_t {
    None = 0,
    GatewayLinkInUse = 150,
    PoolNameInUse = 151,
    UnsuitableLine = 152,
    WorkstationDlcInUse = 153,
    PuName = 155,
    LuaMissing = 156,
    LuaPoolNameInUse = 157,
    RouteNameInUse = 158,
    WorkstationLinkHasPu = 159,
    UnknownOpcode = 200,
    NoNode = 201,
    SeveralNodes = 202,
    SeveralWildcards = 203,
    SeveralDefaults = 204,
    AliasInUse = 208,
    NameInUse = 209,
    HostLink = 210,
    AddressInUse = 211,
    UninterpretedNameInUse = 212,
    LuServesItself = 213,
    PreferredServer = 214,
    AdapterMissing = 215,
    AdapterNotLan = 216,
    AdapterCount = 217,
    CosNameInUse = 218,
    NodeRowOrder = 219,
    NodeRowCount = 220,
    TgRowOrder = 221,
    TgRowCount = 222,
    DefaultModeMissing = 223,
    LinkNameInUse = 224,
    DestinationInUse = 225,
    PasswordLuMissing = 226,
    PasswordRepeated = 227,
    ModeNameInUse = 228,
    CosMissing = 229,
    TpNameInUse = 230,
    DestinationNameInUse = 231,
    PartnerMissing = 232,
    ModeMissing = 233,
    LinkMissing = 234,
    LocalLuMissing = 236,
    SessionLimit = 237,
    AddressLength = 239,
    NoRoomForActivation = 240,
    X25EntryMissing = 241,
    ServingNode = 242,
    DefaultLuMissing = 243,
    TpOperationsDiffer = 244,
    CnosRepeated = 245,
    OtherNetwork = 246,
    Verb100OnEndNode = 248,
    Verb103OnEndNode = 249,
    VerbNameInUse = 250,
    NoRoomForOwnVerb = 251,
    PoolMissing = 252,
    AccessNameInUse = 254,
};

/// A kind of thing that may have a qualified name.
enum class Holder {
    ConnectionNetwork,
    AdjacentCp,  ///< the link's name is the second insert
    Lu3270,
    Lua,
    WorkstationLu,
    PartnerLu,
    LocatedLu,
    LocalLu,      ///< or else, with the other message, a 3270 LU
    OwningCp,     ///< the location's name is the second insert; one without a name takes the other message
    ServingNode,  ///< likewise
};

struct NameRule {
    Holder holder;
    Apn message;
    Apn other_message{};
};

enum class NauHolder { LocalLu, Lu3270, Lua, WorkstationLu, Pool };

struct NauRule {
    NauHolder holder;
    Apn message;
};

class Verification {
public:
    explicit Verification(CONTROL_INFO& info) : control(info), lookups(info, Indexing::On) {}

    void error(Finding finding, Apn message, const auto&... inserts) {
        control.error(message, InsertList().add(inserts...).inserts());
        result = finding;
    }
    void warning(Apn message, const auto&... inserts) {
        control.warning(message, InsertList().add(inserts...).inserts());
        warning_seen = true;
    }
    void information(Apn message, const auto&... inserts) {
        control.information(message, InsertList().add(inserts...).inserts());
        information_seen = true;
    }

    /// The verb being checked, where it lies.
    template <class Verb>
    Verb& in_place() const {
        return body_of<Verb>(*verb);
    }

    const LOCAL_CP_VERB& node() const { return lookups.node(); }
    bool on_network_node() const { return node().node_type == NodeType::NetworkNode; }

    /// Whether a verb before the one being checked has the name. A duplicate is thus reported once, where it repeats.
    template <size_t N>
    Found earlier(const NameSpace& space, const Text<N>& name) {
        return lookups.find(space, name, verb);
    }

    template <size_t N>
    void require_unique(const NameSpace& space, const Text<N>& name, Finding finding, Apn message) {
        if (earlier(space, name)) error(finding, message, name);
    }

    LOGICAL_LINK_VERB* link(const SnaName& name) { return lookups.find(names::link, name).as<LOGICAL_LINK_VERB>(); }

    /// The link must exist and activate a PU. `user` is the second insert.
    void require_host_link(const SnaName& name, Apn if_missing, const SnaName& user);

    /// Reports each other holder of `name`, in the order of the rules. Of the holders of its own kind, only those
    /// before what is being checked count. `shown` is the first insert.
    void require_free(const QualifiedName& name, std::initializer_list<NameRule> rules);
    void require_free(const QualifiedName& name, std::string_view shown, std::initializer_list<NameRule> rules);

    /// The same for an address. The inserts are the address, `user` when there is one, and the holder's name.
    void require_free(const Nau& nau, const SnaName* user, std::initializer_list<NauRule> rules);

    /// Reports `message`, with the location's name as its last insert, or `unnamed` for a location that has none.
    void location_error(const PARTNER_LU_LOCATION_VERB& location, Apn message, Apn unnamed, std::string_view first);

    CONTROL_INFO& control;
    Lookups lookups;
    VERB_HEADER* verb = nullptr;  ///< the one being checked
    const void* entry = nullptr;  ///< in it, while its entries are checked one by one

    Finding result = Finding::None;
    bool warning_seen = false;
    bool information_seen = false;

private:
    const void* self() const { return entry ? entry : verb; }
    void apply(const NameRule& rule, const QualifiedName& name, std::string_view shown);
    const SnaName* name_at(NauHolder holder, const Nau& nau);
};

}  // namespace tellurin::nodedef
