// The skin engine we ship: the skin file format, the colour shift, and the
// plugin itself loaded from a run directory and dressing real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "appearance/appearance.h"
#include "appearance/run_directory.h"
#include "skin.h"

namespace {

using orvex::test::RunDirectory;
using skin_engine::Shift;
using skin_engine::Skin;

TEST(SkinFile, ColoursFeedThePaletteAndTheStyleSheet) {
    const auto skin = Skin::parse(
        "; a comment\r\n"
        "[palette]\r\n"
        "Window = #102030   ; trailing comment\r\n"
        "WindowText = #ffffff\r\n"
        "Button = #405060\r\n"
        "Accent = #abcdef\r\n"
        "Broken = not-a-colour\r\n"
        "[style]\r\n"
        "QMenu { background: $Window; color: $WindowText; border: 1px solid $Accent; }\r\n"
        "QLabel { color: $Broken; }\r\n");
    ASSERT_TRUE(skin.has_value());
    const QPalette palette = skin->palette(QPalette(), Shift{});
    EXPECT_EQ(palette.color(QPalette::Window), QColor("#102030"));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor("#ffffff"));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::WindowText), QColor("#ffffff"));
    // Bevel shades come from the skin's button colour, not the old palette.
    EXPECT_EQ(palette.color(QPalette::Light),
              QPalette(QColor("#405060"), QColor("#102030")).color(QPalette::Light));
    EXPECT_EQ(skin->style_sheet(Shift{}),
              "QMenu { background: #102030; color: #ffffff; border: 1px solid #abcdef; }\n"
              "QLabel { color: $Broken; }\n");
}

TEST(SkinFile, TextWithoutPaletteOrStyleIsNoSkin) {
    EXPECT_FALSE(Skin::parse("").has_value());
    EXPECT_FALSE(Skin::parse("MZ\x90\x00 binary junk").has_value());
    EXPECT_TRUE(Skin::parse("[STYLE]\nQWidget {}").has_value());
}

TEST(SkinFile, ShippedSkinsAreSkins) {
    for (const char* name : {"china.she", "ocean.she", "jade.she", "graphite.she"}) {
        QFile f(QString(ORVEX_SKINS_SOURCE) + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const auto skin = Skin::parse(QString::fromUtf8(f.readAll()));
        ASSERT_TRUE(skin.has_value()) << name;
        // Every $Name in the style sheet is one of the skin's colours.
        EXPECT_FALSE(skin->style_sheet(Shift{}).contains('$')) << name;
    }
}

TEST(ColourShift, TurnsHueAddsColourAndLightens) {
    const QColor red = QColor::fromHsv(0, 200, 150).toRgb();
    struct Case {
        Shift shift;
        QColor expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, red},
        {{90, 0, 0}, QColor::fromHsv(180, 200, 150)},  // two degrees a step
        {{180, 0, 0}, QColor::fromHsv(0, 200, 150)},   // all the way round
        {{0, 100, 0}, QColor::fromHsv(0, 255, 150)},
        {{0, 0, 100}, QColor::fromHsv(0, 200, 150 + 105 * 6 / 10)},
        {{500, -3, 0}, QColor::fromHsv(0, 200, 150)},  // out of range is clamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(skin_engine::shifted(red, c.shift), c.expected.toRgb())
            << c.shift.hue << "," << c.shift.saturation << "," << c.shift.brightness;
    const QColor grey(128, 128, 128);
    EXPECT_EQ(skin_engine::shifted(grey, {90, 100, 0}), grey);
}

// The real plugin changes the whole application; every test takes it off again.
struct RealEngine : ::testing::Test {
    RunDirectory run{RunDirectory::Engine::real};
    QString own_style = qApp->styleSheet();
    QColor own_window = QApplication::palette().color(QPalette::Window);

    RealEngine() {
        for (const char* name : {"china.she", "ocean.she"}) run.add_shipped_skin(name);
    }
    ~RealEngine() override {
        if (auto* engine = orvex::appearance::SkinEngine::in(run.path())) engine->detach();
    }
    void apply(const QByteArray& settings) {
        run.write_settings(settings);
        orvex::appearance::load_and_apply(nullptr, run.path());
    }
    QColor window_colour() const { return QApplication::palette().color(QPalette::Window); }
};

TEST_F(RealEngine, AttachesTheStoredSkinToTheApplication) {
    apply("[skin]\r\nskinname=china.she\r\n");
    EXPECT_TRUE(orvex::appearance::skin_attached());
    EXPECT_EQ(window_colour(), QColor("#b3261e"));
    EXPECT_TRUE(qApp->styleSheet().contains("#b3261e"));

    apply("[skin]\r\nskinname=ocean.she\r\ntone=90\r\n");
    const QColor ocean("#1f4e79");
    EXPECT_EQ(window_colour(), skin_engine::shifted(ocean, {90, 0, 0}));
    EXPECT_NE(window_colour(), ocean);
    EXPECT_FALSE(qApp->styleSheet().contains("#b3261e"));
}

TEST_F(RealEngine, HueSliderRecoloursTheAttachedSkin) {
    apply("[skin]\r\nskinname=china.she\r\n");
    auto* engine = orvex::appearance::SkinEngine::in(run.path());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->adjust_hsv(60, 20, 10), 0);
    const QColor tuned = skin_engine::shifted(QColor("#b3261e"), {60, 20, 10});
    EXPECT_EQ(window_colour(), tuned);  // at once
    // The style sheet follows once the slider has settled.
    EXPECT_TRUE(qApp->styleSheet().contains("#b3261e"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qApp->styleSheet().contains(tuned.name()); }, 3000));
    EXPECT_FALSE(qApp->styleSheet().contains("#b3261e"));
    // A preview from the combo box keeps the current adjustment.
    EXPECT_EQ(engine->attach_ex(run.skin("ocean.she"), ""), 0);
    EXPECT_EQ(window_colour(), skin_engine::shifted(QColor("#1f4e79"), {60, 20, 10}));
}

