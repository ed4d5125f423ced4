/*
 * Reads statements by recursive descent, with the schemas as the grammar: a keyword selects a
 * schema, and its rows tell which parameters may follow and what their values look like. Lexemes
 * come one at a time through peek and take. The nodes of a statement are gathered first and go to
 * BUILD_NDF_VERB once its end sign is read. Errors go to the shared CONTROL_INFO, whose flags
 * clean and stopped decide the result. A statement spoiled by a syntax error is skipped up to its
 * end sign, where parsing resumes.
 */
#include "nodedef/text/parser.h"

#include <array>
#include <utility>

#include "base/scope_exit.h"
#include "cfgutil/conversions.h"
#include "nodedef/text/builder.h"
#include "nodedef/text/values.h"

namespace tellurin::ndf {
namespace {

/// An error this soon after another is probably its consequence, and is not reported.
constexpr int quiet_lexemes_after_error = 3;

// These failures end the reading of the whole file, in peek. Other bad symbols, such as a
// malformed hex string, lead to a syntax error and parsing goes on.
std::optional<Apn> lexer_failure(Symbol symbol) {
    if (symbol == Symbol::WordTooLong) return Apn::WordTooLong;
    if (symbol == Symbol::NumberTooLong) return Apn::NumberTooLong;
    if (symbol == Symbol::HexTooLong) return Apn::HexStringTooLong;
    return std::nullopt;
}

/// Recursive descent over the schemas. A method returns false after a syntax error that spoils its statement.
class Parser {
public:
    Parser(std::string_view text, const Vocabulary& vocabulary, CONTROL_INFO& control)
        : lexer_(text, vocabulary.delimiters), vocabulary_(vocabulary), control_(control) {}

    void parse_file() {
        while (!control_.parse.stopped && peek().symbol != Symbol::End) {
            // An error at the end sign itself leaves that sign unread, so the skip takes just the
            // sign and not the next statement. Clearing quiet_ lets an error at the very start of
            // the next statement be reported.
            if (!parse_statement() && skip_past(Symbol::VerbEnd)) quiet_ = 0;
        }
    }

private:
    bool parse_statement() {
        const Schema* schema = schema_of(peek_keyword());
        if (!schema) return syntax_error();
        take();
        control_.parse.verb_line = control_.parse.line;
        verb_word_ = word(schema->token);

        VERB_NODE statement{*schema};
        while (!accept(Symbol::VerbEnd)) {
            if (!parse_parameter(schema->rows, statement.parameters, Token::None)) return false;
        }
        BUILD_NDF_VERB(statement, vocabulary_.keywords, control_);
        return true;
    }

    bool parse_parameter(std::span<const Row> rows, Parameters& parameters, Token group) {
        PARAMETER_NODE parameter{row_of(rows, peek_keyword())};
        if (!parameter.row) return syntax_error();
        take();
        if (!expect(Symbol::Open) || !parse_bracketed(parameter)) return false;

        const Token token = parameter.row->token;
        // A repeated parameter is parsed in full and then dropped, so the first one stands and the
        // statement goes on. As this is no syntax error, it does not silence the errors behind it.
        if (parameter.row->repeats() || !FIND_PARAM(parameters, token)) {
            parameters.push_back(std::move(parameter));
        } else if (group == Token::None) {
            control_.verb_error(verb_word_, Apn::ParameterRepeated, {word(token)});
        } else {
            control_.verb_error(verb_word_, Apn::GroupMemberRepeated, {word(token), word(group)});
        }
        return true;
    }

    /// From behind the opening bracket to behind the closing one.
    bool parse_bracketed(PARAMETER_NODE& parameter) {
        switch (parameter.row->shape) {
        case Shape::Single:
        case Shape::Description: return parse_value(parameter, Symbol::Close);
        case Shape::Pair: return parse_value(parameter, Symbol::Separator) && parse_value(parameter, Symbol::Close);
        case Shape::List: return parse_list(parameter);
        case Shape::ServiceName: return parse_service_name(parameter);
        case Shape::Group:
        case Shape::Extension: return parse_group(parameter);
        }
        return false;
    }

