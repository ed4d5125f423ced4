/*
 * Answers what becomes of a keyword or subkeyword of the previous level, from two constant tables
 * that are searched from top to bottom. A keyword row gives a rule and, where there is one, the
 * current keyword that takes over. That current keyword is also the key for the second table, so a
 * subkeyword can be looked up only after its group has been translated: WKST leads to Workstation,
 * and QUICK_START is then found under Workstation. The functions only classify names and values;
 * converting and reporting are left to the callers.
 */
#include "migrate/old_keywords.h"

#include "base/text.h"
#include "groups/keywords.h"

namespace tellurin::migration {
namespace {

using Id = KeywordId;
using K = KeywordRule;
using S = SubkeywordRule;

// clang-format off
constexpr OLD_KEYWORD OLD_KEYWORD_TABLE[] = {
    {"DEFINE_CONNECTION_NETWORK",  K::Renamed,            Id::ConnectionNetwork},
    {"DEFINE_COS",                 K::Renamed,            Id::Cos},
    {"DEFINE_CPIC_SIDE_INFO",      K::Renamed,            Id::CpicSideInfo},
    {"DEFINE_DEFAULTS",            K::Renamed,            Id::SnaDefaults},
    {"DEFINE_LOCAL_CP",            K::Renamed,            Id::LocalCp},
    {"DEFINE_LOCAL_LU",            K::Renamed,            Id::LocalLu},
    {"DEFINE_LOGICAL_LINK",        K::Renamed,            Id::LogicalLink},
    {"DEFINE_MODE",                K::Renamed,            Id::Mode},
    {"DEFINE_PARTNER_LU",          K::Renamed,            Id::PartnerLu},
    {"DEFINE_PARTNER_LU_LOCATION", K::Renamed,            Id::PartnerLuLocation},
    {"DEFINE_TP",                  K::Renamed,            Id::Tp},
    {"DFTCONNECT",                 K::Renamed,            Id::Connect3270},
    {"DFTSESSION",                 K::DftSession,         Id::Session3270},
    {"GWH",                        K::GatewayHost,        Id::GatewayHost},
    {"GWW",                        K::GatewayLu,          Id::GatewayWorkstation},
    {"LDLC",                       K::Renamed,            Id::LanDlc},
    {"SDLC",                       K::Renamed,            Id::SdlcDlc},
    {"SNACONNECT",                 K::SnaConnect,         Id::LogicalLink},
    {"SNASESSION",                 K::SnaSession,         Id::Session3270},
    {"START_ATTACH_MANAGER",       K::AttachManager},
    {"TLINSTALLACDI",              K::AcdiApi},
    {"TLINSTALLACDIREDIR",         K::AcdiRedirection},
    {"TLINSTALLAPI",               K::Dropped},
    {"TLINSTALLCONFIGFILES",       K::Dropped},
    {"TLINSTALLCONFIGSERVICES",    K::Renamed,            Id::InstallConfigDialog},
    {"TLINSTALLUTILITIES",         K::Dropped},
    {"TLMODELCFG",                 K::ModelConfig,        Id::ModelConfig},
    {"TLNETBIOSNAME",              K::NetbiosName},
    {"TLSTOPCOMMUNICATIONS",       K::StopCommunications, Id::StopCommunications},
    {"WKST",                       K::Renamed,            Id::Workstation},
};

// The first column holds the current group, because one old name can mean different things in
// different groups: ADAPT_TYPE is dropped under Connect3270 but becomes ADAPTER_TYPE under LanDlc.
// For Renamed and FieldSize the last column is a subkeyword of the same group, for Setting it is
// an installation keyword, and for the other rules it stays empty. FieldSize is kept apart from
// Renamed because the value changes along with the name. The numbered START_DFT_SESS and
// START_NDFT_SESS rows end at 5, which is also the size of SessionStarts::listed, so the two have
// to grow together.
constexpr OLD_SUBKEYWORD OLD_SUBKEYWORD_TABLE[] = {
    {Id::Workstation,       "1ST_SCREEN_SESS",             S::DroppedStart},
    {Id::Workstation,       "DISP_MSG_POPUP",              S::Setting,   "CONFIGDISPLAYMSG"},
    {Id::Workstation,       "FIRST_SCREEN",                S::DroppedStart},
    {Id::Workstation,       "LOAD_SERVICES",               S::LoadServices},
    {Id::Workstation,       "LOG_FNAME",                   S::Dropped},
    {Id::Workstation,       "LOG_OVFLOW",                  S::Dropped},
    {Id::Workstation,       "LOG_SIZE",                    S::Dropped},
    {Id::Workstation,       "MACHINE_TYPE",                S::Setting,   "CONFIGWSTYPE1"},
    {Id::Workstation,       "MEDIA_NAME",                  S::Dropped},
    {Id::Workstation,       "MEDIA_OVFL",                  S::Dropped},
    {Id::Workstation,       "MEDIA_SIZE",                  S::Dropped},
    {Id::Workstation,       "MODEL_NUM",                   S::Setting,   "CONFIGWSTYPE2"},
    {Id::Workstation,       "PLANT_MFG",                   S::Setting,   "CONFIGWSSERIAL1"},
    {Id::Workstation,       "QUICK_START",                 S::StartSwitch},
    {Id::Workstation,       "SERIAL_NUM",                  S::Setting,   "CONFIGWSSERIAL2"},
    {Id::Workstation,       "START_3270_APPC",             S::StartSwitch},
    {Id::Workstation,       "START_3270_DFT",              S::StartSwitch},
    {Id::Workstation,       "START_5250_SESS_1",           S::DroppedStart},
    {Id::Workstation,       "START_5250_SESS_2",           S::DroppedStart},
    {Id::Workstation,       "START_5250_SESS_3",           S::DroppedStart},
    {Id::Workstation,       "START_5250_SESS_4",           S::DroppedStart},
    {Id::Workstation,       "START_5250_SESS_5",           S::DroppedStart},
    {Id::Workstation,       "START_5250_WSF",              S::DroppedStart},
    {Id::Workstation,       "START_ALL_5250_SESS",         S::DroppedStart},
    {Id::Workstation,       "START_ALL_DFT_SESS",          S::StartSwitch},
    {Id::Workstation,       "START_ALL_NDFT_SESS",         S::StartSwitch},
    {Id::Workstation,       "START_ASYNC_TRM",             S::DroppedStart},
    {Id::Workstation,       "START_DFT_SESS_1",            S::StartList},
    {Id::Workstation,       "START_DFT_SESS_2",            S::StartList},
    {Id::Workstation,       "START_DFT_SESS_3",            S::StartList},
    {Id::Workstation,       "START_DFT_SESS_4",            S::StartList},
    {Id::Workstation,       "START_DFT_SESS_5",            S::StartList},
    {Id::Workstation,       "START_NDFT_SESS_1",           S::StartList},
    {Id::Workstation,       "START_NDFT_SESS_2",           S::StartList},
    {Id::Workstation,       "START_NDFT_SESS_3",           S::StartList},
    {Id::Workstation,       "START_NDFT_SESS_4",           S::StartList},
    {Id::Workstation,       "START_NDFT_SESS_5",           S::StartList},
    {Id::Connect3270,       "ADAPT_ADDR",                  S::Renamed,   "SHARED_RAM_LOCATION"},
    {Id::Connect3270,       "ADAPT_TYPE",                  S::Dropped},
    {Id::SdlcDlc,           "LINK_STA_ROLE",               S::Renamed,   "LINK_STATION_ROLE"},
    {Id::SdlcDlc,           "LOAD",                        S::Dropped},
    {Id::SdlcDlc,           "LOC_STA_ADDR",                S::Renamed,   "LOCAL_STATION_ADDRESS"},
    {Id::SdlcDlc,           "MAX_RU_SIZE",                 S::FieldSize, "MAX_I_FIELD_SIZE"},
    {Id::SdlcDlc,           "NXID_REPOLL",                 S::Renamed,   "NON_XID_REPOLL_COUNT"},
    {Id::SdlcDlc,           "REC_COUNT",                   S::Renamed,   "RECEIVE_COUNT"},
    {Id::SdlcDlc,           "XID_REPOLL",                  S::Renamed,   "XID_REPOLL_COUNT"},
    {Id::LanDlc,            "ADAPT_TYPE",                  S::Renamed,   "ADAPTER_TYPE"},
    {Id::LanDlc,            "LOAD",                        S::Dropped},
    {Id::LanDlc,            "MAX_LINK_STA",                S::Renamed,   "MAX_LINK_STATION"},
    {Id::LanDlc,            "MAX_RU_SIZE",                 S::FieldSize, "MAX_I_FIELD_SIZE"},
    {Id::LanDlc,            "PER_CONGEST",                 S::Dropped},
    {Id::LanDlc,            "PER_N_CALLS",                 S::Renamed,   "PER_INCOMING_CALLS"},
    {Id::LanDlc,            "REC_COUNT",                   S::Renamed,   "RECEIVE_COUNT"},
    {Id::LocalCp,           "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::LocalCp,           "NAU_ADDR",                    S::Renamed,   "NAU_ADDRESS"},
    {Id::ConnectionNetwork, "ADAPT_INFO.*.ADAPTER_NUMBER", S::Renamed,   "ADAPTER_INFO.*.ADAPTER_NUMBER"},
    {Id::ConnectionNetwork, "ADAPT_INFO.*.DLC_NAME",       S::Renamed,   "ADAPTER_INFO.*.DLC_NAME"},
    {Id::ConnectionNetwork, "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::LogicalLink,       "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::LogicalLink,       "X25_DIRECTORY_ENTRY",         S::Renamed,   "X25_DIR_ENTRY_NAME"},
    {Id::LocalLu,           "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::PartnerLu,         "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::PartnerLuLocation, "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::Cos,               "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::Mode,              "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::SnaDefaults,       "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::Tp,                "DESCRIPTION",                 S::Renamed,   "COMMENT"},
    {Id::CpicSideInfo,      "DESCRIPTION",                 S::Renamed,   "COMMENT"},
};
// clang-format on

}  // namespace

// Compares whole names, so TLINSTALLACDI and TLINSTALLACDIREDIR cannot be mistaken for each other
// and the order of the rows does not matter. The result points into the constant table; it stays
// valid for the whole run and is not to be freed. Some rows, such as TLNETBIOSNAME, have no
// successor and carry KeywordId::Unknown, so a caller has to look at the rule before it uses the
// successor.
const OLD_KEYWORD* find_old_keyword(std::string_view name) {
    for (const OLD_KEYWORD& row : OLD_KEYWORD_TABLE) {
        if (equals_ignoring_case(row.name, name)) return &row;
    }
    // A misspelled keyword ends here just as an unchanged one does, so null does not prove that
    // the name is valid.
    return nullptr;
}

// The whole value has to match, in upper or lower case: "*default" is an old name, while an empty
// value or the name of a real configuration is not. convert_model_configuration drops the values
// that are accepted here and passes the others on.
bool is_old_model_name(std::string_view value) {
    return equals_ignoring_case(value, "*DEFAULT") || equals_ignoring_case(value, "*CURRENT");
}

// Returns the first row of the group that matches, with the successor as a string of its own,
// since an index may have to be put into it. For rules without a successor that string is empty,
// as with LOG_SIZE under Workstation, and the rule alone says what to do.
std::optional<OldSubkeyword> find_old_subkeyword(KeywordId group, std::string_view name) {
    for (const OLD_SUBKEYWORD& row : OLD_SUBKEYWORD_TABLE) {
        // Rows of other groups are ruled out before any matching. This is what keeps the many
        // DESCRIPTION and LOAD rows apart.
        const auto match =
            row.group == group ? MATCH_SUBKEYWORD(name, {.slot = 0, .name = row.name}, group) : std::nullopt;
        // A name that fits a row but has a refused index is passed over like one that does not
        // fit. If no other row takes it, the caller gets the same empty answer as for an unchanged
        // subkeyword, and no message comes from here.
        if (!match || match->refused_index) continue;
        // A name without an index has nothing to carry over, and any_index is no particular number
        // that could be filled in. In both cases the successor is copied as it stands in the
        // table.
        const bool has_index = !match->indexes.empty() && match->indexes.front() != any_index;
        // ADAPT_INFO.2.DLC_NAME under ConnectionNetwork has the index 2, which takes the place of
        // the "*" and gives ADAPTER_INFO.2.DLC_NAME. Only the first index is handed on, which is
        // enough while no successor in the table has more than one "*".
        return OldSubkeyword{row.rule, has_index ? MAKE_INDEXED_KEYWORD_NAME(row.successor, match->indexes.front())
                                                 : std::string(row.successor)};
    }
    return std::nullopt;
}

}  // namespace tellurin::migration
