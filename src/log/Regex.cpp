// Wraps the 8-bit PCRE2 library; the code-unit width has to be defined before pcre2.h is included
// so that the unsuffixed 8-bit names are selected. The constructor compiles the pattern, reads its
// group count and copies its name table into a table that every RegexMatch shares. Match allocates
// fresh match data on each call, lets Compiled::CodeToMatch choose between interpreted and machine
// code, and copies each group's offsets and text into the RegexMatch. MatchAll repeats Match from
// one offset to the next, and both ReplaceAll forms build on MatchAll. Threads matching at the
// same time share only the match counter and the published machine code.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "log/Regex.h"

#include "platform/Error.h"

#include <pcre2.h>

#include <atomic>
#include <mutex>

namespace tabvane {
namespace {

// pcre2_get_error_message writes the text of a compile or match error code into the fixed buffer;
// its 8-bit code units are then read as chars.
std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

// Lets a unique_ptr free the match data on every way out of Match, including the throw of Error.
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

}  // namespace

// Machine code pays for its compilation (tens of microseconds) only over
// many matches, and most expressions match a handful of texts: a program
// that compiles a hundred date layouts at its start would spend more on
// the compiler than on every match it makes. An expression is therefore
// interpreted until it has matched this many times, then compiled.
constexpr std::uint32_t kMatchesBeforeMachineCode = 32;

// Keeps every PCRE2 type behind the pointer in Regex, so that the header needs no PCRE2 include.
struct Regex::Compiled {
    pcre2_code* code = nullptr;
    // Each RegexMatch holds this table through a shared_ptr, so its named groups stay readable
    // after the Regex has been destroyed.
    std::shared_ptr<RegexMatch::NameTable> names = std::make_shared<RegexMatch::NameTable>();
    std::uint32_t captureCount = 0;
    // A copy of code with machine code, published once it is complete:
    // threads matching meanwhile keep the interpreted code untouched.
    std::atomic<pcre2_code*> machineCode{nullptr};
    // Counts calls to CodeToMatch, that is match attempts found or not. Relaxed ordering is enough
    // because it only decides when to compile.
    std::atomic<std::uint32_t> matches{0};
    std::once_flag compileOnce;

    // pcre2_code_free returns at once on null, so a Regex whose code was never compiled to machine
    // code frees just the interpreted code.
    ~Compiled() {
        pcre2_code_free(machineCode.load());
        pcre2_code_free(code);
    }

    const pcre2_code* CodeToMatch() {
        // The acquire load pairs with the release store below, so a thread that sees the pointer
        // also sees the finished machine code.
        if (const pcre2_code* compiled = machineCode.load(std::memory_order_acquire)) return compiled;
        // fetch_add returns the count before this call. Adding one gives this call's number, so
        // calls 1 to 31 interpret and call 32 is the first to reach the compile step.
        if (matches.fetch_add(1, std::memory_order_relaxed) + 1 < kMatchesBeforeMachineCode) return code;
        // Threads that reach the threshold together wait here while one of them compiles. If
        // compilation fails, call_once still counts as done, so it is never tried again and the
        // load below keeps returning null.
        std::call_once(compileOnce, [this] {
            pcre2_code* copy = pcre2_code_copy(code);
            // Without machine code (no JIT support) the interpreter goes on.
            if (copy && pcre2_jit_compile(copy, PCRE2_JIT_COMPLETE) == 0) {
                machineCode.store(copy, std::memory_order_release);
            } else {
                pcre2_code_free(copy);
            }
        });
        const pcre2_code* compiled = machineCode.load(std::memory_order_acquire);
        return compiled ? compiled : code;
    }
};

// A group number past the end of groups_ reads as not taking part, instead of indexing out of
// range.
bool RegexMatch::Matched(std::size_t group) const { return group < groups_.size() && groups_[group].matched; }

std::string RegexMatch::Group(std::size_t group) const {
    return Matched(group) ? groups_[group].text : std::string();
}

// A linear, case-sensitive scan of the name table that returns the first entry carrying the name.
std::string RegexMatch::Group(const std::string& name) const {
    for (const auto& [groupName, number] : *names_) {
        if (groupName == name) return Group(number);
    }
    return {};
}

// Start and End give 0 for a group that did not take part, which looks the same as a group
// starting at offset 0; check Matched first.
std::size_t RegexMatch::Start(std::size_t group) const { return Matched(group) ? groups_[group].start : 0; }
std::size_t RegexMatch::End(std::size_t group) const { return Matched(group) ? groups_[group].end : 0; }

Regex::Regex(std::string_view pattern) : Regex(pattern, Options{}) {}

Regex::Regex(std::string_view pattern, Options options)
    : pattern_(pattern), compiled_(std::make_unique<Compiled>()) {
    // With PCRE2_UTF set, both the pattern and each subject are checked as UTF-8. PCRE2_UCP is not
    // set, which is why \d and \w stay ASCII.
    std::uint32_t flags = PCRE2_UTF | PCRE2_DOLLAR_ENDONLY;
    if (options.caseless) flags |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // The length is passed explicitly, so the pattern needs no terminating zero and may contain
    // one.
    compiled_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), flags,
                                    &errorCode, &errorOffset, nullptr);
    if (!compiled_->code) {
        throw Error("Invalid regular expression \"" + pattern_ + "\" at offset " + std::to_string(errorOffset) +
                    ": " + ErrorText(errorCode));
    }
    // The count excludes group 0. Match uses it as the last group number to copy.
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &compiled_->captureCount);

    std::uint32_t nameCount = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_NAMETABLE, &table);
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        const PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entrySize;
        // Each entry holds the group number in its first two bytes, high byte first, followed by
        // the zero-terminated name and padding up to entrySize. The bytes 0, 3, then "year", give
        // group 3, named "year".
        const std::size_t number = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        compiled_->names->emplace_back(reinterpret_cast<const char*>(entry + 2), number);
    }
}

