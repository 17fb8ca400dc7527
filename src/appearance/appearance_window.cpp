/*
 * Shows the controls for choosing and tuning a skin and sends each user change to the skin engine
 * as a preview. The constructor runs build(), which makes and connects the widgets, and then
 * created(), which fills them from the settings file. Slider handlers read the current positions
 * back from the widgets, so the controls themselves hold the unsaved look. Only save() writes the
 * file; closing passes through done(), which applies whatever the file then holds. Engine calls
 * are skipped when SkinEngine::in() gives nullptr.
 */
#include "appearance/appearance_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <functional>

#include "appearance/appearance.h"
#include "appearance/skin_engine.h"
#include "appearance/skins.h"
#include "runtime/dialogs.h"

namespace orvex::appearance {

namespace {

// Set at the start of the constructor and cleared in the destructor, so current() already answers
// while created() runs.
AppearanceWindow* open_now = nullptr;

const char* const aero_caption_off = "Aero特效调整(请先开启AERO特效)";
const char* const aero_caption_on = "Aero特效调整";

// The literals hold UTF-8 bytes; decoding them explicitly keeps the Chinese text independent of
// the system's locale.
QString u(const char* s) { return QString::fromUtf8(s); }

// A hyperlink without address: underlined text in the link colour that acts on a press of
// the left mouse button.
class PressLink : public QLabel {
public:
    PressLink(const QString& text, QWidget* parent, std::function<void()> on_press)
        : QLabel(text, parent), on_press_(std::move(on_press)) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        setForegroundRole(QPalette::Link);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The base handler still runs after the callback, so the callback must not delete this label.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) on_press_();
        QLabel::mousePressEvent(event);
    }

private:
    std::function<void()> on_press_;
};

// Returns the widget it was given, so creation, naming and placing fit in one expression and the
// concrete type is kept. The parent passed to the widget's constructor owns it.
template <typename W>
W* place(W* widget, const char* name, QRect geometry) {
    widget->setObjectName(u(name));
    widget->setGeometry(geometry);
    return widget;
}

QGroupBox* group(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    return place(new QGroupBox(u(caption), parent), name, geometry);
}

// The label takes the space left of the slider: for a slider at x = 70 it starts at 4 and is 64
// wide, ending 2 pixels short of it.
QSlider* slider(QGroupBox* parent, const char* name, const char* label, int min, int max,
                int value, QRect geometry) {
    auto* l = new QLabel(u(label), parent);
    l->setGeometry(4, geometry.y() + 4, geometry.x() - 6, 18);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* s = place(new QSlider(Qt::Horizontal, parent), name, geometry);
    // The range must come before the value. A new slider runs from 0 to 99, so setting 120 first
    // would leave it at 99.
    s->setRange(min, max);
    s->setValue(value);
    l->setBuddy(s);
    return s;
}

}  // namespace

AppearanceWindow* AppearanceWindow::current() { return open_now; }

AppearanceWindow::AppearanceWindow(QWidget* owner, const QString& run_dir, runtime::Dialogs& dialogs)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      run_dir_(run_dir),
      dialogs_(dialogs) {
    // Must precede created(): the load_and_apply() call there brings the open window in line and
    // has to be able to find it.
    open_now = this;
    build();
    created(owner);
}

AppearanceWindow::~AppearanceWindow() {
    // The check keeps the destructor of an older window from clearing the pointer to a newer one.
    if (open_now == this) open_now = nullptr;
}

