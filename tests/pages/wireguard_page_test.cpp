// The WireGuard page: keys that belong together, peers that match the
// client files, files in the standard format, and the fields' checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "crypto/wireguard_keys.h"
#include "support/recording.h"
#include "text/text.h"

using orvex::test::PageFixture;
namespace crypto = orvex::crypto;

namespace {

const std::string wireguard_page = "wireguard";
constexpr const char* press_7x = "按钮_WireGuard_生成7x";
// Rows of this list hold the client's name in column 0 and the text of its configuration file in
// column 1.
constexpr const char* clients = "二维码_WireGuard_客户端";

using Section = std::map<std::string, std::string>;

// A small reader of the wg-quick format: sections of "Key = Value" lines.
// Fails the test on any line it cannot read.
std::map<std::string, Section> read_ini(const std::string& file) {
    std::map<std::string, Section> sections;
    std::string current;
    std::istringstream in(file);
    // getline cuts at \n only. A \r left at the end would stop "[Interface]" from reading as a
    // heading, so client files must use plain \n, unlike the router script with its \r\n.
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            // Sections live in a map, so a second [Peer] would merge into the first; the count
            // catches it.
            EXPECT_EQ(sections.count(current), 0u) << "section twice: " << current;
            sections[current];
            continue;
        }
        // The blanks around the sign matter: base64 keys end in "=", and cutting at the first " =
        // " keeps that inside the value.
        const auto eq = line.find(" = ");
        EXPECT_TRUE(!current.empty() && eq != std::string::npos) << "not an INI line: " << line;
        // The EXPECT above does not leave the loop. With eq at npos, eq + 3 would wrap round to 2
        // and store a piece of the line as a value.
        if (current.empty() || eq == std::string::npos) continue;
        sections[current][line.substr(0, eq)] = line.substr(eq + 3);
    }
    return sections;
}

// The value of `name="..."` or `name=...` in a script line.
std::string argument(const std::string& line, const std::string& name) {
    // The leading blank keeps "address" from matching inside "allowed-address".
    const auto at = line.find(" " + name + "=");
    if (at == std::string::npos) return "";
    // Steps over the blank, the name and the equals sign: for " port=80" found at 0, begin is 0 +
    // 4 + 2 = 6, the "8".
    auto begin = at + name.size() + 2;
    if (line[begin] == '"') return line.substr(begin + 1, line.find('"', begin + 1) - begin - 1);
    // For the last argument find gives npos, and the huge length makes substr take the rest of the
    // line.
    return line.substr(begin, line.find(' ', begin) - begin);
}

// Callers pass the command up to and including "add ", so "/interface wireguard add " does not
// pick up the peers lines.
std::vector<std::string> lines_starting(const std::string& script, const std::string& start) {
    std::vector<std::string> found;
    for (const auto& line : orvex::text::split(script, "\r\n"))
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

}  // namespace

TEST(WireGuardPage, PeersMatchTheClientFilesOneToOne) {
    PageFixture p(wireguard_page);
    p.press(press_7x);
    const std::string& script = p.state.output();
    const auto router = lines_starting(script, "/interface wireguard add ");
    ASSERT_EQ(router.size(), 1u);
    const std::string router_public = crypto::public_key_of(argument(router[0], "private-key"));
    // A key is 32 bytes, which is 44 characters in base64. public_key_of gives an empty string for
    // a bad key, so this also keeps the comparisons below from matching empty with empty.
    ASSERT_EQ(router_public.size(), 44u);

    const auto peers = lines_starting(script, "/interface wireguard peers add ");
    const auto& files = p.state.at(clients).rows;
    ASSERT_EQ(peers.size(), 3u);
    ASSERT_EQ(files.size(), peers.size());
    for (std::size_t i = 0; i < peers.size(); ++i) {
        SCOPED_TRACE(files[i][0]);
        EXPECT_EQ(files[i][0], "staff" + std::to_string(i + 1));
        auto ini = read_ini(files[i][1]);
        ASSERT_EQ(ini.size(), 2u);
        Section& iface = ini["Interface"];
        Section& peer = ini["Peer"];
        EXPECT_EQ(crypto::public_key_of(iface["PrivateKey"]), argument(peers[i], "public-key"));
        EXPECT_EQ(peer["PublicKey"], router_public);
        EXPECT_EQ(peer["PresharedKey"], argument(peers[i], "preshared-key"));
        EXPECT_EQ(peer["PresharedKey"].size(), 44u);
        // Client i gets host i + 2, so staff1 is 10.66.66.2. Its own file gives the address with
        // the tunnel's /24, while the router's peer line allows just that one address, /32.
        EXPECT_EQ(iface["Address"], "10.66.66." + std::to_string(i + 2) + "/24");
        EXPECT_EQ(argument(peers[i], "allowed-address"), "10.66.66." + std::to_string(i + 2) + "/32");
        EXPECT_EQ(iface["DNS"], "10.66.66.1");
        EXPECT_EQ(peer["Endpoint"], "vpn.example.com:13231");
        EXPECT_EQ(peer["AllowedIPs"], "0.0.0.0/0");
        EXPECT_EQ(peer["PersistentKeepalive"], "25");
        // A client's private key stays in its file, out of the router script.
        EXPECT_EQ(script.find(iface["PrivateKey"]), std::string::npos);
    }
}

