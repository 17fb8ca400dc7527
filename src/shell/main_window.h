// The main window: menu bar and a tab-less page container: the start page
// and every page of the page list.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "shell/gui_desktop.h"
#include "platform/gui_dialogs.h"

class QLabel;
class QAction;
class QMenu;
class QStackedWidget;

namespace orvex::shell {

class PageView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Dialogs and desktop default to the real ones; tests pass their own.
    explicit MainWindow(Dialogs* dialogs = nullptr, Desktop* desktop = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The smallest size the window takes when the screen has room for it.
    static constexpr QSize least_size{828, 655};
    // Keeps the window, with a frame of that size around it, inside the
    // screen's available area and centred there: the minimum shrinks on
    // small screens so the menu bar stays on screen.
    void fit_to(const QRect& available, const QSize& frame);

    int current_page() const;
    void select_page(int index);  // 0 is the start page
    void select_page(const std::string& id);  // nothing for an unknown id
    PageView* page(int index) const;  // from 1; nullptr past the last page
    PageView* page(const std::string& id) const;  // nullptr for an unknown id
    Environment& environment() { return *env_; }

    // From now on the pages keep their values in the program folder (the
    // environment's run directory): read now, written after every press and
    // when the window closes. The window's size and place and the WireGuard
    // keys are kept there too. Off until called, so a window built for
    // another purpose leaves the folder alone.
    void remember_values();
    QString remembered_path() const;
    // Writes every page's values; false when the file could not be written.
    bool write_remembered() const;
    // The shown page back at its declared values; nothing on the start page.
    void restore_page_defaults();
    platform::GuiDialogs& gui_dialogs() { return gui_dialogs_; }

    // The update server's notice, in the bar above the pages (hidden while
    // empty): never in an output box, which copy, save and check read.
    void show_notice(const std::string& notice);
    QString notice() const;
    // The RouterOS release the pages write for: each page shows that
    // release's generate buttons, and the title and headings name it. 7.X
    // until chosen; kept with the page values once they are remembered.
    gen::Family release() const { return release_; }
    void choose_release(gen::Family release);
    static constexpr const char* restore_question = "恢复本页默认值? 本页填写的内容将丢失";
    // What the About box says: the program and its version.
    static std::string about_text();
    // Where the window keeps its size, place, splitter and save folder
    // (beside fields.ini, while remembering).
    static constexpr const char* window_state_file = "window.ini";
    QString window_state_path() const;
    void write_window_state() const;
    // The folder the save dialogs start in.
    const QString& save_folder() const { return save_folder_; }
    // Whether the window took a size and place it kept from the last run.
    bool kept_geometry() const { return kept_geometry_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::GuiDialogs gui_dialogs_;
    GuiDesktop gui_desktop_;
    Random random_;
    std::unique_ptr<Environment> env_;
    QStackedWidget* container_ = nullptr;
    QLabel* notice_bar_ = nullptr;
    std::vector<PageView*> pages_;
    bool remembering_ = false;
    mutable bool told_not_kept_ = false;  // fields.ini's trouble is said once a run
    void tell_not_kept(const std::string& why) const;
    gen::Family release_ = gen::Family::v7;
    std::vector<std::pair<gen::Family, QAction*>> release_actions_;
    QString save_folder_;
    bool kept_geometry_ = false;

    std::vector<PageState> read_pages() const;  // every page as its widgets show it

    void share_splitter();
    void restore_window_state();
    void build_menus();
    void add_page_menus();
    void add_release_menu(QMenu* program);
    QWidget* build_start_page();
    QLabel* build_notice_bar();
    void open_appearance();
    void about();
};

}  // namespace orvex::shell
