#include "db/DefinedValuesParser.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

std::vector<std::string> Applied(std::vector<std::string> lines) {
    TDefinedValuesParser parser(lines);
    parser.CollectDefines();
    parser.ApplyDefines();
    return lines;
}

TEST(DefinedValuesParser, ReplacesReferencesByDefinedValues) {
    const struct {
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    } cases[] = {
        // Blanks around "=" are allowed.
        {{"DEFINE tbl = orders", "select * from &&tbl"}, {"DEFINE tbl = orders", "select * from orders"}},
        // One line, two names.
        {{"DEFINE a=1 b=2", "select &&a, &&b from t"}, {"DEFINE a=1 b=2", "select 1, 2 from t"}},
        // Unknown names stay.
        {{"DEFINE a=1", "select &&a, &&zz from t"}, {"DEFINE a=1", "select 1, &&zz from t"}},
        // A quoted value keeps its blanks and loses its quotes.
        {{"DEFINE msg=\"hello world\"", "select '&&msg'"}, {"DEFINE msg=\"hello world\"", "select 'hello world'"}},
        // A longer name is never taken for a shorter one followed by text.
        {{"DEFINE t=x tbl=orders", "&&t &&tbl &&t"}, {"DEFINE t=x tbl=orders", "x orders x"}},
        // A value is not searched again.
        {{"DEFINE a=&&b b=2", "&&a"}, {"DEFINE a=2 b=2", "&&b"}},
        // The name's letter case does not matter; the first definition counts.
        {{"DEFINE Tbl=one", "DEFINE tbl=two", "&&TBL"}, {"DEFINE Tbl=one", "DEFINE tbl=two", "one"}},
        // No definitions: nothing changes; a lower-case define is no DEFINE.
        {{"define a=1", "&&a"}, {"define a=1", "&&a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Applied(c.lines), c.expected) << c.lines.back();
}

TEST(DefinedValuesParser, CollectsEveryPairOfEveryDefineLine) {
    std::vector<std::string> lines = {"-- DEFINE a = 1", "select 1", "DEFINE b=2 c=\"x y\" flag"};
    TDefinedValuesParser parser(lines);
    parser.CollectDefines();
    EXPECT_EQ(parser.Defines().ToLines(), (std::vector<std::string>{"a=1", "b=2", "c=x y", "flag="}));
    parser.CollectDefines();  // collecting again starts afresh
    EXPECT_EQ(parser.Defines().Count(), 4u);
}

TEST(DefinedValuesParser, AsksForMacroValues) {
    std::vector<std::string> lines;
    std::vector<std::string> asked;
    TDefinedValuesParser parser(lines, [&](const std::string& title, const std::string& prompt) {
        asked.push_back(title + "|" + prompt);
        return prompt.find("cancel") != std::string::npos ? std::nullopt : std::optional<std::string>("42");
    });
    EXPECT_EQ(parser.AskValue("id"), "42");
    EXPECT_EQ(parser.AskValue("cancel"), "");
    EXPECT_EQ(asked, (std::vector<std::string>{"Set Value|Enter value for \"id\"", "Set Value|Enter value for \"cancel\""}));
    EXPECT_EQ(TDefinedValuesParser(lines).AskValue("id"), "");
}

}  // namespace
}  // namespace tabvane
