// The appearance window as real widgets: its controls, the states its created
// steps leave, the handlers' calls to the engine, save, restore and give up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "appearance/appearance.h"
#include "appearance/appearance_window.h"
#include "appearance/run_directory.h"
#include "appearance/skin_engine.h"
#include "skin.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

namespace orvex::appearance {
namespace {

using test::RunDirectory;
using Calls = std::vector<std::string>;

QString u(const char* s) { return QString::fromUtf8(s); }

const QByteArray ocean_with_aero =
    "[skin]\r\nskinname=ocean.she\r\nAero=1\r\ntone=1\r\nsaturation=2\r\nBrightness=3\r\n"
    "menu=140\r\nAEROtm=5\r\nAEROsize=6\r\nAEROrd=7\r\nAEROld=8\r\nAEROred=9\r\n"
    "AEROblue=10\r\nAEROgreen=11\r\n";

struct WindowFixture : ::testing::Test {
    RunDirectory run;
    test::RecordingDialogs dialogs;
    std::unique_ptr<AppearanceWindow> window;

    explicit WindowFixture(RunDirectory::Engine engine = RunDirectory::Engine::recording) : run(engine) {}

    void open() {
        window = std::make_unique<AppearanceWindow>(nullptr, run.path(), dialogs);
        window->show();
    }
    template <typename W = QWidget>
    W* get(const char* name) const {
        return test::named_child<W>(*window, name);
    }
    QSlider* slider(const char* name) const { return get<QSlider>(name); }
    QCheckBox* skin_box() const { return get<QCheckBox>("选择框2"); }
    QCheckBox* aero_box() const { return get<QCheckBox>("选择框1"); }
    QComboBox* skins() const { return get<QComboBox>("组合框1"); }
    QStringList skin_items() const {
        QStringList items;
        for (int i = 0; i < skins()->count(); ++i) items << skins()->itemText(i);
        return items;
    }
    // Check boxes are clicked on their indicator, the rest in the middle.
    void click(const char* name) const {
        QWidget* w = get(name);
        const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
    void nudge(const char* name) const { QTest::keyClick(slider(name), Qt::Key_Right); }
    std::string skin(const char* name) const { return run.skin_arg(name); }
};

TEST_F(WindowFixture, HasEveryControlWithItsNameCaptionRangeAndPlace) {
    // Without the engine load and apply leaves the form's own positions.
    QFile::remove(run.engine_path());
    open();
    EXPECT_EQ(window->size(), QSize(640, 313));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u("外观配置"));
    EXPECT_FALSE(window->windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    struct Box {
        const char* name;
        const char* caption;
        const char* parent;
        QRect place;
    };
    const Box boxes[] = {
        {"分组框4", "皮肤主题", "", {4, 2, 308, 44}},
        {"分组框1", "色调,饱和度,亮度", "", {3, 49, 311, 118}},
        {"分组框3", "菜单", "", {3, 171, 311, 56}},
        {"分组框2", "Aero特效调整(请先开启AERO特效)", "", {323, 32, 305, 249}},
    };
    for (const auto& b : boxes) {
        auto* g = get<QGroupBox>(b.name);
        EXPECT_EQ(g->title(), u(b.caption)) << b.name;
        EXPECT_EQ(g->geometry(), b.place) << b.name;
        EXPECT_EQ(g->parentWidget(), window.get()) << b.name;
    }
    const Box others[] = {
        {"选择框2", "启用自定义皮肤:", "分组框4", {7, 20, 125, 14}},
        {"组合框1", "", "分组框4", {120, 15, 130, 20}},
        {"超级链接框1", "刷新", "分组框4", {258, 19, 30, 16}},
        {"选择框1", "启用AERO特效", "appearanceWindow", {327, 8, 102, 13}},
        {"按钮1", "保存外观(&S)", "appearanceWindow", {8, 246, 99, 32}},
        {"按钮2", "恢复上次设置(&D)", "appearanceWindow", {110, 246, 99, 32}},
        {"按钮3", "放弃(&C)", "appearanceWindow", {213, 246, 99, 32}},
    };
    for (const auto& c : others) {
        QWidget* w = get(c.name);
        EXPECT_EQ(w->geometry(), c.place) << c.name;
        EXPECT_EQ(w->parentWidget()->objectName(), u(c.parent)) << c.name;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        EXPECT_EQ(caption, u(c.caption)) << c.name;
    }
    EXPECT_FALSE(skin_box()->isChecked());
    EXPECT_FALSE(aero_box()->isChecked());

    struct Slider {
        const char* name;
        const char* group;
        const char* label;
        int min, max, at;
        QRect place;
    };
    const Slider sliders[] = {
        {"滑块条_色调", "分组框1", "色  调:", 0, 180, 0, {70, 14, 232, 27}},
        {"滑块条_饱和度", "分组框1", "饱和度:", 0, 100, 0, {70, 51, 232, 27}},
        {"滑块条_亮度", "分组框1", "亮  度:", 0, 100, 0, {70, 86, 232, 27}},
        {"滑块条_菜单透明度", "分组框3", "透明度:", 100, 255, 100, {72, 17, 233, 27}},
        {"滑块条_AERO_透明度", "分组框2", "透明度:", 0, 255, 120, {67, 23, 233, 23}},
        {"滑块条_AERO_阴影大小", "分组框2", "阴影大小:", 0, 18, 10, {67, 53, 233, 23}},
        {"滑块条_AERO_阴影锐度", "分组框2", "阴影锐度:", 0, 255, 8, {67, 88, 233, 24}},
        {"滑块条_AERO_阴影亮度", "分组框2", "阴影亮度:", 0, 255, 0, {69, 119, 233, 23}},
        {"滑块条_AERO_RED", "分组框2", "红色分量:", 0, 255, 0, {69, 150, 233, 23}},
        {"滑块条_AERO_GREEN", "分组框2", "绿色分量:", 0, 255, 0, {69, 178, 233, 23}},
        {"滑块条_AERO_blue", "分组框2", "蓝色分量:", 0, 255, 0, {69, 209, 233, 23}},
    };
    for (const auto& s : sliders) {
        QSlider* w = slider(s.name);
        EXPECT_EQ(w->parentWidget()->objectName(), u(s.group)) << s.name;
        EXPECT_EQ(w->minimum(), s.min) << s.name;
        EXPECT_EQ(w->maximum(), s.max) << s.name;
        EXPECT_EQ(w->value(), s.at) << s.name;
        EXPECT_EQ(w->geometry(), s.place) << s.name;
        const auto labels = w->parentWidget()->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->buddy() == w && l->text() == u(s.label);
        })) << s.name;
    }
}

