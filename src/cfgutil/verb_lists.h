// The verbs of one configuration: their storage and their lists.
//
//     for (LOCAL_LU_VERB& lu : control.verbs<LOCAL_LU_VERB>()) ...
//     if (auto* mode = control.add<MODE_VERB>()) mode->mode_name.assign("BATCH");
//
// A verb is a layout that starts with its opcode word. The calls without a list take it from `Verb::list`, and those
// without an opcode from `Verb::opcode`. A verb stays at its address until it is erased or rebuilt.
#pragma once

#include <tellurin/nodedef.h>

#include <array>
#include <iterator>
#include <string_view>

#include "base/fields.h"
#include "formats/verbs/codec.h"

namespace tellurin {

/// What every list of one configuration may hold together, in units of 64 KB.
constexpr uint16_t verb_segments = VERB_SEGMENT_LIMIT;
constexpr size_t max_description_length = VERB_DESCRIPTION_LIMIT;

/// The header of a verb. Given a header, it is that header.
template <class Verb>
auto& header_of(Verb& verb) {
    using Header = std::conditional_t<std::is_const_v<Verb>, const VERB_HEADER, VERB_HEADER>;
    if constexpr (std::is_same_v<Verb, Header>) {
        return verb;
    } else {
        static_assert(Layout<std::remove_const_t<Verb>>);
        return *(reinterpret_cast<Header*>(&verb) - 1);
    }
}

/// The verb behind a header. `body_of<VERB_HEADER>` is the header itself.
template <class Verb, class Header>
auto& body_of(Header& header) {
    static_assert(std::is_same_v<std::remove_const_t<Header>, VERB_HEADER>);
    using Body = std::conditional_t<std::is_const_v<Header>, const Verb, Verb>;
    return *reinterpret_cast<Body*>(&header + !std::is_same_v<std::remove_const_t<Verb>, VERB_HEADER>);
}

/// The fixed part and the sub-records behind it.
inline ByteSpan body_bytes(VERB_HEADER& header) {
    return {&body_of<uint8_t>(header), header.total_length};
}
inline ByteView body_bytes(const VERB_HEADER& header) {
    return {&body_of<uint8_t>(header), header.total_length};
}

/// The fixed part, with the repeated entries of a variable verb.
template <class Verb>
auto fixed_bytes(Verb& verb) {
    return body_bytes(header_of(verb)).first(header_of(verb).fixed_length);
}

/// A variable verb as a value that is safe to work on: `value_of<Cos>(verb)`. Nothing when its counts promise too much.
template <class Value, class Verb>
std::optional<Value> value_of(const Verb& verb) {
    return decode_verb<Value>(fixed_bytes(verb));
}

inline Opcode opcode_of(const VERB_HEADER& header) {
    return body_of<LittleEndian<Opcode>>(header);
}

/// A verb marked deleted keeps its place and its position, but `verbs` passes over it.
template <class Verb>
bool is_deleted(const Verb& verb) {
    return header_of(verb).deleted != 0;
}

template <class Verb>
void mark_deleted(Verb& verb, bool deleted = true) {
    header_of(verb).deleted = deleted;
}

/// Stores the opcode, the tag that goes with it, and the two lengths.
void label_verb(VERB_HEADER& header, Opcode opcode, uint16_t fixed_length, uint16_t total_length);

/// Empty when the verb has none.
std::string_view description_in(const VERB_HEADER& header);

template <class Verb>
std::string_view description_of(const Verb& verb) {
    return description_in(header_of(verb));
}

/// The verbs of a list, for a range-based `for`. The loop may append to the list and mark verbs deleted; it must not
/// erase or rebuild the verb it stands on.
template <class Verb>
class VerbRange {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Verb>;
        using difference_type = std::ptrdiff_t;
        using pointer = Verb*;
        using reference = Verb&;

        iterator() = default;
        iterator(VERB_HEADER* header, bool with_deleted) : header_(header), with_deleted_(with_deleted) {
            while (header_ && header_->deleted && !with_deleted_) header_ = header_->next;
        }

        Verb& operator*() const { return body_of<Verb>(*header_); }
        Verb* operator->() const { return &**this; }
        iterator& operator++() { return *this = iterator(header_->next, with_deleted_); }
        iterator operator++(int) {
            const iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& other) const { return header_ == other.header_; }

