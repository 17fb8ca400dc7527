// One window per program folder, also where no runtime folder is set (a
// session without XDG_RUNTIME_DIR, or two sessions with different ones).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include "program_facts.h"
#include "shell/single_instance.h"

namespace {

using orvex::shell::SingleInstance;

// Sets an environment variable for the scope, or takes it away.
struct ScopedVariable {
    ScopedVariable(const char* name, const QByteArray* value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~ScopedVariable() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(SingleInstance, ASecondCopyOnTheSameFolderIsRefusedWithoutARuntimeFolder) {
    QTemporaryDir program, first_tmp, second_tmp;
    const std::string caption = orvex::program_facts::window_caption();
    ScopedVariable no_runtime("XDG_RUNTIME_DIR", nullptr);

    const QByteArray first_tmp_path = first_tmp.path().toUtf8();
    std::optional<ScopedVariable> tmp;
    tmp.emplace("TMPDIR", &first_tmp_path);
    SingleInstance first(caption, program.path().toStdString());
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(QFileInfo(program.filePath(orvex::shell::folder_lock_name)).isFile());

    // Another session's temporary folder: only the folder's lock is shared.
    tmp.reset();
    const QByteArray second_tmp_path = second_tmp.path().toUtf8();
    tmp.emplace("TMPDIR", &second_tmp_path);
    SingleInstance second(caption, program.path().toStdString());
    EXPECT_FALSE(second.claim());

    // In that session, a copy on another folder claims both of its own locks.
    QTemporaryDir other_program;
    SingleInstance elsewhere(caption, other_program.path().toStdString());
    EXPECT_TRUE(elsewhere.claim());
    EXPECT_TRUE(first.claim());  // the first copy still holds its folder
}

}  // namespace
