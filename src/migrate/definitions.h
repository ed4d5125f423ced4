// The sessions, links, keyboards and gateway definitions that the configuration will have once the run is over, as far
// as the migration needs to know them. Texts are held without padding; an empty one is not given.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tellurin::migration {

/// Case and trailing blanks do not count. An empty name matches nothing.
bool names_match(std::string_view first, std::string_view second);

/// A name of a link, a DLC, an LU, a pool or an SNA session as the configuration stores it, and as the migrated file
/// gives it: blank-padded to eight characters. A longer name stays whole, and an empty one empty.
std::string padded_name(std::string_view name);

/// Exactly Y or 1, N or 0, in either case.
std::optional<bool> yes_or_no(std::string_view value);
/// What a refusal of such a value adds to its message.
constexpr std::string_view takes_yes_or_no = "; it takes Y or N (or 1 or 0)";

/// The values of EMU_TYPE.
constexpr std::string_view sna_emulation = "1";
constexpr std::string_view dft_emulation = "2";

struct SESSION_NODE {
    std::string name = {};  ///< the short id
    std::string emulation_type = {};
    std::string long_name = {};
    std::string host_link = {};
    std::string logical_terminal = {};
    std::string autostart = {};
    std::string copy_source = {};
    bool deleted = false;
    bool has_moved = false;  ///< the migration has given it another host link

    bool is_sna() const { return emulation_type.empty() || emulation_type == sna_emulation; }
    bool is_dft() const { return emulation_type == dft_emulation; }

    /// Takes the values that this one lacks.
    void complete_from(const SESSION_NODE& other);
};

/// How a link reaches its partner.
struct LinkAddress {
    std::string dlc = {};
    std::optional<int64_t> adapter = {};
    std::string destination = {};
    std::string x25_entry = {};

    void complete_from(const LinkAddress& other);
};

struct LINK_NODE {
    std::string name = {};
    LinkAddress address = {};
    std::optional<bool> solicits_sscp = {};
    std::string copy_source = {};
    bool deleted = false;

    void complete_from(const LINK_NODE& other);
};

/// The sessions or the links, in the order in which they became known. Adding one invalidates pointers to the others.
template <class Node>
class NodeList {
public:
    auto begin() { return nodes_.begin(); }
    auto end() { return nodes_.end(); }

    /// A deleted node is found too.
    Node* FIND_LIST_NODE(std::string_view name);
    /// Null for a deleted one.
    Node* find_defined(std::string_view name);

    /// Takes in what one group of the response file says.
    void MERGE_SECTION_VALUES(Node group);
    /// Takes in an installed definition. What the response file says of it wins.
    void add_installed(Node installed);
    /// Completes each node that is a COPY from its source.
    void resolve_copies();

private:
    std::vector<Node> nodes_;
};

/// The keyboard definitions of one kind.
class KeyboardList {
public:
    void define(std::string_view name) { exists_[key_of(name)] = true; }
    void erase(std::string_view name) { exists_[key_of(name)] = false; }
    void add_installed(std::string_view name) { exists_.try_emplace(key_of(name), true); }
    bool has(std::string_view name) const;

private:
    static std::string key_of(std::string_view name);

    std::map<std::string, bool> exists_;
};

struct LocalControlPoint {
    std::optional<bool> host_fp_support;
    std::string host_fp_link;
    bool deleted = false;
};

struct WorkstationLu {
    std::string name = {};
    std::string host_link = {};
    std::string nau_at_workstation = {};
    std::string nau_at_host = {};
    /// An installed pool's name is held blank-padded, as the configuration stores it and the migrated file gives it
    /// back; a pool that a group gives is its class number alone.
    std::string pool = {};
};

struct GATEWAY_WORKSTATION_NODE {
    std::string link = {};
    std::string dlc = {};  ///< of a workstation that is known by its DLC alone
    std::string comment = {};
    std::vector<WorkstationLu> lus = {};
    bool installed = false;
    bool changed = false;
};

struct Definitions {
    NodeList<SESSION_NODE> sessions;
    NodeList<LINK_NODE> links;
    KeyboardList at_keyboards;
    KeyboardList enhanced_keyboards;
    LocalControlPoint local_cp;
    std::vector<std::string> gateway_hosts;  ///< each is named after its link
    std::vector<GATEWAY_WORKSTATION_NODE> gateway_workstations;

    /// The link to the host focal point, when it also carries dependent LUs; else empty.
    std::string focal_point_link();
};

}  // namespace tellurin::migration
