#include "session/RecentList.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace tabvane {
namespace {

// Two windows saving sessions at once: every name each adds reaches the
// list, and each window's names keep their order, newest first.
TEST(RecentList, WindowsAddingAtOnceLoseNoName) {
    test::TempHome home;
    TRecentList list;
    list.SetKey("Software\\Orvindel\\Tabvane\\Recent");
    std::vector<std::thread> windows;
    for (const char* window : {"a", "b"}) {
        windows.emplace_back([&list, window] {
            for (int i = 0; i < 5; ++i) list.Add(std::string(window) + std::to_string(i));
        });
    }
    for (std::thread& window : windows) window.join();

    const std::vector<std::string> names = list.Names();
    ASSERT_EQ(names.size(), 10u);
    for (const char* window : {"a", "b"}) {
        std::vector<std::string> own;
        std::copy_if(names.begin(), names.end(), std::back_inserter(own),
                     [&](const std::string& name) { return name[0] == window[0]; });
        const std::string w = window;
        EXPECT_EQ(own, (std::vector<std::string>{w + "4", w + "3", w + "2", w + "1", w + "0"}));
    }
    list.Add("a2");
    EXPECT_EQ(list.Names().front(), "a2");
    EXPECT_EQ(list.Names().size(), 10u);
}

}  // namespace
}  // namespace tabvane
