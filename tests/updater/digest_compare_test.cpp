// How UPDATE compares a file's digest with the listed one: exactly for the
// installed file, ignoring letter case for a fetched one; a digest that could
// not be computed matches nothing.
#include <gtest/gtest.h>

#include "updater/update_list.h"

namespace {

using namespace orvex::updater;

constexpr const char* abc = "900150983cd24fb0d6963f7d28e17f72";  // MD5 of "abc"

TEST(DigestCompare, InstalledExactlyFetchedWithoutLetterCase) {
    struct Case {
        const char* what;
        std::string file_digest;
        std::string listed;
        bool current;  // installed_file_current
        bool matches;  // fetched_file_matches
    };
    const std::string upper = "900150983CD24FB0D6963F7D28E17F72";
    const std::string abc_s = abc;
    const Case cases[] = {
        {"same digest", abc, abc, true, true},
        {"listed in upper case", abc, upper, false, true},
        {"listed in mixed case", abc, "900150983cD24fb0d6963f7d28E17F72", false, true},
        {"one digit differs", abc, "900150983cd24fb0d6963f7d28e17f73", false, false},
        {"listed one digit short", abc, abc_s.substr(0, 31), false, false},
        {"listed one digit long", abc, abc_s + "0", false, false},
        {"listed with a blank after it", abc, abc_s + " ", false, false},
        {"listed garbage of the same length", abc, "zz0150983cd24fb0d6963f7d28e17f72", false, false},
        {"listed empty", abc, "", false, false},
        {"file unreadable, listed empty", "", "", false, false},
        {"file unreadable", "", abc, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(installed_file_current(c.file_digest, c.listed), c.current) << c.what;
        EXPECT_EQ(fetched_file_matches(c.file_digest, c.listed), c.matches) << c.what;
    }
}

}  // namespace
