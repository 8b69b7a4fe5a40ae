#pragma once

#include <cstdint>

// Default values of every key, vector and scramble byte the framework's
// ciphers use. They are settings: callers replace them at run time through
// the setters of RZNetworkUtils and RZDatabaseUtils, and nothing else in the
// code spells them out.
namespace rz::cipher_defaults {

// Envelope cipher of the account-server protocol (triple DES).
inline constexpr const char* kTripleDESKey = "";
inline constexpr const char* kTripleDESIV = "";

// Enciphered database values (AES-128).
inline constexpr const char* kDatabaseKey = "";
inline constexpr const char* kDatabaseIV = "";

// Scramble bytes of the envelope; they must be those of the account server.
inline constexpr uint8_t kScrambleEvenByte = 0x5A;
inline constexpr uint8_t kScrambleOddByte = 0xC3;

// Parts of the device code's input until the platform reports real ones.
inline constexpr const char* kUdid = "debug_info_udid";
inline constexpr const char* kMac = "debug_info_mac";
inline constexpr const char* kIfa = "debug_info_ifa";

}  // namespace rz::cipher_defaults
