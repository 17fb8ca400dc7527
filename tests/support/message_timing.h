// Tells a message box shown before the script is written from one shown
// after: the dialogs note what the output box held when each box came up.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "support/recording.h"

namespace orvex::test {

class OutputAtMessage : public RecordingDialogs {
public:
    explicit OutputAtMessage(const PageState& state) : state_(state) {}

    std::vector<std::string> output_then;  // one per box shown

    int show(const MessageBox& box) override {
        output_then.push_back(state_.output());
        return RecordingDialogs::show(box);
    }

private:
    const PageState& state_;
};

// Presses a button of the fixture's page, with `dialogs` in place of its own.
inline void press_with(PageFixture& p, Dialogs& dialogs, const std::string& name) {
    Environment env{dialogs, p.desktop, p.random, p.env.today, p.env.run_directory};
    PageContext context{p.state, env};
    run_named(p.page, name, context);
}

}  // namespace orvex::test
