#include "runtime/dialogs.h"

#include "program_facts.h"

namespace orvex::runtime {

int Dialogs::message(const std::string& text, const std::string& title, int box_style) {
    return show({MessageBox::Kind::standard, text, title, box_style});
}

int Dialogs::owned_message(const std::string& text, int box_style,
                           const std::optional<std::string>& title) {
    return show({MessageBox::Kind::owned, text, title.value_or(program_facts::maker_title), box_style}) - 1;
}

}  // namespace orvex::runtime
