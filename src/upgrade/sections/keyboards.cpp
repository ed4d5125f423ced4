#include "formats/older_emulators.h"
#include "upgrade/sections/key_codes.h"
#include "upgrade/sections/sections.h"

namespace tellurin::upgrade {
namespace {

using Old = older::KEYBOARD_SETTINGS;
using New = KEYBOARD_DEFINITION;
using KeyTranslator = decltype(&current_3270_key);

constexpr size_t keys_per_row = Old::keys_per_row + 1;

/// Pours an old definition into a default one, whose shape it keeps, and whose keys stay where the old one has none.
class LFTDKBD {
public:
    LFTDKBD(const UpgradeLog& log, ByteView old, ByteBuffer model)
        : log_(log),
          old_(load_padded<Old>(old)),
          rest_(old.subspan(sizeof old_)),
          new_(load_padded<New>(model)),
          bytes_(std::move(model)) {}

    ByteBuffer convert(KeyTranslator translate) && {
        move_fields(old_, new_,
                    {
                        {&Old::name, &New::name},
                        {&Old::hardware_id, &New::hardware_id},
                        {&Old::code_page, &New::code_page},
                        {&Old::macro_count, &New::macro_count},
                        {&Old::layout_id, &New::layout_id},
                        {&Old::layout_options, &New::layout_options},
                    });
        new_.header.mark_user_defined();
        const size_t aliases = sizeof new_ + size_t{new_.key_rows} * new_.shift_states * sizeof(KeyboardKey);
        const size_t aliases_end = aliases + new_.alias_count * sizeof(KeyboardAlias);
        // A definition without macros of its own keeps the default's length and macro offsets, which no count reaches.
        const bool keeps_default_end =
            old_.macro_count == 0 && new_.header.length >= aliases_end && new_.header.length <= bytes_.size();
        bytes_.resize(keeps_default_end ? new_.header.length.get() : aliases_end);
        new_.aliases_offset = static_cast<uint16_t>(aliases);

        convert_keys(translate, ByteSpan(bytes_).first(aliases).subspan(sizeof new_));
        require(old_.alias_count <= new_.alias_count);
        const ByteView old_aliases = take(old_.alias_count * sizeof(KeyboardAlias));
        std::copy(old_aliases.begin(), old_aliases.end(), ByteSpan(bytes_).subspan(aliases).begin());
        if (!keeps_default_end) {
            append_macros();
            new_.header.length = end();
        }
        store(bytes_, 0, new_);
        return std::move(bytes_);
    }

private:
    void require(bool is_sound) const {
        if (!is_sound) log_.refuse_damaged("a keyboard definition");
    }

    ByteView take(size_t length) {
        require(length <= rest_.size());
        return std::exchange(rest_, rest_.subspan(length)).first(length);
    }

    uint16_t end() const {
        require(bytes_.size() <= UINT16_MAX);
        return static_cast<uint16_t>(bytes_.size());
    }

    void convert_keys(KeyTranslator translate, ByteSpan table) {
        for (size_t i = 0; i < size_t{old_.key_rows} * old_.shift_states; ++i) {
            const size_t slot = i / Old::keys_per_row * keys_per_row + i % Old::keys_per_row;
            const auto key = translate(load_padded<KeyboardKey>(take(sizeof(KeyboardKey))));
            if (key) require(store(table, slot * sizeof *key, *key));
        }
    }

    void append_macros() {
        new_.macros_offset = end();
        size_t key_count = 0;
        for (size_t i = 0; i < old_.macro_count; ++i) {
            auto macro = load_padded<KeyboardMacro>(take(sizeof(KeyboardMacro)));
            --macro.shift_state;
            key_count += macro.key_count;
            append(bytes_, bytes_of(macro));
        }
        new_.macro_keys_offset = end();
        append(bytes_, take(key_count * sizeof(KeyboardKey)));
    }

    const UpgradeLog& log_;
    const Old old_;
    ByteView rest_;
    New new_;
    ByteBuffer bytes_;
};

}  // namespace

void LFTDKSUP(Conversion& conversion, EntryType type) {
    const bool enhanced = type == EntryType::EnhancedKeyboard3270 || type == EntryType::EnhancedKeyboard5250;
    const bool of_3270 = type == EntryType::AtKeyboard3270 || type == EntryType::EnhancedKeyboard3270;
    const ItemType new_type = enhanced ? ItemType::EnhancedKeyboard : ItemType::AtKeyboard;
    const ProfileName& model_name = enhanced ? New::default_enhanced_name : New::default_at_name;

    for (const ListRow& row : conversion.old_entries(type)) {
        const ByteBuffer old = conversion.UPGRADE_READ_ENTRY(conversion.source, type, row.key, sizeof(Old));
        ByteBuffer model = conversion.UPGRADE_READ_ENTRY(conversion.defaults, new_type, model_name.view(), sizeof(New));
        const ByteBuffer definition =
            LFTDKBD(conversion.log, old, std::move(model)).convert(of_3270 ? current_3270_key : current_5250_key);
        conversion.UPGRADE_WRITE_ENTRY(new_type, row.key, definition, row.description);
    }
}

}  // namespace tellurin::upgrade
