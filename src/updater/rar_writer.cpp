/*
 * Writes an archive as a fixed marker, a main header, a file header, the file's bytes unchanged
 * and an end header. Headers are put together in a Block, which prefixes its own checksum when
 * sealed. The data's CRC is known only after copying, so the file header is written twice and must
 * have the same length both times. Everything goes through a QSaveFile, so a return before commit
 * leaves an existing archive as it was.
 */
#include "updater/rar_writer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <sys/stat.h>

namespace orvex::updater {

namespace {

// Built at the first call and shared afterwards. Entry i is the effect of the byte i on the CRC:
// 128 is shifted down to 1 in seven steps, and the eighth makes it 0xEDB88320.
const std::array<quint32, 256>& crc_table() {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Little-endian fields of a block header.
class Block {
public:
    void u8(quint32 v) { bytes_.append(static_cast<char>(v & 0xFF)); }
    void u16(quint32 v) { u8(v), u8(v >> 8); }
    void u32(quint32 v) { u16(v & 0xFFFF), u16(v >> 16); }
    void raw(const QByteArray& b) { bytes_.append(b); }
    qsizetype size() const { return bytes_.size(); }
    // HEAD_CRC (low half of the CRC-32 of everything after it) in front.
    QByteArray sealed() const {
        // The two checksum bytes are not part of bytes_ or size(), but the length field inside a
        // header has to count them.
        const quint32 crc = crc32(0, bytes_.constData(), bytes_.size()) & 0xFFFF;
        QByteArray out;
        out.append(static_cast<char>(crc & 0xFF)).append(static_cast<char>(crc >> 8));
        return out + bytes_;
    }

private:
    QByteArray bytes_;
};

constexpr quint32 flag_large = 0x0100;     // 64-bit sizes follow the attributes
constexpr quint32 flag_unicode = 0x0200;   // name holds a plain and an encoded form
constexpr quint32 flag_long_block = 0x8000;  // data follows the header
constexpr quint32 host_unix = 3;
constexpr quint32 version_2_0 = 20;
constexpr quint32 method_store = 0x30;

quint32 dos_time(const QDateTime& t) {
    const QDate d = t.date();
    const QTime h = t.time();
    // An invalid date has year 0 and lands here too.
    if (d.year() < 1980) return (1u << 21) | (1u << 16);  // 1980-01-01 00:00
    // Seconds are kept in steps of two. 2024-03-15 12:30:11 packs to 0x586F63C5, which reads back
    // as 12:30:10.
    return static_cast<quint32>((d.year() - 1980) << 25 | d.month() << 21 | d.day() << 16 | h.hour() << 11 |
                                h.minute() << 5 | h.second() / 2);
}

// The plain name, a zero, then the UTF-16 form: a high byte (unused) and
// groups of four characters, each flagged "two bytes follow, low first".
QByteArray encoded_name(const QString& name, bool& unicode) {
    const QByteArray plain = name.toUtf8();
    unicode = false;
    for (char c : plain) unicode = unicode || static_cast<unsigned char>(c) >= 0x80;
    // A pure ASCII name is stored alone, and the caller then leaves flag_unicode out.
    if (!unicode) return plain;
    QByteArray out = plain;
    out.append('\0').append('\0');
    for (qsizetype i = 0; i < name.size(); i += 4) {
        // 0xAA is four two-bit flags of value 2, one per character. A last group of fewer than
        // four keeps the same byte. The name é becomes C3 A9 00 00 AA E9 00.
        out.append(static_cast<char>(0xAA));
        for (qsizetype k = i; k < std::min<qsizetype>(i + 4, name.size()); ++k) {
            const char16_t u = name[k].unicode();
            out.append(static_cast<char>(u & 0xFF)).append(static_cast<char>(u >> 8));
        }
    }
    return out;
}

QByteArray file_header(const QString& entry_name, quint64 size, quint32 crc, quint32 mode, quint32 time) {
    bool unicode = false;
    const QByteArray name = encoded_name(entry_name, unicode);
    const bool large = size > 0xFFFFFFFFull;
    Block b;
    b.u8(0x74);
    b.u16(flag_long_block | (large ? flag_large : 0) | (unicode ? flag_unicode : 0));
    // 7 bytes for checksum, type, flags and this length, 25 for the fixed fields below, then the
    // name: a.txt gives 37.
    b.u16(7 + 25 + (large ? 8 : 0) + static_cast<quint32>(name.size()));
    b.u32(static_cast<quint32>(size));  // packed = unpacked when stored
    b.u32(static_cast<quint32>(size));
    b.u8(host_unix);
    b.u32(crc);
    b.u32(time);
    b.u8(version_2_0);
    b.u8(method_store);
    b.u16(static_cast<quint32>(name.size()));
    b.u32(mode);
    if (large) {
        // High halves of the packed and unpacked sizes, the low halves being above. 5 GiB is
        // 0x40000000 there and 1 here.
        b.u32(static_cast<quint32>(size >> 32));
        b.u32(static_cast<quint32>(size >> 32));
    }
    b.raw(name);
    return b.sealed();
}

}  // namespace

quint32 crc32(quint32 crc, const char* data, qsizetype size) {
    const auto& table = crc_table();
    // Inverting on the way in undoes the inversion of the previous call's result, so a file can be
    // summed block by block, starting from 0, with the same result as in one go.
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool write_stored_rar(const QString& source, const QString& entry_name, const QString& archive_path) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QFileInfo info(source);
    const quint64 size = static_cast<quint64>(in.size());
    struct stat st {};
    const quint32 mode = ::stat(QFile::encodeName(source).constData(), &st) == 0 ? st.st_mode : 0100644;
    const quint32 time = dos_time(info.lastModified());

    QSaveFile out(archive_path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    Block main_header;
    main_header.u8(0x73);
    main_header.u16(0);
    // The length of this header with its checksum: 2 + 1 + 2 + 2 + 2 + 4.
    main_header.u16(13);
    main_header.u16(0);
    main_header.u32(0);
    out.write(QByteArray("Rar!\x1a\x07\x00", 7));
    out.write(main_header.sealed());

    // The header carries the data's CRC: written first with a blank one,
    // then again once the data has streamed past.
    const qint64 header_at = out.pos();
    out.write(file_header(entry_name, size, 0, mode, time));
    quint32 crc = 0;
    quint64 copied = 0;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(block.data(), block.size())) > 0; copied += static_cast<quint64>(n)) {
        crc = crc32(crc, block.constData(), n);
        if (out.write(block.constData(), n) != n) return false;
    }
    // A failed read ends the loop just as the end of the file does, and shows up here as too few
    // bytes.
    if (copied != size) return false;  // the file changed while packed
    const qint64 end_at = out.pos();
    // Size and name are the same as in the first header, so this one covers it exactly. Without
    // the seek back to end_at the end header would overwrite the data.
    if (!out.seek(header_at) || out.write(file_header(entry_name, size, crc, mode, time)) < 0 || !out.seek(end_at))
        return false;
    Block end;
    end.u8(0x7B);
    end.u16(0x4000);
    end.u16(7);
    out.write(end.sealed());
    // QSaveFile remembers a failed write and refuses to commit, which covers the header writes
    // above whose results are not looked at.
    return out.commit();
}

}  // namespace orvex::updater