TEST_F(WindowFixture, WithoutAStoredSkinTheSkinControlsAreOff) {
    run.add_skin("ocean.she");
    run.add_skin("china.she");
    run.write_settings("[skin]\r\nskinname=Null\r\n");
    open();
    EXPECT_FALSE(skin_box()->isChecked());
    for (const char* name : {"选择框1", "组合框1", "分组框1", "分组框2", "分组框3"})
        EXPECT_FALSE(get(name)->isEnabled()) << name;
    EXPECT_TRUE(get("超级链接框1")->isEnabled());
    EXPECT_EQ(skin_items(), (QStringList{"china.she", "ocean.she"}));
    EXPECT_EQ(skins()->currentIndex(), -1);
    EXPECT_EQ(run.calls(), (Calls{"Detach()", "AdjustHSV(0,0,0)"}));
    // Even without a skin the sliders follow the file, here its defaults.
    EXPECT_EQ(slider("滑块条_AERO_透明度")->value(), 50);
    EXPECT_EQ(slider("滑块条_AERO_阴影大小")->value(), 0);
    EXPECT_EQ(slider("滑块条_菜单透明度")->value(), 100);
}

// A program folder where no look was ever saved: two skins, no settings file.
struct FirstOpenWithNoSettings : WindowFixture {
    FirstOpenWithNoSettings() {
        run.add_skin("ocean.she");
        run.add_skin("china.she");
    }
    bool any_attach() const {
        const Calls calls = run.calls();
        return std::any_of(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.rfind("Attach", 0) == 0; });
    }
};

