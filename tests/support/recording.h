// Test doubles for the outside world of a page: dialogs with scripted
// answers that record what was shown, and a desktop that records requests.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <stdlib.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/registry.h"

namespace orvex::test {

class RecordingDialogs : public Dialogs {
public:
    std::vector<MessageBox> shown;
    std::vector<InputBox> inputs;
    std::deque<int> answers;                          // next button codes; OK when empty
    std::deque<std::optional<std::string>> input_answers;  // cancelled when empty

    int show(const MessageBox& box) override {
        shown.push_back(box);
        if (answers.empty()) return answer::ok;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> input(const InputBox& box) override {
        inputs.push_back(box);
        if (input_answers.empty()) return std::nullopt;
        auto a = input_answers.front();
        input_answers.pop_front();
        return a;
    }
};

class RecordingDesktop : public Desktop {
public:
    bool clipboard_works = true;
    std::optional<std::string> clipboard;
    std::vector<std::vector<std::string>> started;  // program then arguments
    std::vector<std::string> opened;
    std::string failure;  // what run and open_address answer; empty: they worked

    bool copy_text(const std::string& text) override {
        if (!clipboard_works) return false;
        clipboard = text;
        return true;
    }
    std::string run(const std::string& program, const std::vector<std::string>& args) override {
        std::vector<std::string> line{program};
        line.insert(line.end(), args.begin(), args.end());
        started.push_back(line);
        return failure;
    }
    std::string open_address(const std::string& address) override {
        opened.push_back(address);
        return failure;
    }
};

// The page with that id; a test without it fails here, naming the id. Only
// the id: tests name pages the one way that survives a change of the menu.
inline const Page& page_or_fail(const std::string& id) {
    for (const Page& page : pages::all_pages())
        if (page.id == id) return page;
    throw std::out_of_range("no page " + id);
}

// Runs the event of the control with that name; a missing name fails the
// test with the name rather than reaching past the page's controls.
inline void run_named(const Page& page, const std::string& name, PageContext& context) {
    const int i = page.find(name);
    if (i < 0) {
        ADD_FAILURE() << "no control " << name << " on page " << page.caption;
        return;
    }
    run_event(page.controls[static_cast<std::size_t>(i)], context);
}

// A folder of its own under the system's temporary folder, removed with
// everything in it at the end: what a press writes there (the account log)
// never lands in the source tree nor meets another test's files.
struct TemporaryRunDirectory {
    TemporaryRunDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    ~TemporaryRunDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryRunDirectory(const TemporaryRunDirectory&) = delete;
    TemporaryRunDirectory& operator=(const TemporaryRunDirectory&) = delete;
    std::string path;
};

// A fresh page with recording dialogs and desktop, a fixed seed and date,
// and a temporary run directory.
struct PageFixture {
    explicit PageFixture(const std::string& page_id, Date today = {2010, 2, 5}, std::uint64_t seed = 1)
        : page(page_or_fail(page_id)),
          random(seed),
          env{dialogs, desktop, random, [today] { return today; }, run_directory.path},
          state(page),
          context{state, env} {}

    // Presses (or clicks) the control with that name.
    void press(const std::string& name) { run_named(page, name, context); }
    void set(const std::string& key, const std::string& value) { state.set_text(key, value); }
    // Runs the page's own start-up as the window's start does.
    void start() {
        if (page.on_start) page.on_start(context);
    }

    TemporaryRunDirectory run_directory;
    const Page& page;
    RecordingDialogs dialogs;
    RecordingDesktop desktop;
    Random random;
    Environment env;
    PageState state;
    PageContext context;
};

}  // namespace orvex::test
