#include "shell/fatal_error.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace orvex::shell {

namespace {

runtime::Dialogs* fatal_dialogs = nullptr;
volatile std::sig_atomic_t ending = 0;

constexpr int uncaught_exception_number = 1;

void on_terminate() {
    std::string why = "uncaught exception";
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            why = x.what();
        } catch (...) {
        }
    }
    fatal_error(uncaught_exception_number, why);
}

void on_signal(int number) {
    // A second fault while reporting the first ends the program at once.
    std::signal(number, SIG_DFL);
    fatal_error(number, "fatal signal");
}

}  // namespace

std::string fatal_error_text(int error_number) {
    return "非常报谦，程序遇到严重的问题需要立即退出，错误代码:" + std::to_string(error_number) +
           "\r\n\r\n这可能是由于一些文件的访问受到限制或者其它未知原因所导致。";
}

void install_fatal_error_handler(runtime::Dialogs& dialogs) {
    fatal_dialogs = &dialogs;
    std::set_terminate(on_terminate);
    for (int s : {SIGSEGV, SIGFPE, SIGILL, SIGBUS}) std::signal(s, on_signal);
}

void fatal_error(int error_number, const std::string& why) {
    if (ending) std::_Exit(EXIT_FAILURE);
    ending = 1;
    std::fprintf(stderr, "Orvex: fatal error %d: %s\n", error_number, why.c_str());
    if (fatal_dialogs)
        fatal_dialogs->show({runtime::MessageBox::Kind::owned, fatal_error_text(error_number), "严重错误！！",
                             runtime::style::ok | runtime::style::icon_error});
    std::_Exit(EXIT_FAILURE);
}

}  // namespace orvex::shell
