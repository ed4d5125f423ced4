// A compiled panel, NAME.PAN: header, coded screen image, body. See docs/formats/panel-file.md.
#pragma once

#include "base/fields.h"

namespace tellurin {

/// A word with the row in its high byte and the column in its low byte.
struct PanelPosition {
    uint8_t column;
    uint8_t row;
};

enum class PanelKind : uint8_t { Old = 0xA1, Standard = 0xA2, Later = 0xA3 };

/// The offsets count from the start of the body.
struct PANEL_HEADER {
    enum Flags : uint8_t {
        CodedAttributes = 0x01,
        PopUp = 0x04,
        ClearsScreen = 0x08,
        AtBottom = 0x20,
        WithKeyLine = 0x40,
    };
    enum MoreFlags : uint8_t {
        ChecksGroups = 0x01,
        CheckedWithOthers = 0x02,  ///< also when ENTER is pressed on another panel of the screen
        UsesKeyPool = 0x04,        ///< ZHSR names the pool of the function-key variables
        HasExtension = 0x80,
    };

    PanelKind kind;
    uint8_t flags;
    Reserved<2> reserved;
    Text<8> next_panel;
    Text<8> end_panel;
    Text<8> help_panel;
    PanelPosition last_cell;
    Le16 size_kept;  ///< header and body; an old panel's body ends with its fields
    Le16 search_start;
    Le16 first_field;
    Le16 first_input_field;
    Le16 fields_end;  ///< in the next three, this value stands for none
    Le16 command_field;
    Le16 message_field;
    Le16 cursor_start;
    PanelPosition home;
    char pad;
    uint8_t more_flags;
    Reserved<8> reserved_end;
};
static_assert(sizeof(PANEL_HEADER) == 58 && offsetof(PANEL_HEADER, last_cell) == 28 &&
              offsetof(PANEL_HEADER, home) == 46);

/// What follows a zero byte in the image. A value below these selects an entry of the attribute table.
enum class ImageEscape : uint8_t {
    Attribute = 0x80,
    AttributePerCharacter = 0x81,
    Repeat = 0x82,
    Move = 0x83,
    End = 0xFF,
};

/// Marks the cell before a field.
constexpr char panel_field_marker = '\x09';
constexpr char old_dbcs_field_marker = '\x10';

/// As the first byte of a field's name: its positions count from the screen's corner, not from the panel's.
constexpr char absolute_field_mark = '\x01';

/// The flag bytes A to D of a field, as one number with A lowest.
enum class FieldFlag : uint32_t {
    ErasedAtFirstKey = 0x01,
    AlternativeHelp = 0x02,
    OwnHelp = 0x04,
    NoAutoSkip = 0x08,
    Selection = 0x10,
    EntersOnLeaving = 0x20,
    Unprotected = 0x40,
    ShowsVariable = 0x80,

    Checked = 0x02 << 8,
    TranslatedAfterEntry = 0x04 << 8,
    TranslatedForDisplay = 0x08 << 8,
    Long = 0x10 << 8,
    LeftJustified = 0x20 << 8,
    UpperCase = 0x40 << 8,
    KeptInProfile = 0x80 << 8,

    MustBeFilled = 0x02 << 16,
    Required = 0x04 << 16,
    NameCharacters = 0x08 << 16,
    Hexadecimal = 0x10 << 16,
    DecimalPoint = 0x20 << 16,
    Digits = 0x40 << 16,
    Signed = 0x80 << 16,

    Alphabetic = 0x01 << 24,
    NonDisplay = 0x02 << 24,
    Highlighted = 0x04 << 24,
    AreaExit = 0x08 << 24,
    HasOptions = 0x10 << 24,
    DynamicArea = 0x80u << 24,
};

template <class... Flags>
constexpr uint32_t field_flags(Flags... flags) {
    return (to_number(flags) | ...);
}

/// Any of these, like options from `point_and_shoot_option` up, announces a FIELD_EXTENSION.
constexpr uint32_t flags_with_extension =
    field_flags(FieldFlag::AlternativeHelp, FieldFlag::OwnHelp, FieldFlag::Selection, FieldFlag::Checked,
                FieldFlag::TranslatedAfterEntry, FieldFlag::TranslatedForDisplay, FieldFlag::AreaExit);

struct PANEL_FIELD {
    Text<8> name;
    PanelPosition start;
    PanelPosition end;
    uint8_t attribute;
    char pad;
    Le32 flags;
};
static_assert(sizeof(PANEL_FIELD) == 18 && offsetof(PANEL_FIELD, flags) == 14);

struct FieldOptions {
    uint8_t options;
    Reserved<3> reserved;
};
constexpr uint8_t point_and_shoot_option = 0x40;

/// The head of a block of items.
struct FIELD_EXTENSION {
    Le16 length;  ///< with this word
};

enum class PanelItem : uint8_t {
    DisplayTranslation = 1,
    EntryTranslation = 2,
    AllowedValues = 3,
    Range = 4,
    HelpPanel = 5,
    AlternativeHelp = 6,
    ChoiceList = 7,
    AreaExit = 8,
    Assignments = 10,
    Timeout = 11,
    ScrollIndicators = 12,
    PointAndShoot = 13,
    AreaList = 15,
    FirstCursorField = 16,
    Highlight = 17,
};

struct PanelItemHead {
    PanelItem tag;
    Le16 length;  ///< with this head
};
static_assert(sizeof(PanelItemHead) == 3);

struct RangeItem {
    LeSigned16 minimum;
    LeSigned16 maximum;
    Text<8> message;  ///< may be left out
};

/// Followed by zero-terminated texts, from whose start the last four words count.
struct ChoiceListItem {
    enum Flags : uint8_t {
        InitialFromVariable = 0x01,
        MouseEnters = 0x02,
        CheckBoxes = 0x04,
        HasMnemonics = 0x08,
        MayBeCleared = 0x10,
        GroupNeedsChoice = 0x20,
    };

    Text<8> variable;
    Le16 count;
    Le16 mnemonic_table;  ///< a body offset: the table's length with that word, then its entries
    uint8_t flags;
    Reserved<1> reserved;
    Le16 invalid_message;
    Le16 choice_texts;  ///< they reach up to the next text
    Le16 initial_variable;
    Le16 texts_end;
};
static_assert(sizeof(ChoiceListItem) == 22 && offsetof(ChoiceListItem, initial_variable) == 18);

struct MnemonicEntry {
    char mnemonic;
    Reserved<1> reserved;
    Le16 field;
};

/// Followed by the exit's parameters.
struct AreaExitItem {
    enum Flags : uint8_t { Batches = 0x10, WantsKeys = 0x20, WantsCursor = 0x40, WantsStartAndEnd = 0x80 };

    Reserved<12> reserved;
    Text<8> name;
    uint8_t flags;
};
static_assert(sizeof(AreaExitItem) == 21);

/// Up, down, left, right and, if there is a fifth, the MORE text. From the panel's corner; negative for none.
struct IndicatorPosition {
    int8_t row;
    int8_t column;
};

struct PointAndShootEntry {
    PanelPosition start;
    PanelPosition end;
    char mnemonic;
    uint8_t unavailable;
    Reserved<14> reserved;
};
static_assert(sizeof(PointAndShootEntry) == 20);

struct AreaListEntry {
    enum Flags : uint8_t { Skipped = 0x10 };

    PanelPosition start;
    PanelPosition end;
    Reserved<4> reserved;
    Le16 field;
    uint8_t flags;
    Reserved<9> reserved_end;
};
static_assert(sizeof(AreaListEntry) == 20 && offsetof(AreaListEntry, field) == 8);

}  // namespace tellurin