    bool parse_group(PARAMETER_NODE& group) {
        const Row& row = *group.row;
        // The test comes last, so empty brackets are an error. A separator, where allowed, demands
        // a further member; without one, whatever is not the closing bracket is tried as a member.
        // At the end of the input parse_parameter fails, which ends the loop.
        do {
            if (!parse_parameter(row.members, group.members, row.token)) return false;
        } while ((row.separators_allowed && accept(Symbol::Separator)) || !accept(Symbol::Close));
        return true;
    }

    bool parse_list(PARAMETER_NODE& list) {
        do {
            if (!parse_name(list)) return false;
        } while (accept(Symbol::Separator));
        return expect(Symbol::Close);
    }

    bool parse_service_name(PARAMETER_NODE& name) {
        // The form is given here because the one in the row describes the tail, not this single
        // byte.
        if (!parse_hex_string(name, {Form::Hex, 1, 1})) return false;
        if (!name.row->tail_required && accept(Symbol::Close)) return true;
        return expect(Symbol::Separator) && parse_name(name) && expect(Symbol::Close);
    }

    bool parse_value(PARAMETER_NODE& parameter, Symbol follower) {
        const Form& form = parameter.row->form;
        switch (form.kind) {
        case Form::Name: return parse_name(parameter) && expect(follower);
        case Form::Hex: return parse_hex_string(parameter, form) && expect(follower);
        case Form::Choice: return (accept_word(parameter) || syntax_error()) && expect(follower);
        case Form::Number: return parse_number(parameter, follower);
        }
        return false;
    }

    bool parse_name(PARAMETER_NODE& parameter) {
        // This must be the first look at the lexeme. An earlier peek would have read it with
        // Scan::Anything, and the scan for this mode would have no effect.
        if (peek(scan_for(parameter.row->form.mode)).symbol != Symbol::Word) return syntax_error();
        parameter.values.push_back(name_value(take().text, *parameter.row, vocabulary_.keywords, control_));
        return true;
    }

    bool parse_hex_string(PARAMETER_NODE& parameter, const Form& form) {
        if (peek().symbol != Symbol::Hex) return syntax_error();
        parameter.values.push_back(hex_value(take().text, form, control_));
        return true;
    }

    /// An error here does not spoil the statement: it goes on behind the value.
    bool parse_number(PARAMETER_NODE& parameter, Symbol follower) {
        const Form& form = parameter.row->form;
        if (peek().symbol == Symbol::Number || peek().symbol == Symbol::Hex) {
            parameter.values.push_back(number_value(take(), form, control_));
        } else if (!accept_word(parameter)) {
            syntax_error();
            // Puts a limit of the form in place of the bad value, so the node still has as many
            // values as its shape needs. In a pair, the first becomes the minimum and the second
            // the maximum, which keeps them in order: 1 and 254 for a range of 1 to 254.
            parameter.values.push_back({parameter.values.empty() ? form.minimum : form.maximum, {}});
            return skip_past(follower);
        }
        // Whatever stands between the number and its follower is skipped, so the result is false
        // only if the input ends first.
        return expect(follower) || skip_past(follower);
    }

    bool accept_word(PARAMETER_NODE& parameter) {
        const Token token = peek_keyword();
        for (const CodedWord& candidate : parameter.row->form.words) {
            if (candidate.token != token) continue;
            take();
            parameter.values.push_back({candidate.code, {}});
            return true;
        }
        return false;
    }

    /// The scan of the first call for a lexeme counts.
    const Lexeme& peek(Scan scan = Scan::Anything) {
        if (next_) return *next_;
        next_ = lexer_.NEXT_NDF_TOKEN(scan);
        control_.parse.line = static_cast<uint32_t>(lexer_.line());
        if (const auto failure = lexer_failure(next_->symbol)) {
            control_.error(*failure);
            control_.parse.stopped = true;
            next_ = Lexeme{};
        }
        return *next_;
    }