TEST_F(FirstOpenWithNoSettings, ShowsThePlainLookWithEveryControlLive) {
    load_and_apply(nullptr, run.path());  // as the program's start does
    open();
    EXPECT_FALSE(any_attach());
    EXPECT_FALSE(skin_attached());
    EXPECT_FALSE(skin_box()->isChecked());
    EXPECT_FALSE(aero_box()->isChecked());
    EXPECT_EQ(skin_items(), (QStringList{"china.she", "ocean.she"}));
    EXPECT_EQ(skins()->currentIndex(), -1);
    for (const char* name : {"选择框1", "组合框1", "分组框1", "分组框2", "分组框3", "滑块条_色调",
                             "滑块条_菜单透明度", "超级链接框1"})
        EXPECT_TRUE(get(name)->isEnabled()) << name;
    EXPECT_FALSE(QFile::exists(run.settings()));
}

TEST_F(FirstOpenWithNoSettings, SlidersAndListPreviewAtOnce) {
    open();
    struct Case {
        const char* what;
        std::function<void()> act;
        Calls calls;
    };
    const Case cases[] = {
        {"hue", [&] { nudge("滑块条_色调"); }, {"AdjustHSV(1,0,0)"}},
        {"saturation", [&] { nudge("滑块条_饱和度"); }, {"AdjustHSV(1,1,0)"}},
        {"menu", [&] { nudge("滑块条_菜单透明度"); }, {"SetMenuAlpha(101)"}},
        {"skin list", [&] { QTest::keyClick(skins(), Qt::Key_Down); }, {"AttachEx(" + skin("china.she") + ",)"}},
        {"aero box", [&] { click("选择框1"); }, {"SetAero(1)"}},
    };
    for (const auto& c : cases) {
        run.reset(0);
        c.act();
        EXPECT_EQ(run.calls(), c.calls) << c.what;
    }
    // The skin now on shows in the box, so a save keeps it.
    EXPECT_TRUE(skin_box()->isChecked());
    EXPECT_EQ(skins()->currentText(), "china.she");
}

TEST_F(FirstOpenWithNoSettings, ARefusedSkinLeavesTheBoxOff) {
    open();
    run.reset(1);
    QTest::keyClick(skins(), Qt::Key_Down);
    EXPECT_EQ(run.calls(), Calls{"AttachEx(" + skin("china.she") + ",)"});
    EXPECT_FALSE(skin_box()->isChecked());
}

TEST_F(FirstOpenWithNoSettings, GivingUpPutsBackThePlainLook) {
    open();
    nudge("滑块条_色调");
    nudge("滑块条_亮度");
    QTest::keyClick(skins(), Qt::Key_Down);
    run.reset(0);
    click("按钮3");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->saved());
    // Skin off and the colours of the preview dropped, by the button and on closing.
    EXPECT_EQ(run.calls(), (Calls{"Detach()", "AdjustHSV(0,0,0)", "Detach()", "AdjustHSV(0,0,0)"}));
    EXPECT_FALSE(skin_attached());
    EXPECT_EQ(slider("滑块条_色调")->value(), 0);
    EXPECT_EQ(slider("滑块条_亮度")->value(), 0);
    EXPECT_FALSE(QFile::exists(run.settings()));
}

TEST_F(FirstOpenWithNoSettings, SavingAChosenSkinKeepsIt) {
    open();
    QTest::keyClick(skins(), Qt::Key_Down);
    QTest::keyClick(skins(), Qt::Key_Down);
    nudge("滑块条_色调");
    run.reset(0);
    click("按钮1");
    EXPECT_TRUE(window->saved());
    EXPECT_EQ(read_look(run.settings(), "Null").skin_name, "ocean.she");
    EXPECT_EQ(run.calls().front(), "AttachExt(" + skin("ocean.she") + ",,1,0,0)");
    EXPECT_TRUE(skin_attached());
}

// The shipped engine on the real application: the palette is what the user sees.
struct FirstOpenWithTheRealEngine : WindowFixture {
    QString own_style = qApp->styleSheet();
    QColor own_window = window_colour();

    FirstOpenWithTheRealEngine() : WindowFixture(RunDirectory::Engine::real) {
        for (const char* name : {"china.she", "ocean.she"}) run.add_shipped_skin(name);
    }
    ~FirstOpenWithTheRealEngine() override {
        window.reset();
        if (SkinEngine* engine = SkinEngine::in(run.path())) engine->detach();
    }
    static QColor window_colour() { return QApplication::palette().color(QPalette::Window); }
};

