// A batch too large to make is refused at once instead of hanging the window
// until memory runs out; batches of a size people make still go through.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "generators/pppoe_accounts.h"
#include "support/recording.h"

using orvex::test::PageFixture;

namespace {

// Starts with known text in the output box, so a refusal can be told from a batch that wrote
// nothing. The log export is off, which keeps the timing and the result to the generator itself.
struct Batch : PageFixture {
    Batch() : PageFixture("pppoe_accounts") {
        state.set_checked("export_log", false);
        state.write_output("earlier script");
    }
    void press_batch() { press("按钮_添加PPPOE帐号_自定义脚本生成2x"); }
};

}  // namespace

TEST(PppoeBatchLimit, RefusesBatchesBeyondTheLimitAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<std::pair<std::string, bool>> boxes;
    };
    // Each case is too large for another reason: count, length, item size, escapes or number of
    // draws. The last adds no characters at all, so a limit on output size alone would let it run
    // through its draws. In the '$' case, 60000 accounts times 6 draws times 100 bytes is 36 MB,
    // doubled to 72 MB by the escapes; the rest of the lines adds about 6 MB.
    const Case cases[] = {
        {"ten thousand trillion accounts", {{"batch_count", "９９９９９９９９９９９９９９９９"}}, {}},
        {"one account of three billion characters", {{"batch_count", "1"}, {"account_length", "3000000000"}}, {}},
        {"a million accounts of 200-byte items",
         {{"batch_count", "1000000"}, {"account_digits", std::string(200, '7')}}, {}},
        // 42 MB as typed, 78 MB once every '$' is written with its escape.
        {"sixty thousand accounts of 100-byte items that double in their escapes",
         {{"batch_count", "60000"}, {"account_digits", std::string(100, '$')}}, {}},
        {"draws of empty items only, ten thousand trillion of them",
         {{"batch_count", "1"}, {"account_digits", ","}, {"account_length", "10000000000000000"}},
         {{"account_letters_on", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Batch p;
        for (const auto& [key, value] : c.fields) p.set(key, value);
        for (const auto& [key, on] : c.boxes) p.state.set_checked(key, on);
        const auto start = std::chrono::steady_clock::now();
        p.press_batch();
        // The bound only holds if the size is worked out before anything is drawn.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].text, orvex::gen::batch_too_large);
        EXPECT_EQ(p.state.output(), "earlier script");
    }
}

TEST(PppoeBatchLimit, AHundredThousandAccountsStillGoThrough) {
    Batch p;
    p.set("batch_count", "100000");
    p.press_batch();
    EXPECT_TRUE(p.dialogs.shown.empty());
    // Each account line ends in one line feed, so counting them counts the accounts.
    EXPECT_EQ(std::count(p.state.output().begin(), p.state.output().end(), '\n'), 100000);
}
