// Between the fixed part of a verb and a value that is safe to work on.
//
// A verb whose size varies has two types: the layout of its head (`COS_VERB`) and a plain value of that head and one
// vector for each repeated part (`Cos`). The count fields of the head are filled in when the value is encoded.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "formats/verbs/opcodes.h"

namespace tellurin {

/// The most entries that a count byte can count.
constexpr size_t max_verb_entries = std::numeric_limits<uint8_t>::max();

/// A value with a `head` and a member `parts(visitor)`, which names what follows the head, in stored order.
template <class T>
concept VariableLayout = requires(T value) {
    value.head;
};

namespace verb_codec {

class Decoder {
public:
    explicit Decoder(ByteView bytes) : rest_(bytes) {}
    bool complete() const { return complete_; }

    template <class T>
    void value(T& out) {
        if constexpr (VariableLayout<T>) {
            value(out.head);
            out.parts(*this);
        } else if (const std::optional<T> loaded = load<T>(rest_)) {
            out = *loaded;
            rest_ = rest_.subspan(sizeof(T));
        } else {
            complete_ = false;
        }
    }

    template <class T>
    void repeated(uint8_t count, std::vector<T>& entries) {
        entries.resize(complete_ ? count : 0);
        for (T& entry : entries) value(entry);
    }

    template <class T>
    void extension(uint16_t length, std::optional<T>& out) {
        if (length != 0) value(out.emplace());
    }

private:
    ByteView rest_;
    bool complete_ = true;
};

class Encoder {
public:
    bool counts_fit() const { return counts_fit_; }
    ByteBuffer& bytes() { return bytes_; }

    template <class T>
    void value(T& in) {
        if constexpr (VariableLayout<T>) {
            const size_t start = bytes_.size();
            value(in.head);
            in.parts(*this);
            store(bytes_, start, in.head);  // again, now that it holds the counts
        } else {
            append(bytes_, bytes_of(in));
        }
    }

    template <class T>
    void repeated(uint8_t& count, std::vector<T>& entries) {
        if (entries.size() > max_verb_entries) counts_fit_ = false;
        count = static_cast<uint8_t>(entries.size());
        for (T& entry : entries) value(entry);
    }

    template <class T>
    void extension(Le16& length, std::optional<T>& in) {
        length = in ? sizeof(T) : 0;
        if (in) value(*in);
    }

private:
    ByteBuffer bytes_;
    bool counts_fit_ = true;
};

}  // namespace verb_codec

/// The verb in `fixed_part`, of either kind of type; nothing when it or what its counts promise reaches past the end.
/// Spare bytes behind the last entry are allowed.
template <class Verb>
std::optional<Verb> decode_verb(ByteView fixed_part) {
    Verb verb{};
    verb_codec::Decoder decoder(fixed_part);
    decoder.value(verb);
    if (!decoder.complete()) return std::nullopt;
    return verb;
}

/// The fixed part for `verb`, with its opcode and counts; nothing when a count or the size is beyond its field.
template <class Verb>
std::optional<ByteBuffer> encode_verb(Verb verb) {
    verb_codec::Encoder encoder;
    encoder.value(verb);
    if (!encoder.counts_fit() || encoder.bytes().size() > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    store(encoder.bytes(), 0, LittleEndian<Opcode>(Verb::opcode));
    return std::move(encoder.bytes());
}

/// The base of a variable verb's value.
template <class HeadLayout>
struct VariableVerb {
    using Head = HeadLayout;
    static constexpr Opcode opcode = Head::opcode;
    static constexpr VerbList list = Head::list;

    Head head{};
};

}  // namespace tellurin