TEST_F(FirstOpenWithTheRealEngine, PreviewsThenGivesUpToThePlainLookAndItsColours) {
    load_and_apply(nullptr, run.path());
    open();
    EXPECT_EQ(window_colour(), own_window);
    EXPECT_EQ(qApp->styleSheet(), own_style);

    slider("滑块条_色调")->setValue(60);
    QTest::keyClick(skins(), Qt::Key_Down);  // china.she
    EXPECT_EQ(window_colour(), skin_engine::shifted(QColor("#b3261e"), {60, 0, 0}));

    click("按钮3");
    EXPECT_EQ(window_colour(), own_window);
    EXPECT_EQ(qApp->styleSheet(), own_style);
    // A skin put on later without colours comes unshifted, as before the preview.
    SkinEngine* engine = SkinEngine::in(run.path());
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->attach_ex(run.skin("ocean.she"), ""), 0);
    EXPECT_EQ(window_colour(), QColor("#1f4e79"));
}

TEST_F(WindowFixture, AStoredSkinWithAeroOpensReadyToTune) {
    run.add_skin("ocean.she");
    run.add_skin("china.she");
    run.write_settings(ocean_with_aero);
    open();
    EXPECT_TRUE(skin_box()->isChecked());
    EXPECT_TRUE(aero_box()->isChecked());
    EXPECT_EQ(skins()->currentText(), "ocean.she");
    EXPECT_EQ(skin_items(), (QStringList{"china.she", "ocean.she"}));
    for (const char* name : {"选择框1", "组合框1", "分组框1", "分组框2", "分组框3", "滑块条_AERO_blue"})
        EXPECT_TRUE(get(name)->isEnabled()) << name;
    EXPECT_EQ(get<QGroupBox>("分组框2")->title(), u("Aero特效调整"));
    const std::pair<const char*, int> positions[] = {
        {"滑块条_色调", 1}, {"滑块条_饱和度", 2}, {"滑块条_亮度", 3}, {"滑块条_菜单透明度", 140},
        {"滑块条_AERO_透明度", 5}, {"滑块条_AERO_阴影大小", 6}, {"滑块条_AERO_阴影锐度", 7},
        {"滑块条_AERO_阴影亮度", 8}, {"滑块条_AERO_RED", 9}, {"滑块条_AERO_GREEN", 11},
        {"滑块条_AERO_blue", 10},
    };
    for (const auto& [name, at] : positions) EXPECT_EQ(slider(name)->value(), at) << name;
    // Setting the sliders from the file is no preview: only load and apply spoke.
    EXPECT_EQ(run.calls(), (Calls{"AttachExt(" + skin("ocean.she") + ",,1,2,3)", "SetMenuAlpha(140)",
                                  "AdjustAero(5,8,7,6,0,0,9,11,10)"}));
}

TEST_F(WindowFixture, AStoredMenuOfZeroShowsTheSlidersMinimum) {
    run.add_skin("ocean.she");
    run.write_settings("[skin]\r\nskinname=ocean.she\r\nmenu=0\r\nAEROsize=500\r\n");
    open();
    EXPECT_EQ(slider("滑块条_菜单透明度")->value(), 100);
    EXPECT_EQ(slider("滑块条_AERO_阴影大小")->value(), 18);
    EXPECT_EQ(run.calls().at(1), "SetMenuAlpha(0)");
}

// The window reads "skinname" with "Null" as default, load and apply with
// "china.she": the skin is attached, yet the controls stay off.
TEST_F(WindowFixture, NoSkinNameKeyButChinaPresent) {
    run.add_skin("china.she");
    run.write_settings("[skin]\r\ntone=4\r\n");
    open();
    EXPECT_TRUE(skin_box()->isChecked());
    EXPECT_TRUE(skin_attached());
    for (const char* name : {"组合框1", "分组框1", "分组框2", "分组框3"})
        EXPECT_FALSE(get(name)->isEnabled()) << name;
    EXPECT_EQ(skins()->currentIndex(), -1);
    EXPECT_EQ(run.calls().front(), "AttachExt(" + skin("china.she") + ",,4,0,0)");

    click("选择框2");  // off, then on again: now the controls follow the box
    click("选择框2");
    EXPECT_TRUE(skin_box()->isChecked());
    for (const char* name : {"选择框1", "组合框1", "分组框1", "分组框2", "分组框3"})
        EXPECT_TRUE(get(name)->isEnabled()) << name;
}

