// Every generate button declares the release families it writes for: the
// window shows a release's buttons by it and the 7.X sweep finds its buttons
// by it, so a button that forgets it would be hidden or go unchecked.
#include <gtest/gtest.h>

#include <string>

#include "generators/family.h"
#include "pages/registry.h"
#include "support/recording.h"

namespace {

using namespace orvex;

// The families a caption names ("生成6.X系列脚本", "2.9.X/3.X通用系列脚本生成",
// "生成2.9X系列脚本"); empty when it names none.
gen::Families named_in(const std::string& caption) {
    const bool v29 = caption.find("2.9.X") != std::string::npos || caption.find("2.9X") != std::string::npos;
    const bool v3 = caption.find("/3.X") != std::string::npos || caption.rfind("3.X", 0) == 0 ||
                    caption.find("成3.X") != std::string::npos;
    gen::Families f;
    if (v29 && v3) return gen::old_families;
    if (v29) f = gen::Family::v2_9;
    if (v3) f = gen::Family::v3;
    if (caption.find("6.X") != std::string::npos) f = gen::Family::v6;
    if (caption.find("7.X") != std::string::npos) f = gen::Family::v7;
    return f;
}

bool looks_like_script(const std::string& text) {
    return !text.empty() && (text[0] == '/' || text[0] == ':');
}

}  // namespace

TEST(ButtonFamilies, CaptionsThatNameAFamilyMatchTheDeclaration) {
    for (const Page& page : pages::all_pages())
        for (const Control& c : page.controls) {
            if (c.kind != Kind::button) continue;
            const gen::Families named = named_in(c.caption);
            if (named.empty()) continue;
            EXPECT_EQ(c.families.label(), named.label()) << "page " << page.index << ", button " << c.name;
        }
}

// A button that declares nothing is pressed on a fresh page: it must not
// write a script (row editing, saving files, the common buttons write none).
TEST(ButtonFamilies, ButtonsWithoutAFamilyWriteNoScript) {
    int undeclared = 0;
    for (const Page& page : pages::all_pages())
        for (const Control& c : page.controls) {
            if (c.kind != Kind::button || !c.families.empty()) continue;
            test::PageFixture p(page.id);
            p.press(c.name);
            EXPECT_FALSE(looks_like_script(p.state.output()))
                << "page " << page.index << ", button " << c.name << " wrote:\n" << p.state.output();
            ++undeclared;
        }
    EXPECT_GT(undeclared, 0);
}

// Every page but the WireGuard one (a 7 family interface) has buttons for
// all four families; WireGuard has the 7 family's only.
TEST(ButtonFamilies, EveryPageServesEveryFamilyItCan) {
    for (const Page& page : pages::all_pages()) {
        std::string label;
        for (const gen::Family f : gen::all_families)
            for (const Control& c : page.controls)
                if (c.kind == Kind::button && c.families.contains(f)) {
                    label += (label.empty() ? "" : "/") + std::string(gen::family_label(f));
                    break;
                }
        const bool wireguard = page.find("按钮_WireGuard_生成7x") >= 0;
        EXPECT_EQ(label, wireguard ? "7.X" : "2.9.X/3.X/6.X/7.X") << "page " << page.index;
    }
}
