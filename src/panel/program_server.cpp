#include "panel/program_server.h"

#include "base/scope_exit.h"
#include "host/drives.h"
#include "host/process_tree.h"
#include "panel/dialog.h"
#include "panel/wire.h"

namespace tellurin::panel {
namespace {

/// How soon the end of a program is noticed.
constexpr host::Duration end_check_interval{20};

/// Gives this process a caller's environment and directory for as long as it lives, so that files are found, and
/// programs started, as they would be there.
class BorrowedSurroundings {
public:
    BorrowedSurroundings(const host::Variables& variables, std::string_view native_directory) {
        adopt(variables, host::drive_path(native_directory).value_or(own_directory_));
    }
    ~BorrowedSurroundings() { adopt(own_variables_, own_directory_); }

private:
    static void adopt(const host::Variables& wanted, std::string_view directory) {
        for (const auto& [name, value] : host::variables()) {
            if (!wanted.contains(name)) host::unset_variable(name);
        }
        for (const auto& [name, value] : wanted) {
            if (host::variable(name).value_or("") != value || value.empty()) host::set_variable(name, value);
        }
        ignore_failure(host::enter_directory(directory));
    }

    const host::Variables own_variables_ = host::variables();
    const std::string own_directory_ = host::current_directory();
};

}  // namespace

class RemoteCaller final : public Caller, public std::enable_shared_from_this<RemoteCaller> {
public:
    RemoteCaller(Dialog& dialog, host::Connection connection) : dialog_(dialog), connection_(std::move(connection)) {}

    const host::Connection& connection() const { return connection_; }
    bool awaits_reply() const { return requests_ > 0; }

    void serve_next_request() {
        const auto message = connection_.receive();
        MessageReader request(message ? std::string_view(*message) : "");
        if (!message || request.topic() != Topic::Request) {
            failed_ = true;
            return;
        }
        const std::string reply = reply_to(request);
        dialog_.desktop.release_input();
        failed_ |= !connection_.send(reply);
    }

    std::optional<std::string> read(Address address, size_t length) override {
        auto answer = ask(MessageWriter(Topic::Read) << address << length);
        if (!answer || !answer->number || answer->text.size() != length) return std::nullopt;
        return std::move(answer->text);
    }

    bool write(Address address, std::string_view bytes) override {
        const auto answer = ask(MessageWriter(Topic::Write) << address << bytes);
        return answer && answer->number;
    }

    Value call(const ExitCall& call) override {
        MessageWriter message(Topic::Call);
        for_each_part(call, [&](const auto& part) { message << part; });
        const auto answer = ask(message);
        return answer ? Value{static_cast<uint16_t>(answer->number), answer->text} : Value{DWL_SEVERE};
    }

    Address find_exit(std::string_view module) override {
        return ask(MessageWriter(Topic::FindExit) << module).value_or(Answer{}).number;
    }

    bool has_ended() const override { return failed_ || connection_.is_broken(); }

private:
    struct Answer {
        Address number = 0;
        std::string text;
    };

    std::string reply_to(MessageReader& request) {
        Requester requester{shared_from_this()};
        std::string text;
        std::string directory;
        request >> requester.convention >> requester.data_base >> text >> directory;
        host::Variables variables;
        for (std::string name; !request.at_end();) request >> name >> variables[name];

        const BorrowedSurroundings surroundings(variables, directory);
        ++requests_;
        const ScopeExit served([this] { --requests_; });
        const Reply reply = dialog_.serve(requester, text);
        return std::string(MessageWriter(Topic::Reply)
                           << reply.code << reply.exit_status.has_value() << reply.exit_status.value_or(0));
    }

    /// A program listens only while it waits for a reply. A routine that we call may make requests of its own.
    std::optional<Answer> ask(std::string_view question) {
        if (!awaits_reply() || failed_) return std::nullopt;
        for (std::string outgoing(question); connection_.send(outgoing);) {
            const auto message = connection_.receive();
            if (!message) break;
            MessageReader incoming(*message);
            if (incoming.topic() != Topic::Request) {
                Answer answer;
                incoming >> answer.number >> answer.text;
                return answer;
            }
            outgoing = reply_to(incoming);
        }
        failed_ = true;
        return std::nullopt;
    }

    Dialog& dialog_;
    host::Connection connection_;
    int requests_ = 0;
    bool failed_ = false;
};

host::Result<host::ExitStatus> ProgramServer::run(std::string_view program, const std::vector<std::string>& arguments) {
    const ScopeExit repaint([this, was_visible = dialog_.desktop.is_visible()] {
        if (was_visible) dialog_.desktop.note_change();
    });
    dialog_.desktop.suspend();
    auto tree = TRY(host::ProcessTree::start(program, arguments,
                                             {.variables = {{std::string(dialog_variable), listener_.address()}}}));
    for (;;) {
        const auto outcome = tree.outcome();
        if (outcome) {
            forget_ended_programs();
            return *outcome;
        }
        serve_waiting_requests();
    }
}

void ProgramServer::serve_waiting_requests() {
    std::vector<const host::Connection*> listened_to;
    for (const auto& caller : callers_) {
        if (!caller->awaits_reply()) listened_to.push_back(&caller->connection());
    }
    listener_.wait(listened_to, end_check_interval);
    while (auto connection = listener_.accept()) {
        if (connection->peer_is_descendant())
            callers_.push_back(std::make_shared<RemoteCaller>(dialog_, std::move(*connection)));
    }
    forget_ended_programs();
    // A request may start programs, which changes the list.
    for (const auto& caller : std::vector(callers_)) {
        if (!caller->awaits_reply() && caller->connection().has_news()) caller->serve_next_request();
    }
}

void ProgramServer::forget_ended_programs() {
    if (std::erase_if(callers_, [](const auto& caller) { return caller->has_ended(); }) == 0) return;
    dialog_.variables.forget_ended_programs();
    dialog_.members.forget_ended_programs();
}

}  // namespace tellurin::panel