TEST_F(WindowFixture, AStoredSkinThatIsGoneLeavesTheBoxesButSetsTheSliders) {
    run.write_settings(ocean_with_aero);  // ocean.she is not there
    open();
    EXPECT_FALSE(skin_box()->isChecked());
    EXPECT_TRUE(aero_box()->isChecked());  // from "Aero" = "1" alone
    EXPECT_FALSE(get("分组框2")->isEnabled());
    EXPECT_FALSE(slider("滑块条_AERO_RED")->isEnabled());
    EXPECT_EQ(get<QGroupBox>("分组框2")->title(), u("Aero特效调整(请先开启AERO特效)"));
    EXPECT_EQ(slider("滑块条_色调")->value(), 1);
    EXPECT_EQ(slider("滑块条_AERO_GREEN")->value(), 11);
}

TEST_F(WindowFixture, SlidersAreRoutedToTheHueAndAeroHandlers) {
    run.add_skin("ocean.she");
    run.write_settings(ocean_with_aero);
    open();
    struct Case {
        const char* slider;
        const char* call;
    };
    // Each slider moves one step right; every call carries all current positions.
    const Case cases[] = {
        {"滑块条_色调", "AdjustHSV(2,2,3)"},
        {"滑块条_饱和度", "AdjustHSV(2,3,3)"},
        {"滑块条_亮度", "AdjustHSV(2,3,4)"},
        {"滑块条_菜单透明度", "SetMenuAlpha(141)"},
        {"滑块条_AERO_透明度", "AdjustAero(6,8,7,6,0,0,9,11,10)"},
        {"滑块条_AERO_阴影大小", "AdjustAero(6,8,7,7,0,0,9,11,10)"},
        {"滑块条_AERO_阴影锐度", "AdjustAero(6,8,8,7,0,0,9,11,10)"},
        {"滑块条_AERO_阴影亮度", "AdjustAero(6,9,8,7,0,0,9,11,10)"},
        {"滑块条_AERO_RED", "AdjustAero(6,9,8,7,0,0,10,11,10)"},
        {"滑块条_AERO_GREEN", "AdjustAero(6,9,8,7,0,0,10,12,10)"},
        {"滑块条_AERO_blue", "AdjustAero(6,9,8,7,0,0,10,12,11)"},
    };
    for (const auto& c : cases) {
        run.reset(0);
        nudge(c.slider);
        EXPECT_EQ(run.calls(), Calls{c.call}) << c.slider;
    }
}

TEST_F(WindowFixture, ChoosingASkinPreviewsItAndGivingUpReturnsToTheStoredOne) {
    run.add_skin("china.she");
    run.add_skin("ocean.she");
    run.write_settings(ocean_with_aero);
    open();
    run.reset(0);
    QTest::keyClick(skins(), Qt::Key_Up);
    EXPECT_EQ(skins()->currentText(), "china.she");
    EXPECT_EQ(run.calls(), Calls{"AttachEx(" + skin("china.she") + ",)"});

    run.reset(0);
    click("按钮3");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->saved());
    const Calls stored{"AttachExt(" + skin("ocean.she") + ",,1,2,3)", "SetMenuAlpha(140)",
                       "AdjustAero(5,8,7,6,0,0,9,11,10)"};
    Calls twice = stored;  // once by the button, once on closing
    twice.insert(twice.end(), stored.begin(), stored.end());
    EXPECT_EQ(run.calls(), twice);
    EXPECT_EQ(run.read_settings(), ocean_with_aero);
}

TEST_F(WindowFixture, ClosingTheWindowUndoesATakenOffSkin) {
    run.add_skin("ocean.she");
    run.write_settings(ocean_with_aero);
    open();
    run.reset(0);
    click("选择框2");
    EXPECT_EQ(run.calls(), Calls{"Detach()"});
    EXPECT_FALSE(skin_attached());
    for (const char* name : {"选择框1", "组合框1", "分组框1", "分组框2", "分组框3"})
        EXPECT_FALSE(get(name)->isEnabled()) << name;

    run.reset(0);
    window->close();
    EXPECT_EQ(run.calls().front(), "AttachExt(" + skin("ocean.she") + ",,1,2,3)");
    EXPECT_TRUE(skin_attached());
}

