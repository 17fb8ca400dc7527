/*
 * Presses the buttons of the ddns page and compares the RouterOS script left in the page's output
 * with stored .rsc files or with literal text. Each test builds its own PageFixture, fills fields
 * with set, presses a button by its control name and only then reads the output, since the script
 * is built from the fields as they stand at the press. The fixture also records dialogs and opened
 * addresses, which lets a test show that a press had no other effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "generators/router_defaults.h"
#include "program_facts.h"
#include "support/data_file.h"
#include "support/recording.h"

using orvex::test::PageFixture;

// No field is set before the press, so the stored file pins the default values along with the
// template. The comparison is exact: blanks at line ends count, and an editor that strips them
// from the file breaks the test.
TEST(DdnsPage, DefaultsGiveThe2xScriptWithItsTrailingBlanks) {
    PageFixture p("ddns");
    p.press("按钮_DDNS_生成2x");
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/ddns_defaults_29x.rsc"));
    EXPECT_EQ(std::string(orvex::program_facts::ddns_example_host).substr(0, 8), "username");
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(DdnsPage, The3xScriptTakesTrimmedValuesWithTheirEscapes) {
    PageFixture p("ddns");
    p.set("ddns_user", " me ");
    p.set("ddns_password", "pa\"ss");  // the quote is escaped, so the string goes on
    p.set("ddns_host", "me.example.net");
    p.set("ddns_interface", "ether1");
    p.press("按钮_DDNS_生成3x");
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/ddns_trimmed_escaped_3x.rsc"));
}

// The fields are set to one blank, not to an empty string, so the empty quotes below also show
// that trimming comes before quoting.
TEST(DdnsPage, EmptyFieldsGiveEmptyQuotedValues) {
    PageFixture p("ddns");
    for (const char* key : {"ddns_user", "ddns_password", "ddns_host", "ddns_interface"}) p.set(key, " ");
    p.press("按钮_DDNS_生成3x");
    const std::string three = p.state.output();
    // The ddnsip line is a bare declaration with no quotes after it, unlike the three filled from
    // fields.
    EXPECT_TRUE(three.starts_with(
        ":global ddnsuser \"\"\r\n:global ddnspass \"\"\r\n:global ddnshost \"\"\r\n:global ddnsip\r\n"));
    EXPECT_NE(three.find(":global ddnsinterface \"\"\r\n"), std::string::npos);
    p.press("按钮_DDNS_生成2x");
    // One search over four lines also pins their order: the interface directly follows the host,
    // and the names carry a hyphen that the 3x script does not use.
    EXPECT_NE(p.state.output().find(":global ddns-user \"\"\r\n:global ddns-pass \"\"\r\n:global ddns-host \"\"\r\n"
                                    ":global ddns-interface \"\"\r\n"),
              std::string::npos);
}

TEST(DdnsPage, SignUpOpensTheProviderPageAndChangesNothing) {
    PageFixture p("ddns");
    p.set("ddns_user", "someone");
    p.state.write_output("previous script");
    // This must be a copy. The press works on p.state, and comparing that with itself would prove
    // nothing.
    const orvex::PageState before = p.state;
    p.press("按钮_DDNS_申请帐号");
    ASSERT_EQ(p.desktop.opened.size(), 1u);
    EXPECT_EQ(p.desktop.opened[0], orvex::program_facts::ddns_signup_url);
    EXPECT_TRUE(p.desktop.opened[0].ends_with("/signup.asp?"));
    EXPECT_TRUE(p.dialogs.shown.empty());
    for (int i = 0; i < static_cast<int>(p.page.controls.size()); ++i)
        EXPECT_EQ(p.state.at(i), before.at(i)) << p.page.controls[static_cast<std::size_t>(i)].name;
}

// The 6.X and 7.X script fetches the provider's HTTP update address; one
// text serves both families.
TEST(DdnsPage, CurrentFamiliesFetchTheUpdateAddress) {
    PageFixture p("ddns");
    p.press("按钮_DDNS_生成7x");
    // The scheduler runs it and it fetches: the first line says so, and 7.X
    // logs a warning while device-mode keeps fetch off.
    const std::string device_mode = "# Needs device-mode scheduler=yes fetch=yes (RouterOS 7.17+)\r\n";
    const std::string fetch_check = orvex::gen::router::device_mode_check("fetch") + "\r\n";
    // The script keeps the last sent address in a global, which outlives a run, and fetches only
    // when the current one differs. The router reports an address with its prefix length, so the
    // slash is searched for and the text before it kept: with the slash at index 9, characters 0
    // to 8 remain.
    const std::string body =
              ":local ddnsuser \"username\"\r\n"
              ":local ddnspass \"amberlakeway\"\r\n"
              ":local ddnshost \"" + std::string(orvex::program_facts::ddns_example_host) + "\"\r\n"
              ":local ddnsinterface \"pppoe-out1\"\r\n"
              ":local ddnsurl \"https://ddns.example.org/nic/update\"\r\n"
              ":global ddnslastip\r\n"
              ":local ddnssystem (\"mt-\" . [/system resource get version])\r\n"
              ":local ddnsaddress [/ip address find where interface=$ddnsinterface]\r\n"
              ":if ([:len $ddnsaddress] = 0) do={ \\\r\n"
              "    :log info (\"DDNS: No ip address present on \" . $ddnsinterface . \", please check.\") \\\r\n"
              "} else={ \\\r\n"
              "    :local ddnsipfn [/ip address get ($ddnsaddress->0) address]; \\\r\n"
              "    :local ddnsip [:pick $ddnsipfn 0 [:find $ddnsipfn \"/\"]]; \\\r\n"
              "    :if ($ddnsip != $ddnslastip) do={ \\\r\n"
              "        :log info \"DDNS: Sending UPDATE!\"; \\\r\n"
              "        /tool fetch url=($ddnsurl . \"\\?hostname=\" . $ddnshost . \"&myip=\" . $ddnsip) \\\r\n"
              "            user=$ddnsuser password=$ddnspass \\\r\n"
              "            http-header-field=(\"User-Agent: \" . $ddnssystem) keep-result=no; \\\r\n"
              "        :set ddnslastip $ddnsip \\\r\n"
              "    } else={ \\\r\n"
              "        :log info \"DDNS: No update required.\" \\\r\n"
              "    } \\\r\n"
              "}";
    EXPECT_EQ(p.state.output(), device_mode + fetch_check + body);
    p.press("按钮_DDNS_生成6x");
    // Without the fetch check the text is the same. Equality also shows that a press replaces the
    // earlier output.
    EXPECT_EQ(p.state.output(), device_mode + body);
    EXPECT_EQ(p.state.at("ddns_update_address").text, orvex::program_facts::ddns_update_address);
}

TEST(DdnsPage, AwkwardValuesStayInsideTheirQuotes) {
    PageFixture p("ddns");
    p.set("ddns_password", "a\"b$c;d");
    p.set("ddns_update_address", " http://10.0.0.1/u?k=a b ");
    p.press("按钮_DDNS_生成7x");
    const std::string& out = p.state.output();
    // The quote and the dollar sign get a backslash; the semicolon needs none inside quotes.
    EXPECT_NE(out.find("\r\n:local ddnspass \"a\\\"b\\$c;d\"\r\n"), std::string::npos);
    // Outer blanks go, the inner one stays, and the question mark is escaped: u?k=a b becomes
    // u\?k=a b.
    EXPECT_NE(out.find("\r\n:local ddnsurl \"http://10.0.0.1/u\\?k=a b\"\r\n"), std::string::npos);
}