    private:
        VERB_HEADER* header_ = nullptr;
        bool with_deleted_ = false;
    };

    VerbRange(VERB_HEADER* start, bool with_deleted) : begin_(start, with_deleted) {}

    iterator begin() const { return begin_; }
    iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }
    size_t count() const { return static_cast<size_t>(std::distance(begin(), end())); }

    /// Null when there is none.
    Verb* first() const { return empty() ? nullptr : &*begin(); }

    template <class Predicate>
    Verb* find(Predicate matches) const {
        for (Verb& verb : *this) {
            if (matches(verb)) return &verb;
        }
        return nullptr;
    }

private:
    iterator begin_;
};

/// Owns the verbs. Everything but counting positions and emptying takes constant time.
/// Verbs are made by CONTROL_INFO, which can say why when there is no room.
class VerbLists {
public:
    explicit VerbLists(uint16_t segments);
    VerbLists(const VerbLists&) = delete;
    VerbLists& operator=(const VerbLists&) = delete;
    ~VerbLists();

    /// The verbs not marked deleted; without a type, their headers.
    template <class Verb = VERB_HEADER>
    VerbRange<Verb> verbs(VerbList list = Verb::list) {
        return {head(list), false};
    }
    template <class Verb = VERB_HEADER>
    VerbRange<const Verb> verbs(VerbList list = Verb::list) const {
        return {head(list), false};
    }

    /// The same with those marked deleted.
    template <class Verb = VERB_HEADER>
    VerbRange<Verb> all_verbs(VerbList list = Verb::list) {
        return {head(list), true};
    }
    template <class Verb = VERB_HEADER>
    VerbRange<const Verb> all_verbs(VerbList list = Verb::list) const {
        return {head(list), true};
    }

    /// Positions count from 1 and include the verbs marked deleted. Null, or 0, when there is no such verb.
    VERB_HEADER* at(VerbList list, size_t position) const;
    size_t position_of(VerbList list, const VERB_HEADER& header) const;
    VERB_HEADER* last(VerbList list) const { return lists_.at(to_number(list)).tail; }
    size_t size(VerbList list) const { return lists_.at(to_number(list)).size; }

    /// Puts a verb, or a header, at the end of a list, taking it out of any other.
    template <class Verb>
    Verb& append(Verb& verb, VerbList list = Verb::list) {
        link(header_of(verb), list);
        return verb;
    }

    /// Takes the verb out of its list, if it is in one, and frees it.
    template <class Verb>
    void erase(Verb& verb) {
        release(header_of(verb));
    }

    /// Takes the verb out of the list, if it is in that one, and keeps it.
    void unlink(VERB_HEADER& header, VerbList list);
    /// Takes every verb out of the list and keeps them, so that what points at them stays good until they are freed.
    void set_aside(VerbList list);
    /// Puts a verb that is in no list in the place of another, which is freed.
    void replace(VERB_HEADER& old_verb, VERB_HEADER& new_verb);

    void remove_deleted(VerbList list);
    void clear(VerbList list);
    void clear(VerbList first, VerbList last);
    /// Empties every list, and frees the verbs that are in none too.
    void clear();

    uint16_t segment_limit() const { return segments_; }

    /// Whose storage holds the verb.
    static VerbLists& owner_of(VERB_HEADER& header);

    /// A zeroed header and body in no list, or null when the storage is used up.
    VERB_HEADER* try_allocate(size_t total_length);

private:
    struct Block;
    struct Chain {
        VERB_HEADER* head = nullptr;
        VERB_HEADER* tail = nullptr;
        size_t size = 0;
    };

    VERB_HEADER* head(VerbList list) const { return lists_.at(to_number(list)).head; }
    void link(VERB_HEADER& header, VerbList list);
    void release(VERB_HEADER& header);
    void insert(VERB_HEADER& header, Chain& chain, VERB_HEADER* after);
    void detach(VERB_HEADER& header);
    void join(Chain& chain, VERB_HEADER* first, VERB_HEADER* second);

    std::array<Chain, verb_list_count> lists_;
    Chain loose_;  ///< the verbs that are in no list
    uint16_t segments_;
    size_t bytes_used_ = 0;
};

}  // namespace tellurin
