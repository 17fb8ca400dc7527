// The appearance window: choose a skin, tune it, preview every change through
// the skin engine at once, and save it to the settings file.
#pragma once

#include <QDialog>
#include <QPointer>

#include "appearance/settings_file.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

namespace orvex::runtime {
class Dialogs;
}

namespace orvex::appearance {

class AppearanceWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the window and runs its created steps; the caller shows it.
    AppearanceWindow(QWidget* owner, const QString& run_dir, runtime::Dialogs& dialogs);
    ~AppearanceWindow() override;

    // The window that is open now, if any; there is only ever one.
    static AppearanceWindow* current();

    // Brings the controls in line with a look just read from the file.
    void sync(const Look& look, bool skin_file_exists, bool attached);

    // Every way of closing ends here; re-applying the stored look undoes
    // unsaved previews.
    void done(int result) override;

    bool saved() const { return saved_; }

private:
    struct Sliders {
        QSlider* tone;
        QSlider* saturation;
        QSlider* brightness;
        QSlider* menu;
        QSlider* aero_alpha;
        QSlider* aero_size;
        QSlider* aero_sharpness;
        QSlider* aero_lightness;
        QSlider* aero_red;
        QSlider* aero_green;
        QSlider* aero_blue;
    };

    QString run_dir_;
    runtime::Dialogs& dialogs_;
    bool saved_ = false;

    QGroupBox* skin_group_;   // 分组框4
    QCheckBox* skin_box_;     // 选择框2
    QComboBox* skin_list_;    // 组合框1
    QLabel* refresh_link_;    // 超级链接框1
    QCheckBox* aero_box_;     // 选择框1
    QGroupBox* colour_group_; // 分组框1
    QGroupBox* menu_group_;   // 分组框3
    QGroupBox* aero_group_;   // 分组框2
    Sliders s_{};

    void build();
    void created(QWidget* owner);
    void centre_over(QWidget* owner);
    void route_sliders();
    void refresh_skin_list();
    void set_aero_controls(bool enabled);
    void set_skin_controls(bool enabled);
    QList<QSlider*> aero_sliders() const;
    Look look_of_controls() const;

    void skin_box_clicked(bool checked);
    void skin_chosen();
    void aero_box_clicked(bool checked);
    void colour_moved();
    void aero_moved();
    void menu_moved();
    void save();
    void restore();
    void give_up();
};

}  // namespace orvex::appearance