TEST(WireGuardPage, EveryPressMakesNewKeysAndTheSeedDoesNotApply) {
    // Same date and same seed in both, so keys drawn from the seed would come out equal.
    PageFixture first(wireguard_page, {2010, 2, 5}, 7), second(wireguard_page, {2010, 2, 5}, 7);
    first.press(press_7x);
    second.press(press_7x);
    const auto key = [](const PageFixture& p) {
        return argument(lines_starting(p.state.output(), "/interface wireguard add ")[0], "private-key");
    };
    EXPECT_NE(key(first), key(second));
    const std::string before = key(first);
    first.press(press_7x);
    EXPECT_NE(key(first), before);
}

// Where the environment names a folder to keep them in (the window's), a
// second press reuses the router's and the first clients' keys and makes
// keys only for the client that is new.
TEST(WireGuardPage, KeysKeptWhereTheEnvironmentSays) {
    PageFixture p(wireguard_page, {2010, 2, 5}, 7);
    p.env.keep_folder = p.env.run_directory;
    p.set("client_count", "2");
    p.press(press_7x);
    const std::string first = p.state.output();
    p.set("client_count", "3");
    p.press(press_7x);
    const std::string second = p.state.output();
    const auto router_key = [](const std::string& script) {
        return argument(lines_starting(script, "/interface wireguard add ")[0], "private-key");
    };
    EXPECT_EQ(router_key(second), router_key(first));
    const auto peers_first = lines_starting(first, "/interface wireguard peers add ");
    const auto peers_second = lines_starting(second, "/interface wireguard peers add ");
    ASSERT_EQ(peers_first.size(), 2u);
    ASSERT_EQ(peers_second.size(), 3u);
    // Runs over the first script's two peers only; the third peer of the second script has no
    // earlier key to match.
    for (std::size_t i = 0; i < peers_first.size(); ++i)
        EXPECT_EQ(argument(peers_second[i], "public-key"), argument(peers_first[i], "public-key"));

    PageFixture elsewhere(wireguard_page, {2010, 2, 5}, 7);  // names no folder: fresh keys
    elsewhere.set("client_count", "2");
    elsewhere.press(press_7x);
    EXPECT_NE(router_key(elsewhere.state.output()), router_key(first));
}

TEST(WireGuardPage, KeysAgreeWithTheWireGuardTool) {
    if (std::system("command -v wg >/dev/null 2>&1") != 0) GTEST_SKIP() << "wg (wireguard-tools) is not installed";
    const crypto::KeyPair pair = crypto::new_key_pair();
    // Base64 uses letters, digits, "+", "/" and "=", none of which the shell treats specially
    // here, so the key can stand unquoted.
    FILE* wg = popen(("echo " + pair.private_key + " | wg pubkey").c_str(), "r");
    ASSERT_NE(wg, nullptr);
    char out[128] = {};
    const std::size_t n = fread(out, 1, sizeof out - 1, wg);
    EXPECT_EQ(pclose(wg), 0);
    EXPECT_EQ(std::string(out, n), pair.public_key + "\n");
}

