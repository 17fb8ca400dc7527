#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/ipv4.h"

namespace orvex::ipv4 {
namespace {

TEST(Ipv4, AddressesAreFourPartsOfOneToThreeDigitsUpTo255) {
    EXPECT_EQ(address("192.168.0.1"), 0xC0A80001u);
    EXPECT_EQ(address("0.0.0.0"), 0u);
    EXPECT_EQ(address("255.255.255.255"), 0xFFFFFFFFu);
    EXPECT_EQ(address("010.001.0.9"), 0x0A010009u);
    for (const char* bad : {"", "192.168.0", "192.168.0.1.5", "192.168.0.300", "192.168..1", "192.168.0.",
                            ".192.168.0.1", "1.2.3.0001", "1.2.3.-1", "1.2.3.a", "1.2.3.4 "})
        EXPECT_EQ(address(bad), std::nullopt) << bad;
    EXPECT_EQ(leading_parts("192.168.0", 3), 0xC0A800u);
    EXPECT_EQ(leading_parts("192.168.0.1", 3), std::nullopt);
}

TEST(Ipv4, MasksCountTheirLeadingOnes) {
    EXPECT_EQ(mask_length("255.255.255.0"), 24);
    EXPECT_EQ(mask_length("255.255.255.255"), 32);
    EXPECT_EQ(mask_length("0.0.0.0"), 0);
    EXPECT_EQ(mask_length("255.255.128.0"), 17);
    for (const char* bad : {"255.0.255.0", "255.255.255.1", "24", "255.255.255"})
        EXPECT_EQ(mask_length(bad), std::nullopt) << bad;
    EXPECT_EQ(prefix_length("32"), 32);
    EXPECT_EQ(prefix_length("0"), 0);
    for (const char* bad : {"33", "", "024", "-1", "2a"}) EXPECT_EQ(prefix_length(bad), std::nullopt) << bad;
}

TEST(Ipv4, NetworksHaveAnAddressAndAPrefixAndKnowTheirHosts) {
    const auto net = network("10.66.66.7/24");
    ASSERT_TRUE(net);
    EXPECT_EQ(net->prefix, 24);
    EXPECT_EQ(dotted(net->first_host()), "10.66.66.1");
    EXPECT_EQ(dotted(net->last_host()), "10.66.66.254");
    EXPECT_EQ(network("0.0.0.0/0")->mask(), 0u);
    for (const char* bad : {"10.66.66.0", "10.66.66.0/", "10.66.66.0/33", "10.66.66/24", "/24"})
        EXPECT_EQ(network(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace orvex::ipv4