// Start values are set inside slider(), before any connection exists, so building the window sends
// nothing to the engine.
void AppearanceWindow::build() {
    setObjectName("appearanceWindow");
    setFixedSize(640, 313);
    setModal(true);

    skin_group_ = group(this, "分组框4", "皮肤主题", {4, 2, 308, 44});
    skin_box_ = place(new QCheckBox(u("启用自定义皮肤:"), skin_group_), "选择框2", {7, 20, 125, 14});
    skin_list_ = place(new QComboBox(skin_group_), "组合框1", {120, 15, 130, 20});
    refresh_link_ = place(new PressLink(u("刷新"), skin_group_, [this] { refresh_skin_list(); }),
                          "超级链接框1", {258, 19, 30, 16});
    // A child of the window rather than of the Aero group, so it stays clickable while
    // set_aero_controls(false) greys that group out.
    aero_box_ = place(new QCheckBox(u("启用AERO特效"), this), "选择框1", {327, 8, 102, 13});

    colour_group_ = group(this, "分组框1", "色调,饱和度,亮度", {3, 49, 311, 118});
    s_.tone = slider(colour_group_, "滑块条_色调", "色  调:", 0, 180, 0, {70, 14, 232, 27});
    s_.saturation = slider(colour_group_, "滑块条_饱和度", "饱和度:", 0, 100, 0, {70, 51, 232, 27});
    s_.brightness = slider(colour_group_, "滑块条_亮度", "亮  度:", 0, 100, 0, {70, 86, 232, 27});

    menu_group_ = group(this, "分组框3", "菜单", {3, 171, 311, 56});
    // The lowest position is 100, so a stored menu value of 0 is shown as 100, and a save then
    // writes 100.
    s_.menu = slider(menu_group_, "滑块条_菜单透明度", "透明度:", 100, 255, 100, {72, 17, 233, 27});

    aero_group_ = group(this, "分组框2", aero_caption_off, {323, 32, 305, 249});
    s_.aero_alpha = slider(aero_group_, "滑块条_AERO_透明度", "透明度:", 0, 255, 120, {67, 23, 233, 23});
    s_.aero_size = slider(aero_group_, "滑块条_AERO_阴影大小", "阴影大小:", 0, 18, 10, {67, 53, 233, 23});
    s_.aero_sharpness = slider(aero_group_, "滑块条_AERO_阴影锐度", "阴影锐度:", 0, 255, 8, {67, 88, 233, 24});
    s_.aero_lightness = slider(aero_group_, "滑块条_AERO_阴影亮度", "阴影亮度:", 0, 255, 0, {69, 119, 233, 23});
    s_.aero_red = slider(aero_group_, "滑块条_AERO_RED", "红色分量:", 0, 255, 0, {69, 150, 233, 23});
    s_.aero_green = slider(aero_group_, "滑块条_AERO_GREEN", "绿色分量:", 0, 255, 0, {69, 178, 233, 23});
    s_.aero_blue = slider(aero_group_, "滑块条_AERO_blue", "蓝色分量:", 0, 255, 0, {69, 209, 233, 23});

    auto* save_button = place(new QPushButton(u("保存外观(&S)"), this), "按钮1", {8, 246, 99, 32});
    auto* restore_button = place(new QPushButton(u("恢复上次设置(&D)"), this), "按钮2", {110, 246, 99, 32});
    auto* give_up_button = place(new QPushButton(u("放弃(&C)"), this), "按钮3", {213, 246, 99, 32});
    // No default button: Enter must not save by accident.
    for (QPushButton* b : {save_button, restore_button, give_up_button}) b->setAutoDefault(false);

    // Handlers act only on what the user does; the window's own updates of its
    // controls (created steps, sync) do not reach the engine.
    connect(skin_box_, &QCheckBox::clicked, this, &AppearanceWindow::skin_box_clicked);
    connect(skin_list_, &QComboBox::activated, this, &AppearanceWindow::skin_chosen);
    connect(aero_box_, &QCheckBox::clicked, this, &AppearanceWindow::aero_box_clicked);
    // Unlike clicked and activated, valueChanged also fires when code calls setValue(), which is
    // why sync() blocks the sliders' signals.
    connect(s_.tone, &QSlider::valueChanged, this, &AppearanceWindow::colour_moved);
    connect(s_.aero_alpha, &QSlider::valueChanged, this, &AppearanceWindow::aero_moved);
    connect(s_.menu, &QSlider::valueChanged, this, &AppearanceWindow::menu_moved);
    connect(save_button, &QPushButton::clicked, this, &AppearanceWindow::save);
    connect(restore_button, &QPushButton::clicked, this, &AppearanceWindow::restore);
    connect(give_up_button, &QPushButton::clicked, this, &AppearanceWindow::give_up);
}

// Order matters here: the window must have its fixed size before it is centred, and the stored
// skin must be in the list before the list is refreshed.
void AppearanceWindow::created(QWidget* owner) {
    centre_over(owner);
    if (const QString problem = settings_problem(settings_path(run_dir_)); !problem.isEmpty())
        dialogs_.message(problem.toStdString(), runtime::standard_title, runtime::style::icon_warning);
    const bool first_open = !settings_stored(settings_path(run_dir_));
    const Look stored = read_look(settings_path(run_dir_), no_skin);
    if (stored.aero == "1") {
        aero_box_->setChecked(true);
        set_aero_controls(false);
    }
    if (skin_exists(run_dir_, stored.skin_name)) {
        skin_box_->setChecked(true);
        // This single entry gives refresh_skin_list() a current text to remember; it then replaces
        // the entry with the names it finds and selects the same name again.
        skin_list_->addItem(stored.skin_name);
        skin_list_->setCurrentIndex(0);
    }
    // Nothing chosen yet: the box shows the plain look, and the list and
    // sliders are there to try skins from the start.
    set_skin_controls(skin_box_->isChecked() || first_open);
    route_sliders();
    refresh_skin_list();
    load_and_apply(owner, run_dir_);
    setWindowTitle(u("外观配置"));
    saved_ = false;
}