    Token peek_keyword() {
        if (peek().symbol != Symbol::Word) return Token::None;
        // Asked of nearly every word, so upper-cased on the stack.
        const std::string& text = peek().text;
        std::array<char, longest_keyword> upper;
        // A longer word cannot be a keyword, and turning it away also keeps the copy below within
        // the buffer.
        if (text.size() > upper.size()) return Token::None;
        const size_t length = text.copy(upper.data(), upper.size());
        upper_case({reinterpret_cast<uint8_t*>(upper.data()), length});
        return vocabulary_.keywords.find({upper.data(), length});
    }

    // Needs a lexeme that peek has read, as next_ is dereferenced unchecked. Each one taken brings
    // quiet_ closer to 0; those dropped by skip_past do not count.
    Lexeme take() {
        if (quiet_ > 0) --quiet_;
        return *std::exchange(next_, std::nullopt);
    }

    bool accept(Symbol symbol) {
        if (peek().symbol != symbol) return false;
        take();
        return true;
    }

    bool expect(Symbol symbol) { return accept(symbol) || syntax_error(); }

    /// False when the input ends first.
    bool skip_past(Symbol symbol) {
        while (peek().symbol != symbol && peek().symbol != Symbol::End) next_.reset();
        return accept(symbol);
    }

    // Returns false in every case, so that callers can return it directly or put it behind ||. An
    // error that is not reported still starts the quiet stretch anew.
    bool syntax_error() {
        if (quiet_ == 0) report_unexpected();
        quiet_ = quiet_lexemes_after_error;
        return false;
    }

    void report_unexpected() {
        const std::string& text = peek().text;
        switch (peek().symbol) {
        case Symbol::Word:
            if (peek_keyword() == Token::None) return control_.parsing_error(Apn::UnexpectedName, {text});
            return control_.parsing_error(Apn::UnexpectedKeyword, {word(peek_keyword())});
        case Symbol::Number: return control_.parsing_error(Apn::UnexpectedNumber, {decimal_text(text)});
        case Symbol::Hex: return control_.parsing_error(Apn::UnexpectedHexString, {text});
        case Symbol::MalformedHex:
            return control_.parsing_error(Apn::HexStringMalformed, {vocabulary_.delimiters.quote});
        case Symbol::UnendedComment: return control_.parsing_error(Apn::CommentNotEnded);
        case Symbol::End:
            // The flag tells an end forced by a lexer failure from the real end of the text.
            return control_.parsing_error(control_.parse.stopped ? Apn::ReadingStopped : Apn::UnexpectedEnd);
        default: return control_.parsing_error(Apn::UnexpectedPunctuation, {text});
        }
    }

    static std::string_view decimal_text(std::string_view digits) {
        // Drops leading zeros but keeps the last digit: 007 gives 7. For 000 nothing but zeros is
        // found, so the minimum picks position 2 and 0 remains. The text must have at least one
        // digit.
        return digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    }

    std::string_view word(Token token) const { return vocabulary_.keywords.word(token); }

    Lexer lexer_;
    const Vocabulary& vocabulary_;
    CONTROL_INFO& control_;
    // The single lexeme of lookahead; empty until peek reads the next one.
    std::optional<Lexeme> next_;
    std::string_view verb_word_;
    int quiet_ = 0;
};

}  // namespace

bool PARSE_NDF(std::string_view text, const Vocabulary& vocabulary, CONTROL_INFO& control) {
    control.parse = {};
    control.parse.keyword = [&](uint16_t token) { return vocabulary.keywords.word(static_cast<Token>(token)); };
    // The function above refers to the caller's vocabulary, which control may outlive. It is
    // removed however this function is left, even by an exception.
    const ScopeExit forget_keywords([&] { control.parse.keyword = nullptr; });
    Parser(text, vocabulary, control).parse_file();
    return control.parse.clean && !control.parse.stopped;
}

}  // namespace tellurin::ndf