TEST_F(WindowFixture, RestoreBringsBackTheStoredLookAndStaysOpen) {
    run.add_skin("ocean.she");
    run.write_settings(ocean_with_aero);
    open();
    nudge("滑块条_色调");
    nudge("滑块条_AERO_RED");
    click("选择框1");  // Aero off
    EXPECT_FALSE(slider("滑块条_AERO_RED")->isEnabled());
    run.reset(0);
    click("按钮2");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(slider("滑块条_色调")->value(), 1);
    EXPECT_EQ(slider("滑块条_AERO_RED")->value(), 9);
    EXPECT_TRUE(aero_box()->isChecked());
    EXPECT_TRUE(slider("滑块条_AERO_RED")->isEnabled());
    EXPECT_EQ(run.calls().back(), "AdjustAero(5,8,7,6,0,0,9,11,10)");
}

TEST_F(WindowFixture, TheAeroBoxSwitchesTheEffectAndItsControls) {
    run.add_skin("ocean.she");
    run.write_settings("[skin]\r\nskinname=ocean.she\r\n");
    open();
    EXPECT_TRUE(get("选择框1")->isEnabled());
    EXPECT_EQ(get<QGroupBox>("分组框2")->title(), u("Aero特效调整(请先开启AERO特效)"));
    run.reset(0);
    click("选择框1");
    EXPECT_TRUE(get("分组框2")->isEnabled());
    EXPECT_TRUE(slider("滑块条_AERO_blue")->isEnabled());
    EXPECT_EQ(get<QGroupBox>("分组框2")->title(), u("Aero特效调整"));
    click("选择框1");
    EXPECT_FALSE(slider("滑块条_AERO_blue")->isEnabled());
    EXPECT_EQ(get<QGroupBox>("分组框2")->title(), u("Aero特效调整(请先开启AERO特效)"));
    EXPECT_EQ(run.calls(), (Calls{"SetAero(1)", "SetAero(0)"}));
}

TEST_F(WindowFixture, RefreshKeepsTheSelectionOnlyWhileItsFileIsThere) {
    run.add_skin("china.she");
    run.add_skin("ocean.she");
    run.write_settings("[skin]\r\nskinname=ocean.she\r\n");
    open();
    run.add_skin("new.she");
    run.add_skin("notes.txt");
    click("超级链接框1");
    EXPECT_EQ(skin_items(), (QStringList{"china.she", "new.she", "ocean.she"}));
    EXPECT_EQ(skins()->currentText(), "ocean.she");

    run.remove_skin("ocean.she");
    click("超级链接框1");
    EXPECT_EQ(skin_items(), (QStringList{"china.she", "new.she"}));
    EXPECT_EQ(skins()->currentIndex(), -1);
}

TEST_F(WindowFixture, SaveWritesTheControlsAndClosesApplyingThem) {
    run.add_skin("china.she");
    run.add_skin("ocean.she");
    run.write_settings(ocean_with_aero);
    open();
    QTest::keyClick(skins(), Qt::Key_Up);  // china.she
    nudge("滑块条_亮度");
    nudge("滑块条_AERO_GREEN");
    run.reset(0);
    click("按钮1");
    EXPECT_TRUE(window->saved());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(run.read_settings(),
              "[skin]\r\nskinname=china.she\r\nAero=1\r\ntone=1\r\nsaturation=2\r\nBrightness=4\r\n"
              "menu=140\r\nAEROtm=5\r\nAEROsize=6\r\nAEROrd=7\r\nAEROld=8\r\nAEROred=9\r\n"
              "AEROblue=10\r\nAEROgreen=12\r\n");
    EXPECT_EQ(run.calls().front(), "AttachExt(" + skin("china.she") + ",,1,2,4)");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WindowFixture, SaveWithTheSkinBoxUncheckedWritesNull) {
    run.add_skin("ocean.she");
    run.write_settings(ocean_with_aero);
    open();
    click("选择框2");
    run.reset(0);
    click("按钮1");
    EXPECT_EQ(read_look(run.settings(), "china.she").skin_name, "Null");
    // The next start attaches nothing either.
    EXPECT_EQ(run.calls(), (Calls{"Detach()", "AdjustHSV(1,2,3)"}));
    EXPECT_FALSE(skin_attached());
}

