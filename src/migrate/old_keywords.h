// The vocabulary of the previous keyword level, as far as it differs. Names are found without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "groups/keyword_id.h"

namespace tellurin::migration {

enum class KeywordRule {
    Renamed,
    Dropped,
    DroppedDatabase,  ///< it installed a part of the earlier database component

    // Single values.
    ModelConfig,
    StopCommunications,
    AcdiApi,
    AcdiRedirection,
    NetbiosName,
    AttachManager,

    // Groups that are read as a whole.
    DftSession,
    SnaSession,
    SnaConnect,
    GatewayHost,
    GatewayLu,
};

struct OLD_KEYWORD {
    std::string_view name;
    KeywordRule rule;
    /// The current keyword of the same form that takes its place, if there is one.
    KeywordId successor = KeywordId::Unknown;
};

/// Null for a keyword that has not changed.
const OLD_KEYWORD* find_old_keyword(std::string_view name);

/// The values that only the previous level has, of TLMODELCFG and of TLSTOPCOMMUNICATIONS.
bool is_old_model_name(std::string_view value);
constexpr std::string_view old_stop_value = "2";

enum class SubkeywordRule {
    Renamed,
    Dropped,
    DroppedStart,  ///< it started a program that is no longer started with the product
    Setting,       ///< it is an installation keyword now
    StartSwitch,
    StartList,
    LoadServices,
    FieldSize,
};

struct OLD_SUBKEYWORD {
    KeywordId group;
    std::string_view name;  ///< a "*" stands for an index
    SubkeywordRule rule;
    std::string_view successor = {};
};

struct OldSubkeyword {
    SubkeywordRule rule;
    std::string successor;  ///< with the index of the name as written
};

/// `group` is the current keyword of an old group. Nothing for a subkeyword that has not changed.
std::optional<OldSubkeyword> find_old_subkeyword(KeywordId group, std::string_view name);

}  // namespace tellurin::migration
