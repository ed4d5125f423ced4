// The keyboard definitions that a new one starts from. docs/formats/keyboard.md explains what they hold.
#include <stdexcept>

#include "base/text.h"
#include "formats/keyboard_items.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

/// The four rows of character keys from the top, without and with Shift. A blank ends a row.
struct Engraving {
    std::u16string_view plain;
    std::u16string_view shifted;
};

// clang-format off
constexpr Engraving american  {uR"(`1234567890-= qwertyuiop[] asdfghjkl;'\ \zxcvbnm,./)",
                               uR"(~!@#$%^&*()_+ QWERTYUIOP{} ASDFGHJKL:"| |ZXCVBNM<>?)"};
constexpr Engraving belgian   {uR"(²&é"'(§è!çà)- azertyuiop^$ qsdfghjklmùµ <wxcvbn,;:=)",
                               uR"(³1234567890°_ AZERTYUIOP¨* QSDFGHJKLM%£ >WXCVBN?./+)"};
constexpr Engraving british   {uR"(`1234567890-= qwertyuiop[] asdfghjkl;'# \zxcvbnm,./)",
                               uR"(¬!"£$%^&*()_+ QWERTYUIOP{} ASDFGHJKL:@~ |ZXCVBNM<>?)"};
constexpr Engraving canadian  {uR"(#1234567890-= qwertyuiop^¸ asdfghjkl;`< «zxcvbnm,.é)",
                               uR"(|!"/$%?&*()_+ QWERTYUIOP^¨ ASDFGHJKL:`> »ZXCVBNM'.É)"};
constexpr Engraving czech     {uR"(;+ěščřžýáíé=´ qwertzuiopú) asdfghjklů§¨ &yxcvbnm,.-)",
                               uR"(°1234567890%ˇ QWERTZUIOP/( ASDFGHJKL"!' *YXCVBNM?:_)"};
constexpr Engraving danish    {uR"(½1234567890+´ qwertyuiopå¨ asdfghjklæø' <zxcvbnm,.-)",
                               uR"(§!"#¤%&/()=?` QWERTYUIOPÅ^ ASDFGHJKLÆØ* >ZXCVBNM;:_)"};