TEST_F(WindowFixture, AFailedSaveSaysSoAndKeepsTheWindowOpen) {
    run.add_skin("ocean.she");
    open();
    QDir(run.path()).mkdir("settings.dll");  // cannot be replaced by a file
    click("按钮1");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("settings.dll"), std::string::npos);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->saved());
}

TEST_F(WindowFixture, LoadAndApplyBringsTheOpenWindowInLine) {
    run.add_skin("ocean.she");
    run.write_settings("[skin]\r\nskinname=Null\r\n");
    open();
    EXPECT_FALSE(skin_box()->isChecked());
    run.write_settings(ocean_with_aero);
    run.reset(0);
    load_and_apply(nullptr, run.path());
    EXPECT_TRUE(skin_box()->isChecked());
    EXPECT_TRUE(aero_box()->isChecked());
    EXPECT_TRUE(slider("滑块条_AERO_blue")->isEnabled());
    EXPECT_EQ(slider("滑块条_AERO_blue")->value(), 10);
    EXPECT_EQ(slider("滑块条_菜单透明度")->value(), 140);
    EXPECT_EQ(run.calls().size(), 3u);  // moving the sliders was not a preview

    // A refused attach unchecks the skin box.
    run.reset(1);
    load_and_apply(nullptr, run.path());
    EXPECT_FALSE(skin_box()->isChecked());
}

// Runs `inspect` once the modal window is up, then gives up on it.
void while_open(std::function<void(QWidget*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        inspect(QApplication::activeModalWidget());
        // No exception may leave a timer's slot, so a missing button fails here.
        if (QWidget* w = AppearanceWindow::current()) {
            if (auto* give_up = w->findChild<QWidget*>(u("按钮3")))
                QTest::mouseClick(give_up, Qt::LeftButton);
            else
                ADD_FAILURE() << "no 按钮3 in the appearance window";
        }
    });
}

TEST(OpenWindow, IsModalCentredOverTheMainWindowAndOnlyOnce) {
    const RunDirectory run;
    run.add_skin("ocean.she");
    test::RecordingDialogs dialogs;
    QMainWindow main;
    main.setGeometry(100, 80, 828, 655);
    main.show();
    bool seen = false;
    while_open([&](QWidget* w) {
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->objectName(), "appearanceWindow");
        EXPECT_EQ(w->windowTitle(), u("外观配置"));
        EXPECT_EQ(w->parentWidget(), &main);
        const QRect m = main.frameGeometry();
        EXPECT_EQ(w->frameGeometry().left(), m.left() + (m.width() - w->frameGeometry().width()) / 2);
        EXPECT_EQ(w->frameGeometry().top(), m.top() + (m.height() - w->frameGeometry().height()) / 2);
        run.reset(0);
        open_window(&main, run.path(), dialogs);  // already open: returns at once
        const auto windows = QApplication::topLevelWidgets();
        EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                                [](QWidget* t) { return qobject_cast<AppearanceWindow*>(t); }),
                  1);
        EXPECT_TRUE(run.calls().empty());
    });
    open_window(&main, run.path(), dialogs);
    EXPECT_TRUE(seen);
    EXPECT_EQ(AppearanceWindow::current(), nullptr);
}

TEST(OpenWindow, DoesNothingWithoutTheEngine) {
    const RunDirectory run(RunDirectory::Engine::none);
    run.add_skin("china.she");
    test::RecordingDialogs dialogs;
    QMainWindow main;
    bool opened = false;
    QTimer guard;  // closes a window that should not be there rather than hang
    guard.callOnTimeout([&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    guard.start(200);
    open_window(&main, run.path(), dialogs);
    EXPECT_FALSE(opened);
    EXPECT_EQ(AppearanceWindow::current(), nullptr);
}

}  // namespace
}  // namespace orvex::appearance
