// Message boxes written as text lines "[TITLE] TEXT" and answered with
// their default button, for runs without anyone at the screen.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "runtime/dialogs.h"

namespace orvex::runtime {

class PrintingDialogs : public Dialogs {
public:
    // `gbk` writes the lines in GBK; `answer` is what input boxes return
    // (nothing: cancelled).
    PrintingDialogs(std::ostream& out, bool gbk = false, std::optional<std::string> answer = std::nullopt)
        : out_(out), gbk_(gbk), answer_(std::move(answer)) {}

    int shown = 0;
    int last_style = 0;  // of the box shown last
    int show(const MessageBox& box) override;
    std::optional<std::string> input(const InputBox& box) override;

private:
    std::ostream& out_;
    bool gbk_;
    std::optional<std::string> answer_;
};

}  // namespace orvex::runtime
