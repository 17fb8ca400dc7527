// UPDATE's message boxes as real Qt dialogs. Its boxes stay above the
// window, which may itself be on top of everything.
#pragma once

#include "pages/dialogs.h"

namespace orvex::updater {

class MessageBoxes : public Dialogs {
public:
    int show(const MessageBox& box) override;
    std::optional<std::string> input(const InputBox&) override { return std::nullopt; }
};

}  // namespace orvex::updater
