/*
 * Carries a program's request to the process that runs its dialog and serves that process until
 * the reply comes. While the request is open, the other side may ask to read or write the
 * program's storage, to find an exit or to call one; each question is answered through the
 * requester's Caller on the same connection.
 */
#include "panel/client.h"

#include "host/drives.h"
#include "host/environment.h"
#include "panel/wire.h"

namespace tellurin::panel {
namespace {

MessageWriter answer_to(MessageReader& question, Caller& self) {
    Address address = 0;
    std::string text;
    MessageWriter answer(Topic::Answer);
    switch (question.topic()) {
    case Topic::Read: {
        size_t length = 0;
        question >> address >> length;
        const auto bytes = self.read(address, length);
        // The flag goes first, so that a failed read can be told from one that gave no bytes.
        return answer << bytes.has_value() << bytes.value_or("");
    }
    case Topic::Write: question >> address >> text; return answer << self.write(address, text);
    case Topic::FindExit: question >> text; return answer << self.find_exit(text);
    case Topic::Call: {
        ExitCall call;
        for_each_part(call, [&](auto& part) { question >> part; });
        const Value value = self.call(call);
        return answer << value.code << value.text;
    }
    // An unknown topic still gets an answer, though an empty one, so the exchange stays in step.
    default: return answer;
    }
}

Reply reply_from(MessageReader& message) {
    Reply reply;
    bool ends = false;
    int status = 0;
    // The status is part of the message even when the program does not end, so it has to be read
    // either way.
    message >> reply.code >> ends >> status;
    if (ends) reply.exit_status = status;
    return reply;
}

}  // namespace

bool Client::connect() {
    // An inherited connection is given up and replaced by one of this process's own.
    if (connection_ && !connection_->is_inherited()) return true;
    connection_.reset();
    const std::string address = host::variable(dialog_variable).value_or("");
    if (address.empty()) return false;
    auto connection = host::Connection::to(address);
    if (connection) connection_ = std::move(*connection);
    return connection_.has_value();
}

Reply Client::request(const Requester& requester, std::string_view text) {
    // Held for the whole exchange, so that messages of two threads do not mix. The mutex is
    // recursive because an exit called from here may make a request on the same thread.
    const std::lock_guard lock(mutex_);
    if (!connect()) return {DWL_SEVERE};

    MessageWriter outgoing(Topic::Request);
    outgoing << requester.convention << requester.data_base << text << host::native_path(".").value_or("");
    for (const auto& [name, value] : host::variables()) outgoing << name << value;
    while (connection_->send(outgoing)) {
        const auto message = connection_->receive();
        if (!message) break;
        MessageReader incoming(*message);
        if (incoming.topic() == Topic::Reply) return reply_from(incoming);
        outgoing = answer_to(incoming, *requester.caller);
    }
    return {DWL_SEVERE};
}

}  // namespace tellurin::panel
