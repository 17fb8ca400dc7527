#include "pages/wireguard_key_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "crypto/wireguard_keys.h"
#include "runtime/private_file.h"

namespace orvex::wireguard_store {

namespace {

// Every line "key value..." with words split by one blank; keys are base64
// and names and addresses hold no blanks (the page refuses them).
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    while (!line.empty()) {
        const std::size_t end = std::min(line.find(' '), line.size());
        out.emplace_back(line.substr(0, end));
        line.remove_prefix(std::min(end + 1, line.size()));
    }
    return out;
}

bool pair_matches(const std::string& private_key, const std::string& public_key) {
    return !private_key.empty() && crypto::public_key_of(private_key) == public_key;
}

}  // namespace

std::string to_text(const Kept& kept) {
    std::string text = "# Orvex WireGuard keys: secret, keep this file to yourself\n";
    if (!kept.router_private.empty()) text += "router " + kept.router_private + " " + kept.router_public + "\n";
    for (const Client& c : kept.clients) {
        text += "client " + c.name + " " + c.address + " " + c.private_key + " " + c.public_key;
        if (!c.preshared_key.empty()) text += " " + c.preshared_key;
        text += "\n";
    }
    return text;
}

Kept from_text(std::string_view text) {
    Kept kept;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string> w = words(line);
        if (w.size() == 3 && w[0] == "router" && pair_matches(w[1], w[2])) {
            kept.router_private = w[1];
            kept.router_public = w[2];
        } else if ((w.size() == 5 || w.size() == 6) && w[0] == "client" && pair_matches(w[3], w[4])) {
            kept.clients.push_back({w[1], w[2], w[3], w[4], w.size() == 6 ? w[5] : ""});
        }
    }
    return kept;
}

Kept read(const std::string& folder) {
    const std::string path = folder + "/" + file_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= max_file_bytes) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return from_text(bytes);
}

std::optional<std::string> write(const std::string& folder, const Kept& kept) {
    return runtime::write_private_file(folder, file_name, to_text(kept));
}

}  // namespace orvex::wireguard_store
