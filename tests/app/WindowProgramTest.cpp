/*
 * Checks DisplayEnvironment, the DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM values that decide
 * whether the window can start, and NoDisplayLine, the one-line message given instead.
 */
#include "app/WindowProgram.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(DisplayEnvironment, AvailableWhenADisplayIsNamedOrQtDrawsWithoutOne) {
    struct Case {
        DisplayEnvironment environment;
        bool available;
    };
    // Naming xcb or wayland without a display variable is not enough; a platform that draws
    // without a display, such as offscreen or vnc, is.
    const Case cases[] = {
        {{"", "", ""}, false},
        {{":0", "", ""}, true},
        {{"", "wayland-0", ""}, true},
        {{"", "", "xcb"}, false},
        {{"", "", "wayland"}, false},
        {{"", "", "offscreen"}, true},
        {{"", "", "vnc:size=800x600"}, true},
        {{":1", "", "xcb"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.environment.Available(), c.available)
            << "DISPLAY=" << c.environment.display << " WAYLAND_DISPLAY=" << c.environment.waylandDisplay
            << " QT_QPA_PLATFORM=" << c.environment.qtPlatform;
    }
}

TEST(DisplayEnvironment, NoDisplayLineIsOneLineThatPointsToTheCommandLine) {
    // The message is checked both for an empty environment and for one naming a display, so its
    // wording must hold in both.
    for (const DisplayEnvironment& environment : {DisplayEnvironment{"", "", ""}, DisplayEnvironment{":99", "", "xcb"}}) {
        const std::string line = NoDisplayLine(environment);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("tabvane session=FILE logfile=FILE"), std::string::npos) << line;
        EXPECT_NE(line.find("tabvane --help"), std::string::npos) << line;
    }
    EXPECT_NE(NoDisplayLine({"", "", ""}).find("no display"), std::string::npos);
    // A named display appears in the message in double quotes.
    EXPECT_NE(NoDisplayLine({":99", "", ""}).find("\":99\""), std::string::npos);
}

}  // namespace
}  // namespace tabvane
