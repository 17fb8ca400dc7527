// Load and apply, observed through the calls a recording engine receives.
#include <gtest/gtest.h>

#include "appearance/appearance.h"
#include "appearance/run_directory.h"

namespace orvex::appearance {
namespace {

using test::RunDirectory;
using Calls = std::vector<std::string>;

TEST(LoadAndApply, WithoutTheEngineFileNothingHappens) {
    const RunDirectory with_engine;
    with_engine.add_skin("china.she");
    with_engine.write_settings("[skin]\r\n");
    load_and_apply(nullptr, with_engine.path());
    ASSERT_TRUE(skin_attached());

    const RunDirectory run(RunDirectory::Engine::none);
    run.add_shipped_skin("china.she");
    EXPECT_FALSE(skin_engine_present(run.path()));
    EXPECT_EQ(SkinEngine::in(run.path()), nullptr);
    load_and_apply(nullptr, run.path());
    EXPECT_TRUE(skin_attached());                // the flag is not touched
    EXPECT_TRUE(run.read_settings().isEmpty());  // and no settings file appears
}

// "china.she" is the default of a stored file only: before the first save the
// user has chosen nothing, and the plain look stays.
TEST(LoadAndApply, ChinaIsTheDefaultOnlyOnceSettingsAreStored) {
    const RunDirectory run;
    run.add_shipped_skin("china.she");
    EXPECT_TRUE(skin_engine_present(run.path()));
    load_and_apply(nullptr, run.path());
    EXPECT_EQ(run.calls(), (Calls{"Detach()", "AdjustHSV(0,0,0)"}));
    EXPECT_FALSE(skin_attached());
    EXPECT_TRUE(run.read_settings().isEmpty());  // applying writes nothing

    run.write_settings("[skin]\r\nmenu=3\r\n");
    run.reset(0);
    load_and_apply(nullptr, run.path());
    EXPECT_EQ(run.calls(), (Calls{"AttachExt(" + run.skin_arg("china.she") + ",,0,0,0)",
                                  "SetMenuAlpha(3)", "SetAero(0)"}));
    EXPECT_TRUE(skin_attached());
}

TEST(LoadAndApply, PassesTheStoredValuesInTheEnginesOrder) {
    const RunDirectory run;
    run.add_skin("ocean.she");
    run.write_settings(
        "[skin]\r\nskinname=ocean.she\r\nAero=1\r\ntone=1\r\nsaturation=2\r\nBrightness=3\r\n"
        "menu=4\r\nAEROtm=5\r\nAEROsize=6\r\nAEROrd=7\r\nAEROld=8\r\nAEROred=9\r\n"
        "AEROblue=10\r\nAEROgreen=11\r\n");
    load_and_apply(nullptr, run.path());
    // AdjustAero takes transparency, shadow lightness, sharpness, size, 0, 0, red, green, blue.
    EXPECT_EQ(run.calls(), (Calls{"AttachExt(" + run.skin_arg("ocean.she") + ",,1,2,3)",
                                  "SetMenuAlpha(4)", "AdjustAero(5,8,7,6,0,0,9,11,10)"}));
}

TEST(LoadAndApply, AeroOffUnlessTheStoredTextIsNotZero) {
    const RunDirectory run;
    run.add_skin("china.she");
    for (const auto& [aero, last_call] : std::vector<std::pair<QByteArray, std::string>>{
             {"0", "SetAero(0)"}, {"2", "AdjustAero(50,0,0,0,0,0,0,0,0)"}, {"on", "AdjustAero(50,0,0,0,0,0,0,0,0)"}}) {
        run.write_settings("[skin]\r\naero=" + aero + "\r\n");
        run.reset(0);
        load_and_apply(nullptr, run.path());
        ASSERT_EQ(run.calls().size(), 3u);
        EXPECT_EQ(run.calls().back(), last_call) << aero.toStdString();
    }
}

TEST(LoadAndApply, ARefusedAttachClearsTheFlagAndSkipsTheMenu) {
    const RunDirectory run;
    run.add_skin("china.she");
    run.write_settings("[skin]\r\n");
    load_and_apply(nullptr, run.path());
    ASSERT_TRUE(skin_attached());
    run.reset(3);
    load_and_apply(nullptr, run.path());
    EXPECT_EQ(run.calls(), (Calls{"AttachExt(" + run.skin_arg("china.she") + ",,0,0,0)", "SetAero(0)"}));
    EXPECT_FALSE(skin_attached());
}

// With no stored skin the engine is told to take off whatever a preview put
// on, and to drop a previewed colour shift: that is what makes closing the
// appearance window undo the preview.
TEST(LoadAndApply, NoSkinFileAttachesNothingAndTakesOffAPreview) {
    struct Case {
        const char* what;
        QByteArray settings;
        std::string colours;
    };
    const Case cases[] = {
        {"stored Null", "[skin]\r\nskinname=Null\r\n", "AdjustHSV(0,0,0)"},
        {"stored Null with colours", "[skin]\r\nskinname=Null\r\ntone=7\r\nsaturation=8\r\nBrightness=9\r\n",
         "AdjustHSV(7,8,9)"},
        {"no settings", "", "AdjustHSV(0,0,0)"},
        {"stored skin removed", "[skin]\r\nskinname=gone.she\r\n", "AdjustHSV(0,0,0)"},
        {"empty name is the folder", "[skin]\r\nskinname=\r\n", "AdjustHSV(0,0,0)"},
        {"name leading out of the folder", "[skin]\r\nskinname=../skins/ocean.she\r\n", "AdjustHSV(0,0,0)"},
    };
    for (const auto& c : cases) {
        const RunDirectory run;
        run.add_skin("ocean.she");
        run.add_skin("china.she");
        if (!c.settings.isEmpty()) run.write_settings(c.settings);
        load_and_apply(nullptr, run.path());
        EXPECT_EQ(run.calls(), (Calls{"Detach()", c.colours})) << c.what;
        EXPECT_FALSE(skin_attached()) << c.what;
    }
}

TEST(LoadAndApply, AnEngineFileThatIsNoLibraryIsNotUsed) {
    const RunDirectory run(RunDirectory::Engine::none);
    QFile junk(run.engine_path());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    EXPECT_TRUE(skin_engine_present(run.path()));
    EXPECT_EQ(SkinEngine::in(run.path()), nullptr);
    load_and_apply(nullptr, run.path());  // must not crash

    const RunDirectory good;
    EXPECT_NE(SkinEngine::in(good.path()), nullptr);
}

}  // namespace
}  // namespace orvex::appearance
