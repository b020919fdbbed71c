/*
 * Feeds good and bad addresses to OpenAddress and checks both its return value and its log: an
 * accepted address is logged as info, a refused one gives exactly one error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/OpenAddress.h"

using namespace engine;

namespace {

TEST(OpenAddress, AcceptsOnlyWebAddressesAndOnlyLogsThemUntilAllowed) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/app?id=1", true}, {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},          {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},         {"ftp://example.com", false},
        {"mailto:someone@example.com", false},  {"/usr/bin/xterm", false},
        {"--help https://example.com", false},  {"https://", false},
        {"https:///etc/passwd", false},         {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},   {"", false},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the error counts apart.
        LogCapture log;
        EXPECT_EQ(OpenAddress(c.url), c.accepted) << c.url;
        if (c.accepted) {
            EXPECT_TRUE(log.Contains(std::string("open address: ") + c.url, LogLevel::Info));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.url;
        }
    }
}

}  // namespace