TEST(WireGuardPage, PublicKeyOfRefusesWhatIsNotAKey) {
    // Different ways to fail: nothing at all, too short, characters outside base64, and good
    // base64 that decodes to 3 bytes instead of 32.
    for (const char* bad : {"", "abc", "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!=", "AAAA"})
        EXPECT_EQ(crypto::public_key_of(bad), "") << bad;
    EXPECT_EQ(crypto::public_key_of("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=").size(), 44u);
}

TEST(WireGuardPage, LanOnlyAndNoPresharedKeys) {
    PageFixture p(wireguard_page);
    p.state.set_checked("lan_only", true);
    p.state.set_checked("preshared", false);
    p.set("lan_network", "192.168.8.0/24");
    p.set("keepalive", "0");
    p.set("client_count", "1");
    p.set("router_address", "10.66.66.2");  // the first client moves past the router
    p.press(press_7x);
    const auto ini = read_ini(p.state.at(clients).rows.at(0)[1]);
    EXPECT_EQ(ini.at("Peer").at("AllowedIPs"), "10.66.66.0/24, 192.168.8.0/24");
    EXPECT_EQ(ini.at("Peer").count("PresharedKey"), 0u);
    EXPECT_EQ(ini.at("Peer").count("PersistentKeepalive"), 0u);
    // The router took .2, so the first client gets .1, the lowest host address the router does not
    // hold.
    EXPECT_EQ(ini.at("Interface").at("Address"), "10.66.66.1/24");
    EXPECT_EQ(p.state.output().find("preshared-key"), std::string::npos);
    EXPECT_NE(p.state.output().find("/ip address add address=10.66.66.2/24 interface=wg-remote\r\n"),
              std::string::npos);
}

TEST(WireGuardPage, FieldsThatCannotWorkAreRefusedWithAMessage) {
    const struct { const char* key; const char* value; const char* says; } cases[] = {
        {"interface_name", "wg remote", "接口名称"},
        {"listen_port", "70000", "监听端口"},
        {"tunnel_network", "10.66.66.0", "隧道网段"},
        {"tunnel_network", "10.66.66.0/31", "隧道网段"},
        {"router_address", "10.66.67.1", "路由器隧道地址"},
        {"endpoint", "", "公网IP或域名"},
        {"endpoint", "a;b", "公网IP或域名"},
        {"client_dns", "dns", "客户端DNS"},
        {"client_count", "0", "客户端数量"},
        {"client_count", "251", "客户端数量"},
        {"name_prefix", "a/b", "名称前缀"},
        {"keepalive", "-1", "保持连接"},
    };
    for (const auto& c : cases) {
        PageFixture p(wireguard_page);
        p.set(c.key, c.value);
        p.press(press_7x);
        ASSERT_EQ(p.dialogs.shown.size(), 1u) << c.key << "=" << c.value;
        EXPECT_NE(p.dialogs.shown[0].text.find(c.says), std::string::npos) << p.dialogs.shown[0].text;
        EXPECT_EQ(p.state.output(), "");
        EXPECT_TRUE(p.state.at(clients).rows.empty());
    }
    PageFixture small(wireguard_page);
    // Both values are fine by themselves but not together: a /30 has 4 addresses, 2 of them for
    // hosts, and the router takes one, leaving room for one client.
    small.set("tunnel_network", "10.66.66.0/30");
    small.set("client_count", "2");
    small.press(press_7x);
    ASSERT_EQ(small.dialogs.shown.size(), 1u);
    EXPECT_NE(small.dialogs.shown[0].text.find("容纳不下"), std::string::npos);
}

TEST(WireGuardPage, SavingBeforeGeneratingSaysWhatToDo) {
    for (const char* button : {"按钮_WireGuard_保存客户端配置", "按钮_WireGuard_保存二维码"}) {
        PageFixture p(wireguard_page);
        // Nothing has been generated on this new page, so there is nothing to save, and the single
        // message must point to the generating step.
        p.press(button);
        ASSERT_EQ(p.dialogs.shown.size(), 1u) << button;
        EXPECT_NE(p.dialogs.shown[0].text.find("7.X系列脚本生成"), std::string::npos);
    }
}
