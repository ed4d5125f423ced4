/*
 * Keeps each verb in one heap block that belongs to one chain: a numbered list, or the loose chain
 * of verbs in no list. try_allocate starts a verb in the loose chain, and link, unlink and replace
 * move it by a detach followed by an insert. Both rest on join, which maintains the private links
 * and the `next` that callers walk. Storage is charged at allocation and given back in release.
 */
#include "cfgutil/verb_lists.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "cfgutil/sub_records.h"

namespace tellurin {
namespace {

constexpr size_t segment_size = 64 * 1024;

/// What a verb takes of the storage that its configuration is allowed.
constexpr size_t charge_for(size_t total_length) {
    // Goes to the next multiple of four, and a full four further when the sum is one already: 21
    // gives 24, and 24 gives 28.
    return (VERB_HEADER_SIZE + total_length) / 4 * 4 + 4;
}

}  // namespace

/// One allocation: what only the lists know about a verb, its header and, behind that, its body.
struct VerbLists::Block {
    VerbLists* owner;
    Chain* chain;
    VERB_HEADER* previous;
    VERB_HEADER* next;  ///< the header's own is null in a verb that is in no list, and a caller can overwrite it
    // Kept from the allocation, because the header's total_length can change later and release
    // must give back what was taken.
    size_t charge;
    VERB_HEADER header;

    // Steps back from the header to its block, so it works only for headers that try_allocate
    // made. The assertion keeps the header last, with the body directly behind it.
    static Block& of(VERB_HEADER& header) {
        static_assert(offsetof(Block, header) + sizeof(VERB_HEADER) == sizeof(Block));
        return *reinterpret_cast<Block*>(reinterpret_cast<std::byte*>(&header) - offsetof(Block, header));
    }
};

void label_verb(VERB_HEADER& header, Opcode opcode, uint16_t fixed_length, uint16_t total_length) {
    std::memcpy(header.tag, is_data_verb(opcode) ? "DEF_DATA" : "DEF_VERB", sizeof header.tag);
    header.fixed_length = fixed_length;
    header.total_length = total_length;
    store(body_bytes(header), 0, LittleEndian<Opcode>(opcode));
}

std::string_view description_in(const VERB_HEADER& header) {
    const ByteView record = find_description(sub_record_area(header));
    return record.empty() ? std::string_view() : text_of(record.subspan(sizeof(SubRecordHead)));
}

VerbLists::VerbLists(uint16_t segments) : segments_(segments) {}

VerbLists::~VerbLists() {
    clear();
}

VERB_HEADER* VerbLists::at(VerbList list, size_t position) const {
    if (position == 0 || position > size(list)) return nullptr;
    if (position == size(list)) return last(list);
    VERB_HEADER* header = head(list);
    while (--position != 0) header = header->next;
    return header;
}

size_t VerbLists::position_of(VerbList list, const VERB_HEADER& header) const {
    size_t position = 1;
    for (const VERB_HEADER* candidate = head(list); candidate; candidate = candidate->next, ++position) {
        if (candidate == &header) return position;
    }
    return 0;
}

VERB_HEADER* VerbLists::try_allocate(size_t total_length) {
    if (total_length > segment_size) return nullptr;
    const size_t charge = charge_for(total_length);
    // A length within the limit can still be charged beyond it, since header and rounding are
    // added. Loose verbs count towards the total too.
    if (charge > segment_size || bytes_used_ + charge > segments_ * segment_size) return nullptr;

    // Even a verb that is too short for one has an opcode to read.
    const size_t size = sizeof(Block) + std::max(total_length, sizeof(Opcode));
    void* memory = ::operator new(size, std::nothrow);
    if (!memory) return nullptr;
    // The memset matters for the body, which lies behind the Block and is not reached by its
    // initialiser.
    Block* block = new (std::memset(memory, 0, size)) Block{.owner = this, .charge = charge};
    bytes_used_ += charge;
    insert(block->header, loose_, loose_.tail);
    return &block->header;
}

void VerbLists::release(VERB_HEADER& header) {
    detach(header);
    Block& block = Block::of(header);
    bytes_used_ -= block.charge;
    ::operator delete(&block);
}

void VerbLists::link(VERB_HEADER& header, VerbList list) {
    Chain& chain = lists_.at(to_number(list));
    detach(header);
    insert(header, chain, chain.tail);
}

void VerbLists::unlink(VERB_HEADER& header, VerbList list) {
    if (Block::of(header).chain != &lists_.at(to_number(list))) return;
    detach(header);
    insert(header, loose_, loose_.tail);
}

void VerbLists::set_aside(VerbList list) {
    while (VERB_HEADER* header = head(list)) unlink(*header, list);
}

VerbLists& VerbLists::owner_of(VERB_HEADER& header) {
    return *Block::of(header).owner;
}

void VerbLists::replace(VERB_HEADER& old_verb, VERB_HEADER& new_verb) {
    detach(new_verb);
    // The old verb still holds the place here, so the new one goes in behind it and moves up when
    // the old one is released.
    insert(new_verb, *Block::of(old_verb).chain, &old_verb);
    release(old_verb);
}

void VerbLists::remove_deleted(VerbList list) {
    for (VERB_HEADER* header = head(list); header;) {
        // Moves on before the release, which frees the link to the next verb.
        VERB_HEADER& verb = *std::exchange(header, header->next);
        if (verb.deleted) release(verb);
    }
}

void VerbLists::clear(VerbList list) {
    while (VERB_HEADER* header = head(list)) release(*header);
}

void VerbLists::clear(VerbList first, VerbList last) {
    for (auto number = to_number(first); number <= to_number(last); ++number) clear(VerbList{number});
}

void VerbLists::clear() {
    clear(VerbList{0}, VerbList{verb_list_count - 1});
    while (loose_.head) release(*loose_.head);
}

void VerbLists::insert(VERB_HEADER& header, Chain& chain, VERB_HEADER* after) {
    Block& block = Block::of(header);
    block.chain = &chain;
    // The successor is read from the old links, so this join has to precede the one that
    // overwrites them. With a null `after` the header becomes the head.
    join(chain, &header, after ? Block::of(*after).next : chain.head);
    join(chain, after, &header);
    ++chain.size;
}

// Leaves the block's own chain and links stale, so an insert or the delete has to follow.
void VerbLists::detach(VERB_HEADER& header) {
    const Block& block = Block::of(header);
    join(*block.chain, block.previous, block.next);
    --block.chain->size;
}

/// Makes two verbs neighbours; null stands for an end of the chain.
void VerbLists::join(Chain& chain, VERB_HEADER* first, VERB_HEADER* second) {
    (first ? Block::of(*first).next : chain.head) = second;
    (second ? Block::of(*second).previous : chain.tail) = first;
    if (first) first->next = &chain == &loose_ ? nullptr : second;
}

}  // namespace tellurin