void AppearanceWindow::centre_over(QWidget* owner) {
    if (!owner) return;
    // Outer sizes; this window has no frame yet, so it borrows the owner's
    // frame margins (the same window manager draws both).
    const QRect o = owner->frameGeometry();
    const QSize frame = o.size() - owner->size();
    // With an owner of 1000 x 700 outside and 984 x 661 inside, the frame is 16 x 39. This window
    // then counts as 656 x 352 and lands 172 right of and 174 below the owner's outer corner.
    const QSize outer = size() + frame;
    move(o.left() + (o.width() - outer.width()) / 2, o.top() + (o.height() - outer.height()) / 2);
}

// Completes the connections begun in build(), where tone, menu and aero_alpha were already
// connected.
void AppearanceWindow::route_sliders() {
    for (QSlider* s : {s_.saturation, s_.brightness})
        connect(s, &QSlider::valueChanged, this, &AppearanceWindow::colour_moved);
    // Connecting aero_alpha a second time would run aero_moved() twice for each step of that
    // slider.
    for (QSlider* s : aero_sliders())
        if (s != s_.aero_alpha) connect(s, &QSlider::valueChanged, this, &AppearanceWindow::aero_moved);
}

// Serves both enabling and signal routing. A slider added here also needs its place in sync(),
// look_of_controls() and aero_moved().
QList<QSlider*> AppearanceWindow::aero_sliders() const {
    return {s_.aero_alpha, s_.aero_size, s_.aero_sharpness, s_.aero_lightness,
            s_.aero_red,   s_.aero_green, s_.aero_blue};
}

void AppearanceWindow::refresh_skin_list() {
    // Read before clear(), which empties the current text. If the remembered skin is no longer
    // among the names, findText() gives -1 and nothing is selected.
    const QString remembered = skin_list_->currentText();
    skin_list_->clear();
    skin_list_->addItems(skin_names(run_dir_));
    // A non-editable combo box selects its first item by itself.
    skin_list_->setCurrentIndex(remembered.isEmpty() ? -1 : skin_list_->findText(remembered));
}

void AppearanceWindow::set_aero_controls(bool enabled) {
    aero_group_->setEnabled(enabled);
    // Qt keeps a child that was disabled explicitly disabled when its parent is enabled again.
    // Sliders switched off here therefore stay grey even after set_skin_controls(true) enables the
    // group.
    for (QSlider* s : aero_sliders()) s->setEnabled(enabled);
    aero_group_->setTitle(u(enabled ? aero_caption_on : aero_caption_off));
}

// The skin check box and the refresh link are left out, so the user can still switch the skin back
// on while the rest is grey.
void AppearanceWindow::set_skin_controls(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{aero_box_, skin_list_, colour_group_,
                                                      aero_group_, menu_group_})
        w->setEnabled(enabled);
}

void AppearanceWindow::sync(const Look& look, bool skin_file_exists, bool attached) {
    if (skin_file_exists) {
        if (look.aero_on()) set_aero_controls(true);
        // Shows whether the skin was really attached, not merely whether the file names one.
        // setChecked() does not emit clicked, so skin_box_clicked() does not run.
        skin_box_->setChecked(attached);
        aero_box_->setChecked(look.aero_on());
    }
    const std::pair<QSlider*, int> positions[] = {
        {s_.tone, look.tone},
        {s_.saturation, look.saturation},
        {s_.brightness, look.brightness},
        {s_.menu, look.menu},
        {s_.aero_alpha, look.aero_alpha},
        {s_.aero_size, look.aero_size},
        {s_.aero_sharpness, look.aero_sharpness},
        {s_.aero_lightness, look.aero_lightness},
        {s_.aero_red, look.aero_red},
        {s_.aero_green, look.aero_green},
        {s_.aero_blue, look.aero_blue},
    };
    for (const auto& [s, position] : positions) {
        // Without the blocker the first setValue() would call colour_moved() with the new tone but
        // the old saturation and brightness. It lasts for one pass of the loop.
        const QSignalBlocker quiet(s);
        // setValue() cuts the number to the slider's range, so a stored tone of 200 shows as 180
        // and would be saved as 180.
        s->setValue(position);
    }
}

