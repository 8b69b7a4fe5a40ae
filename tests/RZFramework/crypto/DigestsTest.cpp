#include <gtest/gtest.h>

#include <string>

#include "RZFramework/RZLibrary/crypto/CipherDefaults.h"
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace {

using rz::RZNetworkUtils;

// Expected digests from `printf '%s' TEXT | openssl dgst -md5` and `-sha256`.
TEST(Digests, MatchOpenSsl) {
    EXPECT_EQ(RZNetworkUtils::MD5Digest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(RZNetworkUtils::MD5Digest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(RZNetworkUtils::hexEncode(RZNetworkUtils::SHA256Digest("abc")),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // This digest has a zero byte at position 5 and must still be 32 bytes.
    const std::string digest = RZNetworkUtils::SHA256Digest("guest-33");
    ASSERT_EQ(digest.size(), 32u);
    EXPECT_EQ(digest[5], '\0');
    EXPECT_EQ(RZNetworkUtils::hexEncode(digest), "3D05A731FD00281CF067BB29359CB5E7AF7E450D2B4DC5A1E4EC2A71F5A3F8A3");
}

TEST(Digests, DeviceCodeIsTheDigestOfTheThreeDeviceValues) {
    // MD5 of "debug_info_udiddebug_info_macdebug_info_ifa" is 78a17b58afb6...
    EXPECT_EQ(RZNetworkUtils::calcDeviceCode(), "78a17b58");
    EXPECT_EQ(RZNetworkUtils::calcDeviceCode(), "78a17b58");
    RZNetworkUtils::_udid = "abc";
    RZNetworkUtils::_mac.clear();
    RZNetworkUtils::_ifa.clear();
    EXPECT_EQ(RZNetworkUtils::calcDeviceCode(), "90015098");
    RZNetworkUtils::_udid = rz::cipher_defaults::kUdid;
    RZNetworkUtils::_mac = rz::cipher_defaults::kMac;
    RZNetworkUtils::_ifa = rz::cipher_defaults::kIfa;
}

}  // namespace
