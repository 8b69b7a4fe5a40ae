/*
 * Holds the one set of cipher settings and device identifiers that the whole process shares,
 * starting from the defaults. A setter changes them for later calls everywhere, so text must be
 * deciphered under the same key, vector and scramble bytes it was enciphered with. The getters
 * return copies.
 */
#include "RZFramework/RZLibrary/crypto/CipherDefaults.h"
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace rz {

std::string RZNetworkUtils::_TripleDESKey = cipher_defaults::kTripleDESKey;
std::string RZNetworkUtils::_TripleDESIV = cipher_defaults::kTripleDESIV;
std::string RZNetworkUtils::_udid = cipher_defaults::kUdid;
std::string RZNetworkUtils::_mac = cipher_defaults::kMac;
std::string RZNetworkUtils::_ifa = cipher_defaults::kIfa;
uint8_t RZNetworkUtils::_scrambleEvenByte = cipher_defaults::kScrambleEvenByte;
uint8_t RZNetworkUtils::_scrambleOddByte = cipher_defaults::kScrambleOddByte;

std::string RZNetworkUtils::getTripleDESKey() { return _TripleDESKey; }

std::string RZNetworkUtils::getTripleDESIV() { return _TripleDESIV; }

void RZNetworkUtils::setTripleDESKeyAndIV(const std::string& key, const std::string& iv) {
    _TripleDESKey = key;
    _TripleDESIV = iv;
}

void RZNetworkUtils::setScrambleBytes(uint8_t evenByte, uint8_t oddByte) {
    _scrambleEvenByte = evenByte;
    _scrambleOddByte = oddByte;
}

}  // namespace rz
