// Finds verbs by name. Among equals the first in list order wins; verbs marked deleted are passed over.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "formats/verbs.h"
#include "nodedef/lookup/name_spaces.h"

namespace tellurin::nodedef {

struct Found {
    VERB_HEADER* header = nullptr;
    const void* entry = nullptr;  ///< inside the verb, for the name spaces of entries

    explicit operator bool() const { return header != nullptr; }

    /// Null when nothing was found.
    template <class Verb>
    Verb* as() const {
        return header ? &body_of<Verb>(*header) : nullptr;
    }
};

/// With indexing, a name space is read once, when first asked; the lists that it covers must not change after that.
enum class Indexing { Off, On };

class Lookups {
public:
    using Filter = std::function<bool(const Found&)>;

    explicit Lookups(CONTROL_INFO& control, Indexing indexing = Indexing::Off);
    ~Lookups();

    CONTROL_INFO& control() const { return control_; }

    /// The search ends before `stop_at`, which is a verb's header, an entry or null.
    Found find(const NameSpace& space, std::string_view key, const void* stop_at = nullptr, const Filter& accept = {});

    template <size_t N>
    Found find(const NameSpace& space, const Text<N>& key, const void* stop_at = nullptr, const Filter& accept = {}) {
        return find(space, key.view(), stop_at, accept);
    }

    /// The same for a key with * and ?, without regard to case.
    Found find_matching(const NameSpace& space, std::string_view pattern, const void* stop_at = nullptr);

    /// Keeps the index true when a verb is about to lose a name.
    void forget(const NameSpace& space, std::string_view key, const VERB_HEADER& verb);

    /// The first node verb; all zeros when there is none.
    const LOCAL_CP_VERB& node() const { return node_; }

    QualifiedName qualified(const SnaName& name) const;

    /// The PU of a link that names none is called like the control point.
    SnaName default_pu_name() const;
    SnaName pu_or_default(const SnaName& pu_name) const { return is_given(pu_name) ? pu_name : default_pu_name(); }

private:
    class Index;

    Index& index_of(const NameSpace& space);

    CONTROL_INFO& control_;
    const LOCAL_CP_VERB& node_;
    Indexing indexing_;
    std::map<const NameSpace*, std::unique_ptr<Index>> indexes_;
};

/// A pattern that is used up matches whatever is left of the name: LU1 matches LU12. A ? needs a character.
bool MATCH_NAME_PATTERN(std::string_view pattern, std::string_view name);

}  // namespace tellurin::nodedef