// These are defaulted here because Compiled is incomplete in the header and unique_ptr needs the
// complete type to delete it. A moved-from Regex has no Compiled, so it cannot be matched.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::Match(std::string_view subject, std::size_t offset) const {
    // The data is sized from the pattern, with one offset pair for group 0 and one for each group.
    // Creating it on every call keeps concurrent matches apart.
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(compiled_->code, nullptr));
    // The offset is in bytes. On success the result is one more than the highest group number that
    // was set.
    const int result = pcre2_match(compiled_->CodeToMatch(), reinterpret_cast<PCRE2_SPTR>(subject.data()),
                                   subject.size(), offset, 0, data.get(), nullptr);
    // Any other negative result, such as an invalid UTF-8 subject or an offset past the end of the
    // subject, becomes an Error.
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) {
        throw Error("Regular expression \"" + pattern_ + "\" cannot match the text: " + ErrorText(result));
    }
    RegexMatch match;
    match.names_ = compiled_->names;
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    // Copies group 0 through captureCount. The pairs bound keeps the reads inside the offset
    // vector.
    for (std::uint32_t i = 0; i <= compiled_->captureCount && i < pairs; ++i) {
        const PCRE2_SIZE start = vector[2 * i];
        const PCRE2_SIZE end = vector[2 * i + 1];
        // Groups numbered at or above the result took no part, and lower groups can still be
        // unset. With "(a)|(b)" on "a" the result is 2, so group 2 is recorded as not matched.
        const bool matched = static_cast<int>(i) < result && start != PCRE2_UNSET;
        if (matched) {
            // The text is copied, so the match does not depend on the subject outliving it.
            match.groups_.push_back({start, end, true, std::string(subject.substr(start, end - start))});
        } else {
            match.groups_.push_back({0, 0, false, {}});
        }
    }
    return match;
}

bool Regex::IsMatch(std::string_view subject) const { return Match(subject).has_value(); }

std::vector<RegexMatch> Regex::MatchAll(std::string_view subject) const {
    std::vector<RegexMatch> matches;
    std::size_t offset = 0;
    // Using <= lets an empty match at the very end be found. "x*" on "ab" gives empty matches at
    // 0, 1 and 2, after which the offset is 3 and the loop ends.
    while (offset <= subject.size()) {
        auto match = Match(subject, offset);
        if (!match) break;
        const std::size_t start = match->Start(), end = match->End();
        matches.push_back(std::move(*match));
        // A non-empty match continues at its end. An empty one would be found again at the same
        // place, so the offset moves one byte on and then past any UTF-8 continuation bytes
        // (10xxxxxx), which keeps PCRE2 from being started inside a character.
        if (end > start) {
            offset = end;
        } else {
            // An empty match: step over one whole UTF-8 character.
            offset = end + 1;
            while (offset < subject.size() && (static_cast<unsigned char>(subject[offset]) & 0xC0) == 0x80) ++offset;
        }
    }
    return matches;
}

std::string Regex::ReplaceAll(std::string_view subject, std::string_view replacement) const {
    // The replacement is returned as it stands for every match, so group references such as "$1"
    // in it are not expanded.
    return ReplaceAll(subject, [&](const RegexMatch&) { return std::string(replacement); });
}

std::string Regex::ReplaceAll(std::string_view subject,
                              const std::function<std::string(const RegexMatch&)>& replacement) const {
    std::string result;
    std::size_t copied = 0;
    // MatchAll returns non-overlapping matches in order, so each Start is at or after copied. With
    // \d+ and "#", "a1b22" becomes "a" "#" "b" "#", which is "a#b#".
    for (const RegexMatch& match : MatchAll(subject)) {
        result.append(subject.substr(copied, match.Start() - copied));
        result.append(replacement(match));
        copied = match.End();
    }
    // This is the tail after the last match, or the whole subject when nothing matched.
    result.append(subject.substr(copied));
    return result;
}

}  // namespace tabvane
