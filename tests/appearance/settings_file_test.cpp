// The settings file: INI keys without letter case, defaults, number reading,
// the exact text a save writes, and saves that replace the file whole.
#include <gtest/gtest.h>

#include <QDir>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/resource.h>

#include "appearance/ini_file.h"
#include "appearance/settings_file.h"
#include "appearance/run_directory.h"
#include "text/text.h"

namespace orvex::appearance {
namespace {

using test::RunDirectory;

TEST(IniText, FindsKeysAndSectionsWithoutLetterCase) {
    const IniText ini(
        "; written by hand\r\n"
        "[other]\r\n"
        "tone=99\r\n"
        "[ SKIN ]\r\n"
        "  SkinName  =  ocean.she  \r\n"
        "TONE=7\n"
        "tone=8\r\n"
        "quoted=\"a b \"\r\n"
        "; menu=5\r\n"
        "empty=\r\n");
    struct Case {
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"skinname", "ocean.she"},  // trimmed, any letter case
        {"tone", "7"},              // first of two, and not the other section's
        {"quoted", "a b "},         // one pair of quotes removed, blanks inside kept
        {"menu", std::nullopt},     // commented out
        {"empty", ""},
        {"aero", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.value("skin", c.key), c.value) << c.key;
    EXPECT_EQ(ini.value("Other", "TONE"), "99");
    EXPECT_EQ(ini.value("missing", "tone"), std::nullopt);
}

TEST(IniText, SetChangesOnlyItsOwnLine) {
    IniText ini("[skin]\r\naero=1\r\nmenu=3\r\n\r\n[other]\r\nkeep=yes\r\n");
    ini.set("SKIN", "Aero", "0");        // replaces the line, in its place
    ini.set("skin", "tone", "5");        // added after the section's last key
    ini.set("third", "x", "1");          // new section at the end
    EXPECT_EQ(ini.text(),
              "[skin]\r\nAero=0\r\nmenu=3\r\ntone=5\r\n\r\n[other]\r\nkeep=yes\r\n"
              "\r\n[third]\r\nx=1\r\n");
}

Look distinct_look() {
    Look look;
    look.skin_name = "ocean.she";
    look.aero = "1";
    look.tone = 11;
    look.saturation = 12;
    look.brightness = 13;
    look.menu = 140;
    look.aero_alpha = 150;
    look.aero_size = 16;
    look.aero_sharpness = 170;
    look.aero_lightness = 180;
    look.aero_red = 190;
    look.aero_green = 200;
    look.aero_blue = 210;
    return look;
}

TEST(SettingsFile, MissingFileGivesTheDefaultsOfTheCaller) {
    const RunDirectory run(RunDirectory::Engine::none);
    for (const char* default_skin : {"china.she", "Null"}) {
        Look expected;
        expected.skin_name = default_skin;
        EXPECT_EQ(read_look(run.settings(), default_skin), expected);
    }
    const Look look = read_look(run.settings(), "china.she");
    EXPECT_EQ(look.aero, "0");
    EXPECT_FALSE(look.aero_on());
    EXPECT_EQ(look.aero_alpha, 50);
    EXPECT_EQ(look.menu, 0);
}

TEST(SettingsFile, ReadsKeysInAnyLetterCaseAndNumbersAsTheProgramReadsThem) {
    const RunDirectory run(RunDirectory::Engine::none);
    run.write_settings(text::utf8_to_gbk(
                           "[Skin]\r\n"
                           "SKINNAME=Null\r\n"
                           "AERO=yes\r\n"
                           "TONE=  12abc\r\n"
                           "Saturation=abc\r\n"
                           "brightness=3.9\r\n"
                           "Menu=１２０\r\n"
                           "aerotm=-5\r\n"
                           "aerosize=99999999999\r\n")
                           .c_str());
    const Look look = read_look(run.settings(), "china.she");
    EXPECT_EQ(look.skin_name, "Null");  // a stored "Null" is kept, not defaulted
    EXPECT_EQ(look.aero, "yes");
    EXPECT_TRUE(look.aero_on());
    EXPECT_EQ(look.tone, 12);
    EXPECT_EQ(look.saturation, 0);
    EXPECT_EQ(look.brightness, 3);
    EXPECT_EQ(look.menu, 120);  // full-width digits count
    EXPECT_EQ(look.aero_alpha, -5);
    EXPECT_EQ(look.aero_size, 2147483647);
    EXPECT_EQ(look.aero_red, 0);  // missing keys keep their defaults
}

TEST(SettingsFile, OnlyTheTextZeroMeansAeroOff) {
    const RunDirectory run(RunDirectory::Engine::none);
    for (const auto& [stored, on] : std::vector<std::pair<QByteArray, bool>>{
             {"0", false}, {" 0 ", false}, {"1", true}, {"00", true}, {"", true}, {"off", true}}) {
        run.write_settings("[skin]\r\naero=" + stored + "\r\n");
        EXPECT_EQ(read_look(run.settings(), "Null").aero_on(), on) << stored.toStdString();
    }
}

TEST(SettingsFile, SaveWritesEveryKeyAsDecimalTextAndReadsBack) {
    const RunDirectory run(RunDirectory::Engine::none);
    ASSERT_TRUE(write_look(run.settings(), distinct_look()));
    EXPECT_EQ(run.read_settings(),
              "[skin]\r\n"
              "skinname=ocean.she\r\n"
              "Aero=1\r\n"
              "tone=11\r\n"
              "saturation=12\r\n"
              "Brightness=13\r\n"
              "menu=140\r\n"
              "AEROtm=150\r\n"
              "AEROsize=16\r\n"
              "AEROrd=170\r\n"
              "AEROld=180\r\n"
              "AEROred=190\r\n"
              "AEROblue=210\r\n"
              "AEROgreen=200\r\n");
    EXPECT_EQ(read_look(run.settings(), "Null"), distinct_look());
}

TEST(SettingsFile, SaveKeepsOtherLinesAndReplacesKeysWrittenInOtherLetterCase) {
    const RunDirectory run(RunDirectory::Engine::none);
    run.write_settings("; mine\r\n[SKIN]\r\naero=1\r\nMENU=7\r\nmine=x\r\n\r\n[other]\r\na=b\r\n");
    Look look = distinct_look();
    look.aero = "0";
    ASSERT_TRUE(write_look(run.settings(), look));
    const QByteArray saved = run.read_settings();
    EXPECT_TRUE(saved.startsWith("; mine\r\n[SKIN]\r\nAero=0\r\nmenu=140\r\nmine=x\r\nskinname=ocean.she\r\n"))
        << saved.toStdString();
    EXPECT_TRUE(saved.endsWith("AEROgreen=200\r\n\r\n[other]\r\na=b\r\n")) << saved.toStdString();
    EXPECT_EQ(saved.count("ero="), 1);  // one Aero key, not a second one beside "aero"
    EXPECT_EQ(read_look(run.settings(), "Null"), look);
}

TEST(SettingsFile, SkinNamesAreStoredInGbk) {
    const RunDirectory run(RunDirectory::Engine::none);
    Look look;
    look.skin_name = QString::fromUtf8("中国红.she");
    ASSERT_TRUE(write_look(run.settings(), look));
    EXPECT_TRUE(run.read_settings().contains(QByteArray(text::utf8_to_gbk("中国红.she").c_str())));
    EXPECT_EQ(read_look(run.settings(), "Null").skin_name, QString::fromUtf8("中国红.she"));
}

// Lets this process write no more than `bytes` into any file, as a full disk
// would; writes beyond fail instead of raising a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(SettingsFile, AFailedSaveLeavesTheOldFileWhole) {
    const RunDirectory run(RunDirectory::Engine::none);
    Look old_look;
    old_look.skin_name = "china.she";
    ASSERT_TRUE(write_look(run.settings(), old_look));
    const QByteArray before = run.read_settings();
    {
        const FileSizeLimit limit(40);  // the new file does not fit
        EXPECT_FALSE(write_look(run.settings(), distinct_look()));
    }
    EXPECT_EQ(run.read_settings(), before);
    // No half-written file is left beside it either.
    EXPECT_EQ(QDir(run.path()).entryList(QDir::Files), QStringList{"settings.dll"});
}

// Whatever sits where the settings belong, reading returns at once with the
// defaults and a message, and a save does not replace or follow it.
TEST(SettingsFile, OnlyARegularFileOfSettingsSizeIsReadOrSaved) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         "不是普通文件"},
        {"a link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }, "不是普通文件"},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "不是普通文件"},
        {"a megabyte", [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(1 << 20, 'x'));
         }, "大于 64 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunDirectory run(RunDirectory::Engine::none);
        c.make(run.settings());
        EXPECT_TRUE(settings_problem(run.settings()).contains(QString::fromUtf8(c.says)))
            << settings_problem(run.settings()).toStdString();
        EXPECT_EQ(read_look(run.settings(), "china.she"), read_look(run.settings() + ".missing", "china.she"));
        EXPECT_FALSE(write_look(run.settings(), distinct_look()));
    }
    const RunDirectory run(RunDirectory::Engine::none);
    EXPECT_TRUE(settings_problem(run.settings()).isEmpty());  // missing
    ASSERT_TRUE(write_look(run.settings(), distinct_look()));
    EXPECT_TRUE(settings_problem(run.settings()).isEmpty());
    EXPECT_EQ(read_look(run.settings(), "Null"), distinct_look());
}

TEST(SettingsFile, ASaveIntoAMissingFolderFails) {
    const RunDirectory run(RunDirectory::Engine::none);
    EXPECT_FALSE(write_look(QDir(run.path()).filePath("gone/settings.dll"), distinct_look()));
}

}  // namespace
}  // namespace orvex::appearance