// The reverse of sync(), used for saving. With the skin box unticked the name becomes "Null", even
// if the list still shows a skin.
Look AppearanceWindow::look_of_controls() const {
    Look look;
    look.skin_name = skin_box_->isChecked() ? skin_list_->currentText() : QString(no_skin);
    look.aero = aero_box_->isChecked() ? "1" : "0";
    look.tone = s_.tone->value();
    look.saturation = s_.saturation->value();
    look.brightness = s_.brightness->value();
    look.menu = s_.menu->value();
    look.aero_alpha = s_.aero_alpha->value();
    look.aero_size = s_.aero_size->value();
    look.aero_sharpness = s_.aero_sharpness->value();
    look.aero_lightness = s_.aero_lightness->value();
    look.aero_red = s_.aero_red->value();
    look.aero_green = s_.aero_green->value();
    look.aero_blue = s_.aero_blue->value();
    return look;
}

// Ticking the box applies the look stored in the file, not the positions the sliders have at that
// moment.
void AppearanceWindow::skin_box_clicked(bool checked) {
    set_skin_controls(checked);
    if (checked)
        load_and_apply(parentWidget(), run_dir_);
    else
        detach_skin(run_dir_);
}

// Previews the chosen skin without touching the file. On any result but 0 the check box keeps its
// state. Ticking it from code does not emit clicked, so the stored look is not applied over the
// preview.
void AppearanceWindow::skin_chosen() {
    SkinEngine* engine = SkinEngine::in(run_dir_);
    if (!engine) return;
    // A skin now on is the one a save keeps.
    if (engine->attach_ex(skin_path(run_dir_, skin_list_->currentText()), "") == 0)
        skin_box_->setChecked(true);
}

void AppearanceWindow::aero_box_clicked(bool checked) {
    set_aero_controls(checked);
    if (SkinEngine* engine = SkinEngine::in(run_dir_)) engine->set_aero(checked ? 1 : 0);
}

// The engine takes the three colour values in one call, so moving one slider sends the positions
// of all three.
void AppearanceWindow::colour_moved() {
    if (SkinEngine* engine = SkinEngine::in(run_dir_))
        engine->adjust_hsv(s_.tone->value(), s_.saturation->value(), s_.brightness->value());
}

// The engine's order is alpha, lightness, sharpness, size, which differs from the order of the
// sliders in the window. All arguments are int, so the compiler would not notice a swap.
void AppearanceWindow::aero_moved() {
    if (SkinEngine* engine = SkinEngine::in(run_dir_))
        engine->adjust_aero(s_.aero_alpha->value(), s_.aero_lightness->value(),
                            s_.aero_sharpness->value(), s_.aero_size->value(), 0, 0,
                            s_.aero_red->value(), s_.aero_green->value(), s_.aero_blue->value());
}

void AppearanceWindow::menu_moved() {
    if (SkinEngine* engine = SkinEngine::in(run_dir_)) engine->set_menu_alpha(s_.menu->value());
}

void AppearanceWindow::save() {
    if (!write_look(settings_path(run_dir_), look_of_controls())) {
        // Closing now would re-apply the old file and silently drop the choice.
        dialogs_.message("外观设置未能保存：无法写入程序目录下的 settings.dll。", runtime::standard_title,
                         runtime::style::icon_warning);
        return;
    }
    // Set before close(), so that it already holds while done() runs. QDialog turns close() into
    // reject(), so the dialog's result is Rejected even after a save; saved() is what tells the
    // two apart.
    saved_ = true;
    close();
}

// Leaves the window open; the file is only read, so the user can go on from the last saved look.
void AppearanceWindow::restore() { load_and_apply(parentWidget(), run_dir_); }

void AppearanceWindow::give_up() {
    load_and_apply(parentWidget(), run_dir_);
    saved_ = false;
    close();
}

// The base call hides the window and sets the result, and then the file is applied: the new look
// after a save, the earlier one otherwise. The object must outlive QDialog::done(), since its
// members are still read afterwards.
void AppearanceWindow::done(int result) {
    QDialog::done(result);
    load_and_apply(parentWidget(), run_dir_);
}

}  // namespace orvex::appearance
