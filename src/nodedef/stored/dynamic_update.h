#pragma once

#include "node/running_node.h"
#include "nodedef/stored/stored_verb.h"

namespace tellurin::nodedef {

/// Hands the verbs of a configuration to the running node while they are written. Whatever goes wrong is reported and
/// remembered, and never stops the write.
class DynamicUpdate {
public:
    /// Finds out whether the node runs with the configuration that `file_name` belongs to, and binds its modules.
    DynamicUpdate(std::string_view file_name, const VerbKey& key, CONTROL_INFO& control);

    /// `stored` is `verb` in the form the node takes. The node's answer is left in both.
    void apply(VERB_HEADER& verb, StoredVerb& stored);

    /// On a server whose node has been updated, starts the program that passes the news on.
    void tell_clients() const;

    bool all_applied() const { return all_applied_; }

private:
    bool node_uses(std::string_view file_name);
    node::VerbEntry* bind(std::string_view module, std::string_view entry, Apn no_module, Apn no_entry);
    void fail(Apn message, const Inserts& inserts = {});

    CONTROL_INFO& control_;
    VerbKey key_;
    node::VerbEntry* appc_ = nullptr;  ///< null once nothing more is to be handed over
    node::VerbEntry* cpic_ = nullptr;
    bool all_applied_ = true;
};

}  // namespace tellurin::nodedef
