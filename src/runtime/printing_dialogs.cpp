#include "runtime/printing_dialogs.h"

#include <ostream>

#include "text/text.h"

namespace orvex::runtime {

int PrintingDialogs::show(const MessageBox& box) {
    ++shown;
    last_style = box.style;
    std::string body = box.text;
    for (std::size_t p; (p = body.find("\r\n")) != std::string::npos;) body.erase(p, 1);  // CR LF to LF
    const std::string line = "[" + box.title + "] " + body;
    out_ << (gbk_ ? text::utf8_to_gbk(line) : line) << '\n';
    out_.flush();
    const int buttons = box.style & 0xF;
    return buttons == style::yes_no || buttons == 3 ? answer::yes : answer::ok;
}

std::optional<std::string> PrintingDialogs::input(const InputBox&) { return answer_; }

}  // namespace orvex::runtime
