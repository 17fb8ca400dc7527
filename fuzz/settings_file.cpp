// The appearance settings file: whatever a user or another program left in
// settings.dll, reading it never fails, and a look saved over it reads back
// as saved.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "appearance/settings_file.h"
#include "check.h"
#include "entries.h"
#include "fuzz_input.h"

namespace orvex::fuzz {

namespace {

// One file per process, so parallel fuzzing jobs do not share it; in memory
// when possible, as a save syncs the file to disk.
const QString& settings_path() {
    static const QTemporaryDir dir((QDir("/dev/shm").exists() ? QString("/dev/shm") : QDir::tempPath()) +
                                   "/orvex-fuzz-settings-XXXXXX");
    static const QString path = appearance::settings_path(dir.path());
    return path;
}

int number(FuzzInput& in) {
    int n = 0;
    for (int k = 0; k < 4; ++k) n = static_cast<int>(static_cast<unsigned>(n) << 8 | in.byte());
    return n;
}

appearance::Look look_from(FuzzInput& in) {
    static const char* const skins[] = {"Null", "china.she", "ocean.she", "皮肤.she"};
    appearance::Look look;
    look.skin_name = QString::fromUtf8(skins[in.below(4)]);
    look.aero = in.byte() % 2 ? "1" : "0";
    for (int* field : {&look.tone, &look.saturation, &look.brightness, &look.menu, &look.aero_alpha,
                       &look.aero_size, &look.aero_sharpness, &look.aero_lightness, &look.aero_red,
                       &look.aero_green, &look.aero_blue})
        *field = number(in);
    return look;
}

}  // namespace

// The first 48 bytes choose the look to save; the rest is the file found.
int settings_file(const std::uint8_t* data, std::size_t size) {
    const std::size_t head = std::min<std::size_t>(size, 48);
    FuzzInput in(data, head);
    const appearance::Look saved = look_from(in);
    const QByteArray found(reinterpret_cast<const char*>(data) + head, static_cast<qsizetype>(size - head));

    QFile file(settings_path());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(found) == found.size());
    file.close();
    (void)appearance::read_look(settings_path(), "china.she");
    // A file larger than any settings is refused, and never overwritten.
    if (found.size() > appearance::max_settings_bytes) {
        FUZZ_CHECK(!appearance::settings_problem(settings_path()).isEmpty());
        FUZZ_CHECK(!appearance::write_look(settings_path(), saved));
        return 0;
    }
    FUZZ_CHECK(appearance::write_look(settings_path(), saved));
    FUZZ_CHECK(appearance::read_look(settings_path(), "Null") == saved);
    return 0;
}

}  // namespace orvex::fuzz
