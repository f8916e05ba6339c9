/*
 * Collects DEFINE name=value pairs from a script's lines, rewrites "&&name" references in place,
 * and asks for macro values through an optional callback. CollectDefines must run before
 * ApplyDefines, which otherwise finds no definitions and leaves the lines alone.
 */
#include "db/DefinedValuesParser.h"

#include "log/CommandLineArgs.h"
#include "platform/Text.h"

namespace tabvane {

TDefinedValuesParser::TDefinedValuesParser(std::vector<std::string>& lines, ValuePrompt prompt)
    : lines_(&lines), prompt_(std::move(prompt)), definePattern_("DEFINE.*"), referencePattern_(R"(&&([\d|\w]+))") {}

void TDefinedValuesParser::CollectDefines() {
    defines_.Clear();
    for (const std::string& line : *lines_) {
        for (const RegexMatch& match : definePattern_.MatchAll(line)) {
            // Blanks around "=" are removed so that each pair stays one token: "DEFINE a = 1 b"
            // defines a as "1" and b as empty.
            const std::string text = ReplaceAll(ReplaceAll(match.Group(0), " =", "="), "= ", "=");
            const std::vector<std::string> tokens = SplitArguments(text);
            // The first token is the word DEFINE itself.
            for (std::size_t i = 1; i < tokens.size(); ++i) {
                const auto equals = tokens[i].find('=');
                if (equals == std::string::npos) {
                    defines_.Add(tokens[i], "");
                } else {
                    // Split at the first "=", so "x=a=b" defines x as "a=b".
                    defines_.Add(tokens[i].substr(0, equals), tokens[i].substr(equals + 1));
                }
            }
        }
    }
}

void TDefinedValuesParser::ApplyDefines() {
    if (defines_.Empty()) return;
    std::string text;
    // Joined so that one regex pass sees the whole text; a value holding a newline therefore adds
    // lines when the text is split again.
    for (std::size_t i = 0; i < lines_->size(); ++i) {
        if (i > 0) text += '\n';
        text += (*lines_)[i];
    }
    const std::string replaced = referencePattern_.ReplaceAll(text, [this](const RegexMatch& match) {
        const std::string name = match.Group(1);
        return defines_.Has(name) ? defines_.Value(name) : match.Group(0);
    });
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = replaced.find('\n'); end != std::string::npos; end = replaced.find('\n', start)) {
        lines.push_back(replaced.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(replaced.substr(start));
    *lines_ = std::move(lines);
}

std::string TDefinedValuesParser::AskValue(const std::string& name) const {
    if (!prompt_) return {};
    return prompt_("Set Value", "Enter value for \"" + name + "\"").value_or("");
}

}  // namespace tabvane
