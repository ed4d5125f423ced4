// What the old groups say that cannot be written where they stand. An empty text is not given.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "migrate/definitions.h"
#include "migrate/findings.h"

namespace tellurin::migration {

/// What WKST says about starting the sessions of one kind.
struct SessionStarts {
    std::optional<bool> any;
    std::optional<bool> all;
    std::array<std::string, 5> listed;  ///< by their long names
};

struct StartValues {
    std::optional<bool> quick_start;
    SessionStarts dft;
    SessionStarts sna;
};

/// A DFTSESSION or an SNASESSION group.
struct OLD_SESSION_RECORD {
    std::string short_id;
    std::string long_name;
    std::string logical_terminal;  ///< DFTSESSION only
    std::string nau_address;       ///< SNASESSION only; hexadecimal
    /// The other values, and the colours, by their current subkeywords.
    std::map<std::string_view, std::string> settings;
    std::map<std::string, int> colors;
    bool deleting = false;
    Place place;
};

/// All SNACONNECT groups together. The values are checked when they are used.
struct SnaConnect {
    std::string dlc_type;
    std::string adapter;
    std::string destination;
    std::string x25_entry;
    bool deleting = false;
};

/// One entry for each index of an old indexed subkeyword, in the order in which the indexes first appeared.
template <class Value>
class IndexList {
public:
    struct INDEX_NODE {
        int index;
        Value value;
    };

    void set(int index, Value value) {
        for (INDEX_NODE& node : nodes) {
            if (node.index != index) continue;
            node.value = std::move(value);
            return;
        }
        nodes.push_back({index, std::move(value)});
    }

    std::optional<Value> find(int index) const {
        for (const INDEX_NODE& node : nodes) {
            if (node.index == index) return node.value;
        }
        return std::nullopt;
    }

    std::vector<INDEX_NODE> nodes;
};

/// All GWH groups together, since the last DELETE.
struct GWH_RECORD {
    LinkAddress link;  ///< with the DLC_TYPE digit as its DLC
    std::optional<int> auto_logoff;
    bool permanent_connection = false;
    IndexList<int> pool_classes;
    IndexList<int> lu_starts;
    IndexList<int> lu_ends;
    IndexList<std::string> pool_auto_logoff;

    /// The length of the longest of the four lists.
    size_t pool_entries() const {
        return std::max(
            {pool_classes.nodes.size(), lu_starts.nodes.size(), lu_ends.nodes.size(), pool_auto_logoff.nodes.size()});
    }
};

/// The GWW groups of one LU.
struct GWW_RECORD {
    std::string name = {};
    std::string comment = {};
    LinkAddress link = {};  ///< with the DLC_TYPE digit as its DLC
    std::optional<int> pool_class = {};
    std::optional<int> host_address = {};
    std::optional<int> workstation_address = {};
    bool deleting = false;
};

struct OldGateway {
    std::optional<GWH_RECORD> host;
    bool host_given = false;  ///< a GWH group gave a value or DELETE
    bool host_deleted = false;
    std::vector<GWW_RECORD> lus;

    bool is_given() const { return host_given || !lus.empty(); }
};

}  // namespace tellurin::migration