TEST_F(RealEngine, MenusTakeTheMenuTransparency) {
    QMenu before;
    apply("[skin]\r\nskinname=china.she\r\nmenu=204\r\n");
    QMenu after;
    after.addAction("x");
    after.popup({0, 0});
    EXPECT_NEAR(before.windowOpacity(), 0.8, 0.01);
    EXPECT_NEAR(after.windowOpacity(), 0.8, 0.01);
    after.close();
    apply("[skin]\r\nskinname=china.she\r\nmenu=0\r\n");  // 0 is opaque
    EXPECT_NEAR(before.windowOpacity(), 1.0, 0.001);
}

TEST_F(RealEngine, AeroMakesWindowsTranslucentWithShadowedButtons) {
    QDialog dialog;
    auto* button = new QPushButton("OK", &dialog);
    dialog.show();
    apply("[skin]\r\nskinname=china.she\r\nAero=1\r\nAEROtm=255\r\nAEROsize=9\r\nAEROld=40\r\n"
          "AEROred=255\r\n");
    EXPECT_NEAR(dialog.windowOpacity(), 0.5, 0.01);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->color().red(), 40);
    EXPECT_GT(window_colour().red(), QColor("#b3261e").red());  // tinted toward red

    apply("[skin]\r\nskinname=china.she\r\nAero=0\r\n");
    EXPECT_NEAR(dialog.windowOpacity(), 1.0, 0.001);
    EXPECT_EQ(button->graphicsEffect(), nullptr);
    EXPECT_EQ(window_colour(), QColor("#b3261e"));
}

TEST_F(RealEngine, TakingTheSkinOffGivesTheApplicationItsOwnLookBack) {
    QMenu menu;
    apply("[skin]\r\nskinname=china.she\r\nmenu=150\r\nAero=1\r\n");
    ASSERT_NE(qApp->styleSheet(), own_style);
    apply("[skin]\r\nskinname=Null\r\n");
    EXPECT_FALSE(orvex::appearance::skin_attached());
    EXPECT_EQ(qApp->styleSheet(), own_style);
    EXPECT_EQ(window_colour(), own_window);
    EXPECT_NEAR(menu.windowOpacity(), 1.0, 0.001);
}

TEST_F(RealEngine, RefusesAFileThatIsNoSkin) {
    run.add_skin("broken.she", "\x01\x02 not a skin");
    apply("[skin]\r\nskinname=broken.she\r\n");
    EXPECT_FALSE(orvex::appearance::skin_attached());
    EXPECT_EQ(qApp->styleSheet(), own_style);
}

}  // namespace
