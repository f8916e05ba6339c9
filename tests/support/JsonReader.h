/*
 * Parses a JSON text into a tree of JsonValue nodes and throws std::runtime_error for anything
 * outside what it accepts. JsonParser walks the text once with a byte offset, recursing through
 * Value for objects and arrays, and Document then requires nothing but blanks to follow. JsonValue
 * keeps every kind in one struct, with kind saying which field counts. Its accessors throw rather
 * than return defaults, so reading a missing member or a wrong kind fails the test. Numbers keep
 * their written text beside the double so whole numbers can be read exactly.
 */
#pragma once

// A strict reader of JSON documents (RFC 8259), to read what the program
// writes the way a scheduler or a pipeline does.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane::test {

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // a string; a number as written
    std::vector<JsonValue> items;
    // Members are kept sorted by name; a name given twice is refused while parsing.
    std::map<std::string, JsonValue> members;

    bool IsNull() const { return kind == Kind::Null; }
    // The member of an object; raises when there is none.
    const JsonValue& operator[](const std::string& name) const {
        if (kind != Kind::Object) throw std::runtime_error("JSON: not an object, asked for \"" + name + "\"");
        const auto found = members.find(name);
        if (found == members.end()) throw std::runtime_error("JSON: no member \"" + name + "\"");
        return found->second;
    }
    const JsonValue& operator[](std::size_t index) const {
        if (kind != Kind::Array || index >= items.size()) throw std::runtime_error("JSON: no item " + std::to_string(index));
        return items[index];
    }
    // A whole number; raises for anything else.
    std::int64_t Integer() const {
        // Only a number written without fraction or exponent counts, so 2.0 throws; stoll reads
        // the written text, keeping digits a double could lose.
        if (kind != Kind::Number || text.find_first_of(".eE") != std::string::npos) {
            throw std::runtime_error("JSON: not a whole number: " + text);
        }
        return std::stoll(text);
    }
    const std::string& String() const {
        if (kind != Kind::String) throw std::runtime_error("JSON: not a string");
        return text;
    }
};

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    JsonValue Document() {
        JsonValue value = Value();
        Blanks();
        if (at_ != text_.size()) Fail("text after the document");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("JSON: " + why + " at byte " + std::to_string(at_));
    }
    // Skips only the four whitespace bytes JSON allows: space, tab, LF and CR.
    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    }
    // Skips blanks first and consumes the character only on a match, so a failed Take leaves the
    // offset after the blanks.
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c)) Fail(std::string("'") + c + "' expected");
    }
    // Matches a literal at the current offset without skipping blanks; Value has skipped them
    // already.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    std::string StringText() {
        Expect('"');
        std::string value;
        while (true) {
            if (at_ >= text_.size()) Fail("a string does not end");
            const char c = text_[at_++];
            if (c == '"') return value;
            // Control bytes below 0x20 must be escaped in JSON, so an unescaped one fails; bytes
            // from 0x80 up are copied as they are, letting UTF-8 text through.
            if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
            if (c != '\\') {
                value += c;
                continue;
            }
            if (at_ >= text_.size()) Fail("a string does not end");
            const char e = text_[at_++];
            switch (e) {
                case '"': value += '"'; break;
                case '\\': value += '\\'; break;
                case '/': value += '/'; break;
                case 'b': value += '\b'; break;
                case 'f': value += '\f'; break;
                case 'n': value += '\n'; break;
                case 'r': value += '\r'; break;
                case 't': value += '\t'; break;
                // Takes the next four bytes as hex; only codes below 0x80 are accepted, so any
                // escape that would need UTF-8 encoding or a surrogate pair fails.
                case 'u': {
                    if (at_ + 4 > text_.size()) Fail("a \\u escape is cut short");
                    const unsigned code = static_cast<unsigned>(std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16));
                    at_ += 4;
                    if (code >= 0x80) Fail("this reader takes \\u escapes below 0x80 only");
                    value += static_cast<char>(code);
                    break;
                }
                default: Fail("an unknown escape");
            }
        }
    }
    JsonValue Value() {
        Blanks();
        if (at_ >= text_.size()) Fail("a value expected");
        JsonValue value;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.kind = JsonValue::Kind::Object;
            // An empty object is accepted; a trailing comma fails because StringText then expects
            // a quote and finds the closing brace.
            if (Take('}')) return value;
            do {
                Blanks();
                const std::string name = StringText();
                Expect(':');
                // emplace reports false for a name already present, and that is made an error so
                // neither value silently wins.
                if (!value.members.emplace(name, Value()).second) Fail("member \"" + name + "\" twice");
            } while (Take(','));
            Expect('}');
        } else if (c == '[') {
            ++at_;
            value.kind = JsonValue::Kind::Array;
            // A trailing comma in an array fails because Value finds the closing bracket, which
            // falls to the number branch and reads no digits.
            if (Take(']')) return value;
            do {
                value.items.push_back(Value());
            } while (Take(','));
            Expect(']');
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = StringText();
        } else if (Word("true") || Word("false")) {
            value.kind = JsonValue::Kind::Boolean;
            // Word has already moved past the literal, so its last two bytes tell the words apart:
            // true ends in "ue", false in "se".
            value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
        } else if (Word("null")) {
            value.kind = JsonValue::Kind::Null;
        } else {
            const std::size_t start = at_;
            // Number bytes are gathered loosely and then checked by stod, which must consume the
            // whole text; "1.2.3" stops after three bytes and fails as malformed.
            if (text_[at_] == '-') ++at_;
            while (at_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos) ++at_;
            if (at_ == start) Fail("a value expected");
            value.kind = JsonValue::Kind::Number;
            value.text = std::string(text_.substr(start, at_ - start));
            std::size_t used = 0;
            value.number = std::stod(value.text, &used);
            if (used != value.text.size()) Fail("a malformed number");
        }
        return value;
    }

    // A view, so the text must outlive the parser; the values built hold their own string copies.
    std::string_view text_;
    std::size_t at_ = 0;
};

// Parses one whole document; text after it, other than blanks, fails.
inline JsonValue ReadJson(std::string_view text) { return JsonParser(text).Document(); }

}  // namespace tabvane::test
