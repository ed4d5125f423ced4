/*
 * Finds verbs and their entries by the keys that a NameSpace draws from them. Both ways of
 * searching are a KeySink: keys_of offers each key of a verb, and the sink either compares it at
 * once (Scan) or stores it for later (Index). Lookups::find chooses between them by its indexing
 * setting, while patterns always need a Scan. An Index is built at the first search of its space
 * and does not notice verbs added afterwards.
 */
#include "nodedef/lookup/lookups.h"

#include <limits>
#include <unordered_map>
#include <vector>

#include "cfgutil/conversions.h"
#include "nodedef/qualified_names.h"

namespace tellurin::nodedef {
namespace {

const LOCAL_CP_VERB& first_node(const CONTROL_INFO& control) {
    // Static, so that the reference returned for a configuration without a node stays valid.
    static constexpr LOCAL_CP_VERB none{};
    const LOCAL_CP_VERB* node = control.verbs<LOCAL_CP_VERB>().first();
    return node ? *node : none;
}

/// Walks a list for the first key that `matches(key, found)`.
template <class Predicate>
class Scan final : KeySink {
public:
    Scan(const void* stop_at, Predicate matches) : stop_at_(stop_at), matches_(matches) {}

    Found run(const NameSpace& space, Lookups& lookups) {
        for (VERB_HEADER& verb : lookups.control().verbs<VERB_HEADER>(space.list)) {
            if (ended_ || &verb == stop_at_) break;
            // Must be set before keys_of, because offer takes the verb of each key from here.
            verb_ = &verb;
            space.keys_of(verb, lookups, *this);
        }
        return found_;
    }

private:
    // The stop is tested before the match, so the stop entry can never be the result. keys_of
    // cannot be interrupted, and `ended_` makes offer ignore the keys that still come after the
    // end.
    void offer(std::string_view key, const void* entry) override {
        if (entry && entry == stop_at_) ended_ = true;
        if (ended_ || !matches_(key, Found{verb_, entry})) return;
        found_ = {verb_, entry};
        ended_ = true;
    }

    const void* stop_at_;
    Predicate matches_;
    VERB_HEADER* verb_ = nullptr;
    Found found_;
    bool ended_ = false;
};

// On a mismatch the latest * takes one more character and the pattern resumes behind it. With *B
// and AB, B fails against A, star_reach goes from 0 to 1, and B then meets the second character.
bool MATCH_WILDCARD(std::string_view pattern, std::string_view name) {
    // Only the latest * ever needs to take more, so a pattern of many cannot make the search explode.
    size_t after_star = std::string_view::npos;
    size_t star_reach = 0;
    for (size_t p = 0, n = 0; p < pattern.size();) {
        if (pattern[p] == '*') {
            after_star = ++p;
            star_reach = n;
        } else if (n < name.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (after_star != std::string_view::npos && star_reach < name.size()) {
            p = after_star;
            n = ++star_reach;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// Ignores case in every name space, even those that otherwise compare exactly.
bool MATCH_NAME_PATTERN(std::string_view pattern, std::string_view name) {
    return MATCH_WILDCARD(upper_cased(field_text(pattern)), upper_cased(field_text(name)));
}

class Lookups::Index final : KeySink {
public:
    Index(const NameSpace& space, Lookups& lookups) : comparison_(space.comparison) {
        holders_.reserve(lookups.control().size(space.list));
        positions_.reserve(lookups.control().size(space.list));
        for (VERB_HEADER& verb : lookups.control().verbs<VERB_HEADER>(space.list)) {
            verb_ = &verb;
            // Verbs and entries share one counter, and a verb comes before its entries. A verb
            // with two entries takes 1 to 3 and the next verb 4, so a stop at the latter still
            // admits all of the former.
            note_position(&verb);
            space.keys_of(verb, lookups, *this);
        }
    }

    Found find(std::string_view key, const void* stop_at, const Filter& accept) const {
        if (holders_.empty()) return {};
        const auto holders = holders_.find(folded(key));
        if (holders == holders_.end()) return {};

        const auto stop = positions_.find(stop_at);
        // A stop that is null or not in this list sets no limit.
        const size_t limit = stop == positions_.end() ? std::numeric_limits<size_t>::max() : stop->second;
        for (const Holder& holder : holders->second) {
            // Holders are in list order, so all that follow lie behind the stop as well.
            if (holder.position >= limit) break;
            if (!accept || accept(holder.found)) return holder.found;
        }
        return {};
    }

    // Removes the verb only under this key. Its position stays, so it can still serve as a stop.
    void forget(std::string_view key, const VERB_HEADER& verb) {
        std::erase_if(holders_[folded(key)], [&](const Holder& holder) { return holder.found.header == &verb; });
    }

private:
    struct Holder {
        Found found;
        size_t position;
    };

    void offer(std::string_view key, const void* entry) override {
        if (entry) note_position(entry);
        holders_[folded(key)].push_back({{verb_, entry}, position_});
    }

    // emplace keeps the first position of a place that is offered again, so a stop there excludes
    // all of its keys.
    void note_position(const void* place) { positions_.emplace(place, ++position_); }

    std::string folded(std::string_view key) const {
        return comparison_ == Case::Exact ? std::string(key) : upper_cased(key);
    }

    Case comparison_;
    std::unordered_map<std::string, std::vector<Holder>> holders_;  ///< each in list order
    std::unordered_map<const void*, size_t> positions_;             ///< of the verbs and their entries
    VERB_HEADER* verb_ = nullptr;
    size_t position_ = 0;
};

Lookups::Lookups(CONTROL_INFO& control, Indexing indexing)
    : control_(control), node_(first_node(control)), indexing_(indexing) {}

// Defined here because destroying the indexes needs the complete Index type.
Lookups::~Lookups() = default;

Found Lookups::find(const NameSpace& space, std::string_view key, const void* stop_at, const Filter& accept) {
    if (indexing_ == Indexing::On) return index_of(space).find(key, stop_at, accept);

    const auto matches = [&](std::string_view name, const Found& found) {
        return (space.comparison == Case::Exact ? name == key : same_name(name, key)) && (!accept || accept(found));
    };
    return Scan(stop_at, matches).run(space, *this);
}

Found Lookups::find_matching(const NameSpace& space, std::string_view pattern, const void* stop_at) {
    const auto matches = [&](std::string_view name, const Found&) { return MATCH_NAME_PATTERN(pattern, name); };
    return Scan(stop_at, matches).run(space, *this);
}

// Affects only an index that already exists; a Scan reads the verbs themselves and would still
// find the name.
void Lookups::forget(const NameSpace& space, std::string_view key, const VERB_HEADER& verb) {
    if (const auto index = indexes_.find(&space); index != indexes_.end()) index->second->forget(key, verb);
}

QualifiedName Lookups::qualified(const SnaName& name) const {
    return qualified_name(name.view(), node_.fq_cp_name);
}

SnaName Lookups::default_pu_name() const {
    return unqualified_name(node_.fq_cp_name);
}

Lookups::Index& Lookups::index_of(const NameSpace& space) {
    // The address of the space is the key, so a copy of a NameSpace would get an index of its own.
    std::unique_ptr<Index>& index = indexes_[&space];
    if (!index) index = std::make_unique<Index>(space, *this);
    return *index;
}

}  // namespace tellurin::nodedef