constexpr Engraving dutch     {uR"(@1234567890/° qwertyuiop¨* asdfghjkl+´< ]zxcvbnm,.-)",
                               uR"(§!"#$%&_()'?~ QWERTYUIOP^| ASDFGHJKL±`> [ZXCVBNM;:=)"};
constexpr Engraving french    {uR"(²&é"'(-è_çà)= azertyuiop^$ qsdfghjklmù* <wxcvbn,;:!)",
                               uR"(³1234567890°+ AZERTYUIOP¨£ QSDFGHJKLM%µ >WXCVBN?./§)"};
constexpr Engraving german    {uR"(^1234567890ß´ qwertzuiopü+ asdfghjklöä# <yxcvbnm,.-)",
                               uR"(°!"§$%&/()=?` QWERTZUIOPÜ* ASDFGHJKLÖÄ' >YXCVBNM;:_)"};
constexpr Engraving hungarian {uR"(0123456789öüó qwertzuiopőú asdfghjkléáű íyxcvbnm,.-)",
                               uR"(§'"+!%/=()ÖÜÓ QWERTZUIOPŐÚ ASDFGHJKLÉÁŰ ÍYXCVBNM?:_)"};
constexpr Engraving icelandic {uR"(°1234567890ö- qwertyuiopð' asdfghjklæ´+ <zxcvbnm,.þ)",
                               uR"(¨!"#$%&/()=Ö_ QWERTYUIOPÐ? ASDFGHJKLÆ´* >ZXCVBNM;:Þ)"};
constexpr Engraving italian   {uR"(\1234567890'ì qwertyuiopè+ asdfghjklòàù <zxcvbnm,.-)",
                               uR"(|!"£$%&/()=?^ QWERTYUIOPé* ASDFGHJKLç°§ >ZXCVBNM;:_)"};
constexpr Engraving japanese  {uR"(¥1234567890-^ qwertyuiop@[ asdfghjkl;:] \zxcvbnm,./)",
                               uR"(|!"#$%&'()~=‾ QWERTYUIOP`{ ASDFGHJKL+*} _ZXCVBNM<>?)"};
constexpr Engraving latin     {uR"(|1234567890'¿ qwertyuiop´+ asdfghjklñ{} <zxcvbnm,.-)",
                               uR"(°!"#$%&/()=?¡ QWERTYUIOP¨* ASDFGHJKLÑ[] >ZXCVBNM;:_)"};
constexpr Engraving norwegian {uR"(|1234567890+\ qwertyuiopå¨ asdfghjkløæ' <zxcvbnm,.-)",
                               uR"(§!"#¤%&/()=?` QWERTYUIOPÅ^ ASDFGHJKLØÆ* >ZXCVBNM;:_)"};
constexpr Engraving polish    {uR"(˛1234567890+' qwertzuiopżś asdfghjklłąó <yxcvbnm,.-)",
                               uR"(˙!"#¤%&/()=?* QWERTZUIOPńć ASDFGHJKLŁęź >YXCVBNM;:_)"};
constexpr Engraving portuguese{uR"(\1234567890'« qwertyuiop+´ asdfghjklçº~ <zxcvbnm,.-)",
                               uR"(|!"#$%&/()=?» QWERTYUIOP*` ASDFGHJKLÇª^ >ZXCVBNM;:_)"};
constexpr Engraving slavic    {uR"(¸1234567890'+ qwertzuiopšđ asdfghjklčćž <yxcvbnm,.-)",
                               uR"(¨!"#$%&/()=?* QWERTZUIOPŠĐ ASDFGHJKLČĆŽ >YXCVBNM;:_)"};
constexpr Engraving slovak    {uR"(;+ľščťžýáíé=´ qwertzuiopúä asdfghjklô§ň &yxcvbnm,.-)",
                               uR"(°1234567890%ˇ QWERTZUIOP/( ASDFGHJKL"!) *YXCVBNM?:_)"};
constexpr Engraving spanish   {uR"(º1234567890'¡ qwertyuiop`+ asdfghjklñ´ç <zxcvbnm,.-)",
                               uR"(ª!"·$%&/()=?¿ QWERTYUIOP^* ASDFGHJKLÑ¨Ç >ZXCVBNM;:_)"};
constexpr Engraving swedish   {uR"(§1234567890+´ qwertyuiopå¨ asdfghjklöä' <zxcvbnm,.-)",
                               uR"(½!"#¤%&/()=?` QWERTYUIOPÅ^ ASDFGHJKLÖÄ* >ZXCVBNM;:_)"};
constexpr Engraving swiss_fr  {uR"(§1234567890'^ qwertzuiopè¨ asdfghjkléà$ <yxcvbnm,.-)",
                               uR"(°+"*ç%&/()=?` QWERTZUIOPü! ASDFGHJKLöä£ >YXCVBNM;:_)"};
constexpr Engraving swiss_de  {uR"(§1234567890'^ qwertzuiopü¨ asdfghjklöä$ <yxcvbnm,.-)",
                               uR"(°+"*ç%&/()=?` QWERTZUIOPè! ASDFGHJKLéà£ >YXCVBNM;:_)"};
constexpr Engraving turkish   {uR"("1234567890*- qwertyuıopğü asdfghjklşi, <zxcvbnmöç.)",
                               uR"(é!'^+%&/()=?_ QWERTYUIOPĞÜ ASDFGHJKLŞİ; >ZXCVBNMÖÇ:)"};
// clang-format on

struct NationalKeyboards {
    std::string_view layout;
    uint16_t code_page;
    Engraving engraving;
    std::string_view at_names;  ///< without their "OVK", separated by blanks
    std::string_view enhanced_names;
};

// clang-format off
constexpr NationalKeyboards keyboards[] = {
    {"BE", 850, belgian,    "CATBE",       "CENBE"},
    {"CF", 850, canadian,   "CATCF",       "CENCF"},
    {"CS", 852, czech,      "",            "CENCZ"},
    {"CS", 852, slovak,     "",            "CENCS"},
    {"DK", 850, danish,     "CATDK",       "CENDK"},
    {"FR", 850, french,     "CATFR",       "CENFR CENF0"},
    {"GR", 850, german,     "CATGR",       "CENGR"},
    {"HU", 852, hungarian,  "",            "CENHU"},
    {"IS", 850, icelandic,  "",            "CENIS"},
    {"IT", 850, italian,    "CATIT",       "CENIT CENI0"},
    {"JP", 942, japanese,   "CAKJS CAKJP", "CEKJS CEKJP CGKJS CGKJP"},
    {"KR", 944, american,   "CAKKR",       "CEKKR CGKKR"},
    {"LA", 437, latin,      "CATLA",       "CENLA"},
    {"NL", 850, dutch,      "CATNL",       "CENNL"},
    {"NO", 850, norwegian,  "CATNO",       "CENNO"},
    {"PL", 852, polish,     "",            "CENPL"},
    {"PO", 850, portuguese, "CATPO",       "CENPO"},
    {"SF", 850, swiss_fr,   "CATSF",       "CENSF"},
    {"SG", 850, swiss_de,   "CATSG",       "CENSG"},
    {"SP", 850, spanish,    "CATSP",       "CENSP"},
    {"SV", 850, swedish,    "CATSV",       "CENSV"},
    {"TR", 857, turkish,    "",            "CENTR"},
    {"TW", 948, american,   "CAKTW",       "CEKTW CGKTW"},
    {"UK", 850, british,    "CATUK",       "CENUK CENU0 CENUO"},  // both spellings are asked for
    {"US", 437, american,   "CATUS",       "CENUS CEJUS"},
    {"YU", 852, slavic,     "",            "CENYU"},
};
// clang-format on

/// The scan code of each place in an engraving.
constexpr std::string_view scan_codes =
    "\x29\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x39"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x39"
    "\x1E\x1F\x20\x21\x22\x23\x24\x25\x26\x27\x28\x2B\x39"
    "\x56\x2C\x2D\x2E\x2F\x30\x31\x32\x33\x34\x35";

/// A key that sends the screen to the host with an attention code.
struct AttentionKey {
    uint8_t scan_code;
    uint8_t plain;
    uint8_t shifted;
};

/// Enter, and F1 to F12, which with Shift are the function keys 13 to 24.
constexpr AttentionKey attention_keys[] = {
    {0x1C, 0x7D, 0x7D}, {0x3B, 0xF1, 0xC1}, {0x3C, 0xF2, 0xC2}, {0x3D, 0xF3, 0xC3}, {0x3E, 0xF4, 0xC4},
    {0x3F, 0xF5, 0xC5}, {0x40, 0xF6, 0xC6}, {0x41, 0xF7, 0xC7}, {0x42, 0xF8, 0xC8}, {0x43, 0xF9, 0xC9},
    {0x44, 0x7A, 0x4A}, {0x57, 0x7B, 0x4B}, {0x58, 0x7C, 0x4C},
};
constexpr uint8_t last_at_scan_code = 0x54;

constexpr KeyboardKey character_key(char16_t character) {
    return {0x20, 0x00, static_cast<uint8_t>(character), static_cast<uint8_t>(character >> 8)};
}
constexpr KeyboardKey attention_key(uint8_t code) {
    return {0x04, code, 0x80, 0x40};
}

/// An upgrade pours an older definition into this shape, so there is room for more keys and aliases than are set.
struct Definition {
    static constexpr uint8_t key_rows = 128;
    static constexpr uint8_t shift_states = 6;
    static constexpr uint8_t alias_count = 32;

    KEYBOARD_DEFINITION head;
    KeyboardKey keys[key_rows][shift_states];
    KeyboardAlias aliases[alias_count];
};

Definition definition_of(const NationalKeyboards& nation, ItemType type, ProfileName name) {
    Definition definition{.head = {.header = {.length = sizeof(Definition)},
                                   .name = name,
                                   .code_page = nation.code_page,
                                   .key_rows = Definition::key_rows,
                                   .shift_states = Definition::shift_states,
                                   .alias_count = Definition::alias_count,
                                   .aliases_offset = offsetof(Definition, aliases),
                                   .macros_offset = sizeof(Definition),
                                   .macro_keys_offset = sizeof(Definition),
                                   .layout_id = load_padded<Bytes<4>>(text_bytes(nation.layout))}};
    const auto assign = [&](uint8_t scan_code, KeyboardKey without_shift, KeyboardKey with_shift) {
        if (type == ItemType::AtKeyboard && scan_code > last_at_scan_code) return;
        definition.keys[scan_code][0] = without_shift;
        definition.keys[scan_code][1] = with_shift;
    };

    const auto& [plain, shifted] = nation.engraving;
    if (plain.size() != scan_codes.size() || shifted.size() != scan_codes.size()) {
        throw std::logic_error(concat(name.view(), " has too many or too few keys"));
    }
    for (size_t i = 0; i < scan_codes.size(); ++i) {
        assign(scan_codes[i], character_key(plain[i]), character_key(shifted[i]));
    }
    for (const AttentionKey& key : attention_keys) {
        assign(key.scan_code, attention_key(key.plain), attention_key(key.shifted));
    }
    return definition;
}

void add_definitions(ShippedProfiles& profiles, const NationalKeyboards& nation, ItemType type,
                     std::string_view names) {
    for (const std::string_view suffix : split(names, ' ')) {
        const auto name = ProfileName::padded(concat("OVK", suffix));
        const Definition definition = definition_of(nation, type, name);
        profiles.defaults.put_entry(type, name.view(), bytes_of(definition));
        // The default sessions name these two, so every configuration needs them.
        if (name == KEYBOARD_DEFINITION::default_at_name || name == KEYBOARD_DEFINITION::default_enhanced_name) {
            profiles.new_configuration.put_entry(type, name.view(), bytes_of(definition));
        }
    }
}

}  // namespace

void add_keyboards(ShippedProfiles& profiles) {
    for (const NationalKeyboards& nation : keyboards) {
        add_definitions(profiles, nation, ItemType::AtKeyboard, nation.at_names);
        add_definitions(profiles, nation, ItemType::EnhancedKeyboard, nation.enhanced_names);
    }
}

}  // namespace tellurin
