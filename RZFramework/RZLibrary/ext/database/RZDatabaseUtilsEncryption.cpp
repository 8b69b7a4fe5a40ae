/*
 * Turns cell values into enciphered base64 text and back, and builds the enciphered counterparts
 * of the attribute getters and setters on that. Values pass through encryptValue and decryptValue,
 * which convert by type and leave the cipher to encryptKey and decryptKey. All of them share one
 * static key and IV, so text has to be read under the pair it was written with. In the attribute
 * methods the row's key is used as given, and only the value is enciphered.
 */
#include <cstdlib>

#include "RZFramework/RZLibrary/crypto/CipherDefaults.h"
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "RZFramework/RZLibrary/ext/database/SqlText.h"

namespace rz {
namespace {

// How a NULL cell is stored: plain. No enciphered form can be mistaken for
// it, since a whole cipher block alone takes 24 base64 characters.
constexpr const char* kPlainNull = "NULL";

}  // namespace

std::string RZDatabaseUtils::_EncryptKey = cipher_defaults::kDatabaseKey;
std::string RZDatabaseUtils::_EncryptIV = cipher_defaults::kDatabaseIV;

// Affects later calls only. Text already stored is not enciphered again, so set the pair before
// the first read or write of a database that uses it.
void RZDatabaseUtils::setEncryptKeyAndIV(const std::string& key, const std::string& iv) {
    _EncryptKey = key;
    _EncryptIV = iv;
}

std::string RZDatabaseUtils::encryptKey(const std::string& text) {
    // Base64 makes the cipher's raw bytes fit for a text column. Lookups compare this text with
    // stored text, so they rely on equal input giving equal output under one key and IV.
    return RZNetworkUtils::base64Encode(RZNetworkUtils::AESEncode(_EncryptKey, _EncryptIV, text));
}

bool RZDatabaseUtils::decryptKey(const std::string& text, std::string& plain) {
    std::optional<std::string> deciphered =
        RZNetworkUtils::AESDecode(_EncryptKey, _EncryptIV, RZNetworkUtils::base64Decode(text));
    // `plain` is assigned only on success, so a failed call leaves the caller's string alone.
    if (!deciphered) return false;
    plain = std::move(*deciphered);
    return true;
}

std::string RZDatabaseUtils::encryptValue(const CellValue& cell, db_datatype type) {
    // Null goes out unenciphered while a text cell holding the word NULL is enciphered, so the two
    // stay distinct when read back.
    if (cell.isNull) return kPlainNull;
    switch (type) {
        case DB_INTEGER: return encryptKey(sql::formatInteger(cell.intValue));
        case DB_FLOAT: return encryptKey(sql::formatReal(cell.doubleValue));
        case DB_TEXT: return encryptKey(cell.textValue ? cell.textValue : "");
        case DB_BLOB: return encryptKey(std::string(cell.blobBytes()));
        // Reached by a cell not marked null in a DB_NULL column. Its content is dropped, and
        // decryptValue marks the cell null again by the type alone.
        default: return encryptKey(kPlainNull);
    }
}

bool RZDatabaseUtils::decryptValue(const std::string& text, CellValue& cell, db_datatype type) {
    // Has to come before the cipher: as base64 these four characters are just three bytes, less
    // than one AES block.
    if (text == kPlainNull) {
        cell.isNull = true;
        return true;
    }
    std::string plain;
    if (!decryptKey(text, plain)) return false;
    switch (type) {
        // Numbers were stored as their text form, so they are parsed back from it. atoi and atof
        // give 0 for text that does not start with a number.
        case DB_INTEGER: cell.intValue = std::atoi(plain.c_str()); break;
        case DB_FLOAT: cell.doubleValue = std::atof(plain.c_str()); break;
        // `plain` ends with this call, so the cell needs text of its own.
        case DB_TEXT: cell.setOwnedText(plain); break;
        case DB_BLOB: cell.setOwnedBlob(plain); break;
        case DB_NULL: cell.isNull = true; break;
        default: break;
    }
    return true;
}

namespace {

// Reads one enciphered value and deciphers it as `type`.
int readEnciphered(sqlite3* db, const std::string& table, const std::string& keyColumn,
                   const std::string& valueColumn, const std::string& key, db_datatype type, CellValue& plain) {
    CellValue stored;
    const int result = RZDatabaseUtils::getAttributeValue(db, table, keyColumn, valueColumn, key, stored);
    if (result != DB_OK) return result;
    // A value that sqlite does not hold as text, such as a bare integer, was not written by the
    // enciphering setters and is refused.
    if (!stored.textValue || !RZDatabaseUtils::decryptValue(stored.textValue, plain, type)) return DB_FAILED;
    // Both kinds of null end in the same result: an SQL NULL was already returned above as
    // DB_VALUE_IS_NULL, and the stored word NULL is caught here.
    return plain.isNull ? DB_VALUE_IS_NULL : DB_OK;
}

}  // namespace

int RZDatabaseUtils::getIntAttributeValueWithEncryption(sqlite3* db, const std::string& table,
                                                        const std::string& keyColumn,
                                                        const std::string& valueColumn, const std::string& key,
                                                        int& value) {
    CellValue plain;
    const int result = readEnciphered(db, table, keyColumn, valueColumn, key, DB_INTEGER, plain);
    if (result == DB_OK) value = plain.intValue;
    return result;
}

int RZDatabaseUtils::getTextAttributeValueWithEncryption(sqlite3* db, const std::string& table,
                                                         const std::string& keyColumn,
                                                         const std::string& valueColumn, const std::string& key,
                                                         std::string& value) {
    CellValue plain;
    const int result = readEnciphered(db, table, keyColumn, valueColumn, key, DB_TEXT, plain);
    // Appends, as the unenciphered text getter does.
    if (result == DB_OK) value += plain.textValue;
    return result;
}

// Goes through the text setter because the enciphered form of an integer is text.
int RZDatabaseUtils::setIntAttributeValueWithEncryption(sqlite3* db, const std::string& table,
                                                        const std::string& keyColumn,
                                                        const std::string& valueColumn, const std::string& key,
                                                        int value) {
    return setTextAttributeValue(db, table, keyColumn, valueColumn, key,
                                 encryptValue(CellValue::ofInt(value), DB_INTEGER));
}

int RZDatabaseUtils::setTextAttributeValueWithEncryption(sqlite3* db, const std::string& table,
                                                         const std::string& keyColumn,
                                                         const std::string& valueColumn, const std::string& key,
                                                         const std::string& value) {
    return setTextAttributeValue(db, table, keyColumn, valueColumn, key,
                                 encryptValue(CellValue::ofText(value), DB_TEXT));
}

int RZDatabaseUtils::getKeyFromColValue(sqlite3* db, const std::string& table, const std::string& keyColumn,
                                        const std::string& valueColumn, const std::string& value, bool keyEnciphered,
                                        bool valueEnciphered, std::string& key) {
    // A key-value read with the two columns in swapped roles.
    const std::string stored = valueEnciphered ? encryptKey(value) : value;
    // `valueColumn` is searched and `keyColumn` is read, so `keyEnciphered` picks the getter while
    // `valueEnciphered` has already shaped the search text. If several rows hold the value, only
    // the first one sqlite returns is used. The result is appended to `key`.
    return keyEnciphered ? getTextAttributeValueWithEncryption(db, table, valueColumn, keyColumn, stored, key)
                         : getTextAttributeValue(db, table, valueColumn, keyColumn, stored, key);
}

}  // namespace rz
