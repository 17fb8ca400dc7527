// The window at scale, offscreen: a 100,000-line script written into an
// output box (until shown, and until all of it is in), the same script made
// by a press, and a 10,000-row line list shown and generated from. Each time
// is until the window has painted the change (median of three); memory is
// the process's resident size.
// A measurement, not a test: it prints.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/huge_heap.h"
#include "shell/main_window.h"
#include "shell/page_view.h"

namespace {

using orvex::shell::PageView;

class QuietDialogs : public orvex::Dialogs {
public:
    int shown = 0;
    int show(const orvex::MessageBox&) override { return ++shown, orvex::answer::ok; }
    std::optional<std::string> input(const orvex::InputBox&) override { return std::nullopt; }
};

class QuietDesktop : public orvex::Desktop {
public:
    bool copy_text(const std::string&) override { return true; }
    std::string run(const std::string&, const std::vector<std::string>&) override { return {}; }
    std::string open_address(const std::string&) override { return {}; }
};

// VmRSS or VmHWM of this process, in MiB.
double memory_mib(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
    return 0;
}

void settle(QWidget& window) {
    window.repaint();
    QApplication::processEvents();
}

// Median seconds of three runs of `step`, each painted before the clock stops.
template <typename Step>
double median_seconds(QWidget& window, Step step) {
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        step(run);
        settle(window);
        seconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[1];
}

// Seconds of CPU the process has used, all its threads. On a shared
// machine the wall time also counts the turns other programs take.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The figure, and its aim beside it: "aim <= 0.5  met" or "... MISSED";
// a figure given for comparison only has no aim (0). `cpu`, when given, is
// the CPU time of the same steps.
void report(const char* what, double seconds, double aim = 0.5, double cpu = -1) {
    std::printf("  %-50s %8.3f s   rss %7.1f MiB", what, seconds, memory_mib("VmRSS:"));
    if (aim > 0) std::printf("   aim <= %g  %s", aim, seconds <= aim ? "met" : "MISSED");
    if (cpu >= 0) std::printf("   (cpu %.3f s)", cpu);
    std::printf("\n");
}

double median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// A write into an output box, timed twice (median of three each): until the
// box shows it, and until all of it is in the box and editable again.
struct OutputSeconds {
    double shown;
    double whole;
    double whole_cpu;  // CPU time until all of it is in
};

template <typename Step>
OutputSeconds output_seconds(QWidget& window, PageView* view, Step step) {
    std::vector<double> shown, whole, whole_cpu;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        const double cpu_start = cpu_seconds();
        step(run);
        settle(window);
        shown.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        while (view->output_filling()) QApplication::processEvents(QEventLoop::AllEvents, 50);
        settle(window);
        whole.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        whole_cpu.push_back(cpu_seconds() - cpu_start);
    }
    return {median(shown), median(whole), median(whole_cpu)};
}

std::string account_lines(int count, int variant) {
    std::string script;
    char line[160];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line,
                      "/ ppp secret add name=\"VELMORA%06d@velmora\" password=\"Q%07dZ\" service=pppoe "
                      "profile=PPPoE_Profile\r\n",
                      i, (i * 7919 + variant) % 10000000);
        script += line;
    }
    return script;
}

template <typename W>
W* child(QWidget* view, const char* name) {
    return view->findChild<W*>(QString::fromUtf8(name));
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does.
    orvex::runtime::keep_heap_in_huge_pages(orvex::runtime::window_heap_reserve, orvex::runtime::largest_heap_block);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietDialogs dialogs;
    QuietDesktop desktop;

    QElapsedTimer clock;
    clock.start();
    orvex::shell::MainWindow window(&dialogs, &desktop);
    window.show();
    settle(window);
    std::printf("window (Qt %s, %s, median of 3 unless said)\n", qVersion(), qPrintable(QApplication::platformName()));
    report("main window built and shown (once)", static_cast<double>(clock.nsecsElapsed()) / 1e9);

    // A 100,000-line script written into page 24's output box.
    window.select_page("pppoe_accounts");
    PageView* accounts = window.page("pppoe_accounts");
    // The states are made before the clock starts: only the writing is timed.
    // Beside it, what building the same text costs with no window involved:
    // the box should take no longer to show it than this order of time.
    std::vector<double> builds;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer build;
        build.start();
        const std::string text = account_lines(100000, 3 + run);
        builds.push_back(static_cast<double>(build.nsecsElapsed()) / 1e9);
        if (text.empty()) std::printf("  !! no text\n");
    }
    report("100,000-line script built as text (no window)", median(builds), 0);
    std::vector<orvex::PageState> states(3, accounts->read());
    states[1].write_output(account_lines(100000, 1));
    states[2].write_output(account_lines(100000, 2));
    const OutputSeconds written = output_seconds(window, accounts, [&](int run) {
        accounts->apply(states[run == 0 ? 0 : run], states[run == 0 ? 1 : 3 - run]);
    });
    report("100,000-line script shown in an output box", written.shown, 0.1);
    report("  ... all of it in the box, editable", written.whole, 0.5, written.whole_cpu);

    // The same size made by a press: read the page, generate, write back.
    child<QLineEdit>(accounts, "编辑框_添加PPPOE帐号_每次生成")->setText("100000");
    child<QCheckBox>(accounts, "选择框_添加PPPOE帐号_是否导出")->setChecked(false);
    auto* batch = child<QPushButton>(accounts, "按钮_添加PPPOE帐号_自定义脚本生成2x");
    const OutputSeconds pressed = output_seconds(window, accounts, [&](int) { batch->click(); });
    report("press generating 100,000 accounts, shown", pressed.shown);
    report("  ... all of it in the box, editable", pressed.whole, 0.3, pressed.whole_cpu);
    const auto lines = accounts->output_box()->blockCount();
    if (lines < 100000) std::printf("  !! the press gave %d lines, not 100,000\n", static_cast<int>(lines));

    // A 10,000-row line list on page 6.
    window.select_page("multi_line_static_balance");
    PageView* balance = window.page("multi_line_static_balance");
    const char* list_name = "超级列表框_多线固定IP负载发装列表";
    std::vector<orvex::PageState> lists(3, balance->read());
    for (int v = 1; v <= 2; ++v)
        for (int i = 0; i < 10000; ++i)
            lists[v].at(list_name).rows.push_back(
                {"10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".2", "255.255.255.0",
                 "10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".1",
                 "ether" + std::to_string(2 + (i + v) % 8)});
    report("10,000-row line list shown", median_seconds(window, [&](int run) {
               balance->apply(lists[run == 0 ? 0 : run], lists[run == 0 ? 1 : 3 - run]);
           }));
    auto* list = child<QTreeWidget>(balance, list_name);
    report("current row moved in the 10,000-row list", median_seconds(window, [&](int run) {
               list->setCurrentItem(list->topLevelItem(5000 + run));
           }));
    auto* generate = child<QPushButton>(balance, "按钮_多线固定IP负载均衡_生成2x");
    report("press generating from the 10,000 rows", median_seconds(window, [&](int) { generate->click(); }));
    std::printf("  %-50s %8s     peak %7.1f MiB   (%d message boxes)\n", "memory", "",
                memory_mib("VmHWM:"), dialogs.shown);
    return 0;
}
