#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabvane::test {

// Damaged variants of a text file, for feeding a reader what broken disks,
// editors and hostile users make of a file. Deterministic: a mutator made
// with the same seed gives the same variants in the same order, on every
// machine (its generator is its own, not the standard library's).
class TextMutator {
public:
    enum class Kind {
        Truncate,            // cut at a random byte, also inside a character or a line end
        DeleteLine,          // one line gone
        DuplicateLine,       // one line twice (a key, or a section, appears again)
        LoneCarriageReturn,  // a line end without its LF, or a CR inside a line
        InvalidUtf8,         // a byte sequence that is no UTF-8 inserted somewhere
        HugeValue,           // one key's value replaced by 1 MB of text
        RandomBytes,         // up to 16 bytes overwritten with any byte, NUL included
        OddValue,            // one key's value replaced by an edge case ("", "-1", "|||", ...)
        Utf16,               // the whole file as UTF-16LE with its mark, sound or damaged
    };
    static constexpr int kKindCount = 9;
    static constexpr std::size_t kHugeValueBytes = 1 << 20;

    explicit TextMutator(std::uint64_t seed) : state_(seed) {}

    // The text with one damage of the kind.
    std::string Mutate(const std::string& text, Kind kind);
    static const char* KindName(Kind kind);

    // A number from the generator, below bound (bound > 0).
    std::size_t Below(std::size_t bound);

private:
    std::uint64_t Next();
    // The lines of the text with their line ends ("\n" or "\r\n"; the last may have none).
    static std::vector<std::string> Lines(const std::string& text);
    // Index of a random line holding "=", or of any line when none does; none for no lines.
    std::size_t KeyLine(const std::vector<std::string>& lines);
    static std::string Joined(const std::vector<std::string>& lines);
    // The line with its value (the text after the first "=") replaced, line end kept.
    static std::string WithValue(const std::string& line, const std::string& value);

    std::uint64_t state_;
};

}  // namespace tabvane::test
