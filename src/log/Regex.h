#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// One match of a Regex: the whole match (group 0) and the capture groups,
// as byte offsets into the subject.
class RegexMatch {
public:
    // Number of groups, counting group 0.
    std::size_t GroupCount() const { return groups_.size(); }
    // False for a group that took no part in the match.
    bool Matched(std::size_t group) const;
    // The text of a group; empty when it did not take part.
    std::string Group(std::size_t group) const;
    // The text of a named group; empty when unknown or not taking part.
    std::string Group(const std::string& name) const;
    std::size_t Start(std::size_t group = 0) const;
    std::size_t End(std::size_t group = 0) const;

private:
    friend class Regex;
    struct Span {
        std::size_t start;
        std::size_t end;
        bool matched;
        std::string text;
    };
    using NameTable = std::vector<std::pair<std::string, std::size_t>>;
    std::vector<Span> groups_;
    std::shared_ptr<const NameTable> names_;
};

// A compiled Perl-compatible expression (PCRE2) on UTF-8 text. Matching is
// case-sensitive unless asked otherwise; "\d" and "\w" are ASCII only; "$"
// matches only at the very end of the subject. An expression that matches
// often is compiled to machine code (PCRE2's JIT, where available) after
// its first few dozen matches; a compiled Regex may be used from several
// threads.
//
// Errors: an invalid pattern raises Error naming the pattern, the offset
// and PCRE2's reason; a subject that is not valid UTF-8 raises Error.
class Regex {
public:
    struct Options {
        bool caseless = false;
    };

    explicit Regex(std::string_view pattern);
    Regex(std::string_view pattern, Options options);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    const std::string& Pattern() const { return pattern_; }

    // The first match at or after offset, if any.
    std::optional<RegexMatch> Match(std::string_view subject, std::size_t offset = 0) const;
    // True when the expression matches somewhere in the subject.
    bool IsMatch(std::string_view subject) const;
    // Every non-overlapping match, left to right.
    std::vector<RegexMatch> MatchAll(std::string_view subject) const;
    // Every match replaced by the literal replacement text.
    std::string ReplaceAll(std::string_view subject, std::string_view replacement) const;
    // Every match replaced by what the function makes of it.
    std::string ReplaceAll(std::string_view subject,
                           const std::function<std::string(const RegexMatch&)>& replacement) const;

private:
    struct Compiled;
    std::string pattern_;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace tabvane
